#include "toolkit/helper_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace lumen {

namespace {

// The last suffix; amounts past it keep it and show more digits.
constexpr int kLastSuffix = 55;

std::string Pad(std::int64_t value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

// "{0:D2}": at least two digits, the sign in front.
std::string D2(std::int64_t value) {
    if (value < 0) return "-" + Pad(-value, 2);
    return Pad(value, 2);
}

// Adds one to a string of decimal digits ("" counts as 0).
void Increment(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Groups a digit string by three with `sep`.
std::string Group(std::string_view digits, std::string_view sep) {
    std::string out;
    std::size_t lead = digits.size() % 3;
    if (lead == 0) lead = 3;
    out.append(digits.substr(0, lead));
    for (std::size_t i = lead; i < digits.size(); i += 3) {
        out.append(sep);
        out.append(digits.substr(i, 3));
    }
    return out;
}

// The seven significant digits of a non-negative amount, rounded half away from zero, and the
// decimal exponent of the first: 99,999,995 gives "1000000" and 8.
struct Mantissa {
    std::string digits;
    int exponent;

    // The first n digits of the rounded amount (zeros past the seventh).
    std::string Leading(std::size_t n) const {
        std::string out = digits.substr(0, std::min(n, digits.size()));
        if (out.size() < n) out.append(n - out.size(), '0');
        return out;
    }
};

Mantissa SevenDigits(const BigInteger& num) {
    std::string all = num.ToString();
    Mantissa m{all.substr(0, 7), static_cast<int>(all.size()) - 1};
    if (all.size() > 7 && all[7] >= '5') {
        Increment(m.digits);
        if (m.digits.size() > 7) {
            m.digits.resize(7);
            ++m.exponent;
        }
    }
    if (m.digits.size() < 7) m.digits.append(7 - m.digits.size(), '0');
    return m;
}

std::string StripLeadingZeros(std::string digits) {
    std::size_t nz = digits.find_first_not_of('0');
    if (nz == std::string::npos) return "0";
    return digits.substr(nz);
}

// `value` first rounded to `significant` digits (as the platform formats its float and double
// numbers), then to `decimals` decimals, halves away from zero. Returns the sign, the integer
// digits and the decimal digits.
struct Fixed {
    bool negative;
    std::string integer;
    std::string fraction;
};

Fixed ToFixed(double value, int significant, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
    std::string_view text(buf);
    std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c != '.') digits += c;
    }
    int exponent = std::atoi(buf + e + 1);
    // digits stand for d.ddd x 10^exponent; keep those down to 10^-decimals.
    long keep = static_cast<long>(exponent) + 1 + decimals;
    std::string scaled;
    if (keep <= 0) {
        // Everything is below the last decimal kept; only a half or more rounds up.
        scaled = (keep == 0 && digits[0] >= '5') ? "1" : "0";
    } else if (static_cast<std::size_t>(keep) < digits.size()) {
        bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        scaled = digits.substr(0, static_cast<std::size_t>(keep));
        if (up) Increment(scaled);
    } else {
        scaled = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
    }
    if (scaled.size() <= static_cast<std::size_t>(decimals)) {
        scaled.insert(0, static_cast<std::size_t>(decimals) + 1 - scaled.size(), '0');
    }
    Fixed out;
    out.integer = StripLeadingZeros(scaled.substr(0, scaled.size() - decimals));
    out.fraction = scaled.substr(scaled.size() - decimals);
    bool zero = out.integer == "0" && out.fraction.find_first_not_of('0') == std::string::npos;
    out.negative = value < 0 && !zero;
    return out;
}

// "{0:0.00}" of a float (seven significant digits) or a double (fifteen).
std::string TwoDecimals(double value, int significant) {
    Fixed f = ToFixed(value, significant, 2);
    return (f.negative ? "-" : "") + f.integer + "." + f.fraction;
}

}  // namespace

namespace Helper {

const std::array<std::string, 56>& NUM_FORMAT_END() {
    static const std::array<std::string, 56> table = [] {
        std::array<std::string, 56> t{"K", "M", "B", "T"};
        for (int i = 0; i < 26; ++i) {
            char lower = static_cast<char>('a' + i);
            t[4 + i] = std::string(2, lower);
            t[30 + i] = std::string{static_cast<char>('A' + i), lower};
        }
        return t;
    }();
    return table;
}

std::string FormatTime(int time) {
    std::int64_t t = time;
    return D2(t / 60) + ":" + D2(t % 60);
}

std::string FormatTime6(int time) {
    std::int64_t t = time;
    return D2(t / 3600) + ":" + D2((t % 3600) / 60) + ":" + D2(t % 60);
}

// Both gold forms read their digits from the amount rounded to seven significant digits; they
// are computed exactly on those digits, which the single-precision steps they imitate would
// get wrong for amounts such as 8,030,000 (8 029K).
std::string Format6(const BigInteger& num) {
    if (num.Sign() < 0) return "-" + Format6(num.Abs());
    Mantissa m = SevenDigits(num);
    if (m.exponent < 3) return num.ToString();
    if (m.exponent <= 5) {
        BigInteger q = num / 1000;
        BigInteger r = num % 1000;
        return q.ToString() + " " + Pad(r.ToLong(), 3);
    }
    int c = std::min((m.exponent - 6) / 3, kLastSuffix);
    // Integer digits of x = m x 10^(b - 3c - 3): four to six, more past the last suffix.
    std::string x = m.Leading(static_cast<std::size_t>(m.exponent + 1 - 3 * c - 3));
    std::string hi = x.substr(0, x.size() - 3);
    return Group(hi, " ") + " " + x.substr(x.size() - 3) + NUM_FORMAT_END()[c];
}

std::string FormatDecimal(const BigInteger& num) {
    if (num.Sign() < 0) return "-" + FormatDecimal(num.Abs());
    Mantissa m = SevenDigits(num);
    if (m.exponent < 3) return num.ToString();
    int c = std::min((m.exponent - 3) / 3, kLastSuffix);
    std::size_t integerDigits = static_cast<std::size_t>(m.exponent + 1 - 3 * c - 3);
    // "#.##": two decimals rounded half away from zero, trailing zeros and point dropped.
    std::string scaled = m.Leading(integerDigits + 3);
    bool up = scaled.back() >= '5';
    scaled.pop_back();
    if (up) Increment(scaled);
    std::string integer = StripLeadingZeros(scaled.substr(0, scaled.size() - 2));
    std::string fraction = scaled.substr(scaled.size() - 2);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return integer + (fraction.empty() ? "" : "." + fraction) + NUM_FORMAT_END()[c];
}

}  // namespace Helper

namespace ExtensionMethods {

namespace {

constexpr std::string_view kIntLetters = "kmbtqQZM";
constexpr std::string_view kWideLetters = "kmbtqQZMARTWPYX";

// The 64-bit and double forms: two decimals cut to four characters, points at the ends dropped.
std::string WideForm(double num) {
    int p = static_cast<int>(std::trunc(std::log(num) / std::log(1000.0)));
    if (p < 1) p = 1;
    if (p > static_cast<int>(kWideLetters.size())) {
        // Past the last letter there is no short form; fall back to scientific notation.
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2e", num);
        return buf;
    }
    double v = num / std::pow(1000.0, p);
    std::string text = TwoDecimals(v, 15).substr(0, 4);
    if (!text.empty() && text.front() == '.') text.erase(0, 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text + kWideLetters[static_cast<std::size_t>(p - 1)];
}

}  // namespace

std::string AbbrivateNum(float num) {
    float f = std::floor(num);
    if (!(f > static_cast<float>(std::numeric_limits<int>::min()))) {
        return AbbrivateNum(std::numeric_limits<int>::min());
    }
    if (f >= 2147483648.0f) return AbbrivateNum(std::numeric_limits<int>::max());
    return AbbrivateNum(static_cast<int>(f));
}

std::string AbbrivateNum(int num) {
    if (num < 1000) return std::to_string(num);
    float n = static_cast<float>(num);
    int p = static_cast<int>(std::trunc(std::log(n) / std::log(1000.0f)));
    if (p < 1) p = 1;
    float v = n / std::pow(1000.0f, static_cast<float>(p));
    return TwoDecimals(v, 7) + kIntLetters[static_cast<std::size_t>(p - 1)];
}

std::string AbbrivateNum(std::uint64_t num) {
    if (num < 1000) return std::to_string(num);
    return WideForm(static_cast<double>(num));
}

std::string AbbrivateNum(double num) {
    if (std::isnan(num)) return "NaN";
    if (num < 1000) {
        // "N0": whole number with thousands separators.
        Fixed f = ToFixed(num, 15, 0);
        return (f.negative ? "-" : "") + Group(f.integer, ",");
    }
    if (std::isinf(num)) return "Infinity";
    return WideForm(num);
}

std::string TimeFormat(TimeSpan span) {
    if (span.Days() > 0) {
        return std::to_string(span.Days()) + "d " + std::to_string(span.Hours()) + "hr";
    }
    if (span.Hours() > 0) {
        return std::to_string(span.Hours()) + "hr " + std::to_string(span.Minutes()) + "min";
    }
    if (span.Minutes() > 0) {
        return std::to_string(span.Minutes()) + "min " + std::to_string(span.Seconds()) + "sec";
    }
    return std::to_string(span.Seconds()) + "sec";
}

std::string GetOrderText(int index) {
    int hundred = index % 100;
    std::string n = std::to_string(index);
    if (hundred >= 11 && hundred <= 19) return n + "th";
    switch (index % 10) {
        case 1:
            return n + "st";
        case 2:
            return n + "nd";
        case 3:
            return n + "rd";
        default:
            return n + "th";
    }
}

}  // namespace ExtensionMethods

}  // namespace lumen
