/*
 * Checks a panel's opening and closing animations, which scale the child named "root" and, on
 * closing, send a named message to the panel's script. The fixture builds the panel, its root and
 * a button, then the tests start animations and tick the engine by hand. The time scale is zero
 * throughout, so an animation that followed scaled time would never move. Clicks on the button
 * probe whether the panel takes input at that moment.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "toolkit/anim_helper.h"

namespace lumen {
namespace {

// Switches its own panel off when the message arrives, so the tests can see both that the message
// came and that the panel closed.
class Dialog : public engine::Script {
  public:
    int outFinshCalls = 0;
    int clicks = 0;

  protected:
    void Awake() override {
        OnMessage("OutFinsh", [this] {
            ++outFinshCalls;
            sceneObject()->SetActive(false);
        });
    }
};

class AnimHelperTest : public ::testing::Test {
  protected:
    AnimHelperTest() {
        panel_ = engine::CreateUIObject("Dialog");
        dialog_ = panel_->AddComponent<Dialog>();
        root_ = engine::CreateUIObject("root", panel_->transform());
        engine::SceneObject* close = engine::CreateUIObject("closeBtn", root_->transform());
        close->AddComponent<engine::Image>();
        button_ = close->AddComponent<engine::Button>();
        button_->onClick.AddListener([this] { ++dialog_->clicks; });
        engine::Time::SetTimeScale(0);  // real time drives the panels
    }

    void StepSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.25 s gives 15 frames and 0.05 s gives 3.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine_.Tick(1.0f / 60);
    }
    float RootScale() const { return root_->transform()->localScale().x; }

    engine::Engine engine_;
    engine::SceneObject* panel_;
    engine::SceneObject* root_;
    Dialog* dialog_;
    engine::Button* button_;
};

TEST_F(AnimHelperTest, PopsInFromSmallInRealTime) {
    root_->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
    AnimHelper::PanelInAnim(0.3f, panel_);
    EXPECT_FLOAT_EQ(RootScale(), 0.2f);  // whatever the scale was before
    StepSeconds(0.15f);
    EXPECT_GT(RootScale(), 0.2f);
    StepSeconds(0.15f);
    EXPECT_NEAR(RootScale(), 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(panel_->transform()->localScale().x, 1.0f);  // only "root" scales
}

TEST_F(AnimHelperTest, ShrinksThenCallsOutFinshOnceAndTakesNoPressMeanwhile) {
    AnimHelper::PanelInAnim(0.3f, panel_);
    StepSeconds(0.3f);
    EXPECT_TRUE(button_->Click());

    AnimHelper::PanelOutAnim(0.3f, panel_, "OutFinsh");
    EXPECT_FALSE(button_->Click());  // a second tap on a closing panel does nothing
    StepSeconds(0.25f);
    EXPECT_EQ(dialog_->outFinshCalls, 0);
    EXPECT_FALSE(button_->Click());
    StepSeconds(0.05f);
    EXPECT_EQ(dialog_->outFinshCalls, 1);
    EXPECT_NEAR(RootScale(), 0.2f, 1e-4);
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_EQ(dialog_->clicks, 1);

    // Opened again: it takes presses and starts from 0.2.
    panel_->SetActive(true);
    AnimHelper::PanelInAnim(0.3f, panel_);
    EXPECT_TRUE(button_->Click());
    // Stepping well past the 0.3 s pop-in shows that the earlier close left no message pending.
    StepSeconds(1.0f);
    EXPECT_EQ(dialog_->outFinshCalls, 1);
}

TEST_F(AnimHelperTest, ClosingDuringThePopInStillEndsWithOneOutFinsh) {
    AnimHelper::PanelInAnim(0.3f, panel_);
    StepSeconds(0.1f);
    AnimHelper::PanelOutAnim(0.3f, panel_, "OutFinsh");
    AnimHelper::PanelOutAnim(0.3f, panel_, "OutFinsh");  // a double call restarts, not doubles
    // Both closes start at the same instant, so 0.3 s finishes them. The further 0.5 s would
    // reveal a second message, or the interrupted pop-in still pulling the scale back up.
    StepSeconds(0.3f);
    EXPECT_EQ(dialog_->outFinshCalls, 1);
    StepSeconds(0.5f);
    EXPECT_EQ(dialog_->outFinshCalls, 1);
    EXPECT_NEAR(RootScale(), 0.2f, 1e-4);
}

}  // namespace
}  // namespace lumen
