#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "data/user_data.h"

namespace lumen::server {

// The limits of one upload.
inline constexpr std::size_t kMaxUploadQuery = 4096;  // bytes of the query text

// A player's record as the game uploads it, checked.
struct Upload {
    std::string uuid;      // 32 lower-case hexadecimal digits
    std::string platform;  // "Android", "IPhonePlayer", "LinuxPlayer", ...
    UserData record;       // gold included
};

// Why an upload was refused: a short reason for the 400 answer.
struct UploadRefusal {
    std::string reason;
};

// Reads the query text of "/gameapp/rescue/gamedata?uuid=…&platform=…&gamedata=…" (without
// the "?"). Values may be percent-encoded (the game) or raw (phones put the base64 in as it
// is, so "+" may arrive as a space: base64 has no spaces, so a space is taken for "+").
// The data is base64 of the record JSON followed by "{gold:N}"; the record must be a JSON
// object of the record's fields with values in their ranges.
std::variant<Upload, UploadRefusal> ParseUpload(std::string_view query);

// Percent-decoding of one query value; "+" stays "+". None for a broken escape.
std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace lumen::server
