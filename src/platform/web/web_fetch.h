// FetchQueue: requests through the page's fetch(), started at once and polled once a frame,
// so the frame never waits on the network; the browser build's HttpClient. The same rules
// as the desktop client: http and https only, a timeout, a body size cap.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "platform/net/http_client.h"

namespace engine::web {

class FetchQueue {
  public:
    using Id = int;
    using Done = std::function<void(const HttpResult&)>;

    explicit FetchQueue(HttpOptions options) : options_(options) {}
    ~FetchQueue();  // drops requests under way; their callbacks never run
    FetchQueue(const FetchQueue&) = delete;
    FetchQueue& operator=(const FetchQueue&) = delete;

    // method "GET" or "POST"; body and contentType only for POST. done runs exactly once,
    // from a later Poll().
    Id Start(const std::string& method, const std::string& url, const std::string& body,
             const std::string& contentType, Done done);
    void Poll();
    bool Cancel(Id id);
    size_t pending() const { return requests_.size(); }

  private:
    struct Request {
        Done done;
        int page = 0;         // the page's request number; 0 when it never started
        std::string refused;  // why it never started; reported at the next Poll
    };
    HttpOptions options_;
    Id nextId_ = 1;
    std::map<Id, Request> requests_;
};

}  // namespace engine::web
