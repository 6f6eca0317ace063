/*
 * Lets a test play several starts of the game over one saved state. DataWorld keeps the table
 * folder, preferences, settings and analytics for its whole life, while the engine and its scene
 * last from one Start to the next Stop. Start builds the services, the UI and the splash before
 * the DataManager that uses them, and Load then runs frames until the splash shows success or an
 * error. The ui, splash and data pointers refer to objects of the current scene and are null
 * outside it.
 */
#pragma once
// A small game world for the data tests: an engine on no backend with a virtual wall clock,
// an in-memory preference store that survives "restarts", fixture tables in the table
// override folder, a recording splash, fake analytics and the DataManager.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/load_progress.h"
#include "platform/core/core.h"
#include "platform/services/fake_analytics.h"
#include "platform/store/application.h"
#include "platform/store/prefs.h"
#include "platform/store/settings.h"
#include "services/analytics.h"
#include "toolkit/ui_manager.h"

namespace lumen::test {

// 2021-03-01 12:00:00 local: second 1614600000, day 18687.
inline constexpr double kNoon = 1614600000.0;
// 1614600000 / 86400 = 18687.5: the whole part is the day and the half is noon. Change both
// constants together.
inline constexpr int kToday = 18687;

// Being a script lets it sit on a scene object, and being a LoadProgress lets the loader report to
// it. Each step is stored with its frame number, so tests can check the timing as well as the
// values.
class RecordingSplash : public engine::Script, public LoadProgress {
  public:
    struct Step {
        int frame;
        float progress;
    };
    void Show() override { ++shown; }
    void RefreshProgress(float p) override { steps.push_back({engine::Time::frameCount(), p}); }
    // The text is copied because a string_view need not outlive the call.
    void ShowLoadError(std::string_view message) override { error = std::string(message); }

    int shown = 0;
    std::vector<Step> steps;
    std::string error;
};

// The fixture tables: small, valid, and distinct enough to tell rows apart.
inline std::map<std::string, std::string> FixtureTables() {
    // Some rows serve particular checks: the second base row differs from the first in every
    // column, the last levelup row holds numbers beyond 64 bits, and lan.onlyEn has no Chinese
    // text.
    return {
        {"level",
         "id,scene,smalllevel,buff,diamond,goldX,npc,npcPM\n"
         "1,1,\"11,12\",0,5,60,3,2\n"
         "2,1,\"21\",10,5,64,3,2\n"
         "3,2,\"11\",20,6,70,4,2\n"},
        {"smalllevel",
         "id,time,maxObstacle,big,mid\n"
         "11,30,5,1,2\n"
         "12,35,5,1,2\n"
         "21,40,6,1,2\n"},
        {"car",
         "id,name,image,velocity\n"
         "1,lan.car1,car01,8\n"
         "2,lan.car2,car02,9\n"
         "3,lan.car3,car03,10\n"},
        {"scene", "id,obstacle\n1,\"1,2\"\n2,\"2\"\n"},
        {"obstacle", "id,itemid,type,speed\n1,fixture_bus,1,2.5\n2,fixture_bike,3,4\n"},
        {"levelup",
         "levelId,rate,rateCost,capacity,capacityCost,hangUp,hangUpCost\n"
         "1,0,100,2,120,7,150\n"
         "2,1,200,3,240,10,300\n"
         "3,2,123456789012345678901234567890,4,480,98765432109876543210987,600\n"},
        {"carshop",
         "id,cars,addRate,price,name,color1,color2,color3,bgIdx\n"
         "1,\"1,2\",25,100,lan.page1,FF0000FF,00FF00FF,0000FFFF,1\n"
         "2,\"3\",50,200,lan.page2,FF0000FF,00FF00FF,0000FFFF,2\n"
         "3,\"4,5,6\",20,300,lan.page3,FF0000FF,00FF00FF,0000FFFF,3\n"
         "4,\"7,7\",5,300,lan.page4,FF0000FF,00FF00FF,0000FFFF,3\n"},
        {"base",
         "gasMax,useGas,gasTime,signReward,initGold,initDiamond\n"
         "5,1,600,\"10,15,20,25,30,40,80\",200,50\n"
         "9,9,9,\"1,1,1,1,1,1,1\",9,9\n"},
        {"rand", "id,type,name,gold,diamond,weight,pic,multiple\n1,1,lan.gold,60,0,30,gold,1\n"},
        {"lan",
         "key,en,zh\n"
         "lan.hello,Hello,你好\n"
         "lan.onlyEn,Only English,\n"
         "lan.fmt,Got {0},得到{0}\n"},
        {"shop",
         "id,removeAd,diamond,price,off\n"
         "lumenroad_first_pay,1,300,$0.99,\n"
         "lumenroad_pay_item_1,0,100,$0.99,\n"
         "lumenroad_pay_item_2,0,550,$4.99,+10%\n"
         "lumenroad_pay_item_3,0,1200,$9.99,+20%\n"
         "lumenroad_pay_item_4,0,2600,$19.99,+30%\n"},
    };
}

class DataWorld {
  public:
    explicit DataWorld(std::map<std::string, std::string> tables = FixtureTables()) {
        // The process id separates test processes running side by side, and the counter separates
        // worlds within one process.
        dir = std::filesystem::temp_directory_path() /
              ("lumen_data_" + std::to_string(::getpid()) + "_" + std::to_string(++Counter()));
        std::filesystem::create_directories(dir / app.version);
        app.persistentDataPath = dir.string();
        for (const auto& [name, text] : tables) WriteTable(name, text);
    }
    ~DataWorld() {
        // The engine goes first, while the stores and files its scene may use still exist. The
        // error_code overload below keeps a failed removal from throwing out of the destructor.
        Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Replaces the whole table. The temporary stream closes at the end of the statement, so the
    // file is complete on return; call this before the load reads the table.
    void WriteTable(const std::string& name, const std::string& text) {
        std::ofstream(dir / app.version / (name + ".csv"), std::ios::binary) << text;
    }

    // A start of the game: a fresh engine and scene over the same preference store.
    DataManager* Start(double clock = kNoon) {
        // Ends the old engine before the new one is built; assigning over it would have both alive
        // for a moment.
        Stop();
        engine = std::make_unique<engine::Engine>(nullptr, 7);
        engine->clock().SetMode(engine::WallClock::Mode::Virtual);
        engine->clock().Set(clock);

        engine::SceneObject* services = engine::CreateObject("Services");
        services->AddComponent<Analytics>(analytics);
        ui = services->AddComponent<UIManager>();
        engine::SceneObject* splashGo = engine::CreateObject("Splash");
        splash = splashGo->AddComponent<RecordingSplash>();
        ui->splashGo = splashGo;
        // At this point the services, UI and splash exist, but data is still null.
        if (beforeData) beforeData();
        DataContext context{&prefs, &app, &settings, http, &Analytics::SendSourceEvent};
        data = engine::CreateObject("DataManager")->AddComponent<DataManager>(context);
        return data;
    }

    // Frames until the load has finished (or failed).
    void Load() {
        // Gives up after ten frames without reporting it, so callers check init themselves.
        // Waiting for init alone would stop too early, as the final splash step comes a frame
        // later.
        for (int i = 0; i < 10 && !(data->init && splashProgress() >= 1) && splash->error.empty();
             ++i)
            Tick();
    }
    DataManager* StartAndLoad(double clock = kNoon) {
        Start(clock);
        Load();
        return data;
    }

    void Tick(float dt = 1.0f / 60.0f) { engine->Tick(dt); }

    // Clears the pointers before the scene they refer to goes away. Calling it with no engine
    // running has no effect.
    void Stop() {
        data = nullptr;
        splash = nullptr;
        ui = nullptr;
        engine.reset();
    }

    float splashProgress() const {
        return splash && !splash->steps.empty() ? splash->steps.back().progress : 0;
    }

    std::filesystem::path dir;
    engine::Application app;
    engine::Prefs prefs;
    engine::Settings settings;
    engine::FakeAnalytics analytics;
    engine::HttpClient* http = nullptr;
    std::function<void()> beforeData;  // builds more of the scene before the DataManager
    std::unique_ptr<engine::Engine> engine;
    UIManager* ui = nullptr;
    RecordingSplash* splash = nullptr;
    DataManager* data = nullptr;

  private:
    static int& Counter() {
        static int n = 0;
        return n;
    }
};

}  // namespace lumen::test
