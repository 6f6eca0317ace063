// Prefs write-through cost: one SetString of a 2 KB value (the size of an enciphered player
// record) against a WAL database in a temporary folder, and in memory for comparison.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/prefs.h"

namespace {

namespace fs = std::filesystem;

class TempFolder {
  public:
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "lumen-bench-prefs-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
        path = tmpl;
    }
    ~TempFolder() { fs::remove_all(path); }
    fs::path path;
};

std::string Record(size_t bytes, int variant) {
    std::string text(bytes, 'A');
    // A different value each time, so no layer can skip an unchanged write.
    for (size_t i = 0; i < bytes; i += 61) text[i] = static_cast<char>('a' + (variant + i) % 26);
    return text;
}

void BM_PrefsSetString2KB(benchmark::State& state) {
    TempFolder folder;
    engine::Prefs prefs(folder.path);
    if (!prefs.persistent()) {
        state.SkipWithError("the preference database did not open");
        return;
    }
    const std::string values[2] = {Record(2048, 0), Record(2048, 1)};
    int i = 0;
    for (auto _ : state) {
        prefs.SetString("user_data", values[i ^= 1]);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2048);
}
BENCHMARK(BM_PrefsSetString2KB)->Unit(benchmark::kMicrosecond);

void BM_PrefsSetString2KBInMemory(benchmark::State& state) {
    engine::Prefs prefs;
    const std::string values[2] = {Record(2048, 0), Record(2048, 1)};
    int i = 0;
    for (auto _ : state) {
        prefs.SetString("user_data", values[i ^= 1]);
    }
}
BENCHMARK(BM_PrefsSetString2KBInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
