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
#include "toolkit/helper_format.h"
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

// A second start `away` seconds after a first one that finished the tutorial and signed in
// `signedDaysAgo` days before.
void StartAgainAfter(GameHarness& game, double away, int signedDaysAgo) {
    UserData& u = game.data().userData;
    u.guideStep = 3;
    u.signDay = Helper::CurrentTimeSpan().DayNumber() - signedDaysAgo;
    game.data().Save(true);
    game.Restart(away);
}

TEST(GarageInTheGame, TheOfflinePanelLeadsToTheOneMoreOfferOrToTheSignInButNotBoth) {
    {
        // A video ready: the plain amount, then the same gold once more for a video.
        GameHarness game;
        StartAgainAfter(game, 3600, 1);
        ASSERT_TRUE(game.IsShown("Canvas/OfflinePanel"));
        const BigInteger offered = UIManager::Instance()->offlinePanel->offlineGold;
        game.fakes().ads.SetRewardedAvailable(true);
        game.Step(0.5f);
        const BigInteger gold = game.data().userData.gold;
        ASSERT_TRUE(game.Click("Canvas/OfflinePanel/root/claimBtn"));
        EXPECT_FALSE(game.IsShown("Canvas/OfflinePanel"));
        EXPECT_TRUE(game.IsShown("Canvas/OneMorePanel"));
        game.Step(1.2f);
        EXPECT_EQ(game.data().userData.gold, gold + offered);
        EXPECT_FALSE(game.IsShown("Canvas/SignPanel"));
    }
    {
        // No video: the panel shrinks away and a new day's sign-in follows.
        GameHarness game;
        StartAgainAfter(game, 3600, 1);
        ASSERT_TRUE(game.IsShown("Canvas/OfflinePanel"));
        EXPECT_FALSE(game.IsShown("Canvas/SignPanel"));
        ASSERT_TRUE(game.Click("Canvas/OfflinePanel/root/claimBtn"));
        game.Step(0.5f);
        EXPECT_FALSE(game.IsShown("Canvas/OfflinePanel"));
        EXPECT_FALSE(game.IsShown("Canvas/OneMorePanel"));
        EXPECT_TRUE(game.IsShown("Canvas/SignPanel"));
    }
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
