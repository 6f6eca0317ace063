/*
 * Creates and upgrades the store's tables by running numbered lists of SQL statements. Migrate
 * reads the highest recorded version, refuses a newer store, then runs each later step and records
 * its number in the same transaction, so a step and its record stand or fall together. The version
 * is the length of the step list, and the statements pass through Dialect just before they run.
 */
#include "server/schema.h"

#include <string>
#include <vector>

namespace lumen::server {

namespace {

// "{id}" is the one dialect difference: an auto-numbered key.
const std::vector<std::vector<const char*>>& Steps() {
    // A step's place in the list is its version, so new steps go at the end; a store that has
    // recorded a step does not run it again, even if its text changes.
    static const std::vector<std::vector<const char*>> steps = {
        // 1: players, upload history, published tables, analytics events.
        {
            "CREATE TABLE players (uuid TEXT PRIMARY KEY, platform TEXT NOT NULL, "
            "level INTEGER NOT NULL, gold TEXT NOT NULL, gold_approx DOUBLE PRECISION NOT NULL, "
            "diamond INTEGER NOT NULL, cars INTEGER NOT NULL, record TEXT NOT NULL, "
            "first_seen BIGINT NOT NULL, updated_at BIGINT NOT NULL)",
            "CREATE TABLE uploads (id {id}, uuid TEXT NOT NULL, received_at BIGINT NOT NULL, "
            "platform TEXT NOT NULL, level INTEGER NOT NULL, gold TEXT NOT NULL, "
            "cars INTEGER NOT NULL)",
            "CREATE INDEX uploads_by_uuid ON uploads (uuid, received_at)",
            "CREATE INDEX uploads_by_time ON uploads (received_at)",
            "CREATE TABLE game_tables (version TEXT NOT NULL, name TEXT NOT NULL, "
            "body TEXT NOT NULL, etag TEXT NOT NULL, published_at BIGINT NOT NULL, "
            "PRIMARY KEY (version, name))",
            "CREATE TABLE events (id {id}, uuid TEXT NOT NULL, platform TEXT NOT NULL, "
            "received_at BIGINT NOT NULL, time DOUBLE PRECISION NOT NULL, kind TEXT NOT NULL, "
            "name TEXT NOT NULL, status TEXT NOT NULL, amount DOUBLE PRECISION NOT NULL, "
            "item_type TEXT NOT NULL, item_id TEXT NOT NULL, body TEXT NOT NULL)",
            "CREATE INDEX events_by_kind ON events (kind, name)",
        },
    };
    return steps;
}

std::string Dialect(std::string sql, std::string_view dialect) {
    const std::string id =
        dialect == "postgresql" ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT";
    // Ends because neither replacement contains "{id}"; 4 is the length of that mark.
    for (std::size_t at; (at = sql.find("{id}")) != std::string::npos;) sql.replace(at, 4, id);
    return sql;
}

int CurrentVersion(Connection& c) {
    c.Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    SqlRows rows = c.Query("SELECT MAX(version) FROM schema_version");
    // MAX over an empty table gives one row holding NULL, which means no step has run yet.
    if (rows.empty() || !rows[0][0]) return 0;
    return std::stoi(*rows[0][0]);
}

}  // namespace

int SchemaVersion() {
    return static_cast<int>(Steps().size());
}

void Migrate(Connection& c) {
    const int current = CurrentVersion(c);
    if (current > SchemaVersion())
        throw StoreError("the store has schema version " + std::to_string(current) +
                         ", newer than this server (" + std::to_string(SchemaVersion()) + ")");
    for (int v = current + 1; v <= SchemaVersion(); ++v) {
        InTransaction(c, [&] {
            // Another process may have taken this step while we waited for the lock.
            SqlRows done =
                c.Query("SELECT COUNT(*) FROM schema_version WHERE version = ?", {std::int64_t{v}});
            // Counts come back as text, hence the comparison with "0".
            if (!done.empty() && done[0][0] && *done[0][0] != "0") return;
            // Versions start at 1 and the list at 0: an empty store runs v = 1 from Steps()[0].
            for (const char* sql : Steps()[static_cast<std::size_t>(v) - 1])
                c.Exec(Dialect(sql, c.dialect()));
            c.Exec("INSERT INTO schema_version (version) VALUES (?)", {std::int64_t{v}});
        });
    }
}

}  // namespace lumen::server
