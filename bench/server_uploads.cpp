// Sustained record uploads against lumenroad-server on loopback: uploads per second and
// latency percentiles, SQLite and (with LUMEN_BENCH_PG=postgresql://...) PostgreSQL, with
// the server on 2 cores and on all of them. Each case runs for LUMEN_BENCH_SECONDS (3).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sched.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "data/user_data.h"
#include "platform/crypto/base64.h"
#include "platform/net/url.h"
#include "server/game_server.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The floor of 2 also covers the 0 the library gives when it cannot tell, which would make the
// modulo in Pin divide by zero.
int Cores() {
    return static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
}

// Binds the calling thread alone; threads it starts afterwards inherit the mask, so calls to Pin
// must come before the thread starts they are meant for. With 8 cores, Pin(2, 6) gives cores 2 to
// 7.
void Pin(int first, int count) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c = first; c < first + count; ++c) CPU_SET(c % Cores(), &set);
    sched_setaffinity(0, sizeof set, &set);
}

double Seconds() {
    const char* s = std::getenv("LUMEN_BENCH_SECONDS");
    return s ? std::atof(s) : 3.0;
}

// serverCores: the cores the server's threads may use (the clients get the others when
// there are others). store: "sqlite" or "postgresql".
void Uploads(benchmark::State& state, const char* store) {
    // An argument of 0 stands for all the cores, which the clients then share with the server.
    const int serverCores = state.range(0) == 0 ? Cores() : static_cast<int>(state.range(0));
    std::string address;
    fs::path folder;
    if (std::string(store) == "postgresql") {
        const char* pg = std::getenv("LUMEN_BENCH_PG");
        if (!pg) {
            state.SkipWithError("set LUMEN_BENCH_PG=postgresql://... to measure PostgreSQL");
            return;
        }
        address = pg;
    } else {
        // mkdtemp fills in the X's in place, so it needs a writable string. For PostgreSQL folder
        // stays empty, which the clean-up at the end tests.
        std::string tmpl = (fs::temp_directory_path() / "lumen-bench-server-XXXXXX").string();
        folder = mkdtemp(tmpl.data());
        address = (folder / "store.sqlite").string();
    }

    lumen::UserData record;
    record.curLvId = 12;
    record.gold = lumen::BigInteger(987654321);
    record.ownCarList = {1, 2, 3, 5, 8};
    // Percent-encoded here because the path below is joined by hand: a raw "+" of the base64 would
    // be read as a space.
    const std::string data = engine::UrlEncode(
        engine::Base64::Encode(record.ToJson() + "{gold:" + record.gold.ToString() + "}"));

    Pin(0, serverCores);  // the server's threads inherit this
    lumen::server::ServerConfig config;
    // Port 0 lets the system pick a free port, so the number is asked for only after Bind.
    config.port = 0;
    // Phones upload one at a time each; many of them keep the group commits full.
    const int clients = std::max(64, 4 * Cores());
    config.threads = clients + 8;  // a thread for every client connection
    config.database = address;
    config.uploadsPerMinute = 1'000'000;
    lumen::server::GameServer server(config);
    if (!server.Bind()) {
        state.SkipWithError("cannot bind");
        return;
    }
    std::thread serving([&] { server.Serve(); });
    const int port = server.port();

    std::atomic<bool> measuring{false}, stop{false};
    // Shared by the clients, so no two uploads of a case carry the same id.
    std::atomic<long> next{0};
    std::mutex mutex;
    std::vector<double> latencies;
    long failures = 0;
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int t = 0; t < clients; ++t) {
            threads.emplace_back([&] {
                // A client starts with the mask of the thread that made it, the server's cores,
                // and has to move off them itself.
                if (serverCores < Cores()) Pin(serverCores, Cores() - serverCores);
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                // Kept per thread and merged once at the end, so clients do not queue for the
                // mutex between uploads.
                std::vector<double> mine;
                long failed = 0;
                char id[33];
                while (!stop) {
                    std::snprintf(id, sizeof id, "%032lx", static_cast<unsigned long>(++next));
                    const std::string path = "/gameapp/rescue/gamedata?uuid=" + std::string(id) +
                                             "&platform=Android&gamedata=" + data;
                    const auto start = Clock::now();
                    auto res = client.Get(path.c_str());
                    const double ms =
                        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                    // Read after the answer: an upload sent during the warm-up but answered inside
                    // the window counts, and one answered after it is dropped, not failed.
                    if (!measuring) continue;
                    if (res && res->status == 200) {
                        mine.push_back(ms);
                    } else {
                        ++failed;
                    }
                }
                std::lock_guard lock(mutex);
                latencies.insert(latencies.end(), mine.begin(), mine.end());
                failures += failed;
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // warm up
        measuring = true;
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(Seconds()));
        measuring = false;
        // The sleep may overrun, so the rate is taken over the time that really passed.
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        stop = true;
        // Each client merges its figures as it ends, so latencies and failures are complete only
        // after the joins.
        for (auto& t : threads) t.join();
        state.SetIterationTime(elapsed);
        std::sort(latencies.begin(), latencies.end());
        // Needs sorted latencies. Of 1000, pct(0.99) takes index 990, the 991st smallest; the
        // clamp keeps the index inside the vector.
        auto pct = [&](double p) {
            return latencies.empty()
                       ? 0.0
                       : latencies[std::min(latencies.size() - 1,
                                            static_cast<std::size_t>(p * latencies.size()))];
        };
        state.counters["uploads_per_s"] = static_cast<double>(latencies.size()) / elapsed;
        state.counters["p50_ms"] = pct(0.50);
        state.counters["p99_ms"] = pct(0.99);
        state.counters["failed"] = static_cast<double>(failures);
        state.counters["server_cores"] = serverCores;
    }
    // Stop has to come first: the join waits for Serve to return.
    server.Stop();
    serving.join();
    // Gives this thread all the cores back for the benchmarks that follow.
    Pin(0, Cores());
    if (!folder.empty()) fs::remove_all(folder);
}

// One iteration, as the case times its own window and stop stays set after it: clients of a second
// iteration would end at once.
BENCHMARK_CAPTURE(Uploads, sqlite, "sqlite")
    ->Arg(2)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Uploads, postgresql, "postgresql")
    ->Arg(2)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
