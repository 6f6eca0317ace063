// The HTTP GET client of the browser build (platform/net/http_get.h), over the page's fetch.

#include "platform/net/http_get.h"
#include "platform/web/web_fetch.h"

namespace engine {

struct HttpGet::Impl {
    explicit Impl(HttpOptions options) : queue(options) {}
    web::FetchQueue queue;
};

HttpGet::HttpGet(HttpOptions options) : impl_(std::make_unique<Impl>(options)) {}

HttpGet::~HttpGet() = default;

HttpGet::Id HttpGet::Start(const std::string& url, Done done) {
    return impl_->queue.Start("GET", url, {}, {}, std::move(done));
}

void HttpGet::Poll() {
    impl_->queue.Poll();
}

bool HttpGet::Cancel(Id id) {
    return impl_->queue.Cancel(id);
}

size_t HttpGet::pending() const {
    return impl_->queue.pending();
}

}  // namespace engine
