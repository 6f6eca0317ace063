// The data spine's costs: the table load, one record save, and the gold texts of huge amounts.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "data/data_fixture.h"
#include "data/data_manager.h"
#include "data/record_store.h"
#include "data/table_checks.h"
#include "platform/store/files.h"
#include "platform/store/prefs.h"
#include "toolkit/helper_format.h"

namespace lumen {
namespace {

// The eleven game tables from the assets, read and turned into records as the load does.
void BM_LoadAllTables(benchmark::State& state) {
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        TableFault fault;
        auto count = [&](auto records) { rows += records.size(); };
        count(ReadTable<Level>("level", DataManager::LoadLocal("", "level", fault), fault));
        count(ReadTable<SmallLevel>("smalllevel", DataManager::LoadLocal("", "smalllevel", fault),
                                    fault));
        count(ReadTable<Car>("car", DataManager::LoadLocal("", "car", fault), fault));
        count(ReadTable<Scene>("scene", DataManager::LoadLocal("", "scene", fault), fault));
        count(
            ReadTable<Obstacle>("obstacle", DataManager::LoadLocal("", "obstacle", fault), fault));
        count(ReadTable<LevelUp>("levelup", DataManager::LoadLocal("", "levelup", fault), fault));
        count(ReadTable<CarShop>("carshop", DataManager::LoadLocal("", "carshop", fault), fault));
        count(ReadTable<Base>("base", DataManager::LoadLocal("", "base", fault), fault));
        count(ReadTable<RandData>("rand", DataManager::LoadLocal("", "rand", fault), fault));
        auto lans = ReadTable<Lan>("lan", DataManager::LoadLocal("", "lan", fault), fault);
        benchmark::DoNotOptimize(IndexLans(lans, fault));
        count(lans);
        count(ReadTable<Shop>("shop", DataManager::LoadLocal("", "shop", fault), fault));
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMicrosecond);

// One Save(false) of a played record: JSON, DES, base64, the backup copy and the store's
// writes, with the store in memory.
void BM_SaveFalseInMemory(benchmark::State& state) {
    test::DataWorld world;
    DataManager* data = world.StartAndLoad();
    data->userData.ownCarList = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    data->userData.gold = BigInteger::Pow(10, 60);
    for (auto _ : state) {
        data->userData.diamond += 1;  // a change, as every caller makes one
        data->Save(false);
    }
}
BENCHMARK(BM_SaveFalseInMemory)->Unit(benchmark::kMicrosecond);

// The same through the desktop store: SQLite in WAL mode, each entry written through.
void BM_SaveFalseOnDisk(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() /
               ("lumen_bench_prefs_" + std::to_string(::getpid()));
    {
        engine::Prefs prefs(dir);
        RecordStore store(prefs, "Quokka61");
        UserData record;
        record.ownCarList = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        record.gold = BigInteger::Pow(10, 60);
        for (auto _ : state) {
            record.diamond += 1;
            store.Save(record);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveFalseOnDisk)->Unit(benchmark::kMicrosecond);

void BM_Format6Of10To170(benchmark::State& state) {
    const BigInteger num = BigInteger::Pow(10, 170);
    for (auto _ : state) benchmark::DoNotOptimize(Helper::Format6(num));
}
BENCHMARK(BM_Format6Of10To170);

void BM_FormatDecimalOf10To170(benchmark::State& state) {
    const BigInteger num = BigInteger::Pow(10, 170);
    for (auto _ : state) benchmark::DoNotOptimize(Helper::FormatDecimal(num));
}
BENCHMARK(BM_FormatDecimalOf10To170);

}  // namespace
}  // namespace lumen
