#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lumen::server {

// At most `perMinute` accepted calls per key in any one-minute window (a fixed window per
// key, renewed on its first call after the minute). Thread-safe; keys idle for a minute
// are forgotten, so memory follows the players active in the last minute.
class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;
    explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}

    // True when the call is allowed (and counted).
    bool Allow(const std::string& key, Clock::time_point now = Clock::now());

  private:
    struct Window {
        Clock::time_point start;
        int count = 0;
    };
    void Sweep(Clock::time_point now);

    const int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
    Clock::time_point lastSweep_{};
};

}  // namespace lumen::server
