/*
 * Checks DES-CBC encryption and Base64 text against known answers, then against damaged input. The
 * first test joins the two: plain text goes through Encrypt and Base64::Encode, and back through
 * Decode and Decrypt. A key text serves as key and IV at once, while the FIPS example passes them
 * separately. Decoding, decrypting and making a key from text all report failure as an empty
 * optional, so tests check it before they use the value.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/base64.h"
#include "platform/crypto/des_cbc.h"

namespace engine {
namespace {

// Turns each pair of digits into one byte. An odd last digit is dropped, and a pair without hex
// digits makes std::stoi throw.
std::string FromHex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

// Produced with:
//   printf '<plain>' | openssl enc -des-cbc -provider legacy -provider default
//       -K <hex of key text> -iv <hex of key text> | base64
struct OpensslVector {
    const char* key;
    const char* plain;
    const char* base64;
};
const OpensslVector kOpensslVectors[] = {
    {"Quokka61", R"({"rateLevel":1,"curLvId":3})", "7lnWA0cNuou5B5T/8qhkfEKxNLzeiSW1mG6AKl/1P6o="},
    {"Quokka61", "", "YovboMuWA4Q="},
    {"Quokka61", "12345678", "o/oHMPUMtuwaqAOFvirKJg=="},
    {"Tidewell", "路 road ✓", "j1qsQSHH90PsCHaevY2cvw=="},
};

TEST(DesCbc, MatchesOpensslWithKeyAsIv) {
    for (const auto& v : kOpensslVectors) {
        SCOPED_TRACE(v.plain);
        auto des = DesCbc::FromKeyText(v.key);
        ASSERT_TRUE(des);
        EXPECT_EQ(Base64::Encode(des->Encrypt(v.plain)), v.base64);
        auto cipher = Base64::Decode(v.base64);
        ASSERT_TRUE(cipher);
        // Comparing with an optional makes a failed decryption a plain mismatch, with no empty
        // value to read.
        EXPECT_EQ(des->Decrypt(*cipher), std::optional<std::string>(v.plain));
    }
}

// FIPS 81 CBC example (key 0123456789abcdef, IV 1234567890abcdef); the last block is padding.
TEST(DesCbc, MatchesFips81WithSeparateIv) {
    auto key = FromHex("0123456789abcdef");
    auto iv = FromHex("1234567890abcdef");
    DesCbc::Block k, i;
    // Sixteen hex digits give eight bytes, the size of a DES block; std::copy doesn't check that
    // the target has room.
    std::copy(key.begin(), key.end(), k.begin());
    std::copy(iv.begin(), iv.end(), i.begin());
    DesCbc des(k, i);
    // The 24 characters fill three blocks, and padding adds a fourth: 32 bytes, or 64 hex digits.
    EXPECT_EQ(des.Encrypt("Now is the time for all "),
              FromHex("e5c7cdde872bf27c43e934008c389c0f683788499a7c05f662c16a27e4fcf277"));
}

TEST(DesCbc, RoundTripsEveryLengthAroundBlockEdges) {
    auto des = DesCbc::FromKeyText("Quokka61");
    ASSERT_TRUE(des);
    std::string plain;
    for (int n = 0; n <= 33; ++n) {
        std::string cipher = des->Encrypt(plain);
        // Padding is added even to whole blocks: 7 bytes give 8, but 8 bytes give 16 and an empty
        // text gives 8.
        EXPECT_EQ(cipher.size(), (plain.size() / 8 + 1) * 8);
        EXPECT_EQ(des->Decrypt(cipher), std::optional<std::string>(plain));
        plain.push_back(static_cast<char>(n * 37));  // includes zero and high bytes
    }
}

TEST(DesCbc, RefusesKeysThatAreNotEightBytes) {
    EXPECT_FALSE(DesCbc::FromKeyText(""));
    EXPECT_FALSE(DesCbc::FromKeyText("Quokka6"));
    EXPECT_FALSE(DesCbc::FromKeyText("Quokka610"));
}

TEST(DesCbc, ReportsBadCipherTextInsteadOfReturningGarbage) {
    auto des = DesCbc::FromKeyText("Quokka61");
    // DES ignores the lowest bit of each key byte, so keys ending in '0' and '1' would be the
    // same. '1' (0x31) and '2' (0x32) also differ in a higher bit.
    auto other = DesCbc::FromKeyText("Quokka62");
    ASSERT_TRUE(des && other);
    std::string cipher = des->Encrypt(R"({"rateLevel":1,"curLvId":3})");

    EXPECT_FALSE(des->Decrypt(""));
    EXPECT_FALSE(des->Decrypt(cipher.substr(0, cipher.size() - 1)));  // not whole blocks
    EXPECT_FALSE(des->Decrypt(cipher + "x"));
    EXPECT_FALSE(other->Decrypt(cipher));  // wrong key spoils the padding

    std::string damaged = cipher;
    // In CBC a flipped cipher bit flips the same bit of the next block, so the last byte of the
    // block before the final one is changed. The 27 byte text has five padding bytes of 5; the
    // last now claims 4, which the others contradict.
    damaged[damaged.size() - 9] ^= 0x01;  // flips the last plain byte: padding 5 becomes 4
    EXPECT_FALSE(des->Decrypt(damaged));
}

TEST(Base64, EncodesAndDecodesRfc4648Vectors) {
    // The last pair splits into the six-bit values 62, 63, 62, 63, covering the two symbols that
    // are neither letters nor digits.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xbf", "+/+/"},
    };
    for (const auto& [plain, text] : vectors) {
        EXPECT_EQ(Base64::Encode(plain), text);
        EXPECT_EQ(Base64::Decode(text), std::optional<std::string>(plain));
    }
}

TEST(Base64, RejectsInvalidText) {
    const char* invalid[] = {
        "Zg",        // padding missing
        "Zg=",       // short
        "Z===",      // too much padding
        "Zm9v\n",    // white space
        "Zm 9v",     //
        "Zm9v-_==",  // URL-safe alphabet
        "Zg==Zg==",  // data after padding
        "=Zg=",      //
        "Zm9\x80",   // not ASCII
    };
    for (const char* text : invalid) {
        EXPECT_FALSE(Base64::Decode(text)) << text;
    }
}

}  // namespace
}  // namespace engine
