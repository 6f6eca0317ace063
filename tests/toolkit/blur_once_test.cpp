#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "support/engine_harness.h"
#include "toolkit/blur_once.h"

namespace lumen {
namespace {

using engine::DrawItem;

// A world of two cameras and a canvas with the blurred backdrop, all on a 720 x 1280 screen.
class BlurOnceTest : public ::testing::Test {
  protected:
    BlurOnceTest() {
        front = MakeCamera("front", 5, engine::Color::blue());
        back = MakeCamera("back", -1, engine::Color::green());
        Sprite("road", 0);
        Sprite("car", 3);
        // The front camera sees the car only, the back one the road only.
        front->cullingMask = 1u << 3;
        back->cullingMask = 1u;
        engine::SceneObject* canvas = engine::CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* backdrop = engine::CreateUIObject("backdrop", canvas->transform());
        backdrop->rectTransform()->Stretch();
        backdrop->SetActive(false);
        image = backdrop->AddComponent<engine::RawImage>();
        blur = backdrop->AddComponent<BlurOnce>();
        blur->cameraList = {front, back};
        blur->image = image;
        h.StepFrames(1);
    }

    engine::Camera* MakeCamera(const char* name, float depth, engine::Color background) {
        engine::SceneObject* obj = engine::CreateObject(name);
        obj->transform()->SetPosition({0, 0, -10});
        auto* camera = obj->AddComponent<engine::Camera>();
        camera->orthographicSize = 6.4f;
        camera->depth = depth;
        camera->backgroundColor = background;
        return camera;
    }
    void Sprite(const char* name, int layer) {
        engine::SceneObject* obj = engine::CreateObject(name);
        obj->layer = layer;
        obj->AddComponent<engine::SpriteRenderer>()->sprite.path = "UI/card";
    }
    // Sources of the screen's items (runs of one source counted once).
    std::vector<std::string> Sources(const engine::DrawList& list) const {
        std::vector<std::string> out;
        for (const DrawItem& item : list.items)
            if (out.empty() || out.back() != SourcePath(item)) out.push_back(SourcePath(item));
        return out;
    }
    bool OnScreen(const std::string& source) const {
        const std::vector<std::string> s = Sources(h.lastFrame());
        return std::find(s.begin(), s.end(), source) != s.end();
    }
    // Frames until the backdrop turns its image on; -1 when it does not within 30.
    int FramesUntilShown() {
        for (int frames = 1; frames <= 30; ++frames) {
            h.StepFrames(1);
            if (image->enabled()) return frames;
        }
        return -1;
    }
    const engine::DrawList* Texture() const {
        const auto& textures = h.backend().lastFrame().textures;
        auto it = textures.find(blur->textureName());
        return it == textures.end() ? nullptr : &it->second;
    }

    engine::EngineHarness h;
    engine::Camera* front = nullptr;
    engine::Camera* back = nullptr;
    engine::RawImage* image = nullptr;
    BlurOnce* blur = nullptr;
};

TEST_F(BlurOnceTest, CapturesOneFrameOfTheCamerasShowsItThenSwitchesThemOff) {
    image->sceneObject()->SetActive(true);
    EXPECT_FALSE(image->enabled());
    // 0.1 s, then the end of that frame: the image turns on and the cameras aim at the texture.
    const int frames = FramesUntilShown();
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 7);
    EXPECT_EQ(image->texture, blur->textureName());
    EXPECT_EQ(front->targetTexture, blur->textureName());
    EXPECT_EQ(blur->cameraList.front().get(), back);  // sorted, lowest depth first

    // The next frame draws both cameras, in depth order, into the texture and not on the
    // screen, where the image names that texture.
    h.StepFrames(1);
    const engine::DrawList* texture = Texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(Sources(*texture), (std::vector<std::string>{"road", "car"}));
    EXPECT_FALSE(OnScreen("road"));
    bool named = false;
    for (const DrawItem& item : h.lastFrame().items)
        named |= SourcePath(item) == "Canvas/backdrop" && item.image == blur->textureName();
    EXPECT_TRUE(named);
    // Then the cameras point back at the screen; the backend keeps the picture.
    EXPECT_EQ(front->targetTexture, "");
    EXPECT_EQ(back->targetTexture, "");
    h.StepFrames(1);
    EXPECT_EQ(Texture(), nullptr);
    EXPECT_TRUE(OnScreen("road"));

    // 0.3 s later the cameras rest.
    h.Step(0.25f);
    EXPECT_TRUE(front->enabled());
    h.Step(0.1f);
    EXPECT_FALSE(front->enabled());
    EXPECT_FALSE(back->enabled());
    EXPECT_FALSE(OnScreen("road"));
    EXPECT_TRUE(OnScreen("Canvas/backdrop"));

    blur->SetEnabled(false);
    EXPECT_TRUE(front->enabled());
    EXPECT_TRUE(back->enabled());
}

TEST_F(BlurOnceTest, DisabledMidwayLeavesTheCamerasOnTheScreen) {
    // Before the capture: nothing shown, the cameras untouched.
    image->sceneObject()->SetActive(true);
    h.Step(0.05f);
    image->sceneObject()->SetActive(false);
    h.Step(0.5f);
    EXPECT_FALSE(image->enabled());
    EXPECT_TRUE(front->enabled());
    EXPECT_EQ(Texture(), nullptr);

    // Between aiming and the capture frame: the cameras go back to the screen.
    image->sceneObject()->SetActive(true);
    ASSERT_GT(FramesUntilShown(), 0);
    image->sceneObject()->SetActive(false);
    EXPECT_EQ(front->targetTexture, "");
    EXPECT_EQ(back->targetTexture, "");
    h.StepFrames(1);
    EXPECT_TRUE(OnScreen("road"));

    // A camera destroyed meanwhile is skipped; enabling again captures anew.
    engine::DestroyImmediate(front->sceneObject());
    image->sceneObject()->SetActive(true);
    h.Step(0.5f);
    EXPECT_TRUE(image->enabled());
    EXPECT_FALSE(back->enabled());
    image->sceneObject()->SetActive(false);
    EXPECT_TRUE(back->enabled());
}

}  // namespace
}  // namespace lumen
