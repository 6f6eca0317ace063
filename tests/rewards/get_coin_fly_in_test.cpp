/*
 * Runs the coin fly-in on an engine stepped frame by frame and checks when a reward is credited,
 * that it is credited once, and that gold also reaches the preference store. The fixture builds a
 * DataManager and a coin panel under a canvas, waits for loading to finish and saves a known
 * balance of 1000 gold and 20 diamonds. The tests start fly-ins and let them run out or cut them
 * short by quitting, pausing or switching the panel off. The last two cover where the icons fly to
 * and how a payment arrives when no panel is registered.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/data_manager.h"
#include "data/record_store.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "rewards/get_coin_panel.h"
#include "rewards/get_coin_panel_view.h"
#include "toolkit/ui_manager.h"

namespace lumen {
namespace {

class GetCoinFlyInTest : public ::testing::Test {
  protected:
    GetCoinFlyInTest() {
        data_ = engine::CreateObject("DataManager")
                    ->AddComponent<DataManager>(DataContext{.prefs = &prefs_});
        engine::SceneObject* canvas = engine::CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        panel_ = BuildGetCoinPanel(canvas->transform());
        // Loading takes some frames. The cap of 120 makes a load that never finishes fail the
        // check below instead of hanging; that check is an EXPECT because gtest's ASSERT macros
        // can't be used in a constructor.
        for (int i = 0; i < 120 && !data_->init; ++i) engine_.Tick();
        EXPECT_TRUE(data_->init);
        data_->userData.gold = 1000;
        data_->userData.diamond = 20;
        // Puts the 1000 gold in the store as well, so StoredGold starts from a known value.
        data_->Save(false);
    }

    // Runs whole frames of 1/60 s, rounded to the nearest: 0.95 s is 57 frames and 0.1 s is 6.
    // Without the added 0.5f, a product just under 57 would be cut to 56.
    void Step(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine_.Tick(1.0f / 60);
    }
    // Reads the store and not the record in memory, so it shows whether a credit was saved.
    std::string StoredGold() const { return prefs_.GetString(record_keys::kGold); }
    int Icons() const { return panel_->transform()->childCount(); }

    engine::Engine engine_;
    engine::Prefs prefs_;
    DataManager* data_;
    GetCoinPanel* panel_;
    const engine::Vec3 from_{360, 640, 0};
    const engine::Vec3 to_{120, 1220, 0};
};

TEST_F(GetCoinFlyInTest, CreditsExactlyTheAmountAfterOneSecondAndSaves) {
    panel_->Show(500, GetCoinPanel::kGold, from_, to_, nullptr);
    EXPECT_EQ(Icons(), 10);
    // Frame 57 is just short of the second, and the amount is in neither the record nor the store.
    // Six frames later it must be in both.
    Step(0.95f);
    EXPECT_EQ(data_->userData.gold, engine::BigInteger(1000));
    EXPECT_EQ(StoredGold(), "1000");
    Step(0.1f);
    EXPECT_EQ(data_->userData.gold, engine::BigInteger(1500));
    EXPECT_EQ(StoredGold(), "1500");

    // The icons have burst out, flown to the counter and shrunk away by 1.3 s.
    Step(0.3f);
    // Icons that have landed are switched off but stay children of the panel until the fly-in
    // ends, so they can still be looked at here.
    for (int i = 0; i < Icons(); ++i) {
        engine::Transform* icon = panel_->transform()->GetChild(i);
        EXPECT_FALSE(icon->sceneObject()->activeSelf());
        EXPECT_NEAR(icon->position().x, to_.x, 0.5f);
        EXPECT_NEAR(icon->position().y, to_.y, 0.5f);
        EXPECT_NEAR(icon->localScale().x, 0.4f, 1e-4);
    }
    Step(0.7f);  // gone at 2 s
    EXPECT_EQ(Icons(), 0);
    EXPECT_EQ(panel_->runningCount(), 0u);
    EXPECT_EQ(data_->userData.gold, engine::BigInteger(1500));
}

TEST_F(GetCoinFlyInTest, FlyInsStartedTogetherEachCreditTheirKind) {
    panel_->Show(500, GetCoinPanel::kGold, from_, to_, nullptr);
    panel_->Show(30, GetCoinPanel::kDiamonds, from_, to_, nullptr);
    panel_->Show(0, GetCoinPanel::kDiamonds, from_, to_, nullptr);  // icons, no amount
    panel_->Show(99, 7, from_, to_, nullptr);                       // unknown kind: nothing
    // The gold fly-in brings 10 of these, as in the test above; the two diamond ones bring the
    // other 30, though one of them pays nothing.
    EXPECT_EQ(Icons(), 40);
    Step(1.05f);
    EXPECT_EQ(data_->userData.gold, engine::BigInteger(1500));
    EXPECT_EQ(data_->userData.diamond, 50);
    Step(2);
    EXPECT_EQ(data_->userData.gold, engine::BigInteger(1500));
    EXPECT_EQ(data_->userData.diamond, 50);
}

TEST_F(GetCoinFlyInTest, QuitOrPauseBeforeTheSecondCreditsAtOnceAndOnlyOnce) {
    panel_->Show(500, GetCoinPanel::kGold, from_, to_, nullptr);
    Step(0.5f);
    // Quitting halfway must pay at once, as the credit due at one second might never come. The
    // engine can still be ticked afterwards, which lets the test carry the fly-in past that
    // moment.
    engine_.Quit();
    EXPECT_EQ(data_->userData.gold, engine::BigInteger(1500));
    EXPECT_EQ(StoredGold(), "1500");
    Step(2);  // the fly-in's own second passes
    EXPECT_EQ(data_->userData.gold, engine::BigInteger(1500));

    panel_->Show(40, GetCoinPanel::kDiamonds, from_, to_, nullptr);
    Step(0.5f);
    // A pause pays early in the same way: 20 + 40 = 60. After resuming, the fly-in passes its
    // second and must not pay again.
    engine_.SetPaused(true);
    EXPECT_EQ(data_->userData.diamond, 60);
    engine_.SetPaused(false);
    Step(2);
    EXPECT_EQ(data_->userData.diamond, 60);
}

TEST_F(GetCoinFlyInTest, SwitchingThePanelOffMidFlightStillPays) {
    panel_->Show(500, GetCoinPanel::kGold, from_, to_, nullptr);
    Step(0.2f);
    panel_->sceneObject()->SetActive(false);
    EXPECT_EQ(data_->userData.gold, engine::BigInteger(1500));
    EXPECT_EQ(StoredGold(), "1500");
    // An inactive panel gets no frames to run a fly-in, so Show must credit before it returns:
    // 1500 becomes 2000.
    panel_->Show(500, GetCoinPanel::kGold, from_, to_, nullptr);  // nothing can time it
    EXPECT_EQ(data_->userData.gold, engine::BigInteger(2000));
    // Switching the panel back on must not revive either fly-in, as both are already paid.
    panel_->sceneObject()->SetActive(true);
    Step(2.5f);
    EXPECT_EQ(data_->userData.gold, engine::BigInteger(2000));
    EXPECT_EQ(Icons(), 0);
}

TEST_F(GetCoinFlyInTest, ACounterFallsBackToTheHomeAndTheHomeToTheScreenCentre) {
    auto at = [](engine::Vec3 p) {
        engine::SceneObject* obj = engine::CreateUIObject("marker");
        obj->transform()->SetPosition(p);
        return obj->transform();
    };
    // Three different points, so each result can have come from just one source.
    const engine::Vec3 centre{360, 640, 0}, home{300, 500, 0}, gold{100, 1200, 0};
    EXPECT_EQ(panel_->CounterPosition(GetCoinPanel::kGold), centre);
    panel_->home = at(home);
    EXPECT_EQ(panel_->CounterPosition(GetCoinPanel::kGold), home);
    panel_->goldCounter = at(gold);
    EXPECT_EQ(panel_->CounterPosition(GetCoinPanel::kGold), gold);
    // The fallback is chosen for each kind: gold now has its own counter, while diamonds have none
    // and still go to the home.
    EXPECT_EQ(panel_->CounterPosition(GetCoinPanel::kDiamonds), home);
}

TEST_F(GetCoinFlyInTest, APaymentFliesThroughTheRegisteredLayerOrIsCreditedAtOnce) {
    // No fly-in registered: the reward still arrives, and is saved.
    FlyToCounter(200, GetCoinPanel::kGold, from_);
    FlyToCounter(5, GetCoinPanel::kDiamonds, from_);
    EXPECT_EQ(Icons(), 0);
    EXPECT_EQ(data_->userData.gold, engine::BigInteger(1200));
    EXPECT_EQ(data_->userData.diamond, 25);
    EXPECT_EQ(StoredGold(), "1200");

    // From here on FlyToCounter finds the panel through the manager and hands the payment to it
    // instead of crediting it directly.
    UIManager* ui = engine::CreateObject("UIManager")->AddComponent<UIManager>();
    ui->getCoinPanel = panel_;
    engine::SceneObject* counter = engine::CreateUIObject("goldCounter");
    counter->transform()->SetPosition(to_);
    panel_->goldCounter = counter->transform();
    FlyToCounter(300, GetCoinPanel::kGold, from_);
    EXPECT_EQ(Icons(), 10);
    EXPECT_EQ(data_->userData.gold, engine::BigInteger(1200));  // paid by the fly-in
    // 1.4 s is after the credit and the landing but before the icons are removed at 2 s, so child
    // 0 still exists to be checked.
    Step(1.4f);
    EXPECT_EQ(data_->userData.gold, engine::BigInteger(1500));
    engine::Transform* icon = panel_->transform()->GetChild(0);
    EXPECT_NEAR(icon->position().x, to_.x, 0.5f);
    EXPECT_NEAR(icon->position().y, to_.y, 0.5f);
}

}  // namespace
}  // namespace lumen
