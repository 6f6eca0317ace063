/*
 * Pins the exact texts that numbers, durations and ordinals turn into, and the wall clock readings
 * behind time values. Most tests walk a table of inputs and expected strings and name the failing
 * input in the message. The two big-number formats share one suffix table and one mantissa of
 * seven digits, so a row often shows both where they agree and where they cut or round
 * differently. The clock test needs a living engine, whose virtual clock it moves by hand.
 */
#include "toolkit/helper_format.h"

#include <gtest/gtest.h>
#include "platform/core/engine.h"

namespace {

using namespace lumen;

// Builds a number from decimal text; the digits must parse, since the result is unwrapped without
// a check.
BigInteger Big(const char* digits) {
    return BigInteger::Parse(digits).value();
}

// Format6 keeps up to six digits in blank-separated groups and cuts the rest, so its suffix lags
// one group behind: 1234567 is "1 234K". FormatDecimal takes the largest fitting suffix and rounds
// to two decimals without trailing zeros: 1.23M. Its suffix is chosen before that rounding, which
// is why 999999 gives "1000K" and not "1M".
TEST(HelperFormat, GoldTextsOfTheWorkedTable) {
    struct Case {
        BigInteger num;
        const char* format6;
        const char* formatDecimal;
    };
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1 000", "1K"},
        {1234, "1 234", "1.23K"},
        {5007, "5 007", "5.01K"},
        {100000, "100 000", "100K"},
        {999999, "999 999", "1000K"},
        {1000000, "1 000K", "1M"},
        {1000005, "1 000K", "1M"},
        {1234567, "1 234K", "1.23M"},
        {12345678, "12 345K", "12.35M"},
        {123456789, "123 456K", "123.46M"},
        {999999999, "1 000M", "1B"},
        {Big("1234567890123"), "1 234B", "1.23T"},
        {BigInteger::Pow(10, 15), "1 000T", "1aa"},
        {BigInteger::Pow(10, 18), "1 000aa", "1bb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::Format6(c.num), c.format6) << c.num.ToString();
        EXPECT_EQ(Helper::FormatDecimal(c.num), c.formatDecimal) << c.num.ToString();
    }
}

// The number is first rounded to seven significant digits and then split. 99999995 becomes
// 100000000 and shows "100 000K", while 99999994 becomes 99999990, which Format6 cuts to "99 999K"
// and FormatDecimal rounds from 99.99999 to "100M".
TEST(HelperFormat, GoldDigitsComeExactlyFromTheSevenDigitMantissa) {
    struct Case {
        BigInteger num;
        const char* format6;
        const char* formatDecimal;
    };
    const Case cases[] = {
        // Single precision would show these one lower (8 029K).
        {8030000, "8 030K", "8.03M"},
        {16777217, "16 777K", "16.78M"},
        {99999995, "100 000K", "100M"},  // rounds up into the next power of ten
        {99999994, "99 999K", "100M"},
        {Big("1005000"), "1 005K", "1.01M"},  // 2 decimals, half away from zero
        {Big("1004999"), "1 004K", "1M"},
        {Big("999500"), "999 500", "999.5K"},
        {Big("999995"), "999 995", "1000K"},
        {Big("10"), "10", "10"},
        {Big("1010"), "1 010", "1.01K"},
        {Big("1100"), "1 100", "1.1K"},
        {Big("1999"), "1 999", "2K"},
        {BigInteger::Pow(10, 21), "1 000bb", "1cc"},
        {BigInteger::Pow(10, 90), "1 000yy", "1zz"},
        {BigInteger::Pow(10, 93), "1 000zz", "1Aa"},
        {BigInteger::Pow(10, 168), "1 000Yy", "1Zz"},
        {BigInteger::Pow(10, 170), "100 000Yy", "100Zz"},
        {BigInteger::Pow(10, 171), "1 000Zz", "1000Zz"},
        // Past the last suffix the last one stays and the digits grow.
        {BigInteger::Pow(10, 174), "1 000 000Zz", "1000000Zz"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::Format6(c.num), c.format6) << c.num.ToString();
        EXPECT_EQ(Helper::FormatDecimal(c.num), c.formatDecimal) << c.num.ToString();
    }
}

// Entry i stands for 10^(3(i + 1)). Four plain suffixes come first, then 26 lower-case pairs from
// index 4 and 26 capitalised pairs from index 30, so index 55 is the last.
TEST(HelperFormat, SuffixTable) {
    const auto& t = Helper::NUM_FORMAT_END();
    EXPECT_EQ(t[0], "K");
    EXPECT_EQ(t[3], "T");
    EXPECT_EQ(t[4], "aa");
    EXPECT_EQ(t[29], "zz");
    EXPECT_EQ(t[30], "Aa");
    EXPECT_EQ(t[55], "Zz");
}

// The leading field never carries into a larger unit: 6000 seconds are 100 minutes in the short
// form, and 100000 seconds are 27 hours in the long one. Division truncates towards zero, so -61
// splits into -1 and -1 and both fields show a sign.
TEST(HelperFormat, TimeTexts) {
    struct Case {
        int time;
        const char* formatTime;
        const char* formatTime6;
    };
    const Case cases[] = {
        {0, "00:00", "00:00:00"},        {61, "01:01", "00:01:01"},
        {3600, "60:00", "01:00:00"},     {3661, "61:01", "01:01:01"},
        {6000, "100:00", "01:40:00"},    {86400, "1440:00", "24:00:00"},
        {100000, "1666:40", "27:46:40"}, {59, "00:59", "00:00:59"},
        {-61, "-01:-01", "00:-01:-01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::FormatTime(c.time), c.formatTime) << c.time;
        EXPECT_EQ(Helper::FormatTime6(c.time), c.formatTime6) << c.time;
    }
}

// The argument's type picks the form. An int above 999 gets two decimals, while the 64-bit and
// floating forms keep three significant digits: 12345 is "12.35k" or "12.3k". The unit is chosen
// before rounding, hence "1,000" for 999.6 and "1000k" for 999999.
TEST(ExtensionMethods, AbbrivateNumForms) {
    EXPECT_EQ(ExtensionMethods::AbbrivateNum(999.6), "1,000");
    EXPECT_EQ(ExtensionMethods::AbbrivateNum(12.4), "12");
    struct Case {
        std::uint64_t num;
        const char* intForm;
        const char* wideForm;
    };
    const Case cases[] = {
        {1500, "1.50k", "1.50k"},      {12345, "12.35k", "12.3k"},     {123456, "123.46k", "123k"},
        {999999, "1000.00k", "1000k"}, {2147483647, "2.15b", "2.15b"}, {999, "999", "999"},
    };
    for (const Case& c : cases) {
        // The cast selects the int overload; the largest row, 2147483647, still fits.
        EXPECT_EQ(ExtensionMethods::AbbrivateNum(static_cast<int>(c.num)), c.intForm) << c.num;
        EXPECT_EQ(ExtensionMethods::AbbrivateNum(c.num), c.wideForm) << c.num;
        EXPECT_EQ(ExtensionMethods::AbbrivateNum(static_cast<double>(c.num)), c.wideForm) << c.num;
    }
    EXPECT_EQ(ExtensionMethods::AbbrivateNum(1.5e18), "1.50Q");
    EXPECT_EQ(ExtensionMethods::AbbrivateNum(static_cast<std::uint64_t>(1500000000000000000ULL)),
              "1.50Q");
    EXPECT_EQ(ExtensionMethods::AbbrivateNum(1500.9f), "1.50k");
    EXPECT_EQ(ExtensionMethods::AbbrivateNum(1234567.0), "1.23m");
}

TEST(ExtensionMethods, TimeFormatAndOrdinals) {
    // The LL factors make the sum 64-bit before it is multiplied up to ticks.
    auto span = [](int h, int m, int s) {
        return TimeSpan{(h * 3600LL + m * 60LL + s) * TimeSpan::TicksPerSecond};
    };
    // Two neighbouring units are shown from the largest non-zero one down, and a zero in the
    // second is kept.
    EXPECT_EQ(ExtensionMethods::TimeFormat(span(2, 5, 0)), "2hr 5min");
    EXPECT_EQ(ExtensionMethods::TimeFormat(span(0, 3, 0)), "3min 0sec");
    EXPECT_EQ(ExtensionMethods::TimeFormat(span(0, 0, 45)), "45sec");
    EXPECT_EQ(ExtensionMethods::TimeFormat(span(26, 0, 0)), "1d 2hr");
    struct Case {
        int index;
        const char* text;
    };
    // The last two digits decide before the last one: 11 to 13 and 111 take "th", but 121 goes
    // back to "st".
    const Case cases[] = {{1, "1st"},   {2, "2nd"},     {3, "3rd"},     {4, "4th"},
                          {11, "11th"}, {12, "12th"},   {13, "13th"},   {21, "21st"},
                          {22, "22nd"}, {111, "111th"}, {112, "112th"}, {121, "121st"},
                          {0, "0th"}};
    for (const Case& c : cases) EXPECT_EQ(ExtensionMethods::GetOrderText(c.index), c.text);
}

}  // namespace

namespace lumen {
namespace {

TEST(HelperClock, SecondsAndDayNumbersOfTheEngineWallClock) {
    engine::Engine engine(nullptr);
    // In virtual mode the time moves by Set, Advance and frames, so the exact comparisons below
    // hold.
    engine.clock().SetMode(engine::WallClock::Mode::Virtual);
    engine.clock().Set(engine::WallClock::FromCivil(2021, 3, 1, 12));
    EXPECT_EQ(Helper::CurrentTimeSpan().WholeSeconds(), 1614600000);
    // 1614600000 / 86400 = 18687.5, and the half day at noon is dropped.
    EXPECT_EQ(Helper::CurrentTimeSpan().DayNumber(), 18687);
    // The day changes at local midnight.
    engine.clock().Set(engine::WallClock::FromCivil(2021, 3, 1, 23, 59, 59));
    EXPECT_EQ(Helper::CurrentTimeSpan().DayNumber(), 18687);
    engine.clock().Advance(1);
    EXPECT_EQ(Helper::CurrentTimeSpan().DayNumber(), 18688);
    // Frames move a virtual clock.
    engine.Tick(0.5f);
    EXPECT_DOUBLE_EQ(Helper::CurrentTimeSpan().TotalSeconds(),
                     engine::WallClock::FromCivil(2021, 3, 2) + 0.5);
}

}  // namespace
}  // namespace lumen
