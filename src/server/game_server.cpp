#include "server/game_server.h"

#include <httplib.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "data/record_store.h"
#include "server/connection_pool.h"
#include "server/dashboard_stats.h"
#include "server/event_batch.h"
#include "server/rate_limiter.h"
#include "server/schema.h"
#include "server/table_store.h"
#include "server/upload.h"
#include "server/write_queue.h"

namespace lumen::server {

namespace {

constexpr std::string_view kGameRoutes = "/gameapp/";

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Answer(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text + "\n", "text/plain; charset=utf-8");
}

void AnswerJson(httplib::Response& res, const nlohmann::ordered_json& j) {
    res.status = 200;
    res.set_header("Cache-Control", "no-store");
    res.set_content(j.dump(), "application/json");
}

std::size_t HeaderBytes(const httplib::Request& req) {
    std::size_t n = 0;
    for (const auto& [k, v] : req.headers) n += k.size() + v.size() + 4;
    return n;
}

// The query text of the request line, as sent (not decoded).
std::string_view RawQuery(const httplib::Request& req) {
    std::string_view target = req.target;
    const std::size_t q = target.find('?');
    return q == std::string_view::npos ? std::string_view{} : target.substr(q + 1);
}

}  // namespace

GameServer::GameServer(ServerConfig config) : config_(std::move(config)), db_(config_.database) {
    {
        std::unique_ptr<Connection> c = db_.Open();
        Migrate(*c);
    }
    pool_ = std::make_unique<ConnectionPool>(db_);
    writes_ = std::make_unique<WriteQueue>(db_);
    uploadLimit_ = std::make_unique<RateLimiter>(config_.uploadsPerMinute);
    eventLimit_ = std::make_unique<RateLimiter>(config_.eventBatchesPerMinute);
    http_ = std::make_unique<httplib::Server>();
    Routes();
}

GameServer::~GameServer() {
    Stop();
    writes_->Stop();
    if (stopFd_ >= 0) ::close(stopFd_);
}

bool GameServer::Bind() {
    bool bound = false;
    if (config_.port == 0) {
        port_ = http_->bind_to_any_port(config_.host);
        bound = port_ > 0;
    } else {
        port_ = config_.port;
        bound = http_->bind_to_port(config_.host, config_.port);
    }
    // The library listens with a backlog of 5, so a burst of new connections would wait a
    // second for a SYN retry; listening again on the same socket raises it.
    if (bound && listenFd_ >= 0) {
        ::listen(listenFd_, 1024);
        // Our own handle on the socket: the library closes its own when it stops, and that
        // number may be reused by then.
        stopFd_ = ::fcntl(listenFd_, F_DUPFD_CLOEXEC, 0);
    }
    return bound;
}

void GameServer::Serve() {
    http_->listen_after_bind();
    // The request threads have finished; what they queued is committed before we return.
    writes_->Stop();
}

void GameServer::Stop() {
    // The library's stop does nothing until its loop has begun, so a signal right after start
    // would be lost. A shut-down socket fails the loop's next accept, whenever it comes.
    if (stopFd_ >= 0) ::shutdown(stopFd_, SHUT_RDWR);
    http_->stop();
}

void GameServer::Routes() {
    httplib::Server& s = *http_;
    // One thread serves one connection at a time, so the pool bounds the clients served
    // at once rather than the cores used.
    unsigned threads = config_.threads > 0 ? static_cast<unsigned>(config_.threads)
                                           : std::max(32u, 4 * std::thread::hardware_concurrency());
    // httplib takes ownership of the queue it is handed.
    s.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    s.set_payload_max_length(config_.maxBodyBytes);
    s.set_read_timeout(5, 0);
    s.set_write_timeout(5, 0);
    s.set_keep_alive_max_count(10000);
    // A connection holds its request thread while it is kept alive: idle ones go soon.
    s.set_keep_alive_timeout(2);
    // Headers and body go out in separate writes; without this, Nagle's algorithm and the
    // peer's delayed ACK add 40 ms to every answer.
    s.set_tcp_nodelay(true);
    s.set_socket_options([this](int fd) {
        int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        listenFd_ = fd;
    });

    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (HeaderBytes(req) > config_.maxHeaderBytes) {
            Answer(res, 431, "headers too large");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
            try {
                std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "lumenroad-server: request failed: %s\n", e.what());
            } catch (...) {
            }
            Answer(res, 503, "the store is not available");
        });

    // The browser build is served from its own origin: its fetches of the game's routes are
    // cross-origin. Those routes take no credentials, so any page may read their answers; the
    // admin routes stay same-origin.
    s.set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (req.path.starts_with(kGameRoutes)) res.set_header("Access-Control-Allow-Origin", "*");
    });
    // A JSON POST is asked about first (a CORS preflight).
    s.Options("/gameapp/rescue/events", [](const httplib::Request&, httplib::Response& res) {
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "POST");
        res.set_header("Access-Control-Allow-Headers", "Content-Type, Content-Encoding");
        res.set_header("Access-Control-Max-Age", "86400");
    });

    s.Get("/gameapp/rescue/gamedata",
          [this](const httplib::Request& req, httplib::Response& res) { Upload(req, res); });
    s.Get(R"(/gameapp/rescue/tables/([^/]+)/([^/]+))",
          [this](const httplib::Request& req, httplib::Response& res) { Table(req, res); });
    s.Post("/gameapp/rescue/events", [this](const httplib::Request& req, httplib::Response& res,
                                            const httplib::ContentReader& reader) {
        // gzip is undone by the library as the body arrives; the bound holds after it.
        std::string body;
        bool tooLarge = false;
        // The library stops reading past the body limit and reports it as a failed read.
        const bool complete = reader([&](const char* data, std::size_t n) {
            if (body.size() + n > kMaxEventBody) {
                tooLarge = true;
                return false;
            }
            body.append(data, n);
            return true;
        });
        if (tooLarge || !complete) return Answer(res, 413, "batch too large");
        Events(req, res, body);
    });
    s.Get("/healthz",
          [](const httplib::Request&, httplib::Response& res) { Answer(res, 200, "ok"); });

    s.Get("/admin/api/stats", [this](const httplib::Request& req, httplib::Response& res) {
        if (!Admin(req, res)) return;
        AnswerJson(res, pool_->With([](Connection& c) { return DashboardStats(c); }));
    });
    s.Get(R"(/admin/api/players/([0-9a-f]{32}))",
          [this](const httplib::Request& req, httplib::Response& res) {
              if (!Admin(req, res)) return;
              const std::string uuid = req.matches[1];
              auto j = pool_->With([&](Connection& c) { return PlayerRecord(c, uuid); });
              if (j.is_null()) return Answer(res, 404, "no record for this id");
              AnswerJson(res, j);
          });
    s.Get(R"(/admin/api/players/([0-9a-f]{32})/restore)",
          [this](const httplib::Request& req, httplib::Response& res) {
              if (!Admin(req, res)) return;
              const std::string uuid = req.matches[1];
              auto j = pool_->With([&](Connection& c) { return PlayerRecord(c, uuid); });
              if (j.is_null()) return Answer(res, 404, "no record for this id");
              // The device's preference entries, as the game writes them.
              const std::string json = j["record"].dump();
              nlohmann::ordered_json entries;
              entries[std::string(record_keys::kUserUuid)] = uuid;
              entries[std::string(record_keys::kRecord)] =
                  record_cipher::Encrypt(json, config_.recordKey).value_or("");
              entries[std::string(record_keys::kGold)] = j["gold"];
              AnswerJson(res, entries);
          });
    s.Get(R"(/admin(/.*)?)", [this](const httplib::Request& req, httplib::Response& res) {
        if (!Admin(req, res)) return;
        Answer(res, 404, "no such admin route");
    });

    if (!config_.dashboardDir.empty()) s.set_mount_point("/dashboard", config_.dashboardDir);
}

bool GameServer::Admin(const httplib::Request& req, httplib::Response& res) {
    if (!config_.adminToken.configured()) {
        Answer(res, 403, "admin routes are off: the server has no admin token");
        return false;
    }
    if (!config_.adminToken.MatchesHeader(req.get_header_value("Authorization"))) {
        res.set_header("WWW-Authenticate", "Bearer");
        Answer(res, 401, "admin token required");
        return false;
    }
    return true;
}

void GameServer::Upload(const httplib::Request& req, httplib::Response& res) {
    std::string_view query = RawQuery(req);
    if (query.size() > kMaxUploadQuery) return Answer(res, 413, "query too long");
    auto parsed = ParseUpload(query);
    if (auto* refusal = std::get_if<UploadRefusal>(&parsed))
        return Answer(res, 400, refusal->reason);
    lumen::server::Upload& upload = std::get<lumen::server::Upload>(parsed);
    if (!uploadLimit_->Allow(upload.uuid)) return Answer(res, 429, "too many uploads");
    if (!writes_->Write(PlayerWrite{std::move(upload), NowSeconds()}))
        return Answer(res, 503, "the store is not available");
    Answer(res, 200, "ok");
}

void GameServer::Table(const httplib::Request& req, httplib::Response& res) {
    const std::string version = req.matches[1];
    const std::string file = req.matches[2];
    if (!ValidVersion(version)) return Answer(res, 404, "no such version");
    if (file == "index.json") {
        auto index = pool_->With([&](Connection& c) { return TableIndex(c, version); });
        if (index.empty()) return Answer(res, 404, "no tables published for this version");
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        for (const auto& [name, etag] : index) j[name] = etag;
        AnswerJson(res, j);
        return;
    }
    if (!file.ends_with(".csv")) return Answer(res, 404, "no such table");
    const std::string name = file.substr(0, file.size() - 4);
    auto table = pool_->With([&](Connection& c) { return FindTable(c, version, name); });
    if (!table) return Answer(res, 404, "no such table");
    res.set_header("ETag", table->etag);
    res.set_header("Cache-Control", "no-cache");
    if (req.get_header_value("If-None-Match") == table->etag) {
        res.status = 304;
        return;
    }
    res.status = 200;
    res.set_content(table->body, "text/csv; charset=utf-8");
}

void GameServer::Events(const httplib::Request& req, httplib::Response& res,
                        const std::string& body) {
    auto parsed = ParseEventBatch(body);
    if (auto* reason = std::get_if<std::string>(&parsed)) return Answer(res, 400, *reason);
    EventWrite& batch = std::get<EventWrite>(parsed);
    if (!eventLimit_->Allow(batch.uuid)) return Answer(res, 429, "too many batches");
    batch.receivedAt = NowSeconds();
    if (!writes_->Write(std::move(batch))) return Answer(res, 503, "the store is not available");
    Answer(res, 200, "ok");
}

}  // namespace lumen::server
