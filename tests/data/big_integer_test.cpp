/*
 * Pins down the number behaviour the game's prices and gold depend on: strict decimal parsing,
 * signed division that cuts toward zero, and conversion to native types. Results are mostly
 * compared as decimal text, so values beyond 64 bits can be checked without a native literal. The
 * tests share no state and can run in any order.
 */
#include "platform/crypto/big_integer.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::BigInteger;

TEST(BigInteger, ParseAcceptsOnlySignAndDigits) {
    struct Case {
        const char* text;
        bool ok;
        const char* printed;
    };
    // The accepted rows also fix the printed form: no plus sign, no leading zeros and no negative
    // zero, so "-0" comes back as "0".
    const Case cases[] = {
        {"0", true, "0"},
        {"-1", true, "-1"},
        {"+42", true, "42"},
        {"007", true, "7"},
        {"-0", true, "0"},
        {"123456789012345678901234567890", true, "123456789012345678901234567890"},
        {"", false, ""},
        {"-", false, ""},
        {"+", false, ""},
        {"1e3", false, ""},
        {"1.0", false, ""},
        {" 1", false, ""},
        {"1 ", false, ""},
        {"--1", false, ""},
        {"+-1", false, ""},
        {"0x10", false, ""},
        {"12a", false, ""},
    };
    for (const Case& c : cases) {
        auto v = BigInteger::Parse(c.text);
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        // The check above lets the loop go on after a mismatch, so this guard keeps a rejected
        // text from being dereferenced.
        if (v && c.ok) {
            EXPECT_EQ(v->ToString(), c.printed) << c.text;
        }
    }
    EXPECT_EQ(BigInteger::ParseOr("x", BigInteger(-1)), BigInteger(-1));
}

TEST(BigInteger, ArithmeticTruncatesTowardZero) {
    BigInteger a = BigInteger::Parse("1000000000000000000000").value();
    // 10^21 * 7 / 100 is 7 * 10^19, so both the product and the quotient lie beyond 64 bits.
    EXPECT_EQ((a * 7 / 100).ToString(), "70000000000000000000");
    EXPECT_EQ((BigInteger(1050) / 100).ToString(), "10");
    EXPECT_EQ((BigInteger(-7) / 2).ToString(), "-3");
    // The remainder takes the sign of the dividend, which keeps quotient * divisor + remainder
    // equal to the dividend: -3 * 2 - 1 = -7.
    EXPECT_EQ((BigInteger(-7) % 2).ToString(), "-1");
    EXPECT_EQ((BigInteger(7) % -2).ToString(), "1");
    EXPECT_EQ((a - a - 1).ToString(), "-1");
    EXPECT_EQ((-BigInteger(5)).ToString(), "-5");
    EXPECT_EQ(BigInteger::Pow(10, 20).ToString(), "100000000000000000000");
    BigInteger g = 5;
    g += 10;
    g -= 3;
    g *= 2;
    EXPECT_EQ(g, BigInteger(24));
}

TEST(BigInteger, ComparesAndConverts) {
    EXPECT_LT(BigInteger(-1), BigInteger(0));
    EXPECT_GT(BigInteger::Pow(10, 30), BigInteger(std::numeric_limits<long long>::max()));
    EXPECT_EQ(BigInteger(12345).ToDouble(), 12345.0);
    EXPECT_DOUBLE_EQ(BigInteger::Pow(10, 30).ToDouble(), 1e30);
    EXPECT_EQ(BigInteger(-77).ToLong(), -77);
    EXPECT_FALSE(BigInteger::Pow(10, 30).FitsLong());
    // Out-of-range values saturate at the nearest 64-bit bound instead of wrapping.
    EXPECT_EQ(BigInteger::Pow(10, 30).ToLong(), std::numeric_limits<long long>::max());
    EXPECT_EQ((-BigInteger::Pow(10, 30)).ToLong(), std::numeric_limits<long long>::min());
    // The 64-bit bounds cross intact (the browser build's `long` is 32 bits).
    constexpr long long kMax = std::numeric_limits<long long>::max();
    constexpr long long kMin = std::numeric_limits<long long>::min();
    EXPECT_EQ(BigInteger(kMax).ToString(), "9223372036854775807");
    EXPECT_EQ(BigInteger(kMin).ToString(), "-9223372036854775808");
    EXPECT_EQ(BigInteger(kMin).ToLong(), kMin);
    EXPECT_EQ(BigInteger(kMax).ToLong(), kMax);
    EXPECT_EQ(BigInteger(-5000000000LL).ToLong(), -5000000000LL);
    EXPECT_FALSE((BigInteger(kMax) + 1).FitsLong());
    EXPECT_FALSE((BigInteger(kMin) - 1).FitsLong());
    EXPECT_EQ(BigInteger(0).DigitCount(), 1u);
    EXPECT_EQ(BigInteger(999).DigitCount(), 3u);
    EXPECT_EQ(BigInteger(1000).DigitCount(), 4u);
    // The sign is not counted as a digit.
    EXPECT_EQ(BigInteger(-1000).DigitCount(), 4u);
    EXPECT_EQ(BigInteger::Pow(10, 170).DigitCount(), 171u);
}

}  // namespace
