/*
 * Hashes a byte range in one go with nettle and returns the digest as text.
 */
#include "platform/crypto/sha256.h"

#include <nettle/sha2.h>

namespace engine {

std::string Sha256Hex(std::string_view bytes) {
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, sizeof digest, digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * SHA256_DIGEST_SIZE);
    // High half first, so the byte 0x3a becomes "3a": 0x3a >> 4 is 3 and 0x3a & 15 is 10.
    for (std::uint8_t b : digest) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

}  // namespace engine
