#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// What a finished GET brought back.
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

// Non-blocking HTTP(S) GET on libcurl's multi interface. The engine calls Poll() once per
// frame; nothing here ever waits on the network. Only http and https addresses are fetched.
class HttpGet {
  public:
    using Id = int;
    using Done = std::function<void(const HttpResult&)>;

    explicit HttpGet(HttpOptions options = {});
    ~HttpGet();  // drops requests still under way; their callbacks never run
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    // Starts a GET and returns at once. done runs exactly once, from a later Poll(), never
    // from inside Start (a request that cannot even start reports its error there too).
    Id Start(const std::string& url, Done done);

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
