#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/database.h"

namespace lumen::server {

// A published table as served.
struct PublishedTable {
    std::string body;
    std::string etag;  // quoted, as the ETag header carries it
};

// A version text as the game's Application::version writes it: letters, digits, ".", "-",
// "_", at most 32 characters, not "." or "..". Anything else never reaches a query or a path.
bool ValidVersion(std::string_view version);

std::optional<PublishedTable> FindTable(Connection& c, std::string_view version,
                                        std::string_view name);
// Every published table of a version: name -> etag.
std::map<std::string, std::string> TableIndex(Connection& c, std::string_view version);

// The strong ETag of a table's text: the quoted SHA-256 in hexadecimal.
std::string TableEtag(std::string_view body);

struct PublishOutcome {
    bool ok = false;
    std::string message;  // what was published, or why nothing was
    std::vector<std::string> tables;
};

// Publishes the tables of `folder` (files named <table>.csv) for `version`. The set the game
// would load — these files, over what is already published for the version, over the
// bundled tables in `assetsRoot`/Data — must pass the game's own load checks first; a
// folder that fails publishes nothing. All of the folder's tables go in one transaction.
PublishOutcome PublishTables(Connection& c, std::string_view version,
                             const std::filesystem::path& folder,
                             const std::filesystem::path& assetsRoot, std::int64_t now);

}  // namespace lumen::server
