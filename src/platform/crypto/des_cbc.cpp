#include "platform/crypto/des_cbc.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>

namespace engine {

namespace {

constexpr size_t kBlock = DES_BLOCK_SIZE;

void EncryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

void DecryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

des_ctx MakeContext(const DesCbc::Block& key) {
    des_ctx ctx;
    // The result only flags weak keys; the schedule is set either way, as other DES
    // implementations do, so a weak key still reads records written with it.
    (void)des_set_key(&ctx, key.data());
    return ctx;
}

}  // namespace

DesCbc::DesCbc(const Block& key, const Block& iv) : key_(key), iv_(iv) {}

std::optional<DesCbc> DesCbc::FromKeyText(std::string_view keyText) {
    if (keyText.size() != kBlock) return std::nullopt;
    Block key;
    std::copy(keyText.begin(), keyText.end(), key.begin());
    return DesCbc(key, key);
}

std::string DesCbc::Encrypt(std::string_view plain) const {
    const size_t pad = kBlock - plain.size() % kBlock;
    std::string buffer(plain);
    buffer.append(pad, static_cast<char>(pad));
    des_ctx ctx = MakeContext(key_);
    Block iv = iv_;
    auto* bytes = reinterpret_cast<uint8_t*>(buffer.data());
    cbc_encrypt(&ctx, &EncryptBlocks, kBlock, iv.data(), buffer.size(), bytes, bytes);
    return buffer;
}

std::optional<std::string> DesCbc::Decrypt(std::string_view cipher) const {
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    std::string buffer(cipher);
    des_ctx ctx = MakeContext(key_);
    Block iv = iv_;
    auto* bytes = reinterpret_cast<uint8_t*>(buffer.data());
    cbc_decrypt(&ctx, &DecryptBlocks, kBlock, iv.data(), buffer.size(), bytes, bytes);
    const auto pad = static_cast<uint8_t>(buffer.back());
    if (pad == 0 || pad > kBlock) return std::nullopt;
    for (size_t i = buffer.size() - pad; i < buffer.size(); ++i) {
        if (static_cast<uint8_t>(buffer[i]) != pad) return std::nullopt;
    }
    // (Built as a new string: GCC 12 -O3 warns falsely about resize() shrinking here.)
    return std::string(buffer.data(), buffer.size() - pad);
}

}  // namespace engine
