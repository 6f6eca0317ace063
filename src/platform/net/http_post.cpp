/*
 * Sends POST requests without blocking, on a curl multi handle of its own. Start turns its
 * arguments into a Post, hands it to curl through Configure and keeps it in the map; Poll moves
 * the transfers along, removes the finished ones and runs their callbacks at the very end. A
 * request that could not start takes the same route out, so its error also arrives from Poll and
 * not from Start.
 */
#include "platform/net/http_post.h"

#include <curl/curl.h>

#include <map>
#include <vector>

namespace engine {

namespace {

// Has to stay at one address while curl works on it: the body, errorText and the object itself are
// handed over as raw pointers. The map's unique_ptr sees to that.
struct Post {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpPost::Done done;
    std::string body;    // what is sent; curl reads it in place
    std::string answer;  // what came back
    size_t maxAnswer = 0;
    bool tooLong = false;
    char errorText[CURL_ERROR_SIZE] = {};
    std::string startError;
};

size_t OnAnswer(char* data, size_t size, size_t count, void* user) {
    auto* p = static_cast<Post*>(user);
    const size_t n = size * count;
    // The limit itself is allowed: with maxAnswer 100, 60 + 40 passes and 60 + 41 does not.
    // Returning fewer bytes than were offered makes curl fail the transfer.
    if (p->answer.size() + n > p->maxAnswer) {
        p->tooLong = true;
        return 0;
    }
    p->answer.append(data, n);
    return n;
}

}  // namespace

struct HttpPost::Impl {
    HttpOptions options;
    CURLM* multi = nullptr;
    Id nextId = 1;
    std::map<Id, std::unique_ptr<Post>> posts;

    // Also serves a half-configured Post: removing a handle that was never queued has no effect,
    // and freeing a null header list does nothing.
    void Release(Post& p) {
        if (p.easy) {
            curl_multi_remove_handle(multi, p.easy);
            curl_easy_cleanup(p.easy);
            p.easy = nullptr;
        }
        curl_slist_free_all(p.headers);
        p.headers = nullptr;
    }

    std::string Configure(Post& p, const std::string& url, const std::string& contentType) {
        p.easy = curl_easy_init();
        if (!p.easy) return "cannot create a request";
        CURL* e = p.easy;
        p.headers = curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str());
        // curl copies the address text, so url need not outlive this call; the body set below is
        // not copied.
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, p.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(p.body.size()));
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, p.headers);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT, options.timeoutSeconds);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "lumenroad");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnAnswer);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &p);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, p.errorText);
        // Lets Poll get from a curl message back to its Post.
        curl_easy_setopt(e, CURLOPT_PRIVATE, &p);
        if (curl_multi_add_handle(multi, e) != CURLM_OK) return "cannot queue the request";
        return {};
    }
};

HttpPost::HttpPost(HttpOptions options) : impl_(std::make_unique<Impl>()) {
    // HttpGet's constructor runs curl's one-time global set-up; a throwaway one does it here.
    { HttpGet init; }
    impl_->options = options;
    // May be null on failure; Start then records an error for each request.
    impl_->multi = curl_multi_init();
}

HttpPost::~HttpPost() {
    // Easy handles have to leave before the multi handle is cleaned up; waiting callbacks are
    // dropped unrun.
    for (auto& [id, p] : impl_->posts) impl_->Release(*p);
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpPost::Id HttpPost::Start(const std::string& url, std::string body,
                             const std::string& contentType, Done done) {
    auto p = std::make_unique<Post>();
    p->done = std::move(done);
    // The body must be in its final place before Configure, which gives curl a pointer to its
    // bytes.
    p->body = std::move(body);
    p->maxAnswer = impl_->options.maxBodyBytes;
    p->startError = impl_->multi ? impl_->Configure(*p, url, contentType)
                                 : std::string("network layer not available");
    if (!p->startError.empty()) impl_->Release(*p);
    const Id id = impl_->nextId++;
    impl_->posts.emplace(id, std::move(p));
    return id;
}

void HttpPost::Poll() {
    std::vector<std::pair<Done, HttpResult>> finished;
    for (auto it = impl_->posts.begin(); it != impl_->posts.end();) {
        if (!it->second->startError.empty()) {
            finished.emplace_back(std::move(it->second->done),
                                  HttpResult{0, {}, std::move(it->second->startError)});
            it = impl_->posts.erase(it);
        } else {
            ++it;
        }
    }
    if (impl_->multi && !impl_->posts.empty()) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Post* p = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &p);
            if (!p) continue;
            HttpResult r;
            if (msg->data.result == CURLE_OK) {
                // Read while the easy handle still exists; Release below frees it.
                curl_easy_getinfo(p->easy, CURLINFO_RESPONSE_CODE, &r.status);
                r.body = std::move(p->answer);
            } else {
                r.error = p->tooLong ? std::string("answer longer than the limit")
                                     : curl_easy_strerror(msg->data.result);
            }
            Done done = std::move(p->done);
            impl_->Release(*p);
            // A Post does not hold its id, so its entry is found by address. erase invalidates the
            // iterator, hence the break.
            for (auto it = impl_->posts.begin(); it != impl_->posts.end(); ++it) {
                if (it->second.get() == p) {
                    impl_->posts.erase(it);
                    break;
                }
            }
            finished.emplace_back(std::move(done), std::move(r));
        }
    }
    // posts is no longer being walked here, so a callback may call Start.
    for (auto& [done, result] : finished)
        if (done) done(result);
}

size_t HttpPost::pending() const {
    return impl_->posts.size();
}

}  // namespace engine
