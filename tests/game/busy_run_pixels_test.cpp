// A busy run frame of the real game drawn as the screen shows it, where art runs past every
// edge (the road, traffic entering and leaving, the HUD's corners), against the same frame
// moved into the middle of a larger screen, where nothing is cut or left out: the pixels
// must agree, so cutting copies down to the screen changes nothing a player sees.
#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "platform/backend/null/null_backend.h"
#include "platform/sdl/offscreen_backend.h"
#include "platform/store/files.h"
#include "run/rescue_car.h"
#include "run/rescue_repeat.h"
#include "run/rescue_scene.h"
#include "run/scene_man.h"
#include "support/game_harness.h"

namespace lumen {
namespace {

using engine::DrawItem;
using engine::DrawList;

DrawList Moved(const DrawList& list, float dx, float dy, int width, int height) {
    DrawList moved = list;
    moved.width = width;
    moved.height = height;
    for (DrawItem& item : moved.items) {
        for (engine::DrawVertex& v : item.vertices) v.position += engine::Vec2{dx, dy};
        item.rect.x += dx;
        item.rect.y += dy;
    }
    return moved;
}

struct Drawn {
    engine::sdl::Pixels pixels;
    engine::sdl::DrawListRenderer::Stats stats;
};

Drawn Draw(const DrawList& list) {
    engine::sdl::OffscreenOptions options;
    options.assetsRoot = engine::Files::AssetsRoot();
    options.width = list.width;
    options.height = list.height;
    engine::sdl::OffscreenBackend backend(options);
    EXPECT_TRUE(backend.ok()) << backend.error();
    backend.Present(engine::Frame::OfScreen(list));
    // A few frames: a picture first drawn at two sizes gets its second one a frame later.
    for (int i = 0; i < 6; ++i) {
        backend.Present(engine::Frame::OfScreen(list));
        backend.RenderPending();
    }
    return {backend.ReadPixels(), backend.renderer().stats()};
}

TEST(BusyRunPixels, CuttingCopiesToTheScreenLeavesTheSamePixels) {
    GameHarness game;
    DataManager& data = game.data();
    const Level* busiest = &data.levels.front();
    int most = -1;
    for (const Level& l : data.levels) {
        const SmallLevel* s = data.GetSmallLevelByID(l.smalllevel.front());
        if (s && s->maxObstacle > most) most = s->maxObstacle, busiest = &l;
    }
    data.userData.curLvId = busiest->id;
    game.Step(4);
    ASSERT_TRUE(game.Click("Canvas/MainPanel/startBtn"));
    RescueScene* scene = nullptr;
    for (int i = 0; i < 60 * 20 && !(scene && scene->isStart); ++i) {
        game.StepFrames(1);
        scene = SceneMan::Instance()->curScene.get();
    }
    ASSERT_TRUE(scene && scene->isStart);
    scene->curRepeat->car->IsActive = false;  // parked, so the road fills with traffic
    game.Step(6);
    const DrawList list = game.harness().backend().lastFrame().screen;
    ASSERT_GT(list.items.size(), 50u);

    constexpr int kMargin = 608;
    const Drawn screen = Draw(list);
    const Drawn roomy =
        Draw(Moved(list, kMargin, kMargin, list.width + 2 * kMargin, list.height + 2 * kMargin));
    // Clip rects cut a few copies on both; the screen's edges cut more on the first.
    EXPECT_GT(screen.stats.copiesCut, roomy.stats.copiesCut) << "nothing ran past the screen";

    int compared = 0, differing = 0;
    for (int y = 0; y < list.height; y += 3) {
        for (int x = 0; x < list.width; x += 3) {
            ++compared;
            const auto a = screen.pixels.At(x, y);
            const auto b = roomy.pixels.At(x + kMargin, y + kMargin);
            if (a == b) continue;
            if (++differing <= 5) {
                ADD_FAILURE() << "at " << x << "," << y << ": " << int(a.r) << "," << int(a.g)
                              << "," << int(a.b) << " against " << int(b.r) << "," << int(b.g)
                              << "," << int(b.b);
            }
        }
    }
    EXPECT_EQ(differing, 0) << "of " << compared << " pixels";
}

}  // namespace
}  // namespace lumen
