// The HTTP client of the browser build (platform/net/http_get.h): the page's fetch(),
// started at once and polled once a frame, so the frame never waits on the network. The
// same rules as the desktop client: http and https only, a timeout, a body size cap.

#include <map>
#include <string>
#include <vector>

#include "platform/net/http_get.h"
#include "platform/web/web_imports.h"

namespace engine {

namespace {

enum State { kUnderWay = 0, kAnswered = 1, kFailed = 2 };

bool IsWebAddress(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

std::string Copy(int (*read)(int, char*, int), int id) {
    const int size = read(id, nullptr, 0);
    if (size <= 0) return {};
    std::string out(static_cast<size_t>(size), '\0');
    read(id, out.data(), size);
    return out;
}

}  // namespace

struct HttpGet::Impl {
    HttpOptions options;
    Id nextId = 1;
    struct Request {
        Done done;
        std::string refused;  // why it never started; reported at the next Poll
    };
    std::map<Id, Request> requests;
};

HttpGet::HttpGet(HttpOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
}

HttpGet::~HttpGet() {
    for (const auto& [id, request] : impl_->requests) {
        if (request.refused.empty()) lumen_web_http_forget(id);
    }
}

HttpGet::Id HttpGet::Start(const std::string& url, Done done) {
    const Id id = impl_->nextId++;
    Impl::Request& request = impl_->requests[id];
    request.done = std::move(done);
    if (!IsWebAddress(url)) {
        request.refused = "only http and https addresses are fetched";
        return id;
    }
    lumen_web_http_start(id, url.data(), static_cast<int>(url.size()),
                         static_cast<int>(impl_->options.timeoutSeconds * 1000),
                         static_cast<int>(impl_->options.maxBodyBytes));
    return id;
}

void HttpGet::Poll() {
    std::vector<std::pair<Done, HttpResult>> finished;
    for (auto it = impl_->requests.begin(); it != impl_->requests.end();) {
        const Id id = it->first;
        HttpResult result;
        if (!it->second.refused.empty()) {
            result.error = it->second.refused;
        } else {
            const int state = lumen_web_http_state(id);
            if (state == kUnderWay) {
                ++it;
                continue;
            }
            if (state == kAnswered) {
                result.status = lumen_web_http_status(id);
                result.body = Copy(&lumen_web_http_body, id);
            } else {
                result.error = Copy(&lumen_web_http_error, id);
                if (result.error.empty()) result.error = "the request failed";
            }
            lumen_web_http_forget(id);
        }
        finished.emplace_back(std::move(it->second.done), std::move(result));
        it = impl_->requests.erase(it);
    }
    // Callbacks run after the walk: one may start another request.
    for (auto& [done, result] : finished) {
        if (done) done(result);
    }
}

bool HttpGet::Cancel(Id id) {
    auto it = impl_->requests.find(id);
    if (it == impl_->requests.end()) return false;
    if (it->second.refused.empty()) lumen_web_http_forget(id);
    impl_->requests.erase(it);
    return true;
}

size_t HttpGet::pending() const {
    return impl_->requests.size();
}

}  // namespace engine
