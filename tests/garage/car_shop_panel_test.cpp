// The car shop as a player uses it: paging, the tiles, choosing the car to drive, the random
// draw with its length and award, and a draw cut short by closing the shop.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/car_images.h"
#include "garage/garage_widgets.h"
#include "garage_world.h"

namespace lumen::test {
namespace {

constexpr const char* kShop = "Canvas/CarShopPanel";
constexpr const char* kRandBtn = "Canvas/CarShopPanel/root/randBtn";

// A tile is named after its car's id and exists only for the page on show. Its children "car",
// "select" and "rand" are the picture, the mark of the driven car and the light of the draw.
std::string TilePath(int carId) {
    return "Canvas/CarShopPanel/root/scroll/content/" + std::to_string(carId);
}

bool Owns(const UserData& u, int carId) {
    return std::find(u.ownCarList.begin(), u.ownCarList.end(), carId) != u.ownCarList.end();
}

class CarShop : public ::testing::Test {
  protected:
    void SetUp() override {
        w.Load();
        shop = w.ui->carShopPanel.get();
        page1 = w.data->GetCarShopPage(1);
        ASSERT_NE(page1, nullptr);
        ASSERT_GE(page1->cars.size(), 3u);
    }
    // Owns every car of page 1 except `locked`.
    void OwnPage1Except(std::vector<int> locked) {
        // Clearing the list also drops cars of other pages. At least one car of page 1 must stay
        // unlocked, because front() below needs an entry. Only the record in memory changes; a
        // test that needs it stored calls Save itself.
        w.record().ownCarList.clear();
        for (int id : page1->cars)
            if (std::find(locked.begin(), locked.end(), id) == locked.end())
                w.record().ownCarList.push_back(id);
        w.record().curSelectCar = w.record().ownCarList.front();
    }
    engine::Image* CarImage(int carId) {
        // The tile must be on show, since the found object is used without a check.
        return engine::SceneObject::Find(TilePath(carId) + "/car")->GetComponent<engine::Image>();
    }
    // Frames from now until the draw's award, counting how often `carId` lights up.
    struct Draw {
        int frames = 0;
        int lightings = 0;
    };
    // Steps one frame at a time until the shop reports the draw as over. The limit of 600 frames,
    // 10 s, keeps a draw that never ends from hanging the test.
    Draw RunDraw(int carId) {
        Draw d;
        bool lit = false;
        while (shop->drawing() && d.frames < 600) {
            w.harness.StepFrames(1);
            ++d.frames;
            engine::SceneObject* rand = engine::SceneObject::Find(TilePath(carId) + "/rand");
            const bool now = rand && rand->activeSelf();
            // Counts changes from dark to lit, not lit frames, so a light that stays on over
            // several passes counts once. A tile that cannot be found counts as dark.
            if (now && !lit) ++d.lightings;
            lit = now;
        }
        return d;
    }

    GarageWorld w;
    CarShopPanel* shop = nullptr;
    // Needs the namespace because the fixture has the same name as the data type.
    const lumen::CarShop* page1 = nullptr;
};

TEST_F(CarShop, PagingWrapsAroundAtBothEnds) {
    const int pages = static_cast<int>(w.data->carShops.size());
    // With a single page, wrapping round could not be told from standing still.
    ASSERT_GE(pages, 2);
    shop->Show(false);
    EXPECT_EQ(shop->lastPage, 1);
    ASSERT_TRUE(w.harness.Click("Canvas/CarShopPanel/root/pageBar/leftBtn"));
    EXPECT_EQ(shop->lastPage, pages);
    EXPECT_EQ(shop->pageNameText->text, w.data->GetLanByKey(w.data->carShops.back().name));
    EXPECT_TRUE(w.Shown(TilePath(w.data->carShops.back().cars.front())));
    ASSERT_TRUE(w.harness.Click("Canvas/CarShopPanel/root/pageBar/rightBtn"));
    EXPECT_EQ(shop->lastPage, 1);
    // The page is kept while the shop is closed.
    ASSERT_TRUE(w.harness.Click("Canvas/CarShopPanel/root/pageBar/rightBtn"));
    ASSERT_TRUE(w.harness.Click("Canvas/CarShopPanel/root/closeBtn"));
    EXPECT_FALSE(w.Shown(kShop));
    shop->Show(false);
    EXPECT_EQ(shop->lastPage, 2);
}

TEST_F(CarShop, OwnedCarsShowInColourAndLockedOnesAsSilhouettes) {
    OwnPage1Except({page1->cars[1], page1->cars[2]});
    // Exactly the price is enough for the draw; one diamond less, further down, turns the button
    // off.
    w.record().diamond = page1->price;
    shop->Show(false);
    const int selected = w.record().curSelectCar;
    EXPECT_EQ(CarImage(selected)->color, engine::Color::white());
    EXPECT_TRUE(w.Shown(TilePath(selected) + "/select"));
    EXPECT_EQ(CarImage(page1->cars[1])->color, engine::Color::black());
    EXPECT_FALSE(w.Shown(TilePath(page1->cars[1]) + "/select"));
    EXPECT_EQ(shop->lockCarList, (std::vector<int>{page1->cars[1], page1->cars[2]}));
    EXPECT_TRUE(w.ButtonAt(kRandBtn)->interactable);
    EXPECT_EQ(shop->useDiamondText->text, std::to_string(page1->price));

    w.record().diamond = page1->price - 1;
    // Draws the page anew from the changed record.
    shop->ShowPage();
    EXPECT_FALSE(w.ButtonAt(kRandBtn)->interactable);

    // A page whose cars are all owned has nothing to draw, whatever the diamonds.
    OwnPage1Except({});
    // Far more than the price, so the button can be off only because no car is locked.
    w.record().diamond = page1->price * 100;
    shop->ShowPage();
    w.harness.StepFrames(1);  // the tiles of the page shown before go at the end of the frame
    EXPECT_FALSE(shop->hasLocked);
    EXPECT_FALSE(w.ButtonAt(kRandBtn)->interactable);
    for (int id : page1->cars) EXPECT_EQ(CarImage(id)->color, engine::Color::white());
}

TEST_F(CarShop, ATapOnAnOwnedCarDrivesItAndOtherTapsChangeNothing) {
    OwnPage1Except({page1->cars[2]});
    const int first = page1->cars[0], second = page1->cars[1];
    w.record().curSelectCar = first;
    // Stores the first car as the driven one, so the last check can tell the stored record from
    // the one in memory.
    w.data->Save(false);
    shop->Show(false);

    // Both clicks must land on their tiles and still change nothing.
    ASSERT_TRUE(w.harness.Click(TilePath(page1->cars[2])));  // a silhouette
    ASSERT_TRUE(w.harness.Click(TilePath(first)));           // the car already driven
    EXPECT_EQ(w.record().curSelectCar, first);
    EXPECT_TRUE(w.Shown(TilePath(first) + "/select"));

    ASSERT_TRUE(w.harness.Click(TilePath(second)));
    EXPECT_EQ(w.record().curSelectCar, second);
    EXPECT_FALSE(w.Shown(TilePath(first) + "/select"));
    EXPECT_TRUE(w.Shown(TilePath(second) + "/select"));
    EXPECT_EQ(shop->selectCar->sprite.path, Helper::LoadCarUpImage(second).path);
    EXPECT_EQ(w.Stored().curSelectCar, first);  // stored by the next save
}

TEST_F(CarShop, WithOneLockedCarTheDrawLightsItThreeTimesBlinksAndAwardsIt) {
    const int locked = page1->cars.back();
    OwnPage1Except({locked});
    w.record().diamond = page1->price + 5;
    shop->Show(false);
    ASSERT_TRUE(w.harness.Click(kRandBtn));
    ASSERT_TRUE(shop->drawing());
    const Draw d = RunDraw(locked);
    // The three passes run together into one light of 0.3 s, then it blinks twice: 0.7 s.
    EXPECT_EQ(d.lightings, 1 + 2);
    // With one locked car the pick is 0, so the passes take (0 + 2 x 1 + 1) x 0.1 = 0.3 s and the
    // blinking 0.4 s more: 42 frames, give or take three.
    EXPECT_NEAR(d.frames / 60.0, 0.7, 0.05);

    EXPECT_TRUE(Owns(w.record(), locked));
    EXPECT_EQ(w.record().curSelectCar, locked);
    EXPECT_EQ(w.record().diamond, 5);
    // Unlike a tap on an owned car, the award is stored at once, both the car and the diamonds
    // paid.
    EXPECT_TRUE(Owns(w.Stored(), locked));
    EXPECT_EQ(w.Stored().diamond, 5);
    EXPECT_EQ(CarImage(locked)->color, engine::Color::white());
    EXPECT_TRUE(w.Shown("Canvas/NewCarPanel"));
    EXPECT_EQ(w.ui->newCarPanel->carId, locked);
    EXPECT_FALSE(w.ButtonAt(kRandBtn)->interactable);  // nothing left to draw
    const auto ids = w.analytics.DesignIds();
    EXPECT_NE(std::find(ids.begin(), ids.end(), "CarShop:Rand:1"), ids.end());
}

TEST_F(CarShop, ADrawOfManyCarsRunsTwiceRoundAndLeavesTheButtonOffWhenDiamondsFallShort) {
    OwnPage1Except({page1->cars[1], page1->cars[2], page1->cars[3]});
    const std::vector<int> before = w.record().ownCarList;
    // Pays for one draw and leaves half a price: with a price of 100, 150 becomes 50. Cars are
    // still locked afterwards, so the button must go off for want of diamonds alone.
    w.record().diamond = page1->price + page1->price / 2;
    shop->Show(false);
    ASSERT_TRUE(w.harness.Click(kRandBtn));
    // Any of the three may win, so only the frame count is used here and not the lightings of this
    // one car.
    const Draw d = RunDraw(page1->cars[1]);
    // (pick + 2 x 3 + 1) x 0.1 s + 0.4 s, pick in 0..2: from 1.1 to 1.3 s.
    EXPECT_GE(d.frames / 60.0, 1.1 - 0.03);
    EXPECT_LE(d.frames / 60.0, 1.3 + 0.03);
    EXPECT_EQ(w.record().ownCarList.size(), before.size() + 1);
    // The award adds the new car at the end of the list.
    const int won = w.record().ownCarList.back();
    EXPECT_TRUE(won == page1->cars[1] || won == page1->cars[2] || won == page1->cars[3]);
    EXPECT_EQ(w.record().curSelectCar, won);
    EXPECT_EQ(w.record().diamond, page1->price / 2);
    EXPECT_TRUE(shop->hasLocked);
    EXPECT_FALSE(w.ButtonAt(kRandBtn)->interactable);
}

TEST_F(CarShop, TheDrawKeepsItsPageAndTakesNoOtherPressesUntilTheAward) {
    OwnPage1Except({page1->cars[1], page1->cars[2]});
    // Enough for three draws, so a second one would not be stopped by a lack of diamonds.
    w.record().diamond = page1->price * 3;
    shop->Show(false);
    ASSERT_TRUE(w.harness.Click(kRandBtn));
    const int driven = w.record().curSelectCar;

    // The button itself refuses the click. The handlers are then called directly, to check that
    // they hold the page too when the button is bypassed.
    EXPECT_FALSE(w.harness.Click("Canvas/CarShopPanel/root/pageBar/rightBtn"));
    shop->OnClickRight();
    shop->OnClickLeft();
    EXPECT_EQ(shop->lastPage, 1);
    shop->OnClickRandBtn();  // a second draw would charge twice
    shop->OnClickCarItem(engine::SceneObject::Find(TilePath(page1->cars[0])));
    EXPECT_EQ(w.record().curSelectCar, driven);

    RunDraw(page1->cars[1]);
    // Exactly one price is gone, so the second call during the draw charged nothing.
    EXPECT_EQ(w.record().diamond, page1->price * 2);
    const int won = w.record().curSelectCar;
    EXPECT_TRUE(won == page1->cars[1] || won == page1->cars[2]);
    EXPECT_TRUE(w.ButtonAt("Canvas/CarShopPanel/root/pageBar/rightBtn")->interactable);
}

TEST_F(CarShop, ClosingTheShopMidDrawCostsNothingAndTheNextOpeningOffersTheDrawAgain) {
    OwnPage1Except({page1->cars[1], page1->cars[2]});
    const std::vector<int> before = w.record().ownCarList;
    w.record().diamond = page1->price;
    shop->Show(false);
    ASSERT_TRUE(w.harness.Click(kRandBtn));
    // Two locked cars make a draw of (pick + 2 x 2 + 1) x 0.1 s + 0.4 s, which is 0.9 or 1.0 s, so
    // 0.3 s lands well inside it.
    w.harness.Step(0.3f);
    ASSERT_TRUE(w.harness.Click("Canvas/CarShopPanel/root/closeBtn"));
    // Longer than the whole draw, so one still running behind the closed shop would have made its
    // award by now.
    w.harness.Step(2);
    EXPECT_EQ(w.record().diamond, page1->price);
    EXPECT_EQ(w.record().ownCarList, before);
    EXPECT_FALSE(w.Shown("Canvas/NewCarPanel"));

    shop->Show(false);
    // Lets the tiles of the earlier showing go, so the paths below find the new ones.
    w.harness.StepFrames(1);
    EXPECT_FALSE(shop->drawing());
    EXPECT_TRUE(w.ButtonAt(kRandBtn)->interactable);
    // No light may be left on from the draw that was cut short.
    for (int id : page1->cars) EXPECT_FALSE(w.Shown(TilePath(id) + "/rand"));
}

TEST_F(CarShop, TheNewCarPanelNamesTheCarAndItsIncomeAndRunsItsCallbackOnce) {
    const int carId = page1->cars[1];
    int calls = 0;
    w.ui->newCarPanel->Show(carId, [&calls] { ++calls; });
    EXPECT_TRUE(w.Shown("Canvas/NewCarPanel"));
    EXPECT_EQ(w.ui->newCarPanel->carNameText->text,
              w.data->GetLanByKey(w.data->GetCarByID(carId)->name));
    EXPECT_EQ(w.ui->newCarPanel->rewardText->text,
              LanFormat("lan.carHangUpAdd", w.data->GetCarAddRate(carId)));
    ASSERT_TRUE(w.harness.Click("Canvas/NewCarPanel/root/rewardBtn"));
    EXPECT_FALSE(w.Shown("Canvas/NewCarPanel"));
    EXPECT_EQ(calls, 1);
    // A null callback is allowed. The count staying at 1 also shows that the callback of the first
    // showing is not kept for the second.
    w.ui->newCarPanel->Show(carId, nullptr);
    ASSERT_TRUE(w.harness.Click("Canvas/NewCarPanel/root/closeBtn"));
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace lumen::test
