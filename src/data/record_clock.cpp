/*
 * Keeps the record's time stamps consistent with the game clock, in whole seconds. ClockWentBack
 * shifts the running timers by a known backward jump, while FitToRules cuts them to the furthest
 * point the tables and the record's own counters allow. Sums are made in 64 bits and narrowed by
 * Stamp, which saturates instead of wrapping.
 */
#include "data/record_clock.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/log.h"
#include "toolkit/helper_format.h"

namespace lumen::record_clock {

std::int64_t Now() {
    return Helper::CurrentTimeSpan().ticks / TimeSpan::TicksPerSecond;
}

int Stamp(std::int64_t seconds) {
    return static_cast<int>(std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void ClockWentBack(UserData& record, std::int64_t jump, std::int64_t now) {
    if (jump <= 0) return;
    // 0 means no timer, so a running one stops at 1: an end of 1000 with a jump of 1500 gives 1,
    // which still counts as running and already due. A gasEndTime of 0 would make RefillGas start
    // a new wait.
    if (record.speedX2EndTime > 0)
        record.speedX2EndTime = std::max(1, Stamp(std::int64_t{record.speedX2EndTime} - jump));
    if (record.gasEndTime > 0)
        record.gasEndTime = std::max(1, Stamp(std::int64_t{record.gasEndTime} - jump));
    if (record.offlineTime > now) record.offlineTime = Stamp(now);
    engine::Log::Warning("The clock went back " + std::to_string(jump) +
                         " s; the boost and fuel timers keep what they had left");
}

void FitToRules(UserData& record, const Base& base, std::int64_t now) {
    // A value equal to gasTime is allowed; RefillGas then pays that unit on its next frame.
    const float gathered = static_cast<float>(std::max(0, base.gasTime));
    if (record.gasAddTime > gathered) {
        engine::Log::Warning("The fuel's gathered time was past a unit; brought back");
        record.gasAddTime = gathered;
    }
    if (record.gasEndTime > 0 && record.gas < base.gasMax && base.gasTime > 0) {
        // Same formula as RefillGas: with gasTime 300 and 3 of 5 units held, the latest end is now
        // + 600.
        const std::int64_t latest =
            now + std::int64_t{base.gasTime} * (std::int64_t{base.gasMax} - record.gas);
        if (record.gasEndTime > latest) {
            engine::Log::Warning("The fuel timer was past what it can reach; brought back");
            record.gasEndTime = Stamp(latest);
        }
    }
    if (record.speedX2EndTime > 0 && base.speex2Cost > 0) {
        // The division comes first so that only whole purchases count: 250 diamonds at a cost of
        // 100 give 2 boosts, not 2.5.
        const std::int64_t bought =
            std::int64_t{std::max(0, record.totalUseDiamond)} / base.speex2Cost *
                std::max(0, base.diamondSpeedX2) +
            std::int64_t{std::max(0, record.showVideoAd)} * std::max(0, base.adSpeedX2);
        if (record.speedX2EndTime > now + bought) {
            engine::Log::Warning("The boost ran past what was bought; brought back");
            record.speedX2EndTime = std::max(1, Stamp(now + bought));
        }
    }
    if (record.offlineTime > now) record.offlineTime = Stamp(now);
}

}  // namespace lumen::record_clock
