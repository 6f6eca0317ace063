#include "platform/core/decimal.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using engine::DecimalFromChars;

// The reader keeps std::from_chars's contract, which the table reader and the CLI rely on.
TEST(DecimalFromChars, ReadsAsFromCharsDoes) {
    struct Case {
        const char* text;
        // A default std::errc means success.
        std::errc ec;
        size_t read;  // characters consumed
        double value;
    };
    const Case cases[] = {
        {"1.5", std::errc{}, 3, 1.5},
        {"-0.25e2", std::errc{}, 7, -25},
        {"7abc", std::errc{}, 1, 7},
        {".5", std::errc{}, 2, 0.5},
        {"0x10", std::errc{}, 1, 0},  // hexadecimal is not read: "0" then "x10"
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"e5", std::errc::invalid_argument, 0, 0},
        {"1e999", std::errc::result_out_of_range, 5, 0},
    };
    for (const Case& c : cases) {
        double v = 0;
        const char* end = c.text + std::strlen(c.text);
        auto [ptr, ec] = DecimalFromChars(c.text, end, v);
        EXPECT_EQ(ec, c.ec) << c.text;
        EXPECT_EQ(static_cast<size_t>(ptr - c.text), c.read) << c.text;
        // On failure the table's value is a mere filler, so it is not compared.
        if (c.ec == std::errc{}) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

TEST(DecimalFromChars, FloatsReportWhatTheyCannotHold) {
    // A marker value: 1e39 is beyond float's largest, about 3.4e38, and the failed read must leave
    // the 3 in place.
    float f = 3;
    const char big[] = "1e39";
    EXPECT_EQ(DecimalFromChars(big, big + 4, f).ec, std::errc::result_out_of_range);
    EXPECT_EQ(f, 3) << "an out-of-range read leaves the value alone";
    const char ok[] = "0.1";
    EXPECT_EQ(DecimalFromChars(ok, ok + 3, f).ec, std::errc{});
    EXPECT_EQ(f, 0.1f);
    // Only the given range is read, never past it.
    const char cut[] = "12345";
    // The range ends after two of the five digits, so the value is 12 and the returned pointer
    // equals the end.
    EXPECT_EQ(DecimalFromChars(cut, cut + 2, f).ptr, cut + 2);
    EXPECT_EQ(f, 12.0f);
}

}  // namespace
