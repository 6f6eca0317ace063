#pragma once
// Decimal floating-point text to a number, with std::from_chars's contract (no leading
// spaces, no "+", the end of what was read, out-of-range reported). The browser build's C++
// library has no floating-point from_chars, so both builds read through strtod.

#include <charconv>

namespace engine {

std::from_chars_result DecimalFromChars(const char* first, const char* last, double& value);
std::from_chars_result DecimalFromChars(const char* first, const char* last, float& value);

}  // namespace engine
