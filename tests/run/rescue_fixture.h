#pragma once
// The game on the null backend with its run world, and helpers to shape a level for a test:
// the shipped tables loaded, then the current level's segments, passengers and obstacles
// changed in memory before the run starts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_manager.h"
#include "platform/core/core.h"
#include "platform/services/fake_ad_mediation.h"
#include "run/input_manager.h"
#include "run/rescue_car.h"
#include "run/rescue_repeat.h"
#include "run/rescue_scene.h"
#include "run/run_build.h"
#include "run/scene_man.h"
#include "support/game_harness.h"
#include "toolkit/ui_manager.h"

namespace lumen::test {

class RunFixture : public ::testing::Test {
  protected:
    RunFixture() {
        // The game scene may already hold the run world and the touch service.
        if (!SceneMan::Instance()) {
            RegisterRunPrefabs();
            BuildRunWorld();
        }
        if (!InputManager::Instance()) {
            engine::CreateObject("InputManager")->AddComponent<InputManager>();
        }
        game.StepFrames(1);
        // The splash takes every touch until it goes, a few seconds after the load.
        for (int frame = 0; frame < 600 && SplashShown(); ++frame) game.StepFrames(1);
    }

    bool SplashShown() {
        UIManager* ui = UIManager::Instance();
        engine::SceneObject* splash = ui ? ui->splashGo.get() : nullptr;
        return splash && splash->activeInHierarchy();
    }

    // No part of the run may log an error (a missing resource, say).
    void TearDown() override {
        for (const engine::LogLine& line : game.log().lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }

    DataManager& data() { return game.data(); }
    SceneMan& man() { return *SceneMan::Instance(); }
    RescueScene& scene() { return *man().curScene; }
    RescueRepeat& repeat() { return *scene().curRepeat; }
    RescueCar& car() { return *repeat().car; }

    // The current level, changed in place (the tables are only read once a run starts).
    Level& level() {
        for (Level& l : data().levels)
            if (l.id == data().userData.curLvId) return l;
        return data().levels.front();
    }
    SmallLevel& smallLevel(int id) {
        for (SmallLevel& s : data().smallLevels)
            if (s.id == id) return s;
        ADD_FAILURE() << "no small level " << id;
        return data().smallLevels.front();
    }
    // Gives the current level `segments` segments, each allowing `maxObstacle` obstacles.
    void ShapeLevel(int segments, int npc, int npcPM, int maxObstacle = 0) {
        Level& l = level();
        l.smalllevel.clear();
        for (int i = 0; i < segments; ++i) l.smalllevel.push_back(data().smallLevels[i].id);
        l.npc = npc;
        l.npcPM = npcPM;
        for (int i = 0; i < segments; ++i) data().smallLevels[i].maxObstacle = maxObstacle;
    }

    void StartRun() { man().StartGame(1, false); }
    // Steps frames until `done` holds (at most `seconds`); false if it never did.
    template <class F>
    bool StepUntil(F done, float seconds) {
        const int frames = static_cast<int>(seconds * 60) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            game.StepFrames(1);
        }
        return done();
    }
    void GoLive() {
        ASSERT_TRUE(StepUntil([this] { return scene().isStart; }, 6));
    }
    // Delivers the current segment at once, as the car's last drop-off would.
    void DeliverAll() {
        scene().homeNPC = scene().reLevel->npc;
        scene().topNPC = 0;
        scene().CheckToNext();
    }
    void SetVideoReady(bool ready) {
        game.fakes().ads.SetRewardedAvailable(ready);
        game.StepFrames(2);
    }

    GameHarness game;
};

}  // namespace lumen::test
