/*
 * Collects frame durations until their sum reaches the report span, then boils them down to one
 * line of text and starts an empty span.
 */
#include "game/frame_times.h"

#include <algorithm>
#include <cstdio>

namespace lumen {

FrameTimes::FrameTimes(double reportSeconds, double slowSeconds)
    : reportSeconds_(reportSeconds), slowSeconds_(slowSeconds) {}

std::string FrameTimes::Add(double seconds) {
    // A negative duration counts as zero, so the span never shrinks.
    frames_.push_back(std::max(seconds, 0.0));
    span_ += frames_.back();
    if (span_ < reportSeconds_) return {};
    // The frame just added guarantees at least one entry, which Summary needs for its n - 1 and
    // back().
    std::string line = Summary();
    frames_.clear();
    span_ = 0;
    return line;
}

std::string FrameTimes::Summary() {
    std::vector<double> sorted = frames_;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    const auto at = [&](double fraction) {
        // The index is rounded down: with 10 frames the median reads index 5 and the 99th
        // percentile 9.9, so index 9, the longest.
        return sorted[std::min(n - 1, static_cast<size_t>(fraction * static_cast<double>(n)))];
    };
    const auto slow =
        std::count_if(sorted.begin(), sorted.end(), [this](double s) { return s > slowSeconds_; });
    char text[200];
    std::snprintf(text, sizeof text,
                  "frame times: %zu frames in %.1f s (%.1f fps), median %.1f ms, 99th %.1f ms, "
                  "longest %.1f ms, %td over %.0f ms",
                  n, span_, static_cast<double>(n) / span_, at(0.5) * 1000, at(0.99) * 1000,
                  sorted.back() * 1000, slow, slowSeconds_ * 1000);
    return text;
}

}  // namespace lumen
