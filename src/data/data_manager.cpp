#include "data/data_manager.h"

#include <random>

#include "data/record_bounds.h"
#include "data/record_clock.h"
#include "data/resource_ids.h"
#include "data/table_checks.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/crypto/base64.h"
#include "platform/net/http_client.h"
#include "platform/net/url.h"
#include "platform/store/application.h"
#include "platform/store/files.h"
#include "platform/store/prefs.h"
#include "platform/store/settings.h"
#include "toolkit/helper_format.h"
#include "toolkit/ui_manager.h"

namespace lumen {

namespace {

constexpr float kAutosaveSeconds = 30;

int NowSecond() {
    return record_clock::Stamp(record_clock::Now());
}

// 32 lower-case hexadecimal digits of a random (version 4) GUID. Not the game's seeded
// generator: two installations must not share an id.
std::string NewInstallationId() {
    std::random_device device;
    std::mt19937_64 gen((static_cast<std::uint64_t>(device()) << 32) ^ device());
    std::uint64_t hi = gen(), lo = gen();
    hi = (hi & ~0xF000ull) | 0x4000ull;                         // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(hi),
                  static_cast<unsigned long long>(lo));
    return buf;
}

const engine::Application& DefaultApplication() {
    static const engine::Application app;
    return app;
}

const engine::Settings& DefaultSettings() {
    static const engine::Settings settings;
    return settings;
}

}  // namespace

DataManager::DataManager(DataContext context) : context_(context) {
    if (!context_.prefs) {
        ownPrefs_ = std::make_unique<engine::Prefs>();
        context_.prefs = ownPrefs_.get();
    }
    const engine::Settings& settings = context_.settings ? *context_.settings : DefaultSettings();
    store_ = std::make_unique<RecordStore>(
        *context_.prefs, settings.String(engine::setting::kRecordKey, record_cipher::kDefaultKey));
}

DataManager::~DataManager() = default;

void DataManager::Awake() {
    if (context_.application) context_.application->targetFrameRate = 60;
    StartUp();
    StartCoroutine(LoadRoutine());
}

void DataManager::StartUp() {
    engine::Prefs& prefs = *context_.prefs;
    user_uuid = prefs.GetString(record_keys::kUserUuid);
    if (user_uuid.empty()) {
        user_uuid = NewInstallationId();
        prefs.SetString(record_keys::kUserUuid, user_uuid);
    }

    RecordStore::Loaded loaded = store_->Load(NowSecond());
    if (!loaded.record) {
        userData = UserData{};
        InitDic();
        Save(false);
        SaveDataToServer();
        return;
    }
    userData = std::move(*loaded.record);
    unclaimedOffline = loaded.unclaimedOffline;
    ClampRecord(userData);
    // The last stamp is at most half a minute before the game last ran: a clock behind it
    // went back while the game was away.
    const std::int64_t now = record_clock::Now();
    if (userData.offlineTime > now)
        record_clock::ClockWentBack(userData, userData.offlineTime - now, now);
    InitDic();
    if (userData.curLvId > 2) userData.guideStep = 3;
}

void DataManager::InitDic() {
    int today = Helper::CurrentTimeSpan().DayNumber();
    if (userData.nomoreGoldDay < today) {
        userData.nomoreGoldDay = today;
        userData.nomoreGoldUseCount = 0;
    }
    if (userData.ownCarList.empty()) userData.ownCarList.push_back(1);
}

void DataManager::Save(bool isUpdate) {
    // A stamp ahead of the clock would leave the next absence unpaid.
    if (userData.offlineTime == 0 || isUpdate || userData.offlineTime > NowSecond())
        userData.offlineTime = NowSecond();
    store_->Save(userData, unclaimedOffline);
    NoteSaveOutcome();
}

void DataManager::NoteSaveOutcome() {
    const engine::Prefs& prefs = *context_.prefs;
    if (prefs.writing()) {
        if (progressUnsaved_) engine::Log::Warning("Saving works again");
        failedSaves_ = 0;
        progressUnsaved_ = false;
        return;
    }
    // One failed write is retried after the log is folded; a second in a row, or a store
    // that could not be opened at all, is told to the player.
    ++failedSaves_;
    if (!progressUnsaved_ && (failedSaves_ >= 2 || !prefs.persistent())) {
        progressUnsaved_ = true;
        engine::Log::Error("Progress cannot be saved: the store does not take writes");
    }
}

std::string DataManager::Encrypt(std::string_view str, std::string_view sKey) {
    return record_cipher::Encrypt(str, sKey).value_or(std::string{});
}

std::string DataManager::Decrypt(std::string_view pToDecrypt, std::string_view sKey) {
    return record_cipher::Decrypt(pToDecrypt, sKey).value_or(std::string{});
}

std::string DataManager::UploadUrl() const {
    const engine::Settings& settings = context_.settings ? *context_.settings : DefaultSettings();
    const engine::Application& app =
        context_.application ? *context_.application : DefaultApplication();
    std::string text = userData.ToJson() + "{gold:" + userData.gold.ToString() + "}";
    // Every value is percent-encoded: a raw "+" of the base64 would reach the server as a
    // space and the stored copy would be corrupt.
    return engine::UrlBuilder(settings.String(engine::setting::kServerUrl) +
                              "/gameapp/rescue/gamedata")
        .Query("uuid", user_uuid)
        .Query("platform", engine::ToString(app.platform))
        .Query("gamedata", engine::Base64::Encode(text))
        .str();
}

void DataManager::SaveDataToServer() {
    if (!context_.http) return;
    const engine::Settings& settings = context_.settings ? *context_.settings : DefaultSettings();
    if (settings.String(engine::setting::kServerUrl).empty()) return;
    StartCoroutine(UploadRoutine(UploadUrl()));
}

engine::Routine DataManager::UploadRoutine(std::string url) {
    // Only the end is awaited; the answer is not read and a failure is dropped.
    auto done = std::make_shared<bool>(false);
    context_.http->Get(url, [done](const engine::HttpResult&) { *done = true; });
    // A named awaiter: GCC 12 mishandles a capturing lambda temporary inside co_await.
    engine::WaitUntil finished([done] { return *done; });
    co_await finished;
}

std::string DataManager::TableOverrideDir() const {
    const engine::Application& app =
        context_.application ? *context_.application : DefaultApplication();
    // Without a data folder there is no override folder (not "/<version>/" at the root).
    if (app.persistentDataPath.empty()) return {};
    return app.persistentDataPath + "/" + app.version + "/";
}

TableRows DataManager::LoadLocal(const std::string& dir, std::string_view file, TableFault& fault,
                                 std::filesystem::path* readFrom) {
    if (fault) return {};
    std::string name(file);
    std::filesystem::path local = dir + name + ".csv";
    std::optional<std::string> text;
    if (!dir.empty() && engine::Files::Exists(local)) {
        text = engine::Files::ReadText(local);
        if (text && readFrom) *readFrom = local;
    }
    if (!text) {
        if (auto asset = engine::Files::AssetPath("Data/" + name + ".csv")) {
            text = engine::Files::ReadText(*asset);
            if (text && readFrom) *readFrom = *asset;
        }
    }
    if (!text) {
        fault = TableError{name, 0, "", "", "the table file is missing"};
        return {};
    }
    return SplitTable(*text);
}

std::string DataManager::TableFileNote(const std::string& table, const std::string& dir) const {
    // The player (or whoever edited an override) needs the file to fix, not only the table.
    if (auto it = tableFiles_.find(table); it != tableFiles_.end()) {
        return " (file " + it->second.filename().string() + " in the folder " +
               it->second.parent_path().string() + ")";
    }
    std::string folders = (engine::Files::AssetsRoot() / "Data").string();
    if (!dir.empty()) folders = dir + " or " + folders;
    return " (no " + table + ".csv in " + folders + ")";
}

LoadProgress* DataManager::Splash() const {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->splashGo) return nullptr;
    return ui->splashGo->GetComponent<LoadProgress>();
}

void DataManager::RefreshSplash(float progress) {
    if (LoadProgress* splash = Splash()) splash->RefreshProgress(progress);
}

void DataManager::FailLoad(const std::string& message) {
    loadError = "The game data is damaged: " + message;
    engine::Log::Error(loadError);
    if (LoadProgress* splash = Splash()) splash->ShowLoadError(loadError);
}

engine::Routine DataManager::LoadRoutine() {
    if (LoadProgress* splash = Splash()) splash->Show();
    RefreshSplash(0.2f);
    const std::string dir = TableOverrideDir();
    // Each step does nothing once one has failed; the fault is looked at once, at the end.
    TableFault fault;
    tableFiles_.clear();
    auto load = [this, &dir, &fault](const std::string& name) {
        std::filesystem::path from;
        TableRows rows = LoadLocal(dir, name, fault, &from);
        tableFiles_[name] = from;
        return rows;
    };
    levels = ReadTable<Level>("level", load("level"), fault);
    RefreshSplash(0.25f);
    smallLevels = ReadTable<SmallLevel>("smalllevel", load("smalllevel"), fault);
    RefreshSplash(0.3f);
    cars = ReadTable<Car>("car", load("car"), fault);
    RefreshSplash(0.35f);
    scenes = ReadTable<Scene>("scene", load("scene"), fault);
    RefreshSplash(0.4f);

    // Three frames for the larger tables, so the splash keeps drawing.
    TableRows rows = load("obstacle");
    co_await engine::NextFrame();
    obstacles = ReadTable<Obstacle>("obstacle", rows, fault);
    RefreshSplash(0.45f);
    rows = load("levelup");
    co_await engine::NextFrame();
    levelUps = ReadTable<LevelUp>("levelup", rows, fault);
    rows = load("carshop");
    co_await engine::NextFrame();
    carShops = ReadTable<CarShop>("carshop", rows, fault);

    std::vector<Base> bases = ReadTable<Base>("base", load("base"), fault);
    if (!bases.empty()) baseConfig = bases.front();
    RefreshSplash(0.5f);
    randDatas = ReadTable<RandData>("rand", load("rand"), fault);
    RefreshSplash(0.6f);
    lans = ReadTable<Lan>("lan", load("lan"), fault);
    lanDic = IndexLans(lans, fault);
    RefreshSplash(0.7f);
    shops = ReadTable<Shop>("shop", load("shop"), fault);
    RefreshSplash(0.8f);

    CheckTables(*this, fault);
    if (fault) {
        FailLoad(fault->what() + TableFileNote(fault->table, dir));
        co_return;
    }

    InitAllText();
    init = true;
    co_await engine::NextFrame();
    DataLoaded();
}

void DataManager::ReportSource(std::string_view currency, float amount,
                               std::string_view item) const {
    if (context_.resourceSink) context_.resourceSink(currency, amount, item);
}

void DataManager::DataLoaded() {
    if (userData.gold < 0) userData.gold = baseConfig.initGold;
    if (userData.diamond < 0) {
        userData.diamond = baseConfig.initDiamond;
        if (baseConfig.initDiamond > 0)
            ReportSource(resource_ids::Diamond, static_cast<float>(baseConfig.initDiamond),
                         resource_ids::ItemInit);
    }
    if (userData.gas == -1) {
        userData.gas = baseConfig.gasMax;
        ReportSource(resource_ids::Gas, static_cast<float>(baseConfig.gasMax),
                     resource_ids::ItemInit);
    }
    record_clock::FitToRules(userData, baseConfig, record_clock::Now());
    DealGasTime();
    Save(false);
    if (!EventDataLoadFish.empty()) EventDataLoadFish.Emit();
    RefreshSplash(1);
}

void DataManager::Update() {
    const std::int64_t now = record_clock::Now();
    // A second or two back is a frame's rounding; more is the clock being set back.
    if (lastNow_ > 0 && now < lastNow_ - 2)
        record_clock::ClockWentBack(userData, lastNow_ - now, now);
    lastNow_ = now;
    if (!init) return;
    curTime += engine::Time::unscaledDeltaTime();
    if (curTime > kAutosaveSeconds) {
        curTime -= kAutosaveSeconds;
        Save(true);
        context_.prefs->Save();  // folds the log on the store's worker, frees its room
    }
    RefillGas();
    EventIncomeTick.Emit();
}

void DataManager::OnApplicationPause(bool paused) {
    // Phones often end a paused game without a quit.
    if (!paused) return;
    Save(false);
    context_.prefs->Save();
}

void DataManager::OnApplicationQuit() {
    Save(false);
    context_.prefs->Save();
}

}  // namespace lumen
