#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/net/http_get.h"

namespace engine {

// Non-blocking HTTP(S) POST on libcurl's multi interface, polled once per frame like
// HttpGet; for sending batches (analytics). Only http and https addresses are posted to.
class HttpPost {
  public:
    using Id = int;
    using Done = std::function<void(const HttpResult&)>;

    explicit HttpPost(HttpOptions options = {});
    ~HttpPost();  // drops requests under way; their callbacks never run
    HttpPost(const HttpPost&) = delete;
    HttpPost& operator=(const HttpPost&) = delete;

    // Starts a POST of `body` with the given content type and returns at once; done runs
    // exactly once, from a later Poll().
    Id Start(const std::string& url, std::string body, const std::string& contentType, Done done);
    void Poll();
    size_t pending() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
