#pragma once

#include <cstdint>

namespace lumen {

// A duration as a signed count of 100-nanosecond ticks; the game clock and every countdown
// use it. Components (Hours, Minutes, Seconds) carry the sign of the span.
struct TimeSpan {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    std::int64_t ticks = 0;

    static constexpr TimeSpan FromSeconds(double seconds) {
        return TimeSpan{static_cast<std::int64_t>(seconds * TicksPerSecond)};
    }

    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }

    // Whole seconds as a 32-bit time stamp (the record's stored times), truncated toward zero.
    constexpr int WholeSeconds() const { return static_cast<int>(ticks / TicksPerSecond); }
    // Whole days: the day number; two moments are on the same day when these are equal.
    constexpr int DayNumber() const { return Days(); }

    friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;
};

}  // namespace lumen
