// lumenroad-server: the game-data server (uploads, tables, analytics, the studio's page).
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "platform/store/settings.h"
#include "server/device_restore.h"
#include "server/game_server.h"
#include "server/schema.h"
#include "server/server_options.h"
#include "server/table_store.h"

namespace {

using namespace lumen::server;

// Resolves Linux's /proc/self/exe link to the running binary, so a program at
// /opt/lumen/lumenroad-server gives /opt/lumen whatever directory it was started from. If the link
// can't be read, the working directory is used instead.
std::filesystem::path ProgramDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path AssetsRoot(const ServerOptions& o) {
    return o.assetsRoot.empty() ? std::filesystem::path(LUMEN_ASSETS_DIR) : o.assetsRoot;
}

// Creates the data directory, parents included, only when no store address was given, since the
// default store file lives in it. A directory that already exists is not an error.
bool PrepareDataDir(const ServerOptions& o) {
    if (!o.db.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(o.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "lumenroad-server: cannot create %s: %s\n", o.dataDir.c_str(),
                     ec.message().c_str());
        return false;
    }
    return true;
}

// Runs Migrate before publishing, so the table queries meet the current schema even on a new
// store. The result becomes the exit code: 0 when published, 1 when refused.
int Publish(const ServerOptions& o) {
    if (!PrepareDataDir(o)) return 1;
    Database db(o.Database());
    std::unique_ptr<Connection> c = db.Open();
    Migrate(*c);
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    PublishOutcome out = PublishTables(*c, o.version, o.tablesFolder, AssetsRoot(o), now);
    std::fprintf(out.ok ? stdout : stderr, "lumenroad-server: %s\n", out.message.c_str());
    return out.ok ? 0 : 1;
}

// Both Restore and Serve take the key from here, so a record restored from the command line and
// one from the admin route are encrypted alike.
std::string RecordKey(const std::filesystem::path& assetsRoot) {
    const engine::Settings settings =
        engine::Settings::Load(assetsRoot / engine::Settings::kFileName, {});
    return settings.String(engine::setting::kRecordKey, "Quokka61");
}

int Restore(const ServerOptions& o) {
    Database db(o.Database());
    std::unique_ptr<Connection> c = db.Open();
    Migrate(*c);
    std::string message;
    const bool ok = RestoreToDevice(*c, o.uuid, o.deviceDir, RecordKey(AssetsRoot(o)), &message);
    std::fprintf(ok ? stdout : stderr, "lumenroad-server: %s\n", message.c_str());
    return ok ? 0 : 1;
}

int Serve(const ServerOptions& o) {
    if (!PrepareDataDir(o)) return 1;
    // Fields not assigned below, such as eventBatchesPerMinute and the body and header limits,
    // keep ServerConfig's defaults.
    ServerConfig config;
    config.host = o.host;
    config.port = o.port;
    config.threads = o.threads;
    config.database = o.Database();
    config.uploadsPerMinute = o.uploadsPerMinute;
    config.dashboardDir = o.dashboardDir.empty() ? ProgramDir() / "dashboard" : o.dashboardDir;
    config.assetsRoot = AssetsRoot(o);
    config.recordKey = RecordKey(config.assetsRoot);
    std::string tokenError;
    config.adminToken = AdminToken::Load(o.adminTokenFile, &tokenError);
    // A token that fails to load ends the start, while having no token at all only turns the admin
    // routes off.
    if (!tokenError.empty()) {
        std::fprintf(stderr, "lumenroad-server: %s\n", tokenError.c_str());
        return 1;
    }
    if (!config.adminToken.configured())
        std::fprintf(stderr,
                     "lumenroad-server: no admin token (--admin-token-file or "
                     "LUMENROAD_ADMIN_TOKEN): the admin routes are off\n");

    // SIGTERM and SIGINT are taken by one waiting thread, never by a request thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Threads inherit the signal mask, so this must come before any thread is started. A stop
    // signal that arrives before the waiter runs stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);

    // Taken now because config is moved from on the next line.
    const std::string described = Database(config.database).Describe();
    GameServer server(std::move(config));
    if (!server.Bind()) {
        std::fprintf(stderr, "lumenroad-server: cannot listen on %s:%d\n", o.host.c_str(), o.port);
        return 1;
    }
    // Prints the bound port rather than the requested one: with port 0 they differ.
    std::printf("lumenroad-server: listening on http://%s:%d, store %s\n", o.host.c_str(),
                server.port(), described.c_str());
    std::fflush(stdout);

    // Started after Bind, so Stop already has the listening socket to shut down, even if the
    // signal comes before Serve begins.
    std::thread waiter([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        std::printf("lumenroad-server: stopping\n");
        std::fflush(stdout);
        server.Stop();
    });
    server.Serve();
    // Serve can also return without a signal, leaving the waiter in sigwait; this wakes it so the
    // join can't hang. The signal is blocked in that thread, so it doesn't kill the process. The
    // join also keeps server alive until the waiter's Stop call is done.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    std::printf("lumenroad-server: stopped\n");
    return 0;
}

}  // namespace

// Exit codes: 2 for a bad command line, 1 for a failed command or a StoreError, 0 otherwise.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<ServerOptions> options = ParseServerOptions(args, &error);
    if (!options) {
        std::fprintf(stderr, "lumenroad-server: %s\n", error.c_str());
        return 2;
    }
    try {
        switch (options->command) {
            case ServerOptions::Command::Help:
                std::fputs(kServerHelp, stdout);
                return 0;
            case ServerOptions::Command::Publish:
                return Publish(*options);
            case ServerOptions::Command::Restore:
                return Restore(*options);
            case ServerOptions::Command::Serve:
                return Serve(*options);
        }
    } catch (const StoreError& e) {
        std::fprintf(stderr, "lumenroad-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
