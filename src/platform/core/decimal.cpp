/*
 * Reads a decimal number from the front of a character range through strtod, first refusing the
 * openings that strtod takes and from_chars does not. The float overload reads a double and
 * narrows it with range tests of its own. On any error both leave value as it was.
 */
#include "platform/core/decimal.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace engine {

std::from_chars_result DecimalFromChars(const char* first, const char* last, double& value) {
    const std::from_chars_result invalid{first, std::errc::invalid_argument};
    if (first == last) return invalid;
    // strtod would also skip spaces, take a "+" and read hexadecimal; from_chars does not.
    const char c = *first;
    if (!(c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 'i' || c == 'I' || c == 'n' ||
          c == 'N')) {
        return invalid;
    }
    // strtod needs a terminating null, which the range need not have; it reads a copy, and the end
    // is carried back to the caller's range as an offset.
    const std::string text(first, last);
    const char* digits = text.c_str() + (c == '-' ? 1 : 0);
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        // from_chars reads the "0" alone.
        value = c == '-' ? -0.0 : 0.0;
        return {first + (digits - text.c_str()) + 1, std::errc{}};
    }
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return invalid;
    const std::from_chars_result read{first + (end - text.c_str()), std::errc{}};
    // ERANGE may also come with a usable subnormal result, so just infinity and zero count as out
    // of range.
    if (errno == ERANGE && (std::isinf(v) || v == 0)) {
        return {read.ptr, std::errc::result_out_of_range};
    }
    value = v;
    return read;
}

std::from_chars_result DecimalFromChars(const char* first, const char* last, float& value) {
    double wide = 0;
    std::from_chars_result r = DecimalFromChars(first, last, wide);
    if (r.ec != std::errc{}) return r;
    // The finite test lets a written "inf" through as a float infinity.
    if (std::isfinite(wide) && std::abs(wide) > std::numeric_limits<float>::max()) {
        return {r.ptr, std::errc::result_out_of_range};
    }
    // A value below the smallest float reads as out of range, as from_chars has it.
    if (wide != 0 && std::abs(wide) < std::numeric_limits<float>::denorm_min()) {
        return {r.ptr, std::errc::result_out_of_range};
    }
    value = static_cast<float>(wide);
    return r;
}

}  // namespace engine
