#include <gtest/gtest.h>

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
    camera->targetTexture = "";
    camera->SetEnabled(false);
    engine.Tick(1.0f / 60);
    const Pixels p = backend->ReadPixels();
    EXPECT_GT(p.At(360, 640).r, 240);
    EXPECT_LT(p.At(360, 640).g, 15);
}

}  // namespace
}  // namespace engine::sdl
