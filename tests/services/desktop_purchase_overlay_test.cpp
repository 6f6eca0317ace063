/*
 * Drives the desktop store and its purchase sheet together: starting a purchase opens the sheet,
 * and a button or the sheet's removal decides the outcome. That outcome reaches the store
 * listener, which records it in one of two lists. Tests run a frame between the decision and
 * reading the lists, since the store is updated there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/services/desktop_purchase_service.h"
#include "platform/store/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/desktop_purchase_overlay.h"

namespace lumen {
namespace {

class DesktopPurchaseOverlayTest : public ::testing::Test {
  protected:
    DesktopPurchaseOverlayTest() : store_(engine::Settings{}) {
        overlay_ = BuildDesktopPurchaseOverlay(store_);
        engine::StoreListener listener;
        listener.processPurchase = [this](const engine::Product& p) {
            bought_.push_back(p.id);
            // Complete finishes the purchase within the callback, so nothing is left pending when
            // the same product is bought again.
            return engine::PurchaseProcessingResult::Complete;
        };
        listener.onPurchaseFailed = [this](const engine::Product& p,
                                           engine::PurchaseFailureReason r) {
            // Id and reason are joined so that one string comparison checks both.
            failed_.push_back(p.id + ":" + std::string(engine::ToString(r)));
        };
        token_ = store_.Initialize({{"lumenroad_pay_item_2", engine::ProductType::Consumable}},
                                   std::move(listener));
        // The store gets two updates to finish initializing before a test starts a purchase.
        Frame();
        Frame();
    }

    void Frame() {
        engine_.Tick(1.0f / 60);
        store_.Update(1.0f / 60);
    }
    engine::Button* ButtonAt(const char* path) const {
        return overlay_->transform()->Find(path)->sceneObject()->GetComponent<engine::Button>();
    }
    std::string TextAt(const char* path) const {
        return overlay_->transform()->Find(path)->sceneObject()->GetComponent<engine::Text>()->text;
    }

    engine::Engine engine_;
    engine::DesktopPurchaseService store_;
    engine::Subscription token_;
    DesktopPurchaseOverlay* overlay_;
    std::vector<std::string> bought_;
    std::vector<std::string> failed_;
};

TEST_F(DesktopPurchaseOverlayTest, BuyCompletesAndCancelFails) {
    ASSERT_TRUE(store_.initialized());
    store_.InitiatePurchase("lumenroad_pay_item_2");
    ASSERT_TRUE(overlay_->presenting());
    EXPECT_EQ(TextAt("root/card/price"), "$4.99");
    EXPECT_EQ(TextAt("root/card/buyBtn/Text"), "Buy");
    ASSERT_TRUE(ButtonAt("root/card/buyBtn")->Click());
    // The sheet closes with the click itself, before the frame that precedes the check of the
    // listener's record.
    EXPECT_FALSE(overlay_->presenting());
    Frame();
    EXPECT_EQ(bought_, std::vector<std::string>{"lumenroad_pay_item_2"});

    store_.InitiatePurchase("lumenroad_pay_item_2");
    ASSERT_TRUE(ButtonAt("root/card/cancelBtn")->Click());
    Frame();
    // Still the one purchase from before: cancelling adds a failure and no second sale.
    EXPECT_EQ(bought_.size(), 1u);
    ASSERT_EQ(failed_.size(), 1u);
    EXPECT_EQ(failed_[0], "lumenroad_pay_item_2:UserCancelled");
}

TEST_F(DesktopPurchaseOverlayTest, ASheetRemovedUnansweredCancels) {
    store_.InitiatePurchase("lumenroad_pay_item_2");
    // Neither button was pressed. Removing the sheet must still settle the purchase, or the store
    // would stay in its purchasing state; the last check rules that out.
    engine::DestroyImmediate(overlay_->sceneObject());
    Frame();
    EXPECT_TRUE(bought_.empty());
    EXPECT_EQ(failed_.size(), 1u);
    EXPECT_FALSE(store_.purchasing());
}

}  // namespace
}  // namespace lumen
