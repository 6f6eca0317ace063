// One record save as play makes it, on the disk: the record enciphered and written with its
// gold and backup in one transaction, with the autosave's request to fold the log every
// thirtieth save (the game saves about fourteen times a minute). Reports the median and the
// worst time the saving thread spent, which is what a frame waits for. The four-commit form
// is how a save was written before it became one transaction, for comparison.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "data/record_store.h"
#include "platform/store/prefs.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class TempFolder {
  public:
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "lumen-bench-save-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

lumen::UserData PlayedRecord() {
    lumen::UserData r;
    r.rateLevel = 31;
    r.hangUpLevel = 44;
    r.capacityLevel = 12;
    r.diamond = 1234;
    r.gas = 27;
    r.curLvId = 58;
    r.offlineTime = 1709285400;
    r.guideStep = 3;
    r.ownCarList = {1, 4, 7, 9, 12, 15, 21};
    r.gold = lumen::BigInteger::ParseOr("98765432109876543210", lumen::BigInteger(0));
    return r;
}

void Report(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["worst_us"] = micros.back();
}

template <class Save>
void Measure(benchmark::State& state, Save&& save) {
    std::vector<double> micros;
    micros.reserve(100000);
    long n = 0;
    // A store in use: the file made, its log started and folded once.
    while (n < 100) save(++n);
    for (auto _ : state) {
        const auto start = Clock::now();
        save(++n);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        micros.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
    Report(state, micros);
}

void BM_RecordSaveInPlay(benchmark::State& state) {
    TempFolder folder;
    engine::Prefs prefs(folder.path);
    lumen::RecordStore store(prefs, "");
    lumen::UserData record = PlayedRecord();
    Measure(state, [&](long n) {
        record.gold += lumen::BigInteger(n);  // every save a different record
        record.offlineTime += 2;
        store.Save(record, lumen::BigInteger(0));
        if (n % 30 == 0) prefs.Save();  // the autosave: fold the log on the worker
    });
}
BENCHMARK(BM_RecordSaveInPlay)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

// The same entries written as four separate commits, as every save did before.
void BM_RecordSaveFourCommits(benchmark::State& state) {
    TempFolder folder;
    engine::Prefs prefs(folder.path);
    lumen::RecordStore cipher(prefs, "");
    lumen::UserData record = PlayedRecord();
    std::string previous = cipher.Encipher(record.ToJson());
    std::string previousGold = record.gold.ToString();
    Measure(state, [&](long n) {
        record.gold += lumen::BigInteger(n);
        record.offlineTime += 2;
        const std::string text = cipher.Encipher(record.ToJson());
        prefs.SetString(lumen::record_keys::kRecordBackup, previous);
        prefs.SetString(lumen::record_keys::kGoldBackup, previousGold);
        prefs.SetString(lumen::record_keys::kGold, record.gold.ToString());
        prefs.SetString(lumen::record_keys::kRecord, text);
        previous = text;
        previousGold = record.gold.ToString();
        if (n % 30 == 0) prefs.Save();
    });
}
BENCHMARK(BM_RecordSaveFourCommits)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000);

}  // namespace
