#pragma once
// The local wall clock the game clock reads: seconds since 1970-01-01 00:00 of the local
// clock (a local date-time counted as if it were UTC). Injectable: tests and the command
// line start it at any date and move it.

#include <optional>
#include <string_view>

namespace engine {

class WallClock {
  public:
    enum class Mode {
        System,   // the real local time, plus any offset set through Set/Advance
        Virtual,  // starts where Set put it and moves only with frames and Advance
    };

    Mode mode() const { return mode_; }
    void SetMode(Mode mode);  // keeps the current reading
    double Now() const;
    void Set(double secondsSince1970Local);
    void Advance(double seconds);
    void OnFrame(double unscaledDt);  // moves a virtual clock with the frame

    // Seconds since 1970 for a local civil date-time.
    static double FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                            double second = 0);
    // "YYYY-MM-DDTHH:MM:SS" (or with a space for 'T'); none when malformed.
    static std::optional<double> Parse(std::string_view text);
    static double SystemLocalNow();

  private:
    Mode mode_ = Mode::System;
    double virtualNow_ = 0;
    double offset_ = 0;
};

// The current engine's wall clock.
class Clock {
  public:
    static double Now();
    static void Set(double secondsSince1970Local);
    static void Advance(double seconds);
    static WallClock& wallClock();
};

}  // namespace engine
