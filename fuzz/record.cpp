// Any stored text as the player record: deciphering and reading must give a record or
// nothing, never crash; a record that reads back must survive a save and a reload intact.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/record_store.h"
#include "data/user_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view key = lumen::record_cipher::kDefaultKey;

    // The stored entry: base64 -> DES -> PKCS#7 -> JSON.
    if (auto json = lumen::record_cipher::Decrypt(text, key)) {
        if (auto record = lumen::UserData::FromJson(*json)) {
            auto again = lumen::UserData::FromJson(*lumen::record_cipher::Decrypt(
                *lumen::record_cipher::Encrypt(record->ToJson(), key), key));
            if (!again || !(*again == *record)) __builtin_trap();
        }
    }
    // The older plain entry: the JSON text itself.
    if (auto record = lumen::UserData::FromJson(text)) {
        auto again = lumen::UserData::FromJson(record->ToJson());
        if (!again || !(*again == *record)) __builtin_trap();
    }
    // Whatever is enciphered deciphers to itself.
    auto sealed = lumen::record_cipher::Encrypt(text, key);
    if (!sealed || lumen::record_cipher::Decrypt(*sealed, key) != text) __builtin_trap();
    return 0;
}
