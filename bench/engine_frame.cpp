// One frame of a busy scene: 1,000 active scripts (half of them moving their object),
// 300 sprites under a camera and 100 UI images on the canvas, on the null backend with every
// frame system installed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/backend/null/null_backend.h"
#include "platform/core/core.h"
#include "platform/setup/frame_systems.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"

namespace {

using namespace engine;

// A typical per-frame script: reads time, keeps a timer, moves every other object.
class Busy : public Script {
  public:
    bool moves = false;
    float timer = 0;

  protected:
    void Update() override {
        timer += Time::deltaTime();
        if (timer > 1) timer -= 1;
        if (moves) {
            Vec3 p = transform()->localPosition();
            transform()->SetLocalPosition({p.x, p.y + Time::deltaTime() * 0.1f, p.z});
        }
    }
};

struct BusyScene {
    NullBackend backend;
    Engine engine{&backend};

    BusyScene(int scripts, int sprites, int images) {
        InstallFrameSystems(engine);
        SceneObject* cam = CreateObject("Main Camera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();

        SceneObject* world = CreateObject("World");
        Transform* group = nullptr;  // ten to a parent, as segments hold their obstacles
        for (int i = 0; i < scripts; ++i) {
            if (i % 10 == 0) group = CreateObject("group", world->transform())->transform();
            SceneObject* o = CreateObject("s" + std::to_string(i), group);
            o->AddComponent<Busy>()->moves = i % 2 == 0;
        }
        for (int i = 0; i < sprites; ++i) {
            SceneObject* o = CreateObject("sprite", world->transform());
            o->transform()->SetLocalPosition({(i % 20) * 0.3f - 3, (i / 20) * 0.6f - 4, 0});
            auto* r = o->AddComponent<SpriteRenderer>();
            r->sprite.path = "Gem";
            r->sprite.pixelSize = {40, 40};
        }
        SceneObject* canvas = CreateUIObject("Canvas");
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < images; ++i) {
            SceneObject* o = CreateUIObject("img", canvas->transform());
            o->rectTransform()->SetAnchoredPosition(
                {(i % 10) * 60.0f - 300, (i / 10) * 60.0f - 300});
            o->rectTransform()->SetSizeDelta({50, 50});
            o->AddComponent<Image>()->color = Color::Hex("#ffc83d");
        }
        engine.Tick();  // Start and first layout out of the measurement
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Log::SetEcho(false);
    BusyScene scene(1000, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) scene.engine.Tick(1.0f / 60);
    state.counters["frames"] = static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineFrame)->Args({300, 100})->Args({0, 0})->Unit(benchmark::kMicrosecond);

}  // namespace
