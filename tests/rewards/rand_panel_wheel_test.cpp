// The lucky wheel: its turn, its prizes, its spins and how it hands the run back.
#include <gtest/gtest.h>

#include <algorithm>

#include "garage/new_car_panel.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "rewards/rand_panel.h"
#include "run/run_ui_fixture.h"

namespace lumen::test {
namespace {

class WheelTest : public RunUiFixture {
  protected:
    RandPanel& wheel() { return *ui().randPanel; }
    bool WheelOpen() { return wheel().sceneObject()->activeSelf(); }
    // Only the rows listed keep their weight.
    void OnlyRows(std::initializer_list<int> indices) {
        for (size_t i = 0; i < data().randDatas.size(); ++i) {
            const bool kept =
                std::find(indices.begin(), indices.end(), static_cast<int>(i)) != indices.end();
            data().randDatas[i].weight = kept ? std::max(1, data().randDatas[i].weight) : 0;
        }
    }
    int PickedRow() { return static_cast<int>(wheel().autoShowRandData - data().randDatas.data()); }
    // One spin, from the press to the prize.
    void Spin() {
        ASSERT_TRUE(wheel().hasRand);
        wheel().OnClickRand();
        game.Step(RandPanel::kSpinSeconds + 0.05f);
        ASSERT_FALSE(wheel().spinning());
    }
    // A run of four segments waiting at the wheel after the third.
    void RunToTheWheel() {
        ShapeLevel(4, 3, 2);
        StartRunFromGarage();
        for (int i = 0; i < 3; ++i) {
            GoLive();
            DeliverAll();
        }
        ASSERT_TRUE(WheelOpen());
        ASSERT_TRUE(scene().waitingAtWheel);
    }
    void OwnEveryCar() {
        data().userData.ownCarList.clear();
        for (const Car& car : data().cars) data().userData.ownCarList.push_back(car.id);
    }
    void WatchVideo() {
        game.fakes().ads.FireRewarded();
        game.fakes().ads.FireRewardedClosed();
        game.StepFrames(2);
    }
};

TEST_F(WheelTest, TurnsSixTimesRoundAndStopsInTheMiddleOfThePickedSlice) {
    for (int slice = 0; slice < RandPanel::kSlices; ++slice) {
        EXPECT_FLOAT_EQ(RandPanel::SpinDegrees(slice), -2137.5f + 45 * slice) << slice;
    }
    EXPECT_FLOAT_EQ(RandPanel::SpinDegrees(7), -1822.5f);

    OnlyRows({7});
    HoldIncome();
    wheel().Show();
    const int diamonds = data().userData.diamond;
    wheel().OnClickRand();
    EXPECT_FALSE(wheel().randBtn->interactable);
    EXPECT_TRUE(wheel().hasRand);  // until the wheel stops
    game.Step(2.5f);
    EXPECT_TRUE(wheel().spinning());
    game.Step(2.55f);
    EXPECT_EQ(PickedRow(), 7);
    EXPECT_NEAR(wheel().center->localEulerAngles().z, 337.5f, 0.01f);
    EXPECT_FALSE(wheel().hasRand);
    game.Step(1.1f);  // the fly-in credits the slice's diamonds
    EXPECT_EQ(data().userData.diamond, diamonds + data().randDatas[7].diamond);
}

// Screen rect of a laid-out object: lower-left and upper-right corners.
struct Box {
    engine::Vec3 lo, hi;
};
Box BoxOf(engine::Transform* t) {
    engine::Vec3 corners[4];
    t->AsRect()->GetWorldCorners(corners);
    return {corners[0], corners[2]};
}
bool Overlap(const Box& a, const Box& b) {
    return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y;
}

TEST_F(WheelTest, KeepsClearOfTheRunHudAndGreysTheSpinButtonWhileItTurns) {
    RunToTheWheel();
    const Box hudParts[] = {BoxOf(hud().progressBG->transform()),
                            BoxOf(hud().timeText->transform()->parent()),
                            BoxOf(hud().npc->transform()->parent())};
    for (engine::Transform* counter : {wheel().goldIcon->parent(), wheel().goldIcon.get(),
                                       wheel().diamondIcon->parent(), wheel().diamondIcon.get()}) {
        for (const Box& part : hudParts) {
            EXPECT_FALSE(Overlap(BoxOf(counter), part)) << counter->Path();
        }
    }
    EXPECT_FALSE(Overlap(BoxOf(wheel().randBtn->transform()), BoxOf(wheel().center.get())));

    wheel().OnClickRand();
    ASSERT_FALSE(wheel().randBtn->interactable);
    EXPECT_EQ(wheel().randBtn->disabledColor.a, 1.0f);  // grey, not see-through
    EXPECT_EQ(wheel().addRandBtn->disabledColor.a, 1.0f);
    EXPECT_LT(wheel().randBtn->disabledColor.r, 0.9f);
}

TEST_F(WheelTest, PaysGoldInHundredthsOfTheIncomeRoundedHalfToEven) {
    struct Case {
        long long rate;
        float gold;
        long long paid;
    };
    for (Case c : {Case{1000, 1.5f, 1500}, Case{1000, 0.333f, 330}, Case{1000, 0.125f, 120},
                   Case{1000, 0.375f, 380}, Case{7, 30, 210}}) {
        SCOPED_TRACE(c.gold);
        EXPECT_EQ(RandPanel::GoldPrize(c.rate, c.gold), BigInteger(c.paid));
    }

    OnlyRows({0});  // a gold slice
    HoldIncome();
    wheel().Show();
    const BigInteger gold = data().userData.gold;
    Spin();
    game.Step(1.1f);
    EXPECT_EQ(data().userData.gold,
              gold + RandPanel::GoldPrize(data().GetHangUpRate(), data().randDatas[0].gold));
}

TEST_F(WheelTest, OnlyWeightedSlicesWinAndTheCarSliceOnlyWhileACarIsLeft) {
    for (RandData& row : data().randDatas) row.weight = 0;
    data().randDatas[0].weight = 10;
    SetVideoReady(true);
    wheel().grantsInEditor = true;  // extra spins without videos
    wheel().Show();
    for (int i = 0; i < 3; ++i) {
        Spin();
        EXPECT_EQ(PickedRow(), 0);
        wheel().OnClickAddRand();
    }

    // Every car owned: the car slice is left out however heavy it is.
    int carRow = -1;
    for (size_t i = 0; i < data().randDatas.size(); ++i)
        if (data().randDatas[i].type == 3) carRow = static_cast<int>(i);
    ASSERT_GE(carRow, 0);
    OnlyRows({carRow, 1});
    data().randDatas[carRow].weight = 1000;
    OwnEveryCar();
    wheel().Show();
    for (int i = 0; i < 4; ++i) {
        Spin();
        EXPECT_NE(PickedRow(), carRow);
        wheel().OnClickAddRand();
    }
    EXPECT_TRUE(RandPanel::UnownedCars().empty());

    // As many cars listed as the table has, but one of them twice: a car is still left.
    std::vector<int>& owned = data().userData.ownCarList;
    const int missing = owned.back();
    owned.back() = owned.front();
    EXPECT_EQ(RandPanel::UnownedCars(), std::vector<int>{missing});
}

TEST_F(WheelTest, ACarWonIsSavedAtOnceAndTheWheelWaitsForTheCarPanel) {
    int carRow = -1;
    for (size_t i = 0; i < data().randDatas.size(); ++i)
        if (data().randDatas[i].type == 3) carRow = static_cast<int>(i);
    OnlyRows({carRow});
    RunToTheWheel();
    const size_t owned = data().userData.ownCarList.size();
    Spin();
    ASSERT_EQ(data().userData.ownCarList.size(), owned + 1);
    const int carId = data().userData.ownCarList.back();
    NewCarPanel& carPanel = *ui().newCarPanel;
    EXPECT_TRUE(carPanel.sceneObject()->activeSelf());
    EXPECT_EQ(carPanel.carId, carId);
    // Drawn over the wheel.
    EXPECT_GT(carPanel.transform()->GetSiblingIndex(), wheel().transform()->GetSiblingIndex());

    // No video: the wheel would close two seconds after it stopped, but not under the car.
    game.Step(3.0f);
    EXPECT_TRUE(WheelOpen());
    EXPECT_EQ(scene().smallLevelIdx, 3);
    carPanel.OnClickClose();
    game.StepFrames(2);
    EXPECT_FALSE(WheelOpen());
    EXPECT_EQ(scene().smallLevelIdx, 4);  // the run goes on
    EXPECT_TRUE(man().IsCountingDown());

    // The car was in the saved record before any later save.
    game.Restart();
    const std::vector<int>& after = data().userData.ownCarList;
    EXPECT_NE(std::find(after.begin(), after.end(), carId), after.end());
}

TEST_F(WheelTest, WithoutAVideoTheWheelClosesTwoSecondsAfterItStopsAndTheRunGoesOn) {
    OnlyRows({1});
    RunToTheWheel();
    Spin();
    EXPECT_FALSE(wheel().addRandBtn->sceneObject()->activeSelf());
    EXPECT_TRUE(wheel().randBtn->sceneObject()->activeSelf());
    EXPECT_FALSE(wheel().randBtn->interactable);
    game.Step(1.9f);
    EXPECT_TRUE(WheelOpen());
    game.Step(0.2f);
    EXPECT_FALSE(WheelOpen());
    EXPECT_FALSE(scene().waitingAtWheel);
    EXPECT_EQ(scene().smallLevelIdx, 4);
    GoLive();
}

TEST_F(WheelTest, ClosingMidSpinPaysNothingAndGoesOnOnce) {
    OnlyRows({1});
    RunToTheWheel();
    HoldIncome();
    const int diamonds = data().userData.diamond;
    wheel().OnClickRand();
    game.Step(2.0f);
    ASSERT_TRUE(game.Click("Canvas/RandPanel/closeBtn"));
    EXPECT_FALSE(WheelOpen());
    EXPECT_EQ(scene().smallLevelIdx, 4);
    game.Step(6.0f);
    EXPECT_EQ(data().userData.diamond, diamonds);
    EXPECT_EQ(scene().smallLevelIdx, 4);
    EXPECT_EQ(scene().repeatList.size(), 4u);

    // Opened again later, it starts still and with its free spin.
    wheel().Show();
    EXPECT_TRUE(wheel().hasRand);
    EXPECT_TRUE(wheel().randBtn->interactable);
}

TEST_F(WheelTest, VideosGiveUpToFourMoreSpinsAndAnAskedVideoKeepsTheWheelOpen) {
    OnlyRows({1});
    RunToTheWheel();
    SetVideoReady(true);
    Spin();
    ASSERT_TRUE(wheel().addRandBtn->sceneObject()->activeSelf());
    EXPECT_FALSE(wheel().randBtn->sceneObject()->activeSelf());
    game.StepFrames(1);
    EXPECT_TRUE(wheel().addRandBtn->interactable);

    // The video is asked for; the wheel must not close under it, however long it plays.
    ASSERT_TRUE(game.Click("Canvas/RandPanel/addRandBtn"));
    game.Step(4.0f);
    EXPECT_TRUE(WheelOpen());
    WatchVideo();
    EXPECT_TRUE(wheel().hasRand);
    EXPECT_EQ(wheel().showAd, 1);
    EXPECT_TRUE(wheel().randBtn->interactable);

    for (int video = 2; video <= RandPanel::kMaxVideos; ++video) {
        Spin();
        SetVideoReady(true);
        wheel().Refresh();
        ASSERT_TRUE(wheel().addRandBtn->sceneObject()->activeSelf()) << video;
        wheel().OnClickAddRand();
        WatchVideo();
        EXPECT_EQ(wheel().showAd, video);
    }
    // The fifth spin is the last: the wheel closes two seconds after it, video or not.
    SetVideoReady(true);
    Spin();
    EXPECT_FALSE(wheel().addRandBtn->sceneObject()->activeSelf());
    game.Step(2.1f);
    EXPECT_FALSE(WheelOpen());
    EXPECT_EQ(scene().smallLevelIdx, 4);
}

TEST_F(WheelTest, ClosedFromTheGarageItBuildsNoRoad) {
    wheel().Show();
    ASSERT_TRUE(game.Click("Canvas/RandPanel/closeBtn"));
    game.StepFrames(2);
    EXPECT_FALSE(WheelOpen());
    EXPECT_TRUE(scene().repeatList.empty());
    EXPECT_FALSE(scene().hasInit);
    EXPECT_FALSE(man().IsCountingDown());
}

}  // namespace
}  // namespace lumen::test
