#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/load_progress.h"
#include "data/record_store.h"
#include "data/table_rows.h"
#include "data/table_set.h"
#include "data/user_data.h"
#include "platform/core/routine.h"
#include "platform/core/signal.h"
#include "toolkit/scene_singleton.h"

namespace engine {
class Prefs;
struct Application;
class Settings;
class HttpClient;
}  // namespace engine

namespace lumen {

// The engine services DataManager works with; the scene hands them over when it adds the
// component. None of them is owned. Without prefs the record lives in a private in-memory
// store; without http nothing is uploaded. The owner of http polls it once a frame.
struct DataContext {
    engine::Prefs* prefs = nullptr;
    engine::Application* application = nullptr;
    const engine::Settings* settings = nullptr;  // record key, game-data server address
    engine::HttpClient* http = nullptr;
    // Hears the resources the record hands out by itself (the first start's diamonds and gas,
    // gas refilled over time): currency, amount, item (resource_ids). None: unreported.
    std::function<void(std::string_view currency, float amount, std::string_view item)>
        resourceSink{};
};

// The game's data service: the eleven configuration tables, the player record and its
// storage, the economy rules and the localised texts. Reached as DataManager::Instance().
//
// At creation it reads (or makes) the player record and starts the table load, which shows
// the splash with its progress over five frames and ends by raising EventDataLoadFish.
// The tables (TableSet's fields, in file order) are read-only after the load.
class DataManager : public SceneSingleton<DataManager>, public TableSet {
  public:
    explicit DataManager(DataContext context);
    ~DataManager() override;

    // True once every table is loaded and the canvas is localised; never false again.
    bool init = false;
    // Raised once, at the end of the load.
    engine::Signal<> EventDataLoadFish;
    // Raised every frame once init is true, after the autosave and the fuel refill: the
    // garage's income tick listens (it pays during runs too).
    engine::Signal<> EventIncomeTick;
    // Why the load stopped (table, row, column, cell); empty while all is well.
    std::string loadError;

    // The player record, changed in place by every screen.
    UserData userData;
    // Offline gold offered and not yet taken: saved with the record, so a kill with the offer
    // open offers it again at the next start. 0 when nothing is on offer.
    BigInteger unclaimedOffline{0};
    std::string user_uuid;
    float curTime = 0;  // real seconds since the last autosave
    // A flying gift has been paid since its last offer opened (not saved: every launch starts
    // with the short wait before the first gift).
    bool hasGetFlyGift = false;

    // Lookups: the first row whose id matches; past the table, the last row (only an empty
    // table gives null). GetLevelUpById tries row lv - 1 first. GetCarShopPage has no
    // fallback row. Pointers stay valid for the game (the tables never change).
    const Level* GetLevelByID(int id) const;
    const SmallLevel* GetSmallLevelByID(int id) const;
    const Scene* GetSceneByID(int id) const;
    const Car* GetCarByID(int id) const;
    const Obstacle* GetObstacleByID(int id) const;
    const LevelUp* GetLevelUpById(int lv) const;
    const CarShop* GetCarShopPage(int page) const;

    // Reads `dir` + `file` + ".csv" when it exists, else the resource table "Data/" + file.
    // When neither exists, or a fault was reported before, gives no rows (the fault in
    // `fault`). `readFrom`, when given, is set to the file the rows came from.
    static TableRows LoadLocal(const std::string& dir, std::string_view file, TableFault& fault,
                               std::filesystem::path* readFrom = nullptr);
    // The table override folder: persistent-data folder + "/" + version + "/"; empty
    // without a persistent-data folder.
    std::string TableOverrideDir() const;

    // Localised text of `key`: zh on a Chinese device, en otherwise; the key itself when the
    // table has no such row; the empty text for the empty key.
    std::string GetLanByKey(std::string_view key) const;
    // Replaces the text of every UI text below the active object "Canvas" (inactive ones too)
    // by its localised text.
    void InitAllText();

    // Writes the record: stamps offlineTime when it is 0 or isUpdate, stores the gold and the
    // enciphered record, deletes the older plain entry (one store transaction).
    void Save(bool isUpdate);
    // True while saves do not reach the disk (a full disk, a read-only or unusable folder)
    // after a retry: the player is told that progress cannot be saved. Turns false again once
    // a save gets through.
    bool progressUnsaved() const { return progressUnsaved_; }
    // Sends a copy of the record to the game-data server; a failure is dropped silently.
    void SaveDataToServer();
    // The address SaveDataToServer fetches (query values percent-encoded).
    std::string UploadUrl() const;
    // The daily counter reset and the first car.
    void InitDic();

    static std::string Encrypt(std::string_view str, std::string_view sKey);
    static std::string Decrypt(std::string_view pToDecrypt, std::string_view sKey);

    // Economy.
    int GetTotalCarAddRate() const;
    int GetCarAddRate(int carId) const;
    BigInteger GetHangUpRate() const;
    // The garage income at income upgrade level `lv` with today's bonuses: what a buy brings.
    BigInteger GetHangUpRateAt(int lv) const;
    int GetAllAddRate() const;
    BigInteger GetRescueRateCost(int lv) const;
    BigInteger GetCapacityCost(int lv) const;
    BigInteger GetHangUpCost(int lv) const;
    // The fuel catch-up after a restart; run by the end of the load.
    void DealGasTime();

    const DataContext& context() const { return context_; }
    RecordStore& recordStore() { return *store_; }

  protected:
    void Awake() override;
    // Tells the resource sink of a hand-out, if there is one.
    void ReportSource(std::string_view currency, float amount, std::string_view item) const;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    engine::Routine LoadRoutine();
    engine::Routine UploadRoutine(std::string url);
    void StartUp();
    void DataLoaded();
    void RefillGas();
    // The income percent P: owned cars + level buff + 100 while the boost runs.
    int IncomePercent() const;
    // Stops the load: logs the error and shows it on the splash.
    void FailLoad(const std::string& message);
    // " (file level.csv in the folder ...)" for a table that failed to load.
    std::string TableFileNote(const std::string& table, const std::string& dir) const;
    void RefreshSplash(float progress);
    LoadProgress* Splash() const;

    void NoteSaveOutcome();

    DataContext context_;
    bool progressUnsaved_ = false;
    std::int64_t lastNow_ = 0;                 // the game clock's second at the last frame
    int failedSaves_ = 0;                      // saves in a row that did not reach the disk
    std::unique_ptr<engine::Prefs> ownPrefs_;  // when the context has none
    std::unique_ptr<RecordStore> store_;
    std::map<std::string, std::filesystem::path> tableFiles_;  // table -> file it was read from
};

}  // namespace lumen
