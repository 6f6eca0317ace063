#pragma once

#include <filesystem>
#include <string>

#include "server/database.h"

namespace lumen::server {

// Puts a player's latest stored record on a desktop device: the preference store in
// `deviceDir` (the game's data folder; the game must not be running on it) gets the
// installation id, the record enciphered with `recordKey` and the gold, as the game writes
// them. The record the device held before stays in its backup entries. False, with `message`
// saying why, when the id has no record or the store cannot be written.
bool RestoreToDevice(Connection& c, const std::string& uuid, const std::filesystem::path& deviceDir,
                     const std::string& recordKey, std::string* message);

}  // namespace lumen::server
