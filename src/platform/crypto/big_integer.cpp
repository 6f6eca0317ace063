#include "platform/crypto/big_integer.h"

#include <cassert>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

// 64-bit values cross through mpz_import/mpz_export: `long` is 32 bits in the browser build,
// so the si/ui functions cannot carry them there.
void SetLongLong(mpz_t out, long long value) {
    const bool negative = value < 0;
    // The magnitude as unsigned, well defined for the minimum too.
    std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    mpz_import(out, 1, -1, sizeof magnitude, 0, 0, &magnitude);
    if (negative) mpz_neg(out, out);
}

}  // namespace

BigInteger::BigInteger() {
    mpz_init(value_);
}

BigInteger::BigInteger(long long value) {
    mpz_init(value_);
    SetLongLong(value_, value);
}

BigInteger::BigInteger(const BigInteger& o) {
    mpz_init_set(value_, o.value_);
}

BigInteger::BigInteger(BigInteger&& o) noexcept {
    mpz_init(value_);
    mpz_swap(value_, o.value_);
}

BigInteger& BigInteger::operator=(const BigInteger& o) {
    if (this != &o) mpz_set(value_, o.value_);
    return *this;
}

BigInteger& BigInteger::operator=(BigInteger&& o) noexcept {
    mpz_swap(value_, o.value_);
    return *this;
}

BigInteger::~BigInteger() {
    mpz_clear(value_);
}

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
    BigInteger v;
    mpz_set_str(v.value_, digits.c_str(), 10);
    if (negative) mpz_neg(v.value_, v.value_);
    return v;
}

BigInteger BigInteger::ParseOr(std::string_view text, const BigInteger& fallback) {
    auto v = Parse(text);
    return v ? *v : fallback;
}

BigInteger BigInteger::Pow(const BigInteger& base, unsigned exponent) {
    BigInteger r;
    mpz_pow_ui(r.value_, base.value_, exponent);
    return r;
}

BigInteger BigInteger::Abs() const {
    BigInteger r;
    mpz_abs(r.value_, value_);
    return r;
}

BigInteger BigInteger::operator-() const {
    BigInteger r;
    mpz_neg(r.value_, value_);
    return r;
}

std::string BigInteger::ToString() const {
    // Digits, a sign and the terminator.
    std::string out(mpz_sizeinbase(value_, 10) + 2, '\0');
    mpz_get_str(out.data(), 10, value_);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

double BigInteger::ToDouble() const {
    return mpz_get_d(value_);
}

bool BigInteger::FitsLong() const {
    // At most 63 bits of magnitude, or exactly the minimum.
    if (mpz_sizeinbase(value_, 2) <= 63) return true;
    static const BigInteger kMin(std::numeric_limits<long long>::min());
    return *this == kMin;
}

long long BigInteger::ToLong() const {
    if (!FitsLong()) {
        return Sign() < 0 ? std::numeric_limits<long long>::min()
                          : std::numeric_limits<long long>::max();
    }
    std::uint64_t magnitude = 0;
    mpz_export(&magnitude, nullptr, -1, sizeof magnitude, 0, 0, value_);
    // Two's complement of the magnitude for negatives (the minimum maps onto itself).
    return static_cast<long long>(Sign() < 0 ? ~magnitude + 1 : magnitude);
}

std::size_t BigInteger::DigitCount() const {
    if (IsZero()) return 1;
    // mpz_sizeinbase may answer one too many for base 10; the string is exact.
    std::size_t n = mpz_sizeinbase(value_, 10);
    BigInteger limit;
    mpz_ui_pow_ui(limit.value_, 10, n - 1);
    return mpz_cmpabs(value_, limit.value_) < 0 ? n - 1 : n;
}

BigInteger& BigInteger::operator+=(const BigInteger& o) {
    mpz_add(value_, value_, o.value_);
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& o) {
    mpz_sub(value_, value_, o.value_);
    return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& o) {
    mpz_mul(value_, value_, o.value_);
    return *this;
}

BigInteger& BigInteger::operator/=(const BigInteger& o) {
    assert(!o.IsZero() && "BigInteger division by zero");
    if (o.IsZero()) {
        mpz_set_ui(value_, 0);
        return *this;
    }
    mpz_tdiv_q(value_, value_, o.value_);
    return *this;
}

BigInteger& BigInteger::operator%=(const BigInteger& o) {
    assert(!o.IsZero() && "BigInteger division by zero");
    if (o.IsZero()) {
        mpz_set_ui(value_, 0);
        return *this;
    }
    mpz_tdiv_r(value_, value_, o.value_);
    return *this;
}

}  // namespace engine
