#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/user_data.h"

namespace engine {
class Prefs;
}

namespace lumen {

// The record cipher: DES-CBC with PKCS#7 padding, the 8 ASCII bytes of the key text as both
// key and IV, then standard base64 (with "=" padding).
namespace record_cipher {
inline constexpr std::string_view kDefaultKey = "Quokka61";
// Base64 of the enciphered UTF-8 bytes of `str`; none when the key is not 8 bytes.
std::optional<std::string> Encrypt(std::string_view str, std::string_view sKey);
// The plain text; none when the text is no base64, the key is not 8 bytes, or the padding
// is wrong after deciphering (a wrong key or damaged data).
std::optional<std::string> Decrypt(std::string_view pToDecrypt, std::string_view sKey);
}  // namespace record_cipher

// Preference-store entry names (literal names; the game never decodes them).
namespace record_keys {
inline constexpr std::string_view kUserUuid = "USER_UUID_KEY";
inline constexpr std::string_view kRecord = "LYoDRJKeSaGVCACNWtIEPgBZYaBITaxOCkOpHPSC";
inline constexpr std::string_view kGold = "HtTQTvGiVNdCTJcOESXFBmQANeNRWCGq";
inline constexpr std::string_view kPlainRecord = "RESCUE_USER_DATA_KEY";  // older versions
// The record and gold of the save before the last one, enciphered like the record.
inline constexpr std::string_view kRecordBackup = "RESCUE_RECORD_BACKUP_KEY";
inline constexpr std::string_view kGoldBackup = "RESCUE_GOLD_BACKUP_KEY";
// Offline gold offered and not yet taken, as decimal text; absent when none is on offer.
inline constexpr std::string_view kUnclaimedOffline = "RESCUE_OFFLINE_GOLD_KEY";
// Texts that could not be read at a start, kept as a JSON array of
// {"entry": name, "text": stored text, "time": game-clock second}; a quarantined record also
// keeps the gold text stored beside it, as "gold". Only ever appended to.
inline constexpr std::string_view kQuarantine = "RESCUE_RECORD_QUARANTINE_KEY";
}  // namespace record_keys

// Reads and writes the player record in the preference store. A record that cannot be read is
// never silently replaced: every save first copies the previous good record to the backup
// entries, a start whose record is unreadable loads the backup, and texts that cannot be read
// at all are moved to the quarantine entry before a new record starts.
class RecordStore {
  public:
    // `keyText` must be 8 bytes; empty means the default key, another length is logged and the
    // default key used.
    RecordStore(engine::Prefs& prefs, std::string keyText);

    enum class Source {
        New,         // nothing stored: a first start
        Enciphered,  // the record entry
        Plain,       // the older plain entry
        Backup,      // the backup entries, the record entry being unreadable or missing
        Restored,    // a quarantined record that this key reads (the key was changed back)
        Recovered,   // nothing readable: a new record, the texts quarantined
    };
    struct Loaded {
        std::optional<UserData> record;  // none for New and Recovered
        Source source = Source::New;
        BigInteger unclaimedOffline{0};  // offline gold still on offer
    };

    // Reads the stored record and its gold (-1 when the gold entry is missing). Logs a warning
    // when it falls back to the backup and an error when it has to start a new record.
    // `now` is the game-clock second written into quarantine entries.
    Loaded Load(int now);

    // Writes the backup, the gold, the record and the offline gold still on offer (0: none),
    // and deletes the older plain entry, all in one transaction: a kill keeps the whole save
    // or none of it.
    void Save(const UserData& record, const BigInteger& unclaimedOffline);
    void Save(const UserData& record) { Save(record, BigInteger(0)); }

    // Encrypt(record JSON) with this store's key.
    std::string Encipher(std::string_view json) const;
    std::optional<UserData> Decipher(std::string_view stored) const;

    const std::string& keyText() const { return key_; }

  private:
    Loaded LoadRecord(int now);
    // Appends `text` (and the gold text of a record, when given) to the quarantine entry.
    void Quarantine(std::string_view entry, std::string_view text, int now,
                    const std::string* gold = nullptr);
    // The newest quarantined record this key reads, with its gold (-1 when none was kept).
    std::optional<UserData> FromQuarantine(std::string* storedText) const;

    engine::Prefs& prefs_;
    std::string key_;
    // The stored record and gold as last known good (written or read back), copied to the
    // backup entries before the next save replaces them.
    std::string goodRecord_;
    std::string goodGold_;
    std::string goodUnclaimed_;  // the offline gold on offer as last written; empty: none
    std::string backupRecord_;   // what the backup entries hold now, to skip equal rewrites
    std::string backupGold_;
};

}  // namespace lumen
