/*
 * Steps an engine by hand to check that tip banners live side by side, each on its own timer, and
 * that an older one leaves without touching the newer ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "rewards/get_coin_panel_view.h"
#include "rewards/top_tips.h"

namespace lumen {
namespace {

TEST(TopTipsTest, BannersOverlapAndEachLeavesAfterItsOwnSecondAndAHalf) {
    engine::Engine engine;
    engine::SceneObject* canvas = engine::CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    TopTips* tips = BuildTopTips(canvas->transform());
    auto step = [&](float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine.Tick(1.0f / 60);
    };
    // Reads the banners in child order, which is the order they were shown in, and checks on each
    // call that each one is active and centred at x = 0.
    auto texts = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < tips->transform()->childCount(); ++i) {
            engine::Transform* banner = tips->transform()->GetChild(i);
            EXPECT_TRUE(banner->sceneObject()->activeSelf());
            EXPECT_EQ(banner->localPosition().x, 0.0f);
            out.push_back(banner->Find("Text")->sceneObject()->GetComponent<engine::Text>()->text);
        }
        return out;
    };

    tips->ShowTips("no fuel");
    step(0.5f);
    tips->ShowTips("no diamonds");
    step(0.5f);
    tips->ShowTips("ads removed");
    EXPECT_EQ(texts(), (std::vector<std::string>{"no fuel", "no diamonds", "ads removed"}));
    step(0.45f);
    EXPECT_EQ(texts().size(), 3u);
    step(0.1f);  // 1.55 s after the first
    EXPECT_EQ(texts(), (std::vector<std::string>{"no diamonds", "ads removed"}));
    // Now 2.55 s in: the second banner ended at 2.0 s and the third at 2.5 s.
    step(1.0f);
    EXPECT_TRUE(texts().empty());
}

}  // namespace
}  // namespace lumen
