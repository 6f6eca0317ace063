// The HTTP client of the browser build (platform/net/http_client.h), over the page's fetch.

#include "platform/net/http_client.h"
#include "platform/web/web_fetch.h"

namespace engine {

// Keeps FetchQueue out of the public header; each client owns its own queue, so ids are unique
// only within one client.
struct HttpClient::Impl {
    explicit Impl(HttpOptions options) : queue(options) {}
    web::FetchQueue queue;
};

HttpClient::HttpClient(HttpOptions options) : impl_(std::make_unique<Impl>(options)) {}

// Defaulted here, where Impl is complete. Requests still under way are dropped without their
// callbacks.
HttpClient::~HttpClient() = default;

HttpClient::Id HttpClient::Get(const std::string& url, Done done) {
    return impl_->queue.Start("GET", url, {}, {}, std::move(done));
}

HttpClient::Id HttpClient::Post(const std::string& url, std::string body,
                                const std::string& contentType, Done done) {
    return impl_->queue.Start("POST", url, body, contentType, std::move(done));
}

// Callbacks run inside this call, so without regular polling no request ever reports.
void HttpClient::Poll() {
    impl_->queue.Poll();
}

bool HttpClient::Cancel(Id id) {
    return impl_->queue.Cancel(id);
}

size_t HttpClient::pending() const {
    return impl_->queue.pending();
}

}  // namespace engine
