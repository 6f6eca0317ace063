/*
 * Checks the desktop purchase service and its scripted fake from the side of a shop that listens
 * to them. A test declares products and a listener through Initialize, asks for a purchase, and
 * calls Update, which delivers the queued answers in order; the listener turns each into a word.
 * On the desktop a presenter receives a confirmation and decides the purchase, while the fake
 * takes scripted outcomes or waits for a manual one. A paid purchase stays pending until the
 * listener answers Complete or it is confirmed by hand.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/desktop_purchase_service.h"
#include "platform/services/fake_purchase_service.h"

namespace engine {
namespace {

const std::vector<ProductDefinition> kPacks = {
    {"lumenroad_first_pay", ProductType::Consumable},
    {"lumenroad_pay_item_1", ProductType::Consumable},
    {"lumenroad_pay_item_2", ProductType::Consumable},
};

// The game's side: what the store told it, as words.
struct Shop {
    std::vector<std::string> heard;
    // What processPurchase returns: Complete ends the purchase, Pending makes the store keep it.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;

    // The callbacks capture this, so the shop must outlive the token from Initialize; the tests
    // declare the shop first, so the token is released before it.
    StoreListener Listener() {
        return StoreListener{
            .onInitialized = [this] { heard.push_back("initialized"); },
            .onInitializeFailed =
                [this](InitializationFailureReason r) {
                    heard.push_back("initFailed:" + std::string(ToString(r)));
                },
            .processPurchase =
                [this](const Product& p) {
                    heard.push_back("bought:" + p.id);
                    return answer;
                },
            .onPurchaseFailed =
                [this](const Product& p, PurchaseFailureReason r) {
                    heard.push_back("failed:" + p.id + ":" + std::string(ToString(r)));
                },
        };
    }
    std::vector<std::string> Take() { return std::exchange(heard, {}); }
};

using Words = std::vector<std::string>;

TEST(DesktopStore, PricesFromSettingsAndAnswersOnTheNextUpdate) {
    Settings settings;  // the built-in prices
    DesktopPurchaseService store(settings);
    Shop shop;
    // The token must be kept, since the store stops calling the listener once it is released.
    Subscription token = store.Initialize(kPacks, shop.Listener());
    EXPECT_FALSE(store.initialized());
    EXPECT_EQ(store.WithId("lumenroad_pay_item_1"), nullptr);
    store.InitiatePurchase("lumenroad_pay_item_1");  // too early
    EXPECT_TRUE(shop.heard.empty());                 // never from inside the call
    // No time has to pass: an Update of zero seconds delivers what is queued, the start before the
    // early purchase's failure.
    store.Update(0);
    EXPECT_EQ(shop.Take(),
              (Words{"initialized", "failed:lumenroad_pay_item_1:PurchasingUnavailable"}));
    ASSERT_TRUE(store.initialized());
    ASSERT_NE(store.WithId("lumenroad_pay_item_2"), nullptr);
    EXPECT_EQ(store.WithId("lumenroad_pay_item_2")->localizedPriceString, "$4.99");
    EXPECT_TRUE(store.WithId("lumenroad_pay_item_2")->availableToPurchase);
    EXPECT_EQ(store.products().size(), 3u);
    EXPECT_EQ(store.WithId("lumenroad_pay_item_4"), nullptr);  // not declared

    // An undeclared id is refused through the listener like other failures, with a product that
    // carries the id asked for.
    store.InitiatePurchase("lumenroad_pay_item_4");
    store.Update(0);
    EXPECT_EQ(shop.Take(), Words{"failed:lumenroad_pay_item_4:ProductUnavailable"});
}

TEST(DesktopStore, TheOverlayBuysOrCancelsOncePerPurchase) {
    DesktopPurchaseService store{Settings()};
    Shop shop;
    Subscription token = store.Initialize(kPacks, shop.Listener());
    store.Update(0);
    shop.Take();

    std::vector<PurchaseConfirmation> asked;
    {
        LogCapture log;
        store.InitiatePurchase("lumenroad_pay_item_1");  // no overlay: refused
        store.Update(0);
        EXPECT_EQ(shop.Take(), Words{"failed:lumenroad_pay_item_1:PurchasingUnavailable"});
        EXPECT_TRUE(log.Contains("no confirmation overlay"));
    }
    Subscription overlay =
        store.AttachPresenter([&](PurchaseConfirmation c) { asked.push_back(c); });

    store.InitiatePurchase("lumenroad_pay_item_2");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].product().localizedPriceString, "$4.99");
    // Refused without a second confirmation; the refusal is queued first, which is why it precedes
    // the purchase in the words below.
    store.InitiatePurchase("lumenroad_pay_item_1");  // one at a time
    asked[0].Buy();
    asked[0].Buy();  // a double click pays once
    asked[0].Cancel();
    EXPECT_FALSE(asked[0].live());
    store.Update(0);
    EXPECT_EQ(shop.Take(), (Words{"failed:lumenroad_pay_item_1:ExistingPurchasePending",
                                  "bought:lumenroad_pay_item_2"}));
    EXPECT_TRUE(store.pending().empty());

    store.InitiatePurchase("lumenroad_first_pay");
    ASSERT_EQ(asked.size(), 2u);
    asked[1].Cancel();
    // The first confirmation is already spent, so it must not pay for the purchase that the second
    // one cancelled.
    asked[0].Buy();  // stale
    store.Update(0);
    EXPECT_EQ(shop.Take(), Words{"failed:lumenroad_first_pay:UserCancelled"});
}

TEST(FakeStore, ScriptedOutcomesInOrderThenManualOnes) {
    FakePurchaseService store;
    store.prices = {{"lumenroad_pay_item_1", "¥6"}, {"lumenroad_pay_item_2", ""}};
    store.unavailable = {"lumenroad_first_pay"};
    // Outcomes are used up one per accepted purchase. The unavailable product takes none, so the
    // decline goes to the first request for lumenroad_pay_item_1 and the payment to the second.
    store.outcomes = {PurchaseOutcome::Failed(PurchaseFailureReason::PaymentDeclined),
                      PurchaseOutcome::Paid()};
    Shop shop;
    Subscription token = store.Initialize(kPacks, shop.Listener());
    store.Update(0);
    EXPECT_EQ(shop.Take(), Words{"initialized"});
    EXPECT_EQ(store.WithId("lumenroad_pay_item_1")->localizedPriceString, "¥6");
    EXPECT_EQ(store.WithId("lumenroad_pay_item_2")->localizedPriceString, "");

    store.InitiatePurchase("lumenroad_first_pay");
    store.InitiatePurchase("lumenroad_pay_item_1");
    store.InitiatePurchase("lumenroad_pay_item_1");
    store.Update(0);
    EXPECT_EQ(shop.Take(), (Words{"failed:lumenroad_first_pay:ProductUnavailable",
                                  "failed:lumenroad_pay_item_1:PaymentDeclined",
                                  "bought:lumenroad_pay_item_1"}));

    store.InitiatePurchase("lumenroad_pay_item_2");  // nothing scripted: waits
    store.Update(0);
    EXPECT_TRUE(shop.heard.empty());
    // Answers the waiting purchase; the listener still hears of it on the next Update. With
    // nothing waiting, completing and failing both return false.
    EXPECT_TRUE(store.CompletePurchase());
    EXPECT_FALSE(store.CompletePurchase());  // already answered
    EXPECT_FALSE(store.FailPurchase(PurchaseFailureReason::Unknown));
    store.Update(0);
    EXPECT_EQ(shop.Take(), Words{"bought:lumenroad_pay_item_2"});
    // The unavailable product is missing here: its refused request is not recorded.
    EXPECT_EQ(store.requests,
              (Words{"lumenroad_pay_item_1", "lumenroad_pay_item_1", "lumenroad_pay_item_2"}));
}

TEST(FakeStore, StartFailureAndWaitingStart) {
    FakePurchaseService store;
    store.initializeFailure = InitializationFailureReason::AppNotKnown;
    Shop shop;
    Subscription token = store.Initialize(kPacks, shop.Listener());
    store.Update(0);
    EXPECT_EQ(shop.Take(), Words{"initFailed:AppNotKnown"});
    EXPECT_FALSE(store.initialized());

    // From here a start waits for FinishInitialize, and the earlier scripted failure no longer
    // applies.
    store.autoInitialize = false;
    token = store.Initialize(kPacks, shop.Listener());
    store.Update(0);
    EXPECT_TRUE(shop.heard.empty());
    store.FinishInitialize();
    store.Update(0);
    EXPECT_EQ(shop.Take(), Words{"initialized"});
    EXPECT_EQ(store.initializeCount, 2);
}

TEST(FakeStore, PaidPurchasesAreKeptUntilTheGameGrantsThem) {
    FakePurchaseService store;
    Shop shop;
    shop.answer = PurchaseProcessingResult::Pending;
    // Optional, so the test can drop the subscription midway and act as a closed shop.
    std::optional<Subscription> token = store.Initialize(kPacks, shop.Listener());
    store.Update(0);
    shop.Take();

    // Pending: kept.
    store.ReportPurchase("lumenroad_pay_item_1");
    // This purchase was never requested through InitiatePurchase; a reported one still reaches the
    // listener on the next Update.
    store.Update(0);
    EXPECT_EQ(shop.Take(), Words{"bought:lumenroad_pay_item_1"});
    ASSERT_EQ(store.pending().size(), 1u);
    EXPECT_FALSE(store.pending()[0].transactionId.empty());

    // Nobody listening (the shop is gone): kept, and the gone shop is never called.
    token.reset();
    store.ReportPurchase("lumenroad_pay_item_2");
    store.Update(0);
    EXPECT_TRUE(shop.heard.empty());
    EXPECT_EQ(store.pending().size(), 2u);

    // The next start hands both over again; a grant completes them.
    Shop next;
    // next keeps the default answer Complete, so both kept purchases are handed over in the order
    // they were reported and then leave pending.
    Subscription again = store.Initialize(kPacks, next.Listener());
    store.Update(0);
    EXPECT_EQ(next.Take(),
              (Words{"initialized", "bought:lumenroad_pay_item_1", "bought:lumenroad_pay_item_2"}));
    EXPECT_TRUE(store.pending().empty());

    // A purchase left pending on purpose is dropped once confirmed.
    next.answer = PurchaseProcessingResult::Pending;
    store.ReportPurchase("lumenroad_first_pay");
    store.Update(0);
    // Removes the purchase at once, without another Update.
    store.ConfirmPendingPurchase("lumenroad_first_pay");
    EXPECT_TRUE(store.pending().empty());
}

}  // namespace
}  // namespace engine
