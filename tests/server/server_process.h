// The real lumenroad-server as a child process on a free loopback port, and the store
// addresses the tests give it (SQLite files, a scratch PostgreSQL cluster).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lumen::server::test {

// The program beside the game binary that LUMEN_BINARY names.
std::filesystem::path ServerBinary();
std::filesystem::path GameBinary();

class ServerProcess {
  public:
    // Starts `lumenroad-server --port 0 args...` and waits for its "listening" line.
    // Fails the calling test (ADD_FAILURE) when it does not come up.
    explicit ServerProcess(std::vector<std::string> args, std::vector<std::string> env = {});
    ~ServerProcess();  // SIGTERM and wait, when still running
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool up() const { return port_ > 0; }
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // SIGTERM; the exit status (-1 when it did not exit normally).
    int Stop();
    // SIGKILL, as a crash would end it.
    void Kill();
    // What it printed on stderr so far.
    std::string errors() const;

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::filesystem::path errFile_;
};

// A scratch PostgreSQL cluster for this test program: initdb and pg_ctl in a temporary
// folder, run as an unprivileged user when the tests run as root. Started on first use,
// stopped at exit. None when PostgreSQL is not installed.
class ScratchPostgres {
  public:
    // The shared cluster, or null (with `why`) when it cannot run here; `installed` tells
    // whether PostgreSQL is there at all.
    static ScratchPostgres* Get(std::string* why, bool* installed = nullptr);
    // A fresh, empty database on the cluster: its postgresql:// address.
    std::string NewDatabase();
    // Stops and starts the cluster: every open connection breaks. True when it is back.
    bool Restart();
    ScratchPostgres() = default;  // an empty one; Get starts the cluster
    ~ScratchPostgres();

  private:
    std::vector<std::string> PgCtl(std::vector<std::string> tail) const;
    std::filesystem::path bin_, dir_;
    std::string options_;
    int port_ = 0;
    int databases_ = 0;
};

// A temporary folder removed with the object.
struct TempDir {
    TempDir();
    ~TempDir();
    std::filesystem::path path;
};

}  // namespace lumen::server::test
