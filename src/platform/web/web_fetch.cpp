/*
 * Runs HTTP requests through the page and reports them by polling. Start records a request under
 * its own id and, if the address is accepted, starts it on the page; Poll collects the finished
 * ones, releases them on the page and then runs their callbacks. Each entry links two numbers: the
 * id given to the caller and the page's own.
 */
#include "platform/web/web_fetch.h"

#include <utility>
#include <vector>

#include "platform/web/web_imports.h"

namespace engine::web {

namespace {

enum State { kUnderWay = 0, kAnswered = 1, kFailed = 2 };

bool IsWebAddress(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

// Takes the import as a parameter, so bodies and error texts share the same measure-then-copy
// calls.
std::string Copy(int (*read)(int, char*, int), int page) {
    const int size = read(page, nullptr, 0);
    if (size <= 0) return {};
    std::string out(static_cast<size_t>(size), '\0');
    read(page, out.data(), size);
    return out;
}

}  // namespace

FetchQueue::~FetchQueue() {
    for (const auto& [id, request] : requests_) {
        if (request.page) lumen_web_http_forget(request.page);
    }
}

FetchQueue::Id FetchQueue::Start(const std::string& method, const std::string& url,
                                 const std::string& body, const std::string& contentType,
                                 Done done) {
    const Id id = nextId_++;
    Request& request = requests_[id];
    request.done = std::move(done);
    // A refusal is only recorded here, so the caller has the id before its callback runs, as with
    // a real request.
    if (!IsWebAddress(url)) {
        request.refused = "only http and https addresses are fetched";
        return id;
    }
    // The page takes milliseconds: a timeout of 30 seconds is passed as 30000.
    request.page = lumen_web_http_start(
        method.data(), static_cast<int>(method.size()), url.data(), static_cast<int>(url.size()),
        body.data(), static_cast<int>(body.size()), contentType.data(),
        static_cast<int>(contentType.size()), static_cast<int>(options_.timeoutSeconds * 1000),
        static_cast<int>(options_.maxBodyBytes));
    return id;
}

void FetchQueue::Poll() {
    std::vector<std::pair<Done, HttpResult>> finished;
    for (auto it = requests_.begin(); it != requests_.end();) {
        Request& request = it->second;
        HttpResult result;
        if (!request.refused.empty()) {
            result.error = request.refused;
        } else {
            const int state = lumen_web_http_state(request.page);
            if (state == kUnderWay) {
                ++it;
                continue;
            }
            if (state == kAnswered) {
                result.status = lumen_web_http_status(request.page);
                result.body = Copy(&lumen_web_http_body, request.page);
            } else {
                result.error = Copy(&lumen_web_http_error, request.page);
                if (result.error.empty()) result.error = "the request failed";
            }
            // The body or error must be copied before this, since the page's number is given up
            // here.
            lumen_web_http_forget(request.page);
        }
        // The callback is moved out before the erase destroys its entry. The map is ordered by id,
        // so requests finishing in one poll report in the order they were started.
        finished.emplace_back(std::move(request.done), std::move(result));
        it = requests_.erase(it);
    }
    // Callbacks run after the walk: one may start another request.
    for (auto& [done, result] : finished) {
        // These entries have already left requests_, so cancelling one from an earlier callback
        // returns false and its own callback still runs.
        if (done) done(result);
    }
}

bool FetchQueue::Cancel(Id id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return false;
    // Page number 0 marks a refused request, which the page has never heard of.
    if (it->second.page) lumen_web_http_forget(it->second.page);
    requests_.erase(it);
    return true;
}

}  // namespace engine::web
