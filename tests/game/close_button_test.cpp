// Every close button of the game looks the same and sits the same way: one picture, one size,
// on the top-right corner of its card, and on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/game_harness.h"

namespace lumen {
namespace {

struct Box {
    float left, bottom, right, top;
};

Box WorldBox(engine::Transform* t) {
    engine::Vec3 c[4];
    t->AsRect()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

TEST(CloseButton, EveryPanelUsesTheOneStyleOnItsCardsTopRightCorner) {
    GameHarness game;
    engine::SceneObject* canvas = game.engine().scene().FindObject("Canvas");
    ASSERT_NE(canvas, nullptr);

    int found = 0;
    std::string sprite;
    float width = 0, height = 0;
    for (engine::Button* button : canvas->GetComponentsInChildren<engine::Button>(true)) {
        if (button->sceneObject()->name != "closeBtn") continue;
        ++found;
        engine::Transform* t = button->transform();
        const std::string path = t->Path();
        const auto* image = button->sceneObject()->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr) << path;
        const Box box = WorldBox(t);
        if (sprite.empty()) {
            sprite = image->sprite.path;
            width = box.right - box.left;
            height = box.top - box.bottom;
        }
        EXPECT_EQ(image->sprite.path, sprite) << path;
        EXPECT_NEAR(box.right - box.left, width, 0.5f) << path;
        EXPECT_NEAR(box.top - box.bottom, height, 0.5f) << path;
        EXPECT_EQ(t->childCount(), 0) << path << " draws more than the one picture";

        EXPECT_GE(box.left, 0) << path;
        EXPECT_GE(box.bottom, 0) << path;
        EXPECT_LE(box.right, 720) << path;
        EXPECT_LE(box.top, 1280) << path;

        // Its centre lies on the card's top-right corner, a little inside it.
        const Box card = WorldBox(t->parent());
        const float x = (box.left + box.right) / 2, y = (box.bottom + box.top) / 2;
        EXPECT_GT(x, card.right - width) << path;
        EXPECT_LT(x, card.right) << path;
        EXPECT_GT(y, card.top - height) << path;
        EXPECT_LT(y, card.top) << path;
    }
    // Settings, shop, sign-in, gift, rating, flying gift, one more, wheel, fuel station,
    // car shop, offline, doubled income, new car.
    EXPECT_GE(found, 13);
}

}  // namespace
}  // namespace lumen
