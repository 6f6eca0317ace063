/*
 * Drives the HTTP client against real loopback servers, so queries, bodies, time limits,
 * cancellation and certificate trust go through actual sockets. The client tests start a server
 * whose handlers run on other threads, issue requests, and poll on their own thread until a
 * callback fills an optional result. What a handler saw is kept behind the server's mutex and
 * copied out once the answer has arrived. A held endpoint keeps a request pending for as long as a
 * test needs it. The last test checks URL escaping alone, with no server.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/net/http_client.h"
#include "platform/net/url.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// A loopback server on its own thread; handlers run there, the test polls on its own.
class LoopbackServer {
  public:
    LoopbackServer() {
        server_.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            query_ = req.params;
            res.set_content("pong", "text/plain");
        });
        server_.Post("/post", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            posted_ = req.body;
            postedType_ = req.get_header_value("Content-Type");
            // The answer is as long as the body sent, so a test picks the answer's size by the
            // size of what it posts.
            res.set_content(std::string(req.body.size(), 'x'), "text/plain");
        });
        server_.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            // Waiting gives the mutex up, so Release() and the other handlers can still take it.
            // The flag is checked before the wait, so a release that comes ahead of the request is
            // not lost.
            std::unique_lock lock(mutex_);
            // Bounded, so a client that blocks fails the test instead of hanging it.
            released_.wait_for(lock, 5s, [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        // Bound before the thread starts, so port_ is settled by the time Url() reads it. The
        // constructor then returns only once the server runs: a test may send at once, and the
        // destructor's stop() meets a running server.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer() {
        // Must come first: a handler still waiting in /held would otherwise keep the join below
        // waiting for up to 5 s.
        Release();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::multimap<std::string, std::string> query() {
        std::lock_guard lock(mutex_);
        return query_;
    }
    std::pair<std::string, std::string> posted() {
        std::lock_guard lock(mutex_);
        return {posted_, postedType_};
    }
    void Release() {
        std::lock_guard lock(mutex_);
        release_ = true;
        released_.notify_all();
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    // Guarded by mutex_ and never set back, so after one Release() later requests to /held are
    // answered at once.
    bool release_ = false;
    std::multimap<std::string, std::string> query_;
    std::string posted_;
    std::string postedType_;
};

// Polls like the frame loop does, until the request is called back or 10 s pass.
std::optional<HttpResult> PollUntilDone(HttpClient& http, std::optional<HttpResult>& slot) {
    // The callback fills the slot from inside Poll(), which is why it is taken by reference. On a
    // timeout the returned copy is empty, and the callers' ASSERT_TRUE stops the test there.
    auto end = std::chrono::steady_clock::now() + 10s;
    while (!slot && std::chrono::steady_clock::now() < end) {
        http.Poll();
        std::this_thread::sleep_for(1ms);
    }
    return slot;
}

TEST(HttpClient, QueryValuesArriveExactlyAsWritten) {
    LoopbackServer server;
    HttpClient http;
    const std::string data = "eyJh+Ijo/MX0ge2dvbGQ6MTB9==";  // base64 brings + / =
    // An unescaped + would be decoded to a space on the server, so the base64 value only compares
    // equal if the builder escapes it.
    const std::string url = UrlBuilder(server.Url("/echo"))
                                .Query("uuid", "0123abcd")
                                .Query("platform", "Android")
                                .Query("gamedata", data)
                                .Query("odd", "a b&c=d%e\xe8\xb7\xaf")
                                .str();
    std::optional<HttpResult> result;
    int calls = 0;
    http.Get(url, [&](const HttpResult& r) {
        result = r;
        ++calls;
    });
    EXPECT_FALSE(result) << "callbacks only run from Poll";

    ASSERT_TRUE(PollUntilDone(http, result));
    EXPECT_TRUE(result->ok()) << result->error;
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "pong");
    auto q = server.query();
    // A bare & in "odd" would split it and add a fifth parameter, c.
    EXPECT_EQ(q.size(), 4u);
    EXPECT_EQ(q.find("uuid")->second, "0123abcd");
    EXPECT_EQ(q.find("platform")->second, "Android");
    EXPECT_EQ(q.find("gamedata")->second, data);
    EXPECT_EQ(q.find("odd")->second, "a b&c=d%e\xe8\xb7\xaf");

    // Further polls must not deliver the finished request again.
    for (int i = 0; i < 5; ++i) http.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(http.pending(), 0u);
}

TEST(HttpClient, PostSendsItsBodyAsItIsAndSharesTheAnswerLimit) {
    LoopbackServer server;
    HttpOptions small;
    small.maxBodyBytes = 64;
    HttpClient http(small);
    std::string body = R"({"events":[{"id":"a\u0000b"}]})";
    body.push_back('\0');  // bytes after a NUL still go out
    body += "tail";
    std::optional<HttpResult> result;
    http.Post(server.Url("/post"), body, "application/json",
              [&](const HttpResult& r) { result = r; });
    ASSERT_TRUE(PollUntilDone(http, result));
    EXPECT_TRUE(result->ok()) << result->error;
    EXPECT_EQ(result->body, std::string(body.size(), 'x'));
    EXPECT_EQ(server.posted(), std::make_pair(body, std::string("application/json")));

    // The answer echoes the body's length: past the limit it is an error, as for a GET.
    result.reset();
    // One byte more than the 64 allowed.
    http.Post(server.Url("/post"), std::string(65, 'b'), "text/plain",
              [&](const HttpResult& r) { result = r; });
    ASSERT_TRUE(PollUntilDone(http, result));
    EXPECT_FALSE(result->ok());
    EXPECT_EQ(result->error, "answer longer than the limit");
    EXPECT_EQ(http.pending(), 0u);
}

TEST(HttpClient, PollReturnsWhileTheServerIsStillThinking) {
    LoopbackServer server;
    HttpClient http;
    std::optional<HttpResult> result;
    http.Get(server.Url("/held"), [&](const HttpResult& r) { result = r; });
    // These polls take a small part of the 5 s hold. If Poll() waited for the answer, the hold
    // would run out, the result would be filled and the check below would fail.
    for (int frame = 0; frame < 30; ++frame) {
        http.Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(http.pending(), 1u);

    server.Release();
    ASSERT_TRUE(PollUntilDone(http, result));
    EXPECT_EQ(result->body, "late");
}

TEST(HttpClient, ARequestPastItsTimeLimitEndsWithAnError) {
    LoopbackServer server;  // holds its answer 5 s
    HttpOptions quick;
    // Shorter than the server's 5 s hold and the 10 s of polling, so it is the client's own limit
    // that ends the request.
    quick.timeoutSeconds = 1;
    HttpClient http(quick);
    std::optional<HttpResult> result;
    http.Get(server.Url("/held"), [&](const HttpResult& r) { result = r; });
    ASSERT_TRUE(PollUntilDone(http, result));
    EXPECT_FALSE(result->ok());
    EXPECT_EQ(result->status, 0);
    EXPECT_TRUE(result->body.empty());
    EXPECT_FALSE(result->error.empty());
    EXPECT_EQ(http.pending(), 0u);
}

TEST(HttpClient, ReportsFailuresThroughTheCallback) {
    LoopbackServer server;
    HttpClient http;
    // A 404 is a complete answer: ok() is false but the error text stays empty. Status 0 means no
    // HTTP answer came, and then the error says why.
    struct Case {
        std::string url;
        long status;
        bool hasError;
    };
    const Case cases[] = {
        {server.Url("/missing"), 404, false},
        {"http://127.0.0.1:1/refused", 0, true},
        {"file:///etc/passwd", 0, true},  // only http and https are fetched
        {"not a url", 0, true},
    };
    for (const auto& c : cases) {
        for (bool post : {false, true}) {
            SCOPED_TRACE(c.url + (post ? " (POST)" : " (GET)"));
            // A fresh slot for each request, or the polling would stop at once on the previous
            // result. The client is shared, so one failure must not spoil the next request.
            std::optional<HttpResult> result;
            auto done = [&](const HttpResult& r) { result = r; };
            if (post) {
                http.Post(c.url, "{}", "application/json", done);
            } else {
                http.Get(c.url, done);
            }
            ASSERT_TRUE(PollUntilDone(http, result));
            EXPECT_FALSE(result->ok());
            EXPECT_EQ(result->status, c.status);
            EXPECT_EQ(!result->error.empty(), c.hasError) << result->error;
        }
    }
}

TEST(HttpClient, CancelledAndDestroyedRequestsNeverCallBack) {
    LoopbackServer server;
    // Declared outside the block, so the counter outlives the client whose callbacks refer to it.
    int calls = 0;
    {
        HttpClient http;
        auto id = http.Get(server.Url("/held"), [&](const HttpResult&) { ++calls; });
        http.Poll();
        EXPECT_TRUE(http.Cancel(id));
        // The first cancel already removed the request, so the same id is no longer known.
        EXPECT_FALSE(http.Cancel(id));
        // Left in flight on purpose: the end of the block destroys the client with this request
        // pending.
        http.Get(server.Url("/held"), [&](const HttpResult&) { ++calls; });
        http.Poll();
    }
    server.Release();
    EXPECT_EQ(calls, 0);
}

TEST(HttpClient, ACallbackMayStartTheNextRequest) {
    LoopbackServer server;
    HttpClient http;
    std::optional<HttpResult> second;
    http.Get(server.Url("/echo?n=1"), [&](const HttpResult&) {
        // Runs inside Poll(), so the client has to accept a new request while it is delivering
        // one. The inner callback refers to second in the test's scope, not to anything in the
        // outer callback, which may be gone by then.
        http.Get(server.Url("/echo?n=2"), [&](const HttpResult& r) { second = r; });
    });
    ASSERT_TRUE(PollUntilDone(http, second));
    EXPECT_EQ(second->status, 200);
    EXPECT_EQ(server.query().find("n")->second, "2");
}

// A certificate for 127.0.0.1 made for the test, its own authority. Empty when openssl is
// missing.
std::filesystem::path MakeCertificate(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    // The address is also given as a subject alternative name, since the client connects by IP and
    // the certificate has to match that. The key is left without a passphrase so the server can
    // load it unattended.
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
        (dir / "key.pem").string() + "' -out '" + (dir / "cert.pem").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    return dir;
}

TEST(HttpClient, HttpsTrustsOnlyCertificatesTheSystemTrusts) {
    const auto dir = MakeCertificate(std::filesystem::temp_directory_path() / "lumen-https-test");
    if (dir.empty()) GTEST_SKIP() << "needs the openssl command";
    const std::string cert = (dir / "cert.pem").string();
    httplib::SSLServer server(cert.c_str(), (dir / "key.pem").string().c_str());
    server.Get("/hi", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/hi";

    for (bool trusted : {false, true}) {
        SCOPED_TRACE(trusted ? "trusted" : "not trusted");
        // The system's trusted authorities, here only the test's own when trusted.
        setenv("SSL_CERT_FILE", trusted ? cert.c_str() : "/nonexistent", 1);
        setenv("SSL_CERT_DIR", "/nonexistent", 1);
        // Created after the variables are set, one client per pass, so nothing loaded under the
        // other setting carries over.
        HttpClient http;
        std::optional<HttpResult> result;
        http.Get(url, [&](const HttpResult& r) { result = r; });
        ASSERT_TRUE(PollUntilDone(http, result));
        if (trusted) {
            EXPECT_TRUE(result->ok()) << result->error;
            EXPECT_EQ(result->body, "secret");
        } else {
            // The handshake fails before any HTTP is exchanged, hence status 0 and no part of the
            // body.
            EXPECT_FALSE(result->ok());
            EXPECT_EQ(result->status, 0);
            EXPECT_TRUE(result->body.empty());
            EXPECT_FALSE(result->error.empty());
        }
    }
    // The environment belongs to the whole process, so later tests must not inherit these paths.
    unsetenv("SSL_CERT_FILE");
    unsetenv("SSL_CERT_DIR");
    server.stop();
    thread.join();
    std::filesystem::remove_all(dir);
}

TEST(UrlEncode, KeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(UrlEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(UrlEncode("a+b/c=d"), "a%2Bb%2Fc%3Dd");
    EXPECT_EQ(UrlEncode(" &?%#"), "%20%26%3F%25%23");
    // Escaping goes byte by byte: one character of three UTF-8 bytes becomes three escapes, in
    // upper-case hex.
    EXPECT_EQ(UrlEncode("\xe8\xb7\xaf"), "%E8%B7%AF");
    // The address already has a ?, so the next pair is joined with &.
    EXPECT_EQ(UrlBuilder("http://h/p?x=1").Query("y", "2").str(), "http://h/p?x=1&y=2");
}

}  // namespace
}  // namespace engine
