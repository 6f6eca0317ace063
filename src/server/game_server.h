#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "server/admin_token.h"
#include "server/database.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace lumen::server {

class ConnectionPool;
class RateLimiter;
class WriteQueue;

// What the server needs to run; every limit has the value the README documents.
struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 8080;
    int threads = 0;       // request threads; 0: one per core (at least 4)
    std::string database;  // SQLite file path or postgresql:// address
    AdminToken adminToken;
    std::filesystem::path dashboardDir;  // the studio page's files
    std::filesystem::path assetsRoot;    // the game's bundled tables, for the restore key
    std::string recordKey = "Quokka61";  // the game's record cipher key, for restores
    int uploadsPerMinute = 30;           // per installation id
    int eventBatchesPerMinute = 30;      // per installation id
    std::size_t maxBodyBytes = 1u << 20;
    std::size_t maxHeaderBytes = 16u << 10;
};

// lumenroad-server's HTTP side: uploads, tables, analytics and the studio's page.
class GameServer {
  public:
    // Opens the store and applies the schema; throws StoreError when it cannot.
    explicit GameServer(ServerConfig config);
    ~GameServer();

    // Binds the address; false when it is taken or invalid. port 0 picks a free port.
    bool Bind();
    int port() const { return port_; }
    // Serves until Stop(); in-flight requests finish and their writes are committed.
    void Serve();
    // Safe to call from another thread, and before Serve: that Serve then returns at once.
    void Stop();

  private:
    void Routes();
    void Upload(const httplib::Request& req, httplib::Response& res);
    void Table(const httplib::Request& req, httplib::Response& res);
    void Events(const httplib::Request& req, httplib::Response& res, const std::string& body);
    bool Admin(const httplib::Request& req, httplib::Response& res);

    ServerConfig config_;
    Database db_;
    std::unique_ptr<ConnectionPool> pool_;
    std::unique_ptr<WriteQueue> writes_;
    std::unique_ptr<RateLimiter> uploadLimit_;
    std::unique_ptr<RateLimiter> eventLimit_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
    int listenFd_ = -1;
    int stopFd_ = -1;  // a duplicate of the listening socket, for Stop
};

}  // namespace lumen::server
