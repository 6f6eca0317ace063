#include "platform/crypto/base64.h"

#include <nettle/base64.h>

#include <cstdint>

namespace engine {

namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// Nettle's decoder skips white space and tolerates some short forms; stored records and
// query values are always canonical padded text, so anything else is refused up front.
bool IsCanonicalShape(std::string_view text) {
    if (text.size() % 4 != 0) return false;
    size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (size_t i = 0; i + padding < text.size(); ++i) {
        if (!IsAlphabet(text[i])) return false;
    }
    return true;
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (!IsCanonicalShape(text)) return std::nullopt;
    std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    size_t written = out.size();
    if (!base64_decode_update(&ctx, &written, reinterpret_cast<uint8_t*>(out.data()), text.size(),
                              text.data())) {
        return std::nullopt;
    }
    if (!base64_decode_final(&ctx)) return std::nullopt;
    out.resize(written);
    return out;
}

}  // namespace engine
