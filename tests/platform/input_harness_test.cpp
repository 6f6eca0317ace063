/*
 * Drives whole frames through the harness, from pointer input to UI clicks and from scene objects
 * to the list of drawn items. MakeButton builds the canvas both tests share. Taps go by screen
 * position, clicks by object path, and the drawn frame is read back in draw order.
 */
#include <gtest/gtest.h>

#include "platform/core/scene_object.h"
#include "platform/ui/ui.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "support/engine_harness.h"

namespace engine {
namespace {

// A full-screen canvas with one 200 x 100 button in the middle of a 720 x 1280 screen.
Button* MakeButton(EngineHarness& h, int* clicks) {
    SceneObject* canvas = CreateUIObject("Canvas");
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
    SceneObject* obj = CreateUIObject("startBtn", canvas->transform());
    obj->rectTransform()->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    obj->AddComponent<Image>();
    auto* button = obj->AddComponent<Button>();
    // The listener keeps the pointer, so the caller's counter must outlive the button's clicks.
    button->onClick.AddListener([clicks] { ++*clicks; });
    return button;
}

TEST(InputHarness, TapsAndClicksReachButtonsThroughTheFrameSystems) {
    EngineHarness h;
    int clicks = 0;
    Button* button = MakeButton(h, &clicks);
    // The button covers x 260 to 460 and y 590 to 690, so this hits its centre.
    h.Tap(360, 640);
    EXPECT_EQ(clicks, 1);
    h.Tap(20, 20);  // beside the button
    EXPECT_EQ(clicks, 1);

    EXPECT_TRUE(h.Click("Canvas/startBtn"));
    EXPECT_EQ(clicks, 2);
    button->interactable = false;
    EXPECT_FALSE(h.Click("Canvas/startBtn"));
    EXPECT_FALSE(h.Click("Canvas/noSuchBtn"));
    EXPECT_EQ(clicks, 2);
    // Both refused clicks, on the disabled button and on the unknown path, log an error.
    EXPECT_GE(h.log().Count(LogLevel::Error), 2);
}

TEST(InputHarness, FramesDrawTheWorldBeforeTheCanvas) {
    EngineHarness h;
    int clicks = 0;
    MakeButton(h, &clicks);
    SceneObject* eye = h.scene().CreateObject("camera");
    eye->transform()->SetPosition({0, 0, -10});
    eye->AddComponent<Camera>();
    auto* road = h.scene().CreateObject("road")->AddComponent<SpriteRenderer>();
    road->sprite.path = "Road/1/road";
    road->sortingOrder = 1000;  // orders sort within the world only

    h.Step(0.5f);
    // Half a second is stepped as 30 frames of 1/60 s, each presented once.
    EXPECT_EQ(h.engine().time().frameCount, 30);
    EXPECT_EQ(h.backend().framesPresented(), 30);
    const DrawList& frame = h.lastFrame();
    ASSERT_GE(frame.items.size(), 2u);
    // Items are listed in draw order, so the first lies furthest back.
    EXPECT_EQ(SourcePath(frame.items.front()), "road");
    EXPECT_EQ(SourcePath(frame.items.back()), "Canvas/startBtn");
}

}  // namespace
}  // namespace engine
