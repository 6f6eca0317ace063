/*
 * Keeps the player record loadable when stored entries are damaged or the key changes. Loading
 * tries the record entry, or the plain entry when that one is empty, then the backup, then the
 * quarantine. What it accepts is remembered as the last good record and gold, which the next
 * differing save copies to the backup entries before writing the new ones. Gold is stored beside
 * the record as its own text, with -1 for an unknown amount. Load has to run before the first
 * Save, which otherwise knows no good record to back up.
 */
#include "data/record_store.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/des_cbc.h"
#include "platform/store/prefs.h"

namespace lumen {

namespace record_cipher {

// The cipher is built afresh from the key on each call, so equal text under one key gives equal
// output. Save relies on this when it compares enciphered texts to find an unchanged record.
std::optional<std::string> Encrypt(std::string_view str, std::string_view sKey) {
    auto des = engine::DesCbc::FromKeyText(sKey);
    if (!des) return std::nullopt;
    return engine::Base64::Encode(des->Encrypt(str));
}

std::optional<std::string> Decrypt(std::string_view pToDecrypt, std::string_view sKey) {
    auto des = engine::DesCbc::FromKeyText(sKey);
    if (!des) return std::nullopt;
    auto bytes = engine::Base64::Decode(pToDecrypt);
    if (!bytes) return std::nullopt;
    return des->Decrypt(*bytes);
}

}  // namespace record_cipher

namespace {

// Gold as stored: empty (absent) is -1, which the end of the load turns into the starting gold.
std::optional<BigInteger> ParseGold(const std::string& text) {
    if (text.empty()) return BigInteger(-1);
    return BigInteger::Parse(text);
}

}  // namespace

// After this, key_ holds either a setting the cipher accepted or the default key, and it does not
// change again.
RecordStore::RecordStore(engine::Prefs& prefs, std::string keyText)
    : prefs_(prefs), key_(std::move(keyText)) {
    if (key_.empty()) {
        key_ = std::string(record_cipher::kDefaultKey);  // no setting: the game's own default
    } else if (!engine::DesCbc::FromKeyText(key_)) {
        // The value itself is a secret and stays out of the log.
        engine::Log::Error(
            "The record key setting is not 8 ASCII characters; using the default key");
        key_ = std::string(record_cipher::kDefaultKey);
    }
}

// Encrypt gives none only for an unusable key, which the constructor has already replaced, so the
// empty string is just a fallback.
std::string RecordStore::Encipher(std::string_view json) const {
    return record_cipher::Encrypt(json, key_).value_or(std::string{});
}

// A wrong key can leave valid padding by chance, so a text counts as readable only when the
// deciphered result also parses as a record.
std::optional<UserData> RecordStore::Decipher(std::string_view stored) const {
    auto json = record_cipher::Decrypt(stored, key_);
    if (!json) return std::nullopt;
    return UserData::FromJson(*json, UserData::Members::All);
}

void RecordStore::Quarantine(std::string_view entry, std::string_view text, int now,
                             const std::string* gold) {
    using Json = nlohmann::ordered_json;
    std::string existing = prefs_.GetString(record_keys::kQuarantine);
    // With exceptions turned off, an empty or malformed text parses to a discarded value, which is
    // no array and so starts a new list below.
    Json list = Json::parse(existing, nullptr, false);
    if (!list.is_array()) {
        list = Json::array();
        // Whatever was there is kept too, even if it is not ours.
        if (!existing.empty())
            list.push_back({{"entry", record_keys::kQuarantine}, {"text", existing}, {"time", 0}});
    }
    Json item = {{"entry", entry}, {"text", text}, {"time", now}};
    if (gold) item["gold"] = *gold;
    list.push_back(std::move(item));
    // The kept text may hold bytes that are not UTF-8. The replace handler substitutes them, where
    // the default handler would throw and lose the entry.
    prefs_.SetString(record_keys::kQuarantine,
                     list.dump(-1, ' ', false, Json::error_handler_t::replace));
    engine::Log::Error("The stored entry " + std::string(entry) +
                       " could not be read; its text is kept under " +
                       std::string(record_keys::kQuarantine));
}

std::optional<UserData> RecordStore::FromQuarantine(std::string* storedText) const {
    using Json = nlohmann::ordered_json;
    const Json list = Json::parse(prefs_.GetString(record_keys::kQuarantine), nullptr, false);
    if (!list.is_array()) return std::nullopt;
    // The newest readable one; a record and its backup quarantined together share a time,
    // and the record is the later save.
    std::optional<UserData> best;
    long long bestTime = 0;
    bool bestIsRecord = false;
    for (const Json& item : list) {
        if (!item.is_object()) continue;
        const auto entry = item.find("entry");
        const auto text = item.find("text");
        if (entry == item.end() || text == item.end() || !entry->is_string() || !text->is_string())
            continue;
        const std::string name = entry->get<std::string>();
        const bool isRecord = name == record_keys::kRecord;
        if (!isRecord && name != record_keys::kRecordBackup) continue;
        const auto at = item.find("time");
        const long long time =
            at != item.end() && at->is_number_integer() ? at->get<long long>() : 0;
        // Example: with a readable record of time 100 as best, a backup of time 100 is skipped,
        // while a record of time 100 replaces a backup of that time. For equal time and kind, the
        // later item in the list wins.
        if (best && (time < bestTime || (time == bestTime && !isRecord && bestIsRecord))) continue;
        auto record = Decipher(text->get<std::string>());
        // A text this key cannot read never becomes the best, so a newer unreadable item does not
        // hide an older readable one.
        if (!record) continue;
        record->gold = BigInteger(-1);
        const auto gold = item.find("gold");
        if (gold != item.end() && gold->is_string())
            record->gold = BigInteger::ParseOr(gold->get<std::string>(), BigInteger(-1));
        best = std::move(record);
        bestTime = time;
        bestIsRecord = isRecord;
        *storedText = text->get<std::string>();
    }
    return best;
}

RecordStore::Loaded RecordStore::Load(int now) {
    Loaded loaded = LoadRecord(now);
    // The offer belongs to the last save; a backup is older and offers its own absence.
    if (loaded.source == Source::Enciphered || loaded.source == Source::Plain) {
        const std::string text = prefs_.GetString(record_keys::kUnclaimedOffline);
        if (auto amount = BigInteger::Parse(text); amount && *amount > 0) {
            loaded.unclaimedOffline = *amount;
            // Keeps the stored text, so that a save offering the same amount can count as
            // unchanged.
            goodUnclaimed_ = text;
        } else if (!text.empty())
            Quarantine(record_keys::kUnclaimedOffline, text, now);
    }
    return loaded;
}

RecordStore::Loaded RecordStore::LoadRecord(int now) {
    bool unreadable = false;

    // Reads the gold that belongs to a readable record; a damaged gold text is quarantined
    // and `fallback` (the backup's gold) tried before the new-record marker.
    auto goldOf = [&](std::string_view goldEntry, const std::string& text,
                      const std::string& fallback) {
        if (text.empty() && !fallback.empty()) {
            // A record is never saved without its gold: an empty entry lost it.
            if (auto gold = BigInteger::Parse(fallback)) {
                engine::Log::Warning("The gold entry is empty; the backup's gold is used");
                return *gold;
            }
        }
        // An empty text gives -1 here without being quarantined. For a text that does not parse, a
        // backup gold of 500 gives 500, and no usable backup gives -1.
        if (auto gold = ParseGold(text)) return *gold;
        Quarantine(goldEntry, text, now);
        if (!fallback.empty())
            if (auto gold = BigInteger::Parse(fallback)) return *gold;
        return BigInteger(-1);
    };

    std::string record = prefs_.GetString(record_keys::kRecord);
    std::string gold = prefs_.GetString(record_keys::kGold);
    std::string backup = prefs_.GetString(record_keys::kRecordBackup);
    std::string backupGold = prefs_.GetString(record_keys::kGoldBackup);
    // Remembered before anything is judged readable: Save compares against these to decide whether
    // the backup entries need rewriting.
    backupRecord_ = backup;
    backupGold_ = backupGold;

    if (!record.empty()) {
        if (auto r = Decipher(record)) {
            r->gold = goldOf(record_keys::kGold, gold, backupGold);
            goodRecord_ = record;
            // Taken from the number, not the stored text, because Save compares it with ToString
            // output. It must also come before the record is moved out in the return.
            goodGold_ = r->gold.ToString();
            return {std::move(r), Source::Enciphered};
        }
        // The gold text goes along, so a later restore from quarantine gets the amount that was
        // stored with this record. The plain entry is not tried on this path; the backup comes
        // next.
        Quarantine(record_keys::kRecord, record, now, &gold);
        unreadable = true;
    } else {
        std::string plain = prefs_.GetString(record_keys::kPlainRecord);
        if (!plain.empty()) {
            if (auto r = UserData::FromJson(plain)) {
                r->gold = goldOf(record_keys::kGold, gold, backupGold);
                // The backup entry is read through Decipher, so the plain text is enciphered
                // before the next save can copy it there.
                goodRecord_ = Encipher(plain);
                goodGold_ = r->gold.ToString();
                return {std::move(r), Source::Plain};
            }
            Quarantine(record_keys::kPlainRecord, plain, now, &gold);
            unreadable = true;
        }
    }

    if (!backup.empty()) {
        if (auto r = Decipher(backup)) {
            // The backup has no older gold to fall back on, so an empty or damaged gold text ends
            // as -1.
            r->gold = goldOf(record_keys::kGoldBackup, backupGold, std::string{});
            // Equal to what the backup entry already holds, so the next save leaves that record
            // text in place while it replaces the record entry.
            goodRecord_ = backup;
            goodGold_ = r->gold.ToString();
            engine::Log::Warning("The player record was loaded from its backup");
            return {std::move(r), Source::Backup};
        }
        Quarantine(record_keys::kRecordBackup, backup, now, &backupGold);
        unreadable = true;
    }

    // Typically the record key was changed and is now back: what it wrote comes back too.
    std::string restoredText;
    if (auto r = FromQuarantine(&restoredText)) {
        goodRecord_ = restoredText;
        goodGold_ = r->gold.ToString();
        engine::Log::Warning("The player record was restored from " +
                             std::string(record_keys::kQuarantine));
        return {std::move(r), Source::Restored};
    }

    if (unreadable) {
        engine::Log::Error("No stored player record could be read; starting a new record");
        return {std::nullopt, Source::Recovered};
    }
    // Reached only when the record, plain and backup entries were all empty and the quarantine
    // gave nothing.
    return {std::nullopt, Source::New};
}

void RecordStore::Save(const UserData& record, const BigInteger& unclaimedOffline) {
    std::string enciphered = Encipher(record.ToJson());
    std::string gold = record.gold.ToString();
    // Zero or less becomes the empty text, the same form goodUnclaimed_ uses for no offer.
    std::string unclaimed = unclaimedOffline > 0 ? unclaimedOffline.ToString() : std::string();
    // Saves often follow each other with nothing changed (a fly-in landing the frame after a
    // fuel save); an unchanged record is not written again, unless a write is still owed.
    if (enciphered == goodRecord_ && gold == goodGold_ && unclaimed == goodUnclaimed_ &&
        !goodRecord_.empty() && prefs_.writing() && !prefs_.HasKey(record_keys::kPlainRecord) &&
        prefs_.GetString(record_keys::kRecord) == goodRecord_) {
        return;
    }
    engine::Prefs::Transaction transaction(prefs_);
    // Saving A, B and C in turn leaves A in the backup after B, and B after C. On a first start
    // there is no good record yet, so no backup is written.
    if (!goodRecord_.empty() && (goodRecord_ != backupRecord_ || goodGold_ != backupGold_)) {
        prefs_.SetString(record_keys::kRecordBackup, goodRecord_);
        prefs_.SetString(record_keys::kGoldBackup, goodGold_);
        backupRecord_ = goodRecord_;
        backupGold_ = goodGold_;
    }
    prefs_.SetString(record_keys::kGold, gold);
    prefs_.SetString(record_keys::kRecord, enciphered);
    if (unclaimedOffline > 0) {
        prefs_.SetString(record_keys::kUnclaimedOffline, unclaimedOffline.ToString());
    } else if (prefs_.HasKey(record_keys::kUnclaimedOffline)) {
        prefs_.DeleteKey(record_keys::kUnclaimedOffline);
    }
    // A plain entry that is still present also rules out the early return above, so the first save
    // after a plain load always completes the move.
    if (prefs_.HasKey(record_keys::kPlainRecord)) prefs_.DeleteKey(record_keys::kPlainRecord);
    // Updated last, since the backup step above still needs the previous values.
    goodRecord_ = std::move(enciphered);
    goodGold_ = std::move(gold);
    goodUnclaimed_ = std::move(unclaimed);
}

}  // namespace lumen
