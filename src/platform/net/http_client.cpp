#include "platform/net/http_client.h"

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// An address split into what the connection needs and what the request asks for.
struct Target {
    std::string origin;  // scheme://host[:port]
    std::string path;    // /path?query, "/" when the address has none
};

std::optional<Target> Split(const std::string& url) {
    std::string scheme;
    if (url.starts_with("http://")) {
        scheme = "http://";
    } else if (url.starts_with("https://")) {
        scheme = "https://";
    } else {
        return std::nullopt;  // only http and https are fetched
    }
    const size_t hostStart = scheme.size();
    const size_t pathStart = url.find_first_of("/?#", hostStart);
    Target t;
    t.origin = url.substr(0, pathStart);
    t.path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    if (t.path.front() != '/') t.path.insert(0, "/");
    if (const size_t fragment = t.path.find('#'); fragment != std::string::npos)
        t.path.resize(fragment);
    if (t.origin.size() == hostStart ||
        t.origin.find_first_of(" \t\r\n@", hostStart) != std::string::npos ||
        t.path.find_first_of(" \t\r\n") != std::string::npos)
        return std::nullopt;
    return t;
}

std::string Describe(httplib::Error error) {
    switch (error) {
        case httplib::Error::Connection:
            return "could not connect to the server";
        case httplib::Error::BindIPAddress:
            return "could not bind the local address";
        case httplib::Error::Read:
            return "the connection broke while reading the answer";
        case httplib::Error::Write:
            return "the connection broke while sending the request";
        case httplib::Error::ExceedRedirectCount:
            return "too many redirects";
        case httplib::Error::SSLConnection:
            return "the secure connection failed";
        case httplib::Error::SSLLoadingCerts:
            return "the trusted certificates could not be read";
        case httplib::Error::SSLServerVerification:
            return "the server's certificate is not trusted";
        case httplib::Error::UnsupportedMultipartBoundaryChars:
            return "bad multipart boundary";
        case httplib::Error::Compression:
            return "the answer could not be decompressed";
        case httplib::Error::ConnectionTimeout:
            return "the server did not answer in time";
        default:
            return "request failed (" + httplib::to_string(error) + ")";
    }
}

}  // namespace

// One request on its own worker thread: httplib blocks, the frame must not. The worker
// writes only `result` and `finished`, under the mutex; everything else is the frame's.
struct Transfer {
    HttpClient::Id id = 0;
    HttpClient::Done done;
    Clock::time_point started;
    std::unique_ptr<httplib::Client> client;  // null when the request could not start
    std::thread worker;

    std::mutex mutex;
    bool finished = false;
    bool timedOut = false;  // stopped by Poll at the whole-request limit
    HttpResult result;

    bool Finished() {
        std::lock_guard lock(mutex);
        return finished;
    }
};

namespace {

void Perform(Transfer& t, Target target, std::optional<std::string> body, std::string type,
             size_t maxBody) {
    std::string answer;
    bool tooLong = false;
    httplib::Request request;
    request.method = body ? "POST" : "GET";
    request.path = std::move(target.path);
    request.headers.emplace("User-Agent", "lumenroad");
    if (body) {
        request.headers.emplace("Content-Type", type);
        request.body = std::move(*body);
    }
    request.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
        if (answer.size() + length > maxBody) {
            tooLong = true;
            return false;  // stops the transfer
        }
        answer.append(data, length);
        return true;
    };
    httplib::Result reply = t.client->send(request);

    HttpResult r;
    if (reply) {
        r.status = reply->status;
        r.body = std::move(answer);
    } else if (tooLong) {
        r.error = "answer longer than the limit";
    } else {
        r.error = Describe(reply.error());
    }
    std::lock_guard lock(t.mutex);
    if (t.timedOut) r = HttpResult{0, {}, "the request took longer than its time limit"};
    t.result = std::move(r);
    t.finished = true;
}

}  // namespace

struct HttpClient::Impl {
    HttpOptions options;
    Id nextId = 1;
    std::map<Id, std::shared_ptr<Transfer>> transfers;
    // Cancelled requests whose worker has not returned yet.
    std::vector<std::shared_ptr<Transfer>> dropped;

    Id Add(const std::string& url, std::optional<std::string> body, std::string type, Done done) {
        auto t = std::make_shared<Transfer>();
        t->id = nextId++;
        t->done = std::move(done);
        t->started = Clock::now();
        transfers.emplace(t->id, t);
        std::optional<Target> target = Split(url);
        if (!target) return Fail(*t, "not an http or https address: " + url);
        t->client = std::make_unique<httplib::Client>(target->origin);
        if (!t->client->is_valid()) return Fail(*t, "not an http or https address: " + url);
        t->client->set_connection_timeout(std::chrono::seconds(options.connectTimeoutSeconds));
        t->client->set_read_timeout(std::chrono::seconds(options.timeoutSeconds));
        t->client->set_write_timeout(std::chrono::seconds(options.timeoutSeconds));
        t->client->enable_server_certificate_verification(true);
        t->client->set_follow_location(false);
        // The worker holds the transfer too, so one left running by the destructor keeps it.
        t->worker = std::thread([t, target = std::move(*target), body = std::move(body),
                                 type = std::move(type), max = options.maxBodyBytes]() mutable {
            Perform(*t, std::move(target), std::move(body), std::move(type), max);
        });
        return t->id;
    }

    Id Fail(Transfer& t, std::string error) {
        std::lock_guard lock(t.mutex);
        t.result.error = std::move(error);
        t.finished = true;
        return t.id;
    }

    // Asks a running request to stop: its socket is shut, so its worker returns soon. It
    // cannot reach a request still connecting, so callers repeat it until it takes.
    static void Stop(Transfer& t) {
        if (t.client) t.client->stop();
    }

    static void Join(Transfer& t) {
        if (t.worker.joinable()) t.worker.join();
    }
};

HttpClient::HttpClient(HttpOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
}

HttpClient::~HttpClient() {
    std::vector<std::shared_ptr<Transfer>> all = std::move(impl_->dropped);
    for (auto& [id, t] : impl_->transfers) all.push_back(t);
    for (auto& t : all) Impl::Stop(*t);
    // A worker still connecting cannot be interrupted; give every one a moment, then let the
    // rest go on their own (each owns its transfer through the shared pointer).
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    for (auto& t : all) {
        while (!t->Finished() && Clock::now() < deadline) {
            Impl::Stop(*t);  // again: one asked before its socket opened does nothing
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!t->worker.joinable()) continue;
        if (t->Finished()) {
            t->worker.join();
        } else {
            t->worker.detach();
        }
    }
}

HttpClient::Id HttpClient::Get(const std::string& url, Done done) {
    return impl_->Add(url, std::nullopt, {}, std::move(done));
}

HttpClient::Id HttpClient::Post(const std::string& url, std::string body,
                                const std::string& contentType, Done done) {
    return impl_->Add(url, std::move(body), contentType, std::move(done));
}

void HttpClient::Poll() {
    std::erase_if(impl_->dropped, [](const std::shared_ptr<Transfer>& t) {
        if (!t->Finished()) {
            Impl::Stop(*t);  // until it takes: a stop before the socket opens is lost
            return false;
        }
        Impl::Join(*t);
        return true;
    });

    const auto now = Clock::now();
    const auto limit = std::chrono::seconds(impl_->options.timeoutSeconds);
    std::vector<std::pair<Done, HttpResult>> finished;
    for (auto it = impl_->transfers.begin(); it != impl_->transfers.end();) {
        Transfer& t = *it->second;
        if (!t.Finished()) {
            if (now - t.started > limit) {
                {
                    std::lock_guard lock(t.mutex);
                    t.timedOut = true;
                }
                Impl::Stop(t);
            }
            ++it;
            continue;
        }
        Impl::Join(t);
        finished.emplace_back(std::move(t.done), std::move(t.result));
        it = impl_->transfers.erase(it);
    }

    // Callbacks run last, so one that starts or cancels requests sees a settled list.
    for (auto& [done, result] : finished) {
        if (done) done(result);
    }
}

bool HttpClient::Cancel(Id id) {
    auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end()) return false;
    Impl::Stop(*it->second);
    impl_->dropped.push_back(std::move(it->second));
    impl_->transfers.erase(it);
    return true;
}

// Requests whose callbacks are running have already left the map and are not counted.
size_t HttpClient::pending() const {
    return impl_->transfers.size();
}

}  // namespace engine
