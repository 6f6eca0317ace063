#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumen::server {

// The command line of lumenroad-server.
struct ServerOptions {
    enum class Command { Serve, Publish, Restore, Help };
    Command command = Command::Serve;
    std::string host = "127.0.0.1";
    int port = 8080;
    int threads = 0;
    std::filesystem::path dataDir = "lumenroad-server-data";
    std::string db;  // empty: <dataDir>/lumenroad.sqlite
    std::string adminTokenFile;
    std::filesystem::path dashboardDir;  // empty: "dashboard" beside the program
    std::filesystem::path assetsRoot;    // empty: the build's assets
    int uploadsPerMinute = 30;
    // publish
    std::string version;
    std::filesystem::path tablesFolder;
    // restore
    std::string uuid;
    std::filesystem::path deviceDir;

    // The store address these options name.
    std::string Database() const;
};

// Parses argv; none with `error` set for a bad command line.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string* error);

extern const char* const kServerHelp;

}  // namespace lumen::server
