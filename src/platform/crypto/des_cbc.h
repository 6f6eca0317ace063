#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// DES (FIPS 46-3) in CBC mode with PKCS#7 padding. The record cipher uses the same eight
// bytes as key and initialisation vector; FromKeyText builds exactly that.
class DesCbc {
  public:
    using Block = std::array<uint8_t, 8>;

    DesCbc(const Block& key, const Block& iv);

    // Key and IV are the bytes of keyText, which must be exactly 8 bytes long; none otherwise.
    static std::optional<DesCbc> FromKeyText(std::string_view keyText);

    // Any bytes in (empty too); the cipher text is a whole number of blocks, one more block
    // when the input already fills its last one.
    std::string Encrypt(std::string_view plain) const;

    // None when the cipher text is empty, not a whole number of blocks, or its padding is
    // not valid PKCS#7 after deciphering (the usual sign of a wrong key or damaged data).
    std::optional<std::string> Decrypt(std::string_view cipher) const;

  private:
    Block key_;
    Block iv_;
};

}  // namespace engine
