#pragma once

#include <string>
#include <string_view>

namespace engine {

// SHA-256 of the bytes, as 64 lower-case hexadecimal digits (nettle).
std::string Sha256Hex(std::string_view bytes);

}  // namespace engine
