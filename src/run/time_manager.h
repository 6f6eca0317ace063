#pragma once

namespace lumen {

// Frame times scaled by adjustable multipliers: the end-of-run fade, the gem flow and the
// on-screen joystick read their time here so one knob can slow a whole group down.
// A plain object, made on first use and kept for the rest of the game.
class TimeManager {
  public:
    // All 1 at start; anyone may set them.
    inline static float GeneralTimeMultiplier = 1;
    inline static float EnemyTimeMultiplier = 1;
    inline static float PlayerTimeMultiplier = 1;

    static TimeManager& instance();

    // The engine's scaled frame time times GeneralTimeMultiplier (seconds).
    static float DeltaTime();
    // The physics step times GeneralTimeMultiplier (seconds).
    static float FixedDeltaTime();
    // DeltaTime times PlayerTimeMultiplier.
    static float PlayerDeltaTime();
    // DeltaTime times EnemyTimeMultiplier.
    static float EnemyDeltaTime();

  private:
    TimeManager() = default;
};

}  // namespace lumen
