#pragma once

#include <gmp.h>

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Arbitrary-precision signed integer (gold amounts). A value type over GMP's C interface,
// the part that GMP's own mini-gmp (the browser build) provides too; division and remainder
// truncate toward zero, as the game's arithmetic expects.
class BigInteger {
  public:
    BigInteger();
    BigInteger(long long value);  // NOLINT: implicit, amounts are written as plain numbers
    BigInteger(const BigInteger& o);
    BigInteger(BigInteger&& o) noexcept;
    BigInteger& operator=(const BigInteger& o);
    BigInteger& operator=(BigInteger&& o) noexcept;
    ~BigInteger();

    // Strict decimal text: an optional sign and at least one digit, nothing else (no spaces,
    // no point, no exponent). Returns nothing for any other text.
    static std::optional<BigInteger> Parse(std::string_view text);
    // Parse, or `fallback` when the text is not a whole decimal number.
    static BigInteger ParseOr(std::string_view text, const BigInteger& fallback);

    static BigInteger Pow(const BigInteger& base, unsigned exponent);

    // Plain decimal digits, "-" before a negative value.
    std::string ToString() const;
    // Nearest double (truncated toward zero by GMP for values past 2^53).
    double ToDouble() const;
    // The value when it fits a 64-bit signed integer; otherwise the nearest bound.
    long long ToLong() const;
    bool FitsLong() const;

    int Sign() const { return mpz_sgn(value_); }
    bool IsZero() const { return Sign() == 0; }
    BigInteger Abs() const;
    // Number of decimal digits of the absolute value (1 for zero).
    std::size_t DigitCount() const;

    BigInteger& operator+=(const BigInteger& o);
    BigInteger& operator-=(const BigInteger& o);
    BigInteger& operator*=(const BigInteger& o);
    // Truncating division; dividing by zero is a programming error (asserts in debug builds,
    // gives zero otherwise).
    BigInteger& operator/=(const BigInteger& o);
    BigInteger& operator%=(const BigInteger& o);

    friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
    friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
    friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
    friend BigInteger operator/(BigInteger a, const BigInteger& b) { return a /= b; }
    friend BigInteger operator%(BigInteger a, const BigInteger& b) { return a %= b; }
    BigInteger operator-() const;

    friend bool operator==(const BigInteger& a, const BigInteger& b) {
        return mpz_cmp(a.value_, b.value_) == 0;
    }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
        int c = mpz_cmp(a.value_, b.value_);
        return c < 0 ? std::strong_ordering::less
                     : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }

  private:
    mpz_t value_;
};

}  // namespace engine
