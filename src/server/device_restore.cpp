#include "server/device_restore.h"

#include <chrono>

#include "data/record_store.h"
#include "platform/store/prefs.h"

namespace lumen::server {

bool RestoreToDevice(Connection& c, const std::string& uuid, const std::filesystem::path& deviceDir,
                     const std::string& recordKey, std::string* message) {
    SqlRows rows = c.Query("SELECT record, gold FROM players WHERE uuid = ?", {uuid});
    if (rows.empty()) {
        *message = "no record for " + uuid;
        return false;
    }
    std::optional<UserData> record = UserData::FromJson(rows[0][0].value_or(""));
    std::optional<BigInteger> gold = BigInteger::Parse(rows[0][1].value_or(""));
    if (!record || !gold) {
        *message = "the stored record of " + uuid + " cannot be read";
        return false;
    }
    record->gold = *gold;

    engine::Prefs prefs(deviceDir);
    if (!prefs.persistent()) {
        *message = "cannot open the preference store in " + deviceDir.string();
        return false;
    }
    RecordStore store(prefs, recordKey);
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    store.Load(static_cast<int>(now));  // what the device holds becomes the backup
    store.Save(*record);
    prefs.SetString(record_keys::kUserUuid, uuid);
    prefs.Save();
    *message = "restored the record of " + uuid + " (level " + std::to_string(record->curLvId) +
               ") into " + deviceDir.string();
    return true;
}

}  // namespace lumen::server
