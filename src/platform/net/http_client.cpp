/*
 * Runs HTTP transfers without blocking by driving curl's multi handle from Poll. Get and Post wrap
 * the request in a heap-allocated Transfer, which Add configures, queues and stores under a fresh
 * id; a request that fails to start is stored as well, with its reason. Poll gathers both kinds of
 * finished request, takes them out of the map and then runs their callbacks. There is no locking
 * around the map, so calls on one client must not overlap between threads.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {

namespace {

void GlobalInit() {
    // curl_global_init is not thread-safe and must precede every other call; once per process.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl keeps raw pointers to this object, its sent bytes and its errorText until the easy handle
// is released. It therefore lives behind a unique_ptr and must not be copied or moved while a
// transfer runs.
struct Transfer {
    HttpClient::Id id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpClient::Done done;
    std::optional<std::string> sent;  // what a POST sends; curl reads it in place
    std::string contentType;
    std::string answer;
    bool tooLong = false;
    size_t maxBody = 0;
    char errorText[CURL_ERROR_SIZE] = {};
    std::string startError;  // set when the request never reached curl
};

// A chunk is taken whole or refused: with a limit of 100 and 90 bytes stored, 10 more fit and 11
// end the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->answer.size() + n > t->maxBody) {
        t->tooLong = true;
        return 0;  // makes curl stop with a write error
    }
    t->answer.append(data, n);
    return n;
}

}  // namespace

struct HttpClient::Impl {
    HttpOptions options;
    CURLM* multi = nullptr;
    Id nextId = 1;
    std::map<Id, std::unique_ptr<Transfer>> transfers;

    // The easy handle leaves the multi handle before its clean-up, and the header list goes last
    // because curl reads it in place. Cleared pointers make a second call harmless.
    void Release(Transfer& t) {
        if (t.easy) {
            curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        curl_slist_free_all(t.headers);
        t.headers = nullptr;
    }

    // Returns an empty string on success, otherwise the reason; Add then releases whatever was
    // already set up.
    std::string Configure(Transfer& t, const std::string& url) {
        t.easy = curl_easy_init();
        if (!t.easy) return "cannot create a request";
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        if (t.sent) {
            t.headers = curl_slist_append(nullptr, ("Content-Type: " + t.contentType).c_str());
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.sent->data());
            // The explicit size lets the body contain zero bytes, where curl would otherwise stop
            // at the first one.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(t.sent->size()));
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        // Redirects are not followed, which is curl's default, so a 302 reaches the caller as an
        // answer whose ok() is false.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT, options.timeoutSeconds);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "lumenroad");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        if (curl_multi_add_handle(multi, e) != CURLM_OK) return "cannot queue the request";
        return {};
    }

    Id Add(std::unique_ptr<Transfer> t, const std::string& url) {
        t->id = nextId++;
        t->maxBody = options.maxBodyBytes;
        t->startError = multi ? Configure(*t, url) : std::string("network layer not available");
        if (!t->startError.empty()) Release(*t);
        const Id id = t->id;
        transfers.emplace(id, std::move(t));
        return id;
    }

    // Has to run before Release, since the status is read from the easy handle. CURLE_OK means an
    // answer arrived, whatever its status: a 404 gives status 404, its body and no error.
    static HttpResult ResultOf(Transfer& t, CURLcode code) {
        HttpResult r;
        if (code == CURLE_OK) {
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
            r.body = std::move(t.answer);
            return r;
        }
        if (t.tooLong) {
            r.error = "answer longer than the limit";
        } else {
            r.error = curl_easy_strerror(code);
            if (t.errorText[0]) r.error += std::string(": ") + t.errorText;
        }
        return r;
    }
};

HttpClient::HttpClient(HttpOptions options) : impl_(std::make_unique<Impl>()) {
    GlobalInit();
    impl_->options = options;
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [id, t] : impl_->transfers) impl_->Release(*t);
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpClient::Id HttpClient::Get(const std::string& url, Done done) {
    auto t = std::make_unique<Transfer>();
    t->done = std::move(done);
    return impl_->Add(std::move(t), url);
}

HttpClient::Id HttpClient::Post(const std::string& url, std::string body,
                                const std::string& contentType, Done done) {
    auto t = std::make_unique<Transfer>();
    t->done = std::move(done);
    t->sent = std::move(body);
    t->contentType = contentType;
    return impl_->Add(std::move(t), url);
}

void HttpClient::Poll() {
    std::vector<std::pair<Done, HttpResult>> finished;

    // Requests that never started have no curl handle to report them, so they are collected here.
    for (auto it = impl_->transfers.begin(); it != impl_->transfers.end();) {
        Transfer& t = *it->second;
        if (!t.startError.empty()) {
            finished.emplace_back(std::move(t.done), HttpResult{0, {}, std::move(t.startError)});
            it = impl_->transfers.erase(it);
        } else {
            ++it;
        }
    }

    if (impl_->multi && !impl_->transfers.empty()) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (!t) continue;
            HttpResult r = Impl::ResultOf(*t, msg->data.result);
            // Callback and id are taken out before erase destroys the Transfer that owns them.
            Done done = std::move(t->done);
            const Id id = t->id;
            impl_->Release(*t);  // msg is not touched after this
            impl_->transfers.erase(id);
            finished.emplace_back(std::move(done), std::move(r));
        }
    }

    // Callbacks run last, so one that starts or cancels requests sees a settled list.
    for (auto& [done, result] : finished) {
        if (done) done(result);
    }
}

bool HttpClient::Cancel(Id id) {
    auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end()) return false;
    impl_->Release(*it->second);
    impl_->transfers.erase(it);
    return true;
}

// Requests whose callbacks are running have already left the map and are not counted.
size_t HttpClient::pending() const {
    return impl_->transfers.size();
}

}  // namespace engine
