// The HTTP POST client of the browser build (platform/net/http_post.h), over the page's fetch.

#include "platform/net/http_post.h"
#include "platform/web/web_fetch.h"

namespace engine {

struct HttpPost::Impl {
    explicit Impl(HttpOptions options) : queue(options) {}
    web::FetchQueue queue;
};

HttpPost::HttpPost(HttpOptions options) : impl_(std::make_unique<Impl>(options)) {}

HttpPost::~HttpPost() = default;

HttpPost::Id HttpPost::Start(const std::string& url, std::string body,
                             const std::string& contentType, Done done) {
    return impl_->queue.Start("POST", url, body, contentType, std::move(done));
}

void HttpPost::Poll() {
    impl_->queue.Poll();
}

size_t HttpPost::pending() const {
    return impl_->queue.pending();
}

}  // namespace engine
