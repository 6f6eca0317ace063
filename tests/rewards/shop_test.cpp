// The shop over the store: what it shows, what each purchase gives (once, through the
// fly-in), the refusals and failures, and a purchase reported before the game has loaded.

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "reward_game.h"
#include "rewards/products.h"
#include "rewards/shop_panel.h"
#include "rewards/store.h"

namespace lumen::test {
namespace {

constexpr const char* kShop = "Canvas/ShopPanel";
constexpr const char* kFirst = "Canvas/ShopPanel/root/firstBtn";

// Buttons are numbered one above the zero-based table row they sell: Pack(3) is shops[2], which is
// PAY_ITEM2. Buttons 2 to 5 live under root/center; row 0 has its own button, kFirst, so Pack(1)
// is not used here.
std::string Pack(int button) {
    return std::string(kShop) + "/root/center/" + std::to_string(button);
}

// row counts from 0, unlike Pack()'s number: the price on button 3 is Price(g, 2). Row 0 is the
// first pack.
std::string Price(RewardGame& g, int row) {
    return g.ui().shopPanel->priceList[static_cast<size_t>(row)]->text;
}

// A store that knows every pack's price but the last one's.
void PricedStore(RewardGame& g) {
    // Rows 0 to 3 get "€1,49" to "€4,49". Row 4 gets no entry, so a test can see what the panel
    // shows for a price the store lacks.
    for (int row = 0; row < 4; ++row) {
        g.purchases().prices[Products::ForShopRow(row)->ID] = "€" + std::to_string(row + 1) + ",49";
    }
    // Restarted after the prices are in place, so the store initialises with them. A failed ASSERT
    // leaves just this helper, and the calling test would go on.
    g.RestartStore();
    ASSERT_TRUE(Store::IsInitialized());
}

TEST(Shop, TheDeclaredProductsAreTheShopTableRows) {
    RewardGame g;
    ASSERT_EQ(g.data().shops.size(), 5u);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(g.data().shops[static_cast<size_t>(row)].id, Products::ForShopRow(row)->ID);
    }
    EXPECT_EQ(Products::All().size(), 5u);
    EXPECT_TRUE(g.game.log().Contains("(STORE) Found 5 products declared"));
}

TEST(Shop, APackBoughtIsCreditedOnceASecondLaterAndCanBeBoughtAgain) {
    RewardGame g;
    PricedStore(g);
    g.record().diamond = 0;
    g.ui().shopPanel->Show();
    g.Frames(1);
    EXPECT_EQ(Price(g, 2), "€3,49");
    EXPECT_EQ(Price(g, 4), "-,--");  // the store gives no text for it
    EXPECT_EQ(g.Says(Pack(3) + "/diamond"), "550 diamonds");
    const int pack = g.data().shops[2].diamond;

    // The second round shows the product is not used up by its first purchase. The balance is
    // checked on both sides of one second: after 0.9 s it still holds (bought - 1) packs, 0.2 s
    // later it holds bought packs.
    for (int bought = 1; bought <= 2; ++bought) {
        SCOPED_TRACE(bought);
        ASSERT_TRUE(g.Click(Pack(3)));
        ASSERT_EQ(g.purchases().purchasing(), Products::PAY_ITEM2.ID);
        g.purchases().CompletePurchase();
        g.Frames(1);
        g.Step(0.9f);
        EXPECT_EQ(g.record().diamond, (bought - 1) * pack);
        g.Step(0.2f);
        EXPECT_EQ(g.record().diamond, bought * pack);
    }
    g.Step(2);
    EXPECT_EQ(g.record().diamond, 2 * pack);
    EXPECT_TRUE(g.purchases().pending().empty());
    EXPECT_EQ(g.ui().shopPanel->diamondText->text, std::to_string(2 * pack));  // kept up to date
    EXPECT_TRUE(g.game.log().Contains("(STORE) Purchasing product \"lumenroad_pay_item_2\""));
    const auto resources = g.game.fakes().analytics.Of<engine::ResourceEvent>();
    ASSERT_FALSE(resources.empty());
    EXPECT_EQ(resources.back().itemType, "IAP");
    EXPECT_EQ(resources.back().itemId, Products::PAY_ITEM2.ID);
}

TEST(Shop, TheFirstPackSellsOnceThenReadsPurchased) {
    RewardGame g;
    PricedStore(g);
    g.record().diamond = 0;
    g.ui().shopPanel->Show();
    g.Frames(1);
    EXPECT_EQ(Price(g, 0), "€1,49");
    EXPECT_EQ(g.Says(kFirst + std::string("/desc")), "Get 300 diamonds at once!");
    ASSERT_TRUE(g.Click(kFirst));
    g.purchases().CompletePurchase();
    g.Frames(1);
    // The flag and the label change within a frame of the completion, while the diamonds wait for
    // the fly-in checked 1.1 s later.
    EXPECT_TRUE(g.record().hasBuyFirst);
    EXPECT_EQ(Price(g, 0), "Purchased");
    g.Step(1.1f);
    EXPECT_EQ(g.record().diamond, g.data().shops[0].diamond);
    EXPECT_EQ(g.Tip(), "Thank you! Bonus received.");

    // The click itself lands, as the ASSERT shows, but starts no purchase: the request count stays
    // at 1.
    ASSERT_TRUE(g.Click(kFirst));
    EXPECT_FALSE(g.purchases().purchasing());
    EXPECT_EQ(g.purchases().requests.size(), 1u);
    ASSERT_TRUE(g.Click(Pack(2)));  // the others stay for sale
    EXPECT_EQ(g.purchases().requests.size(), 2u);
}

TEST(Shop, AStoreThatFailedToStartShowsTheTablePricesAndRefusesEveryBuy) {
    RewardGame g;
    // Set before RestartStore(), since the failure has to be met while the store initialises.
    g.purchases().initializeFailure = engine::InitializationFailureReason::PurchasingUnavailable;
    g.RestartStore();
    EXPECT_FALSE(Store::IsInitialized());
    EXPECT_TRUE(g.game.log().Contains(
        "(STORE) Failed to properly initialize. Reason was \"PurchasingUnavailable\""));
    g.record().diamond = 0;
    g.ui().shopPanel->Show();
    g.Frames(1);
    // With no store running the panel falls back to the table's own price text for each row; the
    // "-,--" of the earlier test belongs to a running store that lacks one price.
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(Price(g, row), g.data().shops[static_cast<size_t>(row)].price);
    }
    ASSERT_TRUE(g.Click(Pack(5)));
    EXPECT_TRUE(g.game.log().Contains(
        "(STORE) Cannot buy product \"lumenroad_pay_item_4\" while the store is not initialized"));
    EXPECT_TRUE(g.purchases().requests.empty());
    // Longer than the one-second fly-in, so a wrongly started payment would have landed.
    g.Step(2);
    EXPECT_EQ(g.record().diamond, 0);
}

TEST(Shop, ACancelledOrUnavailablePurchaseGrantsNothingAndLiftsThePaymentCover) {
    RewardGame g;
    // Platform and unavailable product are both set before PricedStore(), because that helper
    // restarts the store.
    g.app().platform = engine::RuntimePlatform::IPhonePlayer;
    g.purchases().unavailable.insert(Products::PAY_ITEM3.ID);
    PricedStore(g);
    g.record().diamond = 0;
    g.ui().shopPanel->Show();
    g.Frames(1);

    ASSERT_TRUE(g.Click(Pack(2)));
    EXPECT_TRUE(g.Shown("Canvas/ShopPanel/paying"));  // the iOS store asks outside the game
    g.purchases().FailPurchase(engine::PurchaseFailureReason::UserCancelled);
    g.Frames(1);
    EXPECT_FALSE(g.Shown("Canvas/ShopPanel/paying"));
    EXPECT_TRUE(g.game.log().Contains(
        "(STORE) Failed to buy product \"lumenroad_pay_item_1\" for reason \"UserCancelled\""));

    // Button 4 is row 3, the product marked unavailable. The buy is refused within the click, so
    // the cover is checked straight after it.
    ASSERT_TRUE(g.Click(Pack(4)));
    EXPECT_FALSE(g.Shown("Canvas/ShopPanel/paying"));
    EXPECT_TRUE(
        g.game.log().Contains("(STORE) Uknown or unavailable product \"lumenroad_pay_item_3\""));
    g.Step(2);
    EXPECT_EQ(g.record().diamond, 0);
}

TEST(Shop, AProductOfNoShopRowGrantsNothingButIsCompleteAndSaved) {
    RewardGame g;
    // A balance other than zero tells a reset apart from a purchase that grants nothing.
    g.record().diamond = 7;
    g.purchases().ReportPurchase("lumenroad_old_pack");
    g.Frames(1);
    g.Step(2);
    EXPECT_EQ(g.record().diamond, 7);
    EXPECT_TRUE(g.purchases().pending().empty());
}

// height and centerY are the expected background height and centre block position, which depend on
// whether the first pack takes room: 880 and -10 with it, 700 and -70 without. chinese picks which
// of the two title objects is active.
struct LayoutCase {
    const char* name;
    int hasPayFirst;
    engine::SystemLanguage language;
    float height;
    float centerY;
    bool chinese;
};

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
bool Inside(const Box& in, const Box& out) {
    return in.lo.x >= out.lo.x && in.lo.y >= out.lo.y && in.hi.x <= out.hi.x && in.hi.y <= out.hi.y;
}

TEST(Shop, TheLayoutFollowsTheFirstPackAndTheTitleTheDeviceLanguage) {
    const LayoutCase cases[] = {
        {"first pack, English", 1, engine::SystemLanguage::English, 880, -10, false},
        {"no first pack, Chinese", 0, engine::SystemLanguage::ChineseTraditional, 700, -70, true},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        RewardGame g;
        g.data().baseConfig.hasPayFirst = c.hasPayFirst;
        g.app().systemLanguage = c.language;
        ShopPanel& shop = *g.ui().shopPanel;
        shop.Show();
        g.Frames(1);
        EXPECT_EQ(g.Shown(kFirst), c.hasPayFirst == 1);
        EXPECT_FLOAT_EQ(shop.bgImage->sizeDelta().y, c.height);
        EXPECT_FLOAT_EQ(shop.bgImage->sizeDelta().x, 626);
        EXPECT_FLOAT_EQ(shop.centerGo->localPosition().y, c.centerY);
        EXPECT_EQ(shop.cnFirstBuyTitle->sceneObject()->activeSelf(), c.chinese);
        EXPECT_EQ(shop.enFirstBuyTitle->sceneObject()->activeSelf(), !c.chinese);
        // The player's diamonds fill the card's free band, clear of the title and every pack.
        EXPECT_EQ(shop.diamondText->text, std::to_string(g.data().userData.diamond));
        const Box pill = BoxOf(shop.diamondPill.get());
        EXPECT_TRUE(Inside(pill, BoxOf(shop.bgImage.get())));
        EXPECT_FALSE(Overlap(pill, BoxOf(g.At("Canvas/ShopPanel/root/bg/title")->transform())));
        // Without the first pack its button is hidden and its place is no obstacle for the pill.
        if (c.hasPayFirst == 1) {
            EXPECT_FALSE(Overlap(pill, BoxOf(g.At(kFirst)->transform())));
        }
        for (int row = 1; row <= 4; ++row) {
            EXPECT_FALSE(Overlap(pill, BoxOf(g.At(Pack(row + 1))->transform()))) << row;
        }
        // Badges only where the table has a discount text.
        for (int row = 1; row <= 4; ++row) {
            const std::string& off = g.data().shops[static_cast<size_t>(row)].off;
            EXPECT_EQ(g.Shown(Pack(row + 1) + "/badge"), !off.empty());
            if (!off.empty()) {
                EXPECT_EQ(g.Says(Pack(row + 1) + "/badge/off"), off);
            }
        }
    }
}

TEST(Store, APurchaseReportedBeforeTheGameLoadedIsHeldAndGrantedOnceAfterwards) {
    RewardGame g(GameHarness::Options{.seed = 1, .clock = 0, .waitForLoad = false});
    // Guards the setup: the purchase has to be reported while init is still false.
    ASSERT_FALSE(g.data().init);
    g.purchases().ReportPurchase(Products::PAY_ITEM1.ID);  // paid in a session that crashed
    g.Frames(1);
    EXPECT_EQ(g.purchases().pending().size(), 1u);  // reported pending, kept by the store
    EXPECT_EQ(Store::instance->heldCount(), 1u);

    ASSERT_TRUE(g.game.WaitForLoad());
    // Read between the load and the fly-in, so that start is the balance without the pack.
    const int start = g.record().diamond;
    g.Step(1.5f);
    const int pack = g.data().shops[1].diamond;
    EXPECT_EQ(g.record().diamond, start + pack);
    EXPECT_TRUE(g.purchases().pending().empty());
    EXPECT_EQ(Store::instance->heldCount(), 0u);

    // A purchase still held or pending after the grant could pay again on the next start, so the
    // balance is checked once more.
    g.Restart(60);
    g.Step(2);
    EXPECT_EQ(g.record().diamond, start + pack);
}

}  // namespace
}  // namespace lumen::test
