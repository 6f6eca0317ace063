#include "game/frame_times.h"

#include <gtest/gtest.h>

namespace lumen {
namespace {

TEST(FrameTimes, SumsUpEachSpanThenStartsOver) {
    FrameTimes times(1.0);
    std::string line;
    // 59 frames of 1/60 s and one hitch of 50 ms: the hitch closes the one-second span.
    for (int i = 0; i < 59; ++i) EXPECT_EQ(times.Add(1.0 / 60), "") << i;
    line = times.Add(0.05);
    EXPECT_EQ(line,
              "frame times: 60 frames in 1.0 s (58.1 fps), median 16.7 ms, 99th 50.0 ms, "
              "longest 50.0 ms, 1 over 33 ms");
    // The next span counts only its own frames, every one of them slow.
    for (int i = 0; i < 16; ++i) line = times.Add(1.0 / 16);
    EXPECT_EQ(line,
              "frame times: 16 frames in 1.0 s (16.0 fps), median 62.5 ms, 99th 62.5 ms, "
              "longest 62.5 ms, 16 over 33 ms");
}

}  // namespace
}  // namespace lumen
