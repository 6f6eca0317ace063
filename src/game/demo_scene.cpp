/*
 * Builds a small self-contained scene in one call: the camera and world objects first, then a
 * canvas whose panel holds the texts, the ring and a button. Two scripts give it life: one
 * recomputes the animation from engine time on each update, the other counts button presses. Both
 * hold engine::Ref handles to the objects they change and test a handle before using it, so a
 * missing target is skipped. The builder fills those handles in straight after adding the scripts,
 * once the targets exist.
 */
#include "game/demo_scene.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/ui.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/text_label.h"

namespace lumen {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Turns the cars and sweeps the ring, so a window shows that frames go by.
class DemoMotion : public engine::Script {
  public:
    // The three targets are independent: an empty one stops only its own animation.
    engine::Ref<engine::SceneObject> spinner;
    engine::Ref<engine::Image> ring;
    engine::Ref<engine::Text> clock;

  protected:
    void Update() override {
        const float t = engine::Time::time();
        if (engine::SceneObject* s = spinner.get()) {
            // The angle comes from the total time instead of being added up frame by frame, so the
            // frame rate does not change the speed. At t = 1 it is -90 degrees, and a full turn
            // takes 4 seconds, the same as one sweep of the ring.
            s->transform()->SetLocalEulerAngles({0, 0, -90.0f * t});
        }
        if (engine::Image* r = ring.get()) {
            // The fraction runs from 0 up to, but not including, 1 and then starts again: with a
            // period of 4, t = 5 leaves a remainder of 1 and fills a quarter of the ring.
            r->fillAmount = std::fmod(t, DemoLayout::kRingPeriod) / DemoLayout::kRingPeriod;
        }
        if (engine::Text* c = clock.get()) {
            c->text = "frame " + std::to_string(engine::Time::frameCount());
        }
    }
};

// Counts presses of the start button and says so in the log and on screen.
class DemoButton : public engine::Script {
  public:
    engine::Ref<engine::Text> label;
    // Counted per component, so a newly built scene starts again from zero.
    int presses = 0;

    void Press() {
        ++presses;
        engine::Log::Info("demo: start pressed " + std::to_string(presses));
        // The count and the log line do not depend on the label; without one, only the text on
        // screen is left out.
        if (engine::Text* l = label.get()) l->text = "Pressed " + std::to_string(presses);
    }
};

engine::SceneObject* Car(std::string name, const char* picture, Vec3 at, Color tint) {
    engine::SceneObject* car = engine::CreateObject(std::move(name));
    car->transform()->SetLocalPosition(at);
    auto* sprite = car->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::Sprite::Load(picture);
    sprite->color = tint;
    return car;
}

// Makes a bold, outlined canvas text; `at` is where its centre goes, measured from the parent's
// bottom-left corner.
engine::Text* Label(engine::Transform* parent, std::string name, std::string text, Vec2 at,
                    Vec2 size, float fontSize) {
    engine::SceneObject* o = engine::CreateUIObject(std::move(name), parent);
    o->rectTransform()->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, at, size);
    auto* t = o->AddComponent<engine::Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->bold = true;
    t->outline = Color::Hex("#1b2340");
    // Text stays out of pointer hits, so the label lying over the start button cannot take the
    // button's taps.
    t->raycastTarget = false;
    return t;
}

}  // namespace

void BuildDemoScene(engine::Engine& engine, const AppContext& context) {
    engine::SceneObject* cameraObject = engine::CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 6.4f;
    camera->backgroundColor = Color::Hex("#4a4f5c");

    // A row of cars in the middle of the road and one turning on the spot above them.
    Car("redCar", "Car/car01", {-2, 1.5f, 0}, Color::white());
    Car("blueCar", "Car/car02", {0, 1.5f, 0}, Color::white());
    Car("tintedCar", "Car/car03", {2, 1.5f, 0}, Color::Hex("#ffc83d"));
    engine::SceneObject* spinner = Car("spinner", "Car/car04", {0, -0.8f, 0}, Color::white());
    engine::SceneObject* sign = engine::CreateObject("sign");
    sign->transform()->SetLocalPosition({0, 3.6f, 0});
    auto* label = sign->AddComponent<engine::TextLabel>();
    label->text = "world label";
    label->fontSize = 0.4f;
    label->color = Color::Hex("#d9d4c7");

    engine::SceneObject* canvasObject = engine::CreateUIObject("Canvas");
    canvasObject->AddComponent<engine::CanvasScaler>();
    canvasObject->AddComponent<engine::Canvas>();
    engine::SceneObject* panel = engine::CreateUIObject("DemoPanel", canvasObject->transform());
    // The panel fills the canvas, which lets its children use the screen coordinates of DemoLayout
    // directly.
    panel->rectTransform()->Stretch();

    Label(panel->transform(), "title", "Lumen Road", {360, DemoLayout::kTitleY}, {680, 90}, 56);
    Label(panel->transform(), "subtitle", "engine demo · 引擎演示", {360, 1100}, {680, 60}, 30);
    engine::Text* frameText =
        Label(panel->transform(), "frame", "frame 0", {360, 560}, {400, 50}, 26);

    engine::SceneObject* ringObject = engine::CreateUIObject("ring", panel->transform());
    ringObject->rectTransform()->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f},
                                           {DemoLayout::kRingX, DemoLayout::kRingY},
                                           {DemoLayout::kRingSize, DemoLayout::kRingSize});
    auto* ring = ringObject->AddComponent<engine::Image>();
    ring->color = Color::Hex("#ffc83d");
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::Image::FillMethod::Radial360;
    ring->fillOrigin = engine::Image::Origin360::Top;
    // Zero is also what DemoMotion computes at t = 0, so the sweep starts without a jump.
    ring->fillAmount = 0;
    ring->raycastTarget = false;

    engine::SceneObject* button = engine::CreateUIObject("startBtn", panel->transform());
    button->rectTransform()->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f},
                                       {DemoLayout::kButtonX, DemoLayout::kButtonY}, {320, 110});
    button->AddComponent<engine::Image>()->color = Color::Hex("#3ccf6e");
    auto* clicks = button->AddComponent<engine::Button>();
    auto* counter = button->AddComponent<DemoButton>();
    // These coordinates are relative to the button: (160, 55) is half of its 320 x 110 size, which
    // centres the label.
    counter->label = Label(button->transform(), "label", "Start", {160, 55}, {300, 90}, 40);
    // The listener keeps a Ref and looks the counter up at each click, so an empty handle makes
    // the click do nothing.
    clicks->onClick.AddListener([ref = engine::Ref<DemoButton>(counter)] {
        if (DemoButton* b = ref.get()) b->Press();
    });

    auto* motion = canvasObject->AddComponent<DemoMotion>();
    motion->spinner = spinner;
    motion->ring = ring;
    motion->clock = frameText;

    // The command line is optional in the context. Autoplay changes nothing in the scene; it only
    // leaves a warning in the log.
    if (context.commandLine && context.commandLine->autoplay) {
        engine::Log::Warning("autoplay: the demo scene has no run to play");
    }
}

}  // namespace lumen
