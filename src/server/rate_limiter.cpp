/*
 * Keeps one counter per key behind a mutex; a refused call adds nothing to the count, and stale
 * entries are swept from within Allow.
 */
#include "server/rate_limiter.h"

namespace lumen::server {

namespace {
constexpr auto kMinute = std::chrono::minutes(1);
}

bool RateLimiter::Allow(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    // Sweeping comes before the lookup, since it could otherwise erase the entry `w` refers to.
    if (now - lastSweep_ > kMinute) Sweep(now);
    Window& w = windows_[key];
    if (w.count == 0 || now - w.start >= kMinute) {
        w.start = now;
        w.count = 0;
    }
    if (w.count >= perMinute_) return false;
    ++w.count;
    return true;
}

void RateLimiter::Sweep(Clock::time_point now) {
    lastSweep_ = now;
    std::erase_if(windows_, [&](const auto& kv) { return now - kv.second.start >= kMinute; });
}

}  // namespace lumen::server
