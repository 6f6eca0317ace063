/*
 * Validates, stores and looks up the game's tables per version. PublishTables collects the
 * folder's files in memory, runs the game's loader over the merged set, and writes to the store
 * only when that finds no fault. Refusals come back as a message with `ok` still false, while a
 * store failure is thrown to the caller. FindTable serves single lookups and also supplies the
 * already published tables to that check.
 */
#include "server/table_store.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "data/table_reader.h"
#include "data/table_set.h"
#include "platform/crypto/sha256.h"

namespace lumen::server {

namespace {

// Binary mode keeps the bytes as they are, so the stored text and its ETag match the file. An
// empty file gives an empty string, not none.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

bool ValidVersion(std::string_view v) {
    if (v.empty() || v.size() > 32 || v == "." || v == "..") return false;
    return std::all_of(v.begin(), v.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-' || c == '_';
    });
}

// Depends on the text alone: the same table published under two versions has the same ETag.
std::string TableEtag(std::string_view body) {
    return "\"" + engine::Sha256Hex(body) + "\"";
}

std::optional<PublishedTable> FindTable(Connection& c, std::string_view version,
                                        std::string_view name) {
    SqlRows rows = c.Query("SELECT body, etag FROM game_tables WHERE version = ? AND name = ?",
                           {std::string(version), std::string(name)});
    if (rows.empty()) return std::nullopt;
    return PublishedTable{rows[0][0].value_or(""), rows[0][1].value_or("")};
}

std::map<std::string, std::string> TableIndex(Connection& c, std::string_view version) {
    std::map<std::string, std::string> index;
    for (const SqlRow& r :
         c.Query("SELECT name, etag FROM game_tables WHERE version = ?", {std::string(version)}))
        index[r[0].value_or("")] = r[1].value_or("");
    return index;
}

PublishOutcome PublishTables(Connection& c, std::string_view version,
                             const std::filesystem::path& folder,
                             const std::filesystem::path& assetsRoot, std::int64_t now) {
    PublishOutcome out;
    if (!ValidVersion(version)) {
        out.message = "the version may hold only letters, digits, '.', '-' and '_'";
        return out;
    }
    std::error_code ec;
    // With `ec`, a missing or unreadable path gives false instead of an exception.
    if (!std::filesystem::is_directory(folder, ec)) {
        out.message = folder.string() + " is not a folder";
        return out;
    }
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // Other files and subfolders are skipped, but a .csv whose name isn't a table's stops the
        // whole publish, so a misspelt name doesn't go unnoticed.
        if (!entry.is_regular_file() || entry.path().extension() != ".csv") continue;
        const std::string name = entry.path().stem().string();
        if (!IsTableName(name)) {
            out.message = entry.path().filename().string() + " is not one of the game's tables";
            return out;
        }
        std::optional<std::string> text = ReadFile(entry.path());
        if (!text) {
            out.message = "cannot read " + entry.path().string();
            return out;
        }
        files[name] = std::move(*text);
    }
    if (files.empty()) {
        out.message = "no table files (<table>.csv) in " + folder.string();
        return out;
    }

    // Check what the game would load, as its loader would: the override folder first, then
    // the tables it ships with.
    TableFault fault;
    // Only `fault` is used afterwards. A folder holding just one table is still checked together
    // with the rest: that one comes from `files`, the others from the store or the bundled folder.
    ReadTableSet(
        [&](std::string_view name) -> std::optional<std::string> {
            // Copied, not moved, since `files` is still needed for the insert.
            if (auto it = files.find(std::string(name)); it != files.end()) return it->second;
            if (auto published = FindTable(c, version, name)) return published->body;
            return ReadFile(assetsRoot / "Data" / (std::string(name) + ".csv"));
        },
        fault);
    if (fault) {
        out.message = std::string("the game would refuse these tables: ") + fault->what();
        return out;
    }

    InTransaction(c, [&] {
        for (const auto& [name, body] : files) {
            // Publishing a table again for the same version replaces its row; the conflict target
            // is the primary key of game_tables.
            c.Exec(
                "INSERT INTO game_tables (version, name, body, etag, published_at) "
                "VALUES (?, ?, ?, ?, ?) ON CONFLICT (version, name) DO UPDATE SET "
                "body = excluded.body, etag = excluded.etag, published_at = excluded.published_at",
                {std::string(version), name, body, TableEtag(body), now});
        }
    });
    // Reached only if InTransaction returned without throwing.
    out.ok = true;
    for (const auto& kv : files) out.tables.push_back(kv.first);
    out.message = "published " + std::to_string(files.size()) + " table(s) for version " +
                  std::string(version);
    return out;
}

}  // namespace lumen::server
