/*
 * Keeps local time as seconds since 1970, counting a local date as if it were UTC. A WallClock
 * reads either the system's time plus an offset or a stored value that frames move, and Set and
 * Advance change whichever of the two is in use. Clock passes calls on to the current engine's
 * WallClock.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/core/engine.h"

namespace engine {
namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's days_from_civil).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day falls at the end: January 1970 belongs to
    // 1969.
    y -= m <= 2;
    // Rounds down for negative years too, which keeps yoe within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 era is 4 and doe 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `digits` decimal digits at `pos`.
bool ReadNumber(std::string_view text, size_t pos, size_t digits, int& out) {
    if (pos + digits > text.size()) return false;
    out = 0;
    for (size_t i = 0; i < digits; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

}  // namespace

void WallClock::SetMode(Mode mode) {
    // Now depends on the mode, so the reading is taken before the switch and stored again after
    // it. Setting the same mode changes nothing.
    if (mode == mode_) return;
    double now = Now();
    mode_ = mode;
    Set(now);
}

double WallClock::Now() const {
    return mode_ == Mode::Virtual ? virtualNow_ : SystemLocalNow() + offset_;
}

void WallClock::Set(double secondsSince1970Local) {
    if (mode_ == Mode::Virtual)
        virtualNow_ = secondsSince1970Local;
    else
        offset_ = secondsSince1970Local - SystemLocalNow();
}

void WallClock::Advance(double seconds) {
    if (mode_ == Mode::Virtual)
        virtualNow_ += seconds;
    else
        offset_ += seconds;
}

// In System mode real time already moves the clock; adding the frame's time would count it twice.
void WallClock::OnFrame(double unscaledDt) {
    if (mode_ == Mode::Virtual) virtualNow_ += unscaledDt;
}

double WallClock::FromCivil(int year, int month, int day, int hour, int minute, double second) {
    long long days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return static_cast<double>(days) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
}

std::optional<double> WallClock::Parse(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS
    if (text.size() != 19) return std::nullopt;
    int y, mo, d, h, mi, s;
    if (!ReadNumber(text, 0, 4, y) || text[4] != '-' || !ReadNumber(text, 5, 2, mo) ||
        text[7] != '-' || !ReadNumber(text, 8, 2, d) || (text[10] != 'T' && text[10] != ' ') ||
        !ReadNumber(text, 11, 2, h) || text[13] != ':' || !ReadNumber(text, 14, 2, mi) ||
        text[16] != ':' || !ReadNumber(text, 17, 2, s))
        return std::nullopt;
    // The month is checked before DaysInMonth uses it as an index. 2024-02-29 passes and
    // 2023-02-29 does not.
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return FromCivil(y, mo, d, h, mi, s);
}

// localtime_r works in whole seconds, so the fraction is split off first and added back at the
// end. As this follows the local calendar, a daylight-saving change makes the reading jump.
double WallClock::SystemLocalNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t whole = system_clock::to_time_t(now);
    double fraction = duration<double>(now - system_clock::from_time_t(whole)).count();
    std::tm local{};
    localtime_r(&whole, &local);
    return FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec) +
           fraction;
}

double Clock::Now() {
    // Readable without an engine (tools, plain tests): then it is the system's local time.
    if (Engine* e = Engine::TryCurrent()) return e->clock().Now();
    return WallClock::SystemLocalNow();
}

// Unlike Now, setting and advancing have no fallback to the system's time: they go through
// Engine::Current.
void Clock::Set(double secondsSince1970Local) {
    wallClock().Set(secondsSince1970Local);
}
void Clock::Advance(double seconds) {
    wallClock().Advance(seconds);
}
WallClock& Clock::wallClock() {
    return Engine::Current().clock();
}

}  // namespace engine
