#pragma once
// RunPause: freezes game time while anything holds it (the first run's lesson, the window
// in the background, the HUD's pause menu) and lets it go on once nothing does. The run's
// movement, spawns, contacts and waits all run on game time; the segment timer, which
// counts real time, asks IsHeld.

#include "toolkit/scene_singleton.h"

namespace lumen {

enum class PauseReason : unsigned {
    Lesson = 1,      // the first run waits for the player's release
    Background = 2,  // the window lost focus or the app went to the background
    Player = 4,      // the HUD's pause menu is open
};

class RunPause : public SceneSingleton<RunPause> {
  public:
    // Holds game time for `reason`: at once, or slowing to a stop over `slowSeconds` of
    // real time. Holding again for the same reason changes nothing.
    void Hold(PauseReason reason, float slowSeconds = 0);
    // Lets go for `reason`; once no reason holds, game time runs at full speed again.
    void Let(PauseReason reason);
    bool IsHeld() const { return held_ != 0; }
    bool Holds(PauseReason reason) const { return (held_ & static_cast<unsigned>(reason)) != 0; }

  protected:
    // Before the run's scripts, so a hold set last frame has the road stopped this frame.
    int ExecutionOrder() const override { return -900; }
    void Update() override;
    void OnApplicationPause(bool paused) override;

  private:
    unsigned held_ = 0;
    float slowSeconds_ = 0;  // real seconds the current slow-down takes, 0 for at once
};

}  // namespace lumen
