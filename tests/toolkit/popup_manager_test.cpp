/*
 * Takes popups through their life under a manager: shown at once or after a delay, animated in,
 * closed and destroyed. The fixture builds a canvas, the manager's object and a small gem pool,
 * and MakePopup supplies hidden dialogs whose callbacks raise shared counters. Tests call Show or
 * Close and then step the harness by frames or seconds, because delays and tweens advance only
 * with its clock. Frames are 1/60 s, so 12 of them make 0.2 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/core.h"
#include "platform/core/ease.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_harness.h"
#include "toolkit/gem.h"
#include "toolkit/object_pooler.h"
#include "toolkit/popup_base.h"
#include "toolkit/popup_manager.h"

namespace lumen {
namespace {

class PopupTest : public ::testing::Test {
  protected:
    // The items are set before the frame is stepped, because the pool is built from them during
    // that frame. The manager gets its own stretched object under the canvas, and shown popups
    // become children of it.
    PopupTest() {
        engine::SceneObject* pool = engine::CreateObject("ObjectPooler");
        pooler = pool->AddComponent<ObjectPooler>();
        pooler->ItemsToPool = {ObjectPoolItem::Of<Gem>(Gem::Template(), 2)};
        engine::SceneObject* canvas = engine::CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* stack = engine::CreateUIObject("Popups", canvas->transform());
        stack->rectTransform()->Stretch();
        manager = stack->AddComponent<PopupManager>();
        h.StepFrames(1);
    }

    // A hidden dialog with a backdrop authored at `alpha` and a "root" card.
    PopupBase* MakePopup(float alpha = 0.6f) {
        engine::SceneObject* obj = engine::CreateUIObject("Dialog");
        // Off the origin on purpose, so that the reset to zero on showing can be seen.
        obj->transform()->SetLocalPosition({30, 40, 0});
        engine::SceneObject* dim = engine::CreateUIObject("dim", obj->transform());
        auto* backdrop = dim->AddComponent<engine::Image>();
        backdrop->color = engine::Color(0, 0, 0, alpha);
        engine::SceneObject* root = engine::CreateUIObject("root", obj->transform());
        root->AddComponent<engine::Image>();
        auto* popup = obj->AddComponent<PopupBase>();
        popup->background = backdrop;
        popup->popupContent = root;
        // Both counters belong to the fixture, so they add up over all the popups a test makes.
        popup->OnShowComplete.push_back([this](PopupBase*) { ++showCompletes; });
        popup->OnClose.push_back([this](PopupBase*) { ++closes; });
        obj->SetActive(false);
        return popup;
    }
    // Reads x alone, which stands for the whole scale as long as the card is scaled evenly.
    static float Scale(engine::Ref<engine::SceneObject> obj) {
        return obj->transform()->localScale().x;
    }

    // Built before the constructor body runs, so an engine exists when the first objects are
    // created.
    engine::EngineHarness h;
    ObjectPooler* pooler = nullptr;
    PopupManager* manager = nullptr;
    int showCompletes = 0;
    int closes = 0;
};

TEST_F(PopupTest, ShownWithoutAnimationIsCompleteBeforeShowReturns) {
    PopupBase* popup = MakePopup();
    // The last argument asks for no animation, and the delay of 5 is then not waited for:
    // everything below holds without a frame.
    manager->Show(popup, 5, true);
    EXPECT_TRUE(popup->sceneObject()->activeSelf());
    EXPECT_EQ(popup->transform()->parent(), manager->transform());
    EXPECT_EQ(popup->transform()->localPosition(), engine::Vec3::zero());
    EXPECT_EQ(Scale(popup->popupContent), 1);
    // The backdrop goes to full alpha here, not to the 0.6 it was authored with; the animated show
    // is the one that ends at 0.6.
    EXPECT_FLOAT_EQ(popup->background->color.a, 1);
    EXPECT_EQ(showCompletes, 1);
    EXPECT_EQ(manager->ActivePopupCount(), 1);
    // Its first frame leaves the backdrop as the show made it.
    h.StepFrames(3);
    EXPECT_FLOAT_EQ(popup->background->color.a, 1);
}

TEST_F(PopupTest, AnimatedShowWaitsScalesInAndFadesTheBackdropToItsAuthoredAlpha) {
    PopupBase* popup = MakePopup(0.6f);
    manager->Show(popup, 0.5f, false);
    EXPECT_EQ(manager->ActivePopupCount(), 1);  // counted while it waits
    // 0.45 s is short of the 0.5 s delay, and the further 0.05 s reaches it.
    h.Step(0.45f);
    EXPECT_FALSE(popup->sceneObject()->activeSelf());
    h.Step(0.05f);
    ASSERT_TRUE(popup->sceneObject()->activeSelf());
    EXPECT_EQ(popup->transform()->parent(), manager->transform());
    EXPECT_EQ(showCompletes, 0);
    // The tweens took their first step in the frame the popup opened: frame k of the fade
    // is EaseOutSine from 0 to the authored 0.6 at k / 12 (0.2 s).
    for (int k = 1; k <= 12; ++k) {
        EXPECT_NEAR(popup->background->color.a, engine::Ease::EaseOutSine(0, 0.6f, k / 12.0f),
                    1e-4f)
            << "frame " << k;
        // No step after the last check, so the loop ends on frame 12. Halfway, at k = 6, the alpha
        // is 0.6 * sin(45°), about 0.42.
        if (k < 12) h.StepFrames(1);
    }
    EXPECT_LT(Scale(popup->popupContent), 1.2f);
    // 12 + 3 = 15 frames. The scale tween outlasts the fade by these three, and the show counts as
    // complete only after both.
    h.StepFrames(3);  // 0.25 s in all
    EXPECT_FLOAT_EQ(popup->background->color.a, 0.6f);
    EXPECT_FLOAT_EQ(Scale(popup->popupContent), 1);
    EXPECT_EQ(showCompletes, 1);
}

TEST_F(PopupTest, EntranceStartsSmallOrLargeByKind) {
    struct Case {
        bool fullScreen;
        float start;
        bool overshoots;
    };
    // An ordinary popup grows from almost nothing and passes 1 before settling; a full-screen one
    // shrinks from 1.2.
    for (Case c : {Case{false, 0.001f, true}, Case{true, 1.2f, false}}) {
        PopupBase* popup = MakePopup();
        popup->isFullScreen = c.fullScreen;
        manager->Show(popup, 0, false);
        // With no delay the popup opens inside the call, so the starting scale can be read before
        // a frame moves it.
        EXPECT_FLOAT_EQ(Scale(popup->popupContent), c.start);
        float peak = 0;
        for (int i = 0; i < 15; ++i) {
            h.StepFrames(1);
            peak = std::max(peak, Scale(popup->popupContent));
        }
        EXPECT_FLOAT_EQ(Scale(popup->popupContent), 1);
        // A full-screen card is above 1 from its start without overshooting, so the peak is judged
        // only for the other kind.
        EXPECT_EQ(peak > 1.0001f && !c.fullScreen, c.overshoots) << peak;
        popup->Close(0);
    }
}

TEST_F(PopupTest, ClosingForgetsThePopupReturnsPooledChildrenAndDestroysIt) {
    PopupBase* first = MakePopup();
    PopupBase* second = MakePopup();
    manager->Show(first, 0, true);
    manager->Show(second, 0, true);
    // Showing an open popup again must not add a second entry, so the count stays at 2.
    manager->Show(second, 0, true);  // already open
    EXPECT_EQ(manager->ActivePopupCount(), 2);

    Gem* gem = pooler->GetPooledObject<Gem>();
    ASSERT_NE(gem, nullptr);
    // As a child of the card, the gem would be destroyed along with the popup unless closing
    // returned it to the pool first.
    gem->transform()->SetParent(second->popupContent->transform(), false);
    // A Ref reads as empty once its object is destroyed, so these can be tested after the close,
    // where a plain pointer could not.
    const engine::Ref<Gem> gemRef = gem;
    const engine::Ref<PopupBase> secondRef = second;

    first->Close(0);
    EXPECT_EQ(manager->ActivePopupCount(), 1);
    EXPECT_TRUE(manager->HasActivePopup());
    // The close waits its 0.3 s: the popup still counts at 0.25 s and is gone by 0.35 s.
    second->Close(0.3f);
    h.Step(0.25f);
    EXPECT_TRUE(manager->HasActivePopup());
    h.Step(0.1f);
    EXPECT_FALSE(manager->HasActivePopup());
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(secondRef);
    ASSERT_TRUE(gemRef);
    EXPECT_FALSE(gemRef->isActive);
    EXPECT_EQ(gemRef->transform()->parent(), pooler->transform());
    // The pool has a second gem that is free too, but this one comes first in the pool's order.
    EXPECT_EQ(pooler->GetPooledObject<Gem>(), gemRef.get());  // free to hand out again
}

TEST_F(PopupTest, APopupDestroyedWithoutClosingIsNotCounted) {
    PopupBase* popup = MakePopup();
    manager->Show(popup, 0, true);
    // Goes round Close altogether. The count must drop at once, with no frame stepped in between.
    engine::DestroyImmediate(popup->sceneObject());
    EXPECT_EQ(manager->ActivePopupCount(), 0);
    EXPECT_FALSE(manager->HasActivePopup());
}

}  // namespace
}  // namespace lumen
