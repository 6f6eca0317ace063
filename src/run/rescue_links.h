#pragma once
// The run world's calls into the run's panels and the touch service, kept in one place so
// the world's components name only what they mean.

namespace lumen {

class RescueScene;

namespace run_links {

// The HUD: time limit of a segment, delivered count and progress, the countdown tip.
void StartSmallLevel(int smallLvId);
void UpdateNPC(int curNpc, int totalNpc);
void UpdateProgress(int level, float progress);
void ShowGuideTips(bool shown);
// Logs the time a cleared or failed segment had left (the balance report reads it).
void SegmentEnded(int smallLvId, bool cleared);
// The "Crashed!" banner over the frozen run.
void ShowCrashBanner();
// The end overlay, the continue offer and the lucky wheel.
void ShowEndRace(bool isCompleted);
void ShowContinue(RescueScene& rescueScene);
void ShowLuckyWheel();
// A touch ended on either half of the screen this frame.
bool ScreenTouchUp();

}  // namespace run_links
}  // namespace lumen
