/*
 * Turns the command line into a ServerOptions, or into an error text when something is unknown,
 * malformed or lacking. An optional command word comes first, then one loop takes options and
 * folder names in any order, and the checks for what a command requires run after it. The defaults
 * live in the struct, so an option that isn't given leaves its field as it was.
 */
#include "server/server_options.h"

#include <charconv>

namespace lumen::server {

// The defaults printed here are plain text; when one changes in ServerOptions, change it here as
// well.
const char* const kServerHelp =
    R"(lumenroad-server: the game-data server of Lumen Road.

Usage:
  lumenroad-server [options]                       serve
  lumenroad-server publish --version V FOLDER [--data-dir DIR | --db ADDRESS]
                                                   check and publish the tables in FOLDER
  lumenroad-server restore --uuid ID DEVICE_DIR [--data-dir DIR | --db ADDRESS]
                                                   put a player's latest record into the
                                                   game data folder DEVICE_DIR
  lumenroad-server --help

Options:
  --data-dir DIR          the server's data folder (default ./lumenroad-server-data); the
                          SQLite store is DIR/lumenroad.sqlite
  --db ADDRESS            postgresql://user@host/dbname for PostgreSQL, or an SQLite file
  --host HOST             address to listen on (default 127.0.0.1)
  --port N                port to listen on (default 8080, the game's default serverUrl)
  --threads N             request threads, each serving one connection at a time
                          (default: four per core, at least 32)
  --admin-token-file F    file whose first line is the admin token; else the environment
                          variable LUMENROAD_ADMIN_TOKEN. Without a token the admin routes
                          and the studio's data are off.
  --uploads-per-minute N  uploads accepted per installation id and minute (default 30)
  --dashboard-dir DIR     the studio page's files (default: dashboard/ beside the program)
  --assets DIR            the game's assets (bundled tables, settings)

Routes:
  GET  /gameapp/rescue/gamedata?uuid=&platform=&gamedata=   the game's record upload
  GET  /gameapp/rescue/tables/<version>/<table>.csv         published tables (ETag)
  GET  /gameapp/rescue/tables/<version>/index.json          table name -> ETag
  POST /gameapp/rescue/events                               analytics batches (gzip allowed)
  GET  /dashboard/                                          the studio's page
  GET  /admin/api/...                                       its data (Authorization: Bearer)
)";

namespace {

// True only when the whole text is one number that fits an int: "80" passes, while "", "80x",
// "+80" and an overflowing number fail.
bool ToInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}

}  // namespace

// An explicit address wins over the data folder.
std::string ServerOptions::Database() const {
    if (!db.empty()) return db;
    return (dataDir / "lumenroad.sqlite").string();
}

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string* error) {
    ServerOptions o;
    // `error` may be null; the caller then learns only that parsing failed.
    auto fail = [&](std::string why) -> std::optional<ServerOptions> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::size_t i = 0;
    // The command is recognised only as the first argument; `i` then starts past it.
    if (!args.empty() && args[0] == "publish") {
        o.command = ServerOptions::Command::Publish;
        i = 1;
    } else if (!args.empty() && args[0] == "restore") {
        o.command = ServerOptions::Command::Restore;
        i = 1;
    }
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` onto the value, so the loop's own step goes on to the next option; null when
        // the option is the last argument.
        auto value = [&]() -> const std::string* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        // `out` may already be overwritten when the range check fails, which does no harm because
        // the parse then returns no options.
        auto number = [&](int& out, int lo, int hi) {
            const std::string* v = value();
            return v && ToInt(*v, out) && out >= lo && out <= hi;
        };
        if (a == "--help" || a == "-h") {
            // Help returns at once, so "publish --help" works without a version or folder.
            o.command = ServerOptions::Command::Help;
            return o;
        } else if (a == "--data-dir" || a == "--db" || a == "--host" || a == "--admin-token-file" ||
                   a == "--dashboard-dir" || a == "--assets" || a == "--version" || a == "--uuid") {
            const std::string* v = value();
            // Empty values are refused because an empty field means "not given" further down and
            // in Database().
            if (!v || v->empty()) return fail(a + " needs a value");
            if (a == "--data-dir") o.dataDir = *v;
            if (a == "--db") o.db = *v;
            if (a == "--host") o.host = *v;
            if (a == "--admin-token-file") o.adminTokenFile = *v;
            if (a == "--dashboard-dir") o.dashboardDir = *v;
            if (a == "--assets") o.assetsRoot = *v;
            if (a == "--version") o.version = *v;
            if (a == "--uuid") o.uuid = *v;
        } else if (a == "--port") {
            if (!number(o.port, 0, 65535)) return fail("--port needs a port number (0-65535)");
        } else if (a == "--threads") {
            // The lower bound of 1 keeps 0 free as the default that means no count was given.
            if (!number(o.threads, 1, 1024)) return fail("--threads needs a count (1-1024)");
        } else if (a == "--uploads-per-minute") {
            if (!number(o.uploadsPerMinute, 1, 1'000'000))
                return fail("--uploads-per-minute needs a count");
        } else if (o.command == ServerOptions::Command::Publish && !a.starts_with("--") &&
                   o.tablesFolder.empty()) {
            // Taken once: a second folder name fails the empty() test above and ends as an unknown
            // argument.
            o.tablesFolder = a;
        } else if (o.command == ServerOptions::Command::Restore && !a.starts_with("--") &&
                   o.deviceDir.empty()) {
            o.deviceDir = a;
        } else {
            return fail("unknown argument " + a + " (see --help)");
        }
    }
    // Checked after the loop because "publish tables --version 1.2" is as good as the other order.
    if (o.command == ServerOptions::Command::Publish &&
        (o.version.empty() || o.tablesFolder.empty()))
        return fail("publish needs --version V and a folder of tables");
    if (o.command == ServerOptions::Command::Restore && (o.uuid.empty() || o.deviceDir.empty()))
        return fail("restore needs --uuid ID and the device's data folder");
    return o;
}

}  // namespace lumen::server
