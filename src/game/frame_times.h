// The frame times of a run in a window, summed up every few seconds for the log: a long run's
// smoothness can then be read from `--log-level debug` without a profiler.
#pragma once

#include <string>
#include <vector>

namespace lumen {

class FrameTimes {
  public:
    // A summary every `reportSeconds` of frame time; a frame over `slowSeconds` counts as slow
    // (two frames at 60 fps by default).
    explicit FrameTimes(double reportSeconds = 10, double slowSeconds = 2.0 / 60);

    // One frame of `seconds`, from the start of the previous frame to the start of this one.
    // The summary line when the report's span is full (the frames then start over), else "".
    std::string Add(double seconds);

  private:
    std::string Summary();

    double reportSeconds_;
    double slowSeconds_;
    double span_ = 0;
    std::vector<double> frames_;
};

}  // namespace lumen
