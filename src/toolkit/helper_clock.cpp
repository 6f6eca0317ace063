// The game clock: Helper::CurrentTimeSpan reads the engine's injectable local wall clock.
#include <ctime>

#include "platform/core/clock.h"
#include "toolkit/helper_format.h"

namespace lumen::Helper {

namespace {

// The device's current offset from UTC in seconds, daylight saving included.
long UtcOffsetSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

}  // namespace

TimeSpan CurrentTimeSpan() {
    return TimeSpan::FromSeconds(engine::Clock::Now());
}

TimeSpan CurrentTimeSpanUTC() {
    return TimeSpan::FromSeconds(engine::Clock::Now() - static_cast<double>(UtcOffsetSeconds()));
}

}  // namespace lumen::Helper
