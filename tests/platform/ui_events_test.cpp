// Pointers on the canvas: what is on top takes the press, canvas groups and raycast filters
// let pointers through or gate buttons, a click needs press and release on the same button,
// scroll views take drags, and scripted clicks by path.
#include <gtest/gtest.h>

#include "ui_test_scene.h"

namespace {

using namespace engine;
using namespace uitest;

const Vec2 kCentre{360, 640};

TEST(UiEvents, TheLastDrawnTargetUnderThePointerTakesTheClick) {
    UiScene s;
    int back = 0, front = 0, parent = 0;
    UiScene::ButtonBox("back", s.root(), {0, 0}, {200, 200}, &back);
    UiScene::ButtonBox("front", s.root(), {0, 0}, {100, 100}, &front);
    // A label inside a button is hit first and hands the click to the button above it.
    Button* withLabel = UiScene::ButtonBox("withLabel", s.root(), {0, 300}, {200, 80}, &parent);
    UiScene::Box("label", withLabel->transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0})
        ->AddComponent<Text>()
        ->text = "GO";

    s.Tap(kCentre);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    s.Tap(kCentre + Vec2{80, 0});  // outside the front one, inside the back one
    EXPECT_EQ(back, 1);
    s.Tap(kCentre + Vec2{0, 300});
    EXPECT_EQ(parent, 1);
    s.Tap({10, 10});  // nothing there
    EXPECT_EQ(back + front + parent, 3);
}

TEST(UiEvents, CanvasGroupsAndFiltersDecideWhatCatchesThePointer) {
    UiScene s;
    int under = 0, gated = 0;
    UiScene::ButtonBox("under", s.root(), {0, 0}, {300, 300}, &under);
    Image* cover = UiScene::ImageBox("cover", s.root(), {0, 0}, {300, 300});
    auto* coverGroup = cover->sceneObject()->AddComponent<CanvasGroup>();

    s.Tap(kCentre);
    EXPECT_EQ(under, 0) << "an opaque cover catches the tap";
    EXPECT_TRUE(s.events().IsPointerOverUI(0));

    coverGroup->blocksRaycasts = false;
    s.Tap(kCentre);
    EXPECT_EQ(under, 1) << "a group that does not block lets the tap through";

    coverGroup->blocksRaycasts = true;
    cover->raycastFilter = [](Vec2 p) { return p.x > 400; };  // a hole on the left
    s.Tap(kCentre);
    EXPECT_EQ(under, 2) << "the filter said no";
    s.Tap(kCentre + Vec2{100, 0});
    EXPECT_EQ(under, 2) << "the filter said yes";

    // A non-interactable group keeps catching pointers but its buttons do nothing.
    cover->sceneObject()->SetActive(false);
    SceneObject* panel = CreateUIObject("panel", s.root());
    panel->rectTransform()->Stretch();
    auto* panelGroup = panel->AddComponent<CanvasGroup>();
    panelGroup->interactable = false;
    Button* inside = UiScene::ButtonBox("inside", panel->transform(), {0, 0}, {100, 100}, &gated);
    s.Tap(kCentre);
    EXPECT_EQ(gated, 0);
    EXPECT_EQ(under, 2);
    EXPECT_FALSE(inside->IsInteractable());
    panelGroup->interactable = true;
    s.Tap(kCentre);
    EXPECT_EQ(gated, 1);
    EXPECT_EQ(under, 2);
}

TEST(UiEvents, AClickNeedsPressAndReleaseOnTheSameButton) {
    UiScene s;
    int a = 0, b = 0;
    Button* left = UiScene::ButtonBox("a", s.root(), {-150, 0}, {100, 100}, &a);
    UiScene::ButtonBox("b", s.root(), {150, 0}, {100, 100}, &b);
    const Vec2 onA = kCentre + Vec2{-150, 0}, onB = kCentre + Vec2{150, 0};

    s.Press(onA);
    EXPECT_TRUE(left->pressed());
    s.Release(onB);
    EXPECT_EQ(a + b, 0) << "pressed on a, released on b";
    EXPECT_FALSE(left->pressed());

    s.Press(onA);
    s.MoveTo(onB);
    s.MoveTo(onA + Vec2{20, 20});  // wandered off and came back: still a click
    s.Release(onA + Vec2{20, 20});
    EXPECT_EQ(a, 1);

    s.Press({10, 10});
    s.Release(onA);
    EXPECT_EQ(a, 1) << "released on a without pressing it";

    // Press and release reaching the event system in one frame are one click, not two.
    s.events().PointerDown(7, onB);
    s.events().PointerUp(7, onB);
    EXPECT_EQ(b, 1);
    // A cancelled touch clicks nothing.
    s.events().PointerDown(7, onB);
    s.events().PointerUp(7, onB, true);
    EXPECT_EQ(b, 1);
}

TEST(UiEvents, PointerOverUiIsReportedPerPointerForTheFrame) {
    UiScene s;
    Image* panel = UiScene::ImageBox("panel", s.root(), {0, 0}, {200, 200});
    s.Press(kCentre);
    EXPECT_TRUE(s.events().IsPointerOverUI(0));
    EXPECT_TRUE(s.events().IsPointerOverUI(EventSystem::kMousePointerId));
    EXPECT_FALSE(s.events().IsPointerOverUI(3)) << "a finger that is not down";
    s.MoveTo({10, 10});
    EXPECT_FALSE(s.events().IsPointerOverUI(0));
    s.MoveTo(kCentre);
    panel->raycastTarget = false;
    s.engine.Tick();
    EXPECT_FALSE(s.events().IsPointerOverUI(0)) << "a graphic that takes no pointers";
    s.Release(kCentre);
    EXPECT_EQ(EventSystem::current(), &s.events());
}

// A list of 10 rows of 100 in a viewport 300 tall; row buttons count clicks.
struct ScrollList {
    explicit ScrollList(UiScene& s) {
        SceneObject* view =
            UiScene::Box("list", s.root(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 300});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        content =
            UiScene::Box("content", view->transform(), {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 1000})
                ->rectTransform();
        scroll->content = content;
        for (int i = 0; i < 10; ++i)
            UiScene::Box("row" + std::to_string(i), content, {0, 1}, {1, 1}, {.5f, 1},
                         {0, -100.0f * i}, {0, 100})
                ->AddComponent<Image>()
                ->sceneObject()
                ->AddComponent<Button>()
                ->onClick.AddListener([this, i] { clicked.push_back(i); });
    }
    ScrollRect* scroll;
    RectTransform* content;
    std::vector<int> clicked;
};

TEST(UiEvents, DraggingAScrollViewMovesItsContentClampedAndCancelsTheClick) {
    UiScene s;
    ScrollList list(s);
    const Vec2 row0 = kCentre + Vec2{0, 100};  // the viewport's top row

    s.Press(row0);
    s.MoveTo(row0 + Vec2{0, 5});  // within the threshold: still a tap
    s.Release(row0 + Vec2{0, 5});
    EXPECT_EQ(list.clicked, std::vector<int>{0});

    s.Press(row0);
    s.MoveTo(row0 + Vec2{0, 250});
    EXPECT_TRUE(list.scroll->dragging());
    EXPECT_NEAR(list.content->anchoredPosition().y, 250, 0.01f) << "follows the finger";
    s.Release(row0 + Vec2{0, 250});
    EXPECT_EQ(list.clicked, std::vector<int>{0}) << "a drag is not a click";

    // Row 2 now sits at the top of the viewport (y 740..840 on screen); row 0 scrolled out
    // and is clipped away, so a tap above the viewport hits nothing though row 0 lies there.
    const Vec2 nearTop = kCentre + Vec2{0, 130};
    s.Tap(nearTop);
    EXPECT_EQ(list.clicked, (std::vector<int>{0, 2}));
    s.Tap(nearTop + Vec2{0, 200});
    EXPECT_EQ(list.clicked, (std::vector<int>{0, 2}));

    // Dragging far past either end stops where the content still covers the viewport.
    s.Press(row0);
    s.MoveTo(row0 + Vec2{0, 5000});
    s.Release(row0 + Vec2{0, 5000});
    EXPECT_NEAR(list.content->anchoredPosition().y, 700, 0.01f);
    EXPECT_NEAR(list.scroll->normalizedPosition().y, 0, 1e-4f) << "at the bottom end";
    s.Press(row0);
    s.MoveTo(row0 - Vec2{0, 5000});
    s.Release(row0 - Vec2{0, 5000});
    EXPECT_NEAR(list.content->anchoredPosition().y, 0, 0.01f);
    EXPECT_NEAR(list.scroll->normalizedPosition().y, 1, 1e-4f) << "at the top end";
}

TEST(UiEvents, AReleasedFlingGlidesSlowsAndStopsAtTheEnd) {
    UiScene s;
    ScrollList list(s);
    list.scroll->inertia = true;
    const Vec2 at = kCentre;
    s.Press(at);
    for (int i = 1; i <= 6; ++i) s.MoveTo(at + Vec2{0, 20.0f * i});
    s.Release(at + Vec2{0, 120});
    float released = list.content->anchoredPosition().y;
    EXPECT_GT(list.scroll->velocity().y, 0);
    s.engine.Tick();
    float after = list.content->anchoredPosition().y;
    EXPECT_GT(after, released) << "keeps gliding";
    for (int i = 0; i < 360; ++i) s.engine.Tick();  // six seconds
    EXPECT_EQ(list.scroll->velocity(), Vec2{});
    EXPECT_LE(list.content->anchoredPosition().y, 700.01f);
}

TEST(UiEvents, ClickPathRunsTheButtonOrSaysWhyNot) {
    UiScene s;
    int clicks = 0;
    SceneObject* panel = CreateUIObject("MainPanel", s.root());
    Button* start = UiScene::ButtonBox("startBtn", panel->transform(), {0, 0}, {100, 100}, &clicks);
    UiScene::ImageBox("logo", panel->transform(), {0, 200}, {100, 100});

    EXPECT_TRUE(s.events().ClickPath("Canvas/MainPanel/startBtn"));
    EXPECT_EQ(clicks, 1);

    struct Case {
        const char* path;
        std::function<void()> arrange;
        const char* says;
    };
    const Case cases[] = {
        {"Canvas/MainPanel/nothing", [] {}, "no object at \"Canvas/MainPanel/nothing\""},
        {"Canvas/MainPanel/logo", [] {}, "has no Button"},
        {"Canvas/MainPanel/startBtn", [&] { start->interactable = false; }, "not interactable"},
        {"Canvas/MainPanel/startBtn",
         [&] {
             start->interactable = true;
             panel->AddComponent<CanvasGroup>()->interactable = false;
         },
         "not interactable"},
        {"Canvas/MainPanel/startBtn", [&] { panel->SetActive(false); }, "is inactive"},
    };
    for (const Case& c : cases) {
        c.arrange();
        LogCapture log;
        EXPECT_FALSE(s.events().ClickPath(c.path)) << c.path;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.says;
        EXPECT_TRUE(log.Contains(c.says)) << c.says;
    }
    EXPECT_EQ(clicks, 1);
}

TEST(UiEvents, ClickPathPrefersTheActiveOfTwoNamesakes) {
    UiScene s;
    int first = 0, second = 0;
    UiScene::ButtonBox("item", s.root(), {0, 0}, {10, 10}, &first)->sceneObject()->SetActive(false);
    UiScene::ButtonBox("item", s.root(), {0, 0}, {10, 10}, &second);
    EXPECT_TRUE(s.events().ClickPath("Canvas/item"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(UiEvents, AListenerMayDestroyItsButtonOrUnsubscribeDuringTheClick) {
    UiScene s;
    int clicks = 0, others = 0;
    Button* button = UiScene::ButtonBox("once", s.root(), {0, 0}, {100, 100}, &clicks);
    Subscription later = button->onClick.Subscribe([&] { ++others; });
    button->onClick.AddListener([&] {
        later.Reset();
        DestroyImmediate(button->sceneObject());
    });
    Ref<Button> ref = button;
    s.Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(others, 1) << "it came before the one that removed it";
    EXPECT_FALSE(ref);
    s.Tap(kCentre);
    EXPECT_EQ(clicks, 1);

    // A dropped subscription no longer hears clicks.
    Button* second = UiScene::ButtonBox("again", s.root(), {0, 0}, {100, 100}, &clicks);
    {
        Subscription scoped = second->onClick.Subscribe([&] { ++others; });
    }
    s.Tap(kCentre);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(others, 1);
}

}  // namespace
