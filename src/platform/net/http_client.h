#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// What a finished request brought back.
struct HttpResult {
    long status = 0;    // HTTP status code; 0 when no answer arrived
    std::string body;   // the answer's body (empty on error)
    std::string error;  // why no answer arrived; empty when one did

    // An answer arrived and its status is 2xx.
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

struct HttpOptions {
    long timeoutSeconds = 30;  // whole request, connect included
    long connectTimeoutSeconds = 10;
    size_t maxBodyBytes = 4u << 20;  // a longer answer is cut off and reported as an error
};

// Non-blocking HTTP(S) client: on the desktop cpp-httplib, each request on a worker thread
// (https checks the server against the system's trusted authorities); in the browser the
// page's fetch (platform/web). Its owner calls Poll() once per frame; nothing here ever waits
// on the network. Only http and https addresses are fetched.
class HttpClient {
  public:
    using Id = int;
    using Done = std::function<void(const HttpResult&)>;

    explicit HttpClient(HttpOptions options = {});
    ~HttpClient();  // drops requests still under way; their callbacks never run
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET and returns at once. done runs exactly once, from a later Poll(), never
    // from inside Get (a request that cannot even start reports its error there too).
    Id Get(const std::string& url, Done done);

    // Starts a POST of `body` (sent as it is, with the given Content-Type); otherwise as Get.
    Id Post(const std::string& url, std::string body, const std::string& contentType, Done done);

    // Moves transfers along and runs the callbacks of those that finished.
    void Poll();

    // Drops a request; its callback never runs. False when it had already finished.
    bool Cancel(Id id);

    // Requests started and not yet called back.
    size_t pending() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
