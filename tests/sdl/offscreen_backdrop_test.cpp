/*
 * Runs whole engine frames without a window and checks how long a picture captured by a camera is
 * kept. A camera and a raw image are linked only by the texture name they share: the camera draws
 * into it during a tick and the image shows it in the same or a later frame. Each test captures
 * once, switches the camera off and then reads pixels, so any colour seen later must come from the
 * kept picture. The backend has to outlive the engine, which holds a plain pointer to it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/sdl/offscreen_backend.h"
#include "platform/setup/frame_systems.h"
#include "platform/ui/ui.h"
#include "platform/world/camera.h"

namespace engine::sdl {
namespace {

// Headless screenshots draw only the frame they look at. A camera that drew into a render
// texture for one earlier frame must still have left its picture behind.
TEST(OffscreenBackdrop, APictureCapturedInAnUnlookedFrameIsKept) {
    OffscreenOptions options;  // frames drawn only when their pixels are asked for
    std::string error;
    std::unique_ptr<SdlBackend> backend = CreateOffscreenBackend(options, error);
    ASSERT_TRUE(backend) << error;
    Engine engine(backend.get(), 1);
    InstallFrameSystems(engine);

    SceneObject* cam = CreateObject("capture");
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color::red();
    camera->targetTexture = "backdrop";
    SceneObject* canvas = CreateUIObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* shown = CreateUIObject("backdrop", canvas->transform());
    shown->rectTransform()->Stretch();
    shown->AddComponent<RawImage>()->texture = "backdrop";

    engine.Tick(1.0f / 60);  // the camera draws into the texture; nobody looks
    // With the target cleared and the camera off, the second frame cannot capture again, so red on
    // screen can only come from the first.
    camera->targetTexture = "";
    camera->SetEnabled(false);
    engine.Tick(1.0f / 60);
    const Pixels p = backend->ReadPixels();
    // Pure red would be 255 and 0; the margins of about 15 allow for small rounding in the
    // drawing.
    EXPECT_GT(p.At(360, 640).r, 240);
    EXPECT_LT(p.At(360, 640).g, 15);
}

// A dialog's backdrop: a camera captured into "backdrop" once, a raw image showing it.
class BackdropPanel : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        backend = CreateOffscreenBackend(OffscreenOptions{}, error);
        ASSERT_TRUE(backend) << error;
        // A second view of the same object, needed to reach the renderer. The unique_ptr above
        // stays the owner.
        offscreen = static_cast<OffscreenBackend*>(backend.get());
        engine = std::make_unique<Engine>(backend.get(), 1);
        InstallFrameSystems(*engine);
        SceneObject* cam = CreateObject("capture");
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = Color::red();
        camera->targetTexture = "backdrop";
        SceneObject* canvas = CreateUIObject("Canvas");
        canvas->AddComponent<Canvas>();
        panel = CreateUIObject("panel", canvas->transform());
        panel->rectTransform()->Stretch();
        group = panel->AddComponent<CanvasGroup>();
        SceneObject* shown = CreateUIObject("backdrop", panel->transform());
        shown->rectTransform()->Stretch();
        shown->AddComponent<RawImage>()->texture = "backdrop";
        // This one drawn frame makes the capture. The camera is switched off right after it, so
        // tests start with a picture that nothing refreshes.
        Step();
        camera->targetTexture = "";
        camera->SetEnabled(false);
    }
    // One frame, drawn.
    Pixels Step() {
        // The request has to come before the tick, as this backend otherwise skips drawing the
        // frame.
        backend->WantNextFrame();
        engine->Tick(1.0f / 60);
        return backend->ReadPixels();
    }
    // Null once the renderer has let the picture go, which is how the tests tell kept from freed.
    SDL_Texture* Kept() { return offscreen->renderer().RenderTexture("backdrop"); }

    std::unique_ptr<SdlBackend> backend;
    OffscreenBackend* offscreen = nullptr;
    // Declared after the backend, so it is destroyed first and its pointer to the backend stays
    // valid to the end.
    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
    SceneObject* panel = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(BackdropPanel, ItsPictureIsLetGoWhenThePanelClosesAndCapturedAnewWhenItOpens) {
    EXPECT_GT(Step().At(360, 640).r, 240);
    ASSERT_NE(Kept(), nullptr);

    panel->SetActive(false);
    EXPECT_LT(Step().At(360, 640).r, 15);
    EXPECT_EQ(Kept(), nullptr);
    // Zero bytes shows that the memory is released too, not just the name forgotten.
    EXPECT_EQ(offscreen->renderer().renderTextureBytes(), 0u);

    // Blue instead of red, so a stale picture could not pass for the new capture.
    camera->backgroundColor = Color::blue();
    camera->SetEnabled(true);
    camera->targetTexture = "backdrop";
    panel->SetActive(true);
    const Pixels reopened = Step();
    EXPECT_GT(reopened.At(360, 640).b, 240);
    EXPECT_NE(Kept(), nullptr);
}

TEST_F(BackdropPanel, AFadedOutBackdropKeepsItsPictureForWhenItFadesBackIn) {
    // Alpha 0 hides the panel but leaves it active, and that is the difference from closing it:
    // the picture must stay.
    group->alpha = 0;
    EXPECT_LT(Step().At(360, 640).r, 15);
    EXPECT_NE(Kept(), nullptr);
    group->alpha = 1;
    // The camera has been off since the set-up, so this red is the kept picture and not a new
    // capture.
    EXPECT_GT(Step().At(360, 640).r, 240);
}

}  // namespace
}  // namespace engine::sdl
