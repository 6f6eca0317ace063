// Any bytes through the texts the record and its upload are written in: the gold amount as
// decimal text, base64 and percent-encoding. Each reads back to what was written, and a text
// accepted by a reader is the one its writer gives.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/crypto/base64.h"
#include "platform/crypto/big_integer.h"
#include "platform/net/url.h"

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // the encoder writes upper-case digits only
}

bool Unreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Gold: a number that parses prints as a number that parses to itself.
    if (auto gold = engine::BigInteger::Parse(bytes)) {
        const std::string printed = gold->ToString();
        auto again = engine::BigInteger::Parse(printed);
        if (!again || *again != *gold || again->ToString() != printed) __builtin_trap();
        const engine::BigInteger sum = *gold + *gold;
        if (sum - *gold != *gold) __builtin_trap();
    }

    // Base64: bytes survive a round trip; an accepted text is exactly the encoder's.
    const std::string encoded = engine::Base64::Encode(bytes);
    if (engine::Base64::Decode(encoded) != bytes) __builtin_trap();
    if (auto decoded = engine::Base64::Decode(bytes)) {
        if (engine::Base64::Encode(*decoded) != bytes) __builtin_trap();
    }

    // Percent-encoding: only unreserved characters and %XX, decoding to the bytes.
    const std::string url = engine::UrlEncode(bytes);
    std::string back;
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (url[i] == '%') {
            if (i + 2 >= url.size()) __builtin_trap();  // a cut escape
            const int hi = Hex(url[i + 1]), lo = Hex(url[i + 2]);
            if (hi < 0 || lo < 0) __builtin_trap();
            back.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            if (!Unreserved(url[i])) __builtin_trap();
            back.push_back(url[i]);
        }
    }
    if (back != bytes) __builtin_trap();
    return 0;
}
