#pragma once
// Time: the frame's clock readings. Game (scaled) time drives movement, routine waits and
// game-time tweens; unscaled time is the frame's real duration (fixed in headless runs).

namespace engine {

struct TimeState {
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // unscaled seconds since start
    double fixedTime = 0;     // scaled time of the last fixed step
    float deltaTime = 0;      // min(dt, maximumDeltaTime) * timeScale
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;  // frames ticked so far; 1 during the first Tick
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

// Readings of the current engine's time. In FixedUpdate, deltaTime is fixedDeltaTime.
class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    // Real seconds since the engine started; equals unscaledTime when the clock is virtual.
    static float realtimeSinceStartup();
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);  // clamped to >= 0
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
};

}  // namespace engine
