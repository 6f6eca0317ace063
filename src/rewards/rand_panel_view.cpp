#include "rewards/rand_panel_view.h"

#include <cmath>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/rand_panel.h"
#include "toolkit/panel_widgets.h"

namespace lumen {

namespace {

using widgets::Place;

constexpr float kWheelY = -100;
constexpr float kPictureRadius = 158;
constexpr float kLabelRadius = 226;
// The counters sit under the run HUD's level bar and timer and passenger cards, which stay
// on screen behind the wheel; the title, wheel and buttons make room below them.
constexpr float kCountersY = -200;
constexpr float kButtonsY = 110;

// Slice i sits clockwise of the pointer, centred on 22.5 + 45 i degrees: the wheel's turn
// of 22.5 + 45 i degrees (counter-clockwise) then brings it under the pointer.
float SliceDegrees(int i) {
    return 22.5f + 45.0f * i;
}

// Places `obj` on the wheel at `radius` on slice i, turned so its top faces outwards.
void OnSlice(engine::SceneObject* obj, int i, float radius) {
    const float degrees = SliceDegrees(i);
    const float radians = degrees * engine::kPi / 180.0f;
    obj->transform()->SetLocalPosition({radius * std::sin(radians), radius * std::cos(radians), 0});
    obj->transform()->SetLocalEulerAngles({0, 0, -degrees});
}

// A counter pill with its icon (the fly-in target) and its amount.
engine::Text* Counter(engine::Transform* parent, const char* name, const char* icon, float x,
                      engine::Ref<engine::Transform>& iconOut) {
    engine::Image* pill =
        widgets::Picture(parent, name, "UI/pill", {{0.5f, 1}, {x, kCountersY}, {220, 64}});
    engine::Transform* t = pill->sceneObject()->transform();
    iconOut = widgets::Picture(t, "icon", icon, {{0, 0.5f}, {12, 0}, {72, 72}})
                  ->sceneObject()
                  ->transform();
    return widgets::Label(t, "amount", "0", {{0.5f, 0.5f}, {18, 0}, {150, 56}}, 30);
}

}  // namespace

RandPanel* BuildRandPanel(engine::Transform* canvas) {
    engine::SceneObject* obj = widgets::Fill(canvas, "RandPanel");
    auto* panel = obj->AddComponent<RandPanel>();
    widgets::Backdrop(obj->transform());
    engine::Transform* t = obj->transform();

    panel->goldText = Counter(t, "gold", "UI/icon_gold", -130, panel->goldIcon);
    panel->diamondText = Counter(t, "diamond", "UI/icon_diamond", 130, panel->diamondIcon);

    widgets::Picture(t, "ribbon", "UI/ribbon_gold", {{0.5f, 1}, {0, -290}, {520, 110}});
    widgets::Label(t, "title", "lan.randTitle", {{0.5f, 1}, {0, -282}, {460, 70}}, 42);
    widgets::Label(t, "desc", "lan.randDesc", {{0.5f, 1}, {0, -364}, {600, 44}}, 28);

    engine::SceneObject* wheel =
        widgets::Node(t, "wheel", {{0.5f, 0.5f}, {0, kWheelY}, {600, 600}});
    engine::Transform* w = wheel->transform();
    widgets::Picture(w, "glow", "UI/glow", {{0.5f, 0.5f}, {0, 0}, {720, 720}},
                     engine::Color{1, 0.9f, 0.5f, 0.6f});

    // The turning part: sectors, slice pictures and labels.
    engine::SceneObject* center = widgets::Node(w, "center", {{0.5f, 0.5f}, {0, 0}, {525, 525}});
    panel->center = center->transform();
    engine::Image* sectors = widgets::Picture(center->transform(), "sectors", "UI/wheel_sectors",
                                              {{0.5f, 0.5f}, {0, 0}, {525, 525}});
    // The picture centres its first sector straight up; turn it onto slice 0.
    sectors->transform()->SetLocalEulerAngles({0, 0, -SliceDegrees(0)});
    for (int i = 0; i < RandPanel::kSlices; ++i) {
        engine::Image* picture = widgets::Picture(center->transform(), "slice" + std::to_string(i),
                                                  "", {{0.5f, 0.5f}, {0, 0}, {96, 96}});
        picture->preserveAspect = true;
        OnSlice(picture->sceneObject(), i, kPictureRadius);
        panel->images.push_back(picture);
        engine::Text* label = widgets::Label(center->transform(), "label" + std::to_string(i), "",
                                             {{0.5f, 0.5f}, {0, 0}, {170, 34}}, 22);
        OnSlice(label->sceneObject(), i, kLabelRadius);
        panel->texts.push_back(label);
    }

    widgets::Picture(w, "rim", "UI/wheel_rim", {{0.5f, 0.5f}, {0, 0}, {600, 600}});
    widgets::Picture(w, "hub", "UI/wheel_hub", {{0.5f, 0.5f}, {0, 0}, {130, 130}});
    engine::Image* pointer =
        widgets::Picture(w, "pointer", "UI/wheel_pointer", {{0.5f, 0.5f}, {0, 290}, {84, 112}});
    // Prizes fly out from under the pointer, where the won slice stops.
    panel->endPosTrans = pointer->sceneObject()->transform();

    panel->randBtn = widgets::StyledButton(t, "randBtn", {{0.5f, 0}, {0, kButtonsY}, {340, 116}},
                                           widgets::RunStyle("UI/btn_green", {}, 44), "lan.spin");
    widgets::GreyWhenOff(panel->randBtn.get());  // while the wheel turns
    panel->addRandBtn = widgets::StyledButton(
        t, "addRandBtn", {{0.5f, 0}, {0, kButtonsY}, {380, 116}},
        widgets::RunStyle("UI/btn_blue", "UI/icon_video", 36), "lan.spinAgain");
    widgets::GreyWhenOff(panel->addRandBtn.get());  // while its video plays
    engine::Button* closeBtn = widgets::CloseButton(t, widgets::kScreenCloseInset);

    engine::Ref<RandPanel> self = panel;
    widgets::OnClick(panel->randBtn.get(), [self] {
        if (self) self->OnClickRand();
    });
    widgets::OnClick(panel->addRandBtn.get(), [self] {
        if (self) self->OnClickAddRand();
    });
    widgets::OnClick(closeBtn, [self] {
        if (self) self->OnClickClose();
    });
    panel->addRandBtn->sceneObject()->SetActive(false);
    obj->SetActive(false);
    return panel;
}

}  // namespace lumen
