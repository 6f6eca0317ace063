#include "platform/crypto/big_integer.h"

#include <cassert>
#include <limits>

namespace engine {

static_assert(sizeof(long) == sizeof(long long), "GMP's si functions must take 64-bit values");

BigInteger::BigInteger(long long value) : value_(static_cast<long>(value)) {}

std::optional<BigInteger> BigInteger::Parse(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    }
    // mpz_set_str wants a terminated string; the digits were checked above, so it cannot fail.
    std::string digits(text.substr(i));
    mpz_class v;
    mpz_set_str(v.get_mpz_t(), digits.c_str(), 10);
    if (negative) v = -v;
    return BigInteger(std::move(v));
}

BigInteger BigInteger::ParseOr(std::string_view text, const BigInteger& fallback) {
    auto v = Parse(text);
    return v ? *v : fallback;
}

BigInteger BigInteger::Pow(const BigInteger& base, unsigned exponent) {
    mpz_class r;
    mpz_pow_ui(r.get_mpz_t(), base.value_.get_mpz_t(), exponent);
    return BigInteger(std::move(r));
}

std::string BigInteger::ToString() const {
    return value_.get_str(10);
}

double BigInteger::ToDouble() const {
    return value_.get_d();
}

bool BigInteger::FitsLong() const {
    return value_.fits_slong_p();
}

long long BigInteger::ToLong() const {
    if (FitsLong()) return value_.get_si();
    return Sign() < 0 ? std::numeric_limits<long long>::min()
                      : std::numeric_limits<long long>::max();
}

std::size_t BigInteger::DigitCount() const {
    if (IsZero()) return 1;
    // mpz_sizeinbase may answer one too many for base 10; the string is exact.
    std::size_t n = mpz_sizeinbase(value_.get_mpz_t(), 10);
    mpz_class limit;
    mpz_ui_pow_ui(limit.get_mpz_t(), 10, n - 1);
    return mpz_cmpabs(value_.get_mpz_t(), limit.get_mpz_t()) < 0 ? n - 1 : n;
}

BigInteger& BigInteger::operator+=(const BigInteger& o) {
    value_ += o.value_;
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& o) {
    value_ -= o.value_;
    return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& o) {
    value_ *= o.value_;
    return *this;
}

BigInteger& BigInteger::operator/=(const BigInteger& o) {
    assert(!o.IsZero() && "BigInteger division by zero");
    if (o.IsZero()) {
        value_ = 0;
        return *this;
    }
    mpz_tdiv_q(value_.get_mpz_t(), value_.get_mpz_t(), o.value_.get_mpz_t());
    return *this;
}

BigInteger& BigInteger::operator%=(const BigInteger& o) {
    assert(!o.IsZero() && "BigInteger division by zero");
    if (o.IsZero()) {
        value_ = 0;
        return *this;
    }
    mpz_tdiv_r(value_.get_mpz_t(), value_.get_mpz_t(), o.value_.get_mpz_t());
    return *this;
}

}  // namespace engine
