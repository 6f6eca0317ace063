// The garage inside the whole game: the start button hands over to a real run and the run's
// end brings the garage back; the income keeps coming during the run; every text of the
// garage's panels is localised.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_manager.h"
#include "garage/car_shop_panel.h"
#include "garage/gas_exchange_panel.h"
#include "garage/main_panel.h"
#include "garage/new_car_panel.h"
#include "garage/offline_panel.h"
#include "garage/speed_x2_panel.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "run/scene_man.h"
#include "support/game_harness.h"
#include "toolkit/ui_manager.h"

namespace lumen {
namespace {

TEST(GarageInTheGame, StartHandsOverToTheRunWhichPaysTheIncomeAndComesBackToTheGarage) {
    GameHarness game;
    DataManager& data = game.data();
    ASSERT_TRUE(game.IsShown("Canvas/MainPanel"));
    const int gas = data.userData.gas;

    ASSERT_TRUE(game.Click("Canvas/MainPanel/startBtn"));
    game.Step(1.1f);
    EXPECT_FALSE(game.IsShown("Canvas/MainPanel"));
    EXPECT_TRUE(game.IsShown("Canvas/GamePanel"));
    EXPECT_TRUE(SceneMan::Instance()->IsCountingDown());
    EXPECT_EQ(data.userData.gas, gas - data.baseConfig.useGas);

    // The garage is hidden, but its income still comes, straight into the record.
    MainPanel* garage = UIManager::Instance()->mainPanel.get();
    garage->addCoinTime = 0;
    const BigInteger gold = data.userData.gold;
    game.Step(10.1f);
    EXPECT_EQ(data.userData.gold, gold + data.GetHangUpRate() * 10);

    UIManager::Instance()->BackHome(false);
    game.StepFrames(1);
    EXPECT_TRUE(game.IsShown("Canvas/MainPanel"));
    EXPECT_TRUE(game.IsShown("Canvas/MainPanel/startBtn"));
    EXPECT_FALSE(game.IsShown("Canvas/GamePanel"));
    EXPECT_EQ(garage->GetComponent<engine::CanvasGroup>()->alpha, 1);
}

// Every text below `path`, shown or not, that still reads as a key.
std::vector<std::string> KeysShowing(const char* path) {
    std::vector<std::string> keys;
    engine::SceneObject* panel = engine::SceneObject::Find(path);
    if (!panel) return {std::string("no panel at ") + path};
    for (engine::Text* text : panel->GetComponentsInChildren<engine::Text>(true))
        if (text->text.rfind("lan.", 0) == 0) keys.push_back(text->transform()->Path());
    return keys;
}

TEST(GarageInTheGame, EveryTextOfTheGaragePanelsIsLocalisedOnceTheyAreFilled) {
    GameHarness game;
    UIManager* ui = UIManager::Instance();
    ui->carShopPanel->Show(false);
    ui->speedX2Panel->Show();
    ui->offlinePanel->Show(1000);
    ui->gasExchangePanel->Show();
    ui->newCarPanel->Show(2, nullptr);
    game.StepFrames(1);
    for (const char* path :
         {"Canvas/MainPanel", "Canvas/CarShopPanel", "Canvas/NewCarPanel", "Canvas/SpeedX2Panel",
          "Canvas/OfflinePanel", "Canvas/GasExchangePanel"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(KeysShowing(path), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace lumen
