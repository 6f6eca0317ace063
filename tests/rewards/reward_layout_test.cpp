// The reward panels as laid out in the scene: every text localised once filled, every
// button on the screen.

#include <gtest/gtest.h>

#include "platform/ui/rect_transform.h"
#include "reward_game.h"

namespace lumen::test {
namespace {

// Keep this list in step with OpenAll. The button test looks at active buttons only, so a panel
// listed here but not opened there would pass unchecked.
constexpr const char* kPanels[] = {"SignPanel",    "SettingPanel", "ShopPanel",   "LikePanel",
                                   "FlyGiftPanel", "GiftPanel",    "OneMorePanel"};

// Opens the panels together and waits until they have grown to full size, because world corners
// include the scale and would be too small halfway through.
void OpenAll(RewardGame& g) {
    g.ui().signPanel->Show();
    g.ui().settingPanel->Show();
    g.ui().shopPanel->Show();
    g.ui().likePanel->Show();
    g.ui().flyGiftPanel->Show();
    g.ui().giftPanel->Show();
    g.ui().oneMorePanel->Show(1500, 0, OneMorePanel::kGold);
    g.Step(0.5f);  // popped in
}

TEST(RewardLayout, EveryTextIsLocalisedOnceThePanelsAreFilled) {
    RewardGame g;
    OpenAll(g);
    for (const char* name : kPanels) {
        engine::SceneObject* panel = g.At(std::string("Canvas/") + name);
        ASSERT_NE(panel, nullptr) << name;
        // Passing true takes in inactive children, so texts hidden in the current state are
        // checked as well.
        for (engine::Text* text : panel->GetComponentsInChildren<engine::Text>(true)) {
            // A remaining "lan." means the text still shows its key instead of the translation.
            EXPECT_EQ(text->text.find("lan."), std::string::npos)
                << text->transform()->Path() << " shows " << text->text;
        }
    }
}

TEST(RewardLayout, EveryButtonLiesOnTheScreen) {
    RewardGame g;
    OpenAll(g);
    for (const char* name : kPanels) {
        engine::SceneObject* panel = g.At(std::string("Canvas/") + name);
        for (engine::Button* button : panel->GetComponentsInChildren<engine::Button>(false)) {
            engine::Vec3 corners[4];
            // Corner 0 is the lower left and corner 2 the upper right, so these two are enough to
            // hold the button inside 720 by 1280.
            button->transform()->AsRect()->GetWorldCorners(corners);
            const std::string path = button->transform()->Path();
            EXPECT_GE(corners[0].x, 0) << path;
            EXPECT_GE(corners[0].y, 0) << path;
            EXPECT_LE(corners[2].x, 720) << path;
            EXPECT_LE(corners[2].y, 1280) << path;
        }
    }
}

}  // namespace
}  // namespace lumen::test
