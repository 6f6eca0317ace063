#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Standard base64 (RFC 4648 alphabet, "=" padding), as the record cipher and the upload use it.
struct Base64 {
    // Any bytes in, padded base64 text out.
    static std::string Encode(std::string_view bytes);

    // Padded base64 text in, bytes out; none for anything that is not exactly that (bad
    // characters, white space, missing or misplaced padding, wrong length).
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace engine
