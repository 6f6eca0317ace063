// The new-car panel's layout: the car large on turning light rays, its name and the income
// it adds, and one claim button.
#include "garage/garage_views.h"
#include "garage/garage_widgets.h"
#include "garage/new_car_panel.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumen {

namespace {

constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Vec2 kCardSize{620, 820};

}  // namespace

// Creates the nodes and stores the ones Show fills in the panel's fields; the texts and the car
// picture get their content there, on each opening.
NewCarPanel* BuildNewCarPanel(engine::Transform* canvas) {
    Dialog dialog = BuildDialog(canvas, "NewCarPanel", "lan.newCarTitle", "UI/panel", kCardSize);
    auto* panel = dialog.panel->AddComponent<NewCarPanel>();
    engine::Transform* root = dialog.root;
    OnClick(dialog.closeBtn, panel, &NewCarPanel::OnClickClose);

    engine::Image* rays = Picture(root, "getLight", "UI/light_rays", {kCentre, {0, 80}, {560, 560}},
                                  engine::Color{1, 0.86f, 0.45f, 0.9f});
    // Show turns this object and plays the particle systems under it. The glow and the car are its
    // siblings, not its children, so they stay still while the rays turn.
    panel->getLight = rays->sceneObject();
    Picture(root, "glow", "UI/glow", {kCentre, {0, 80}, {360, 360}});
    // A limit rather than the drawn size: Show sets preserveAspect, so the car's picture is fitted
    // inside 140 by 280.
    panel->car = Picture(root, "car", "", {kCentre, {0, 80}, {140, 280}});

    panel->carNameText = Label(root, "carNameText", "", {kCentre, {0, -180}, {520, 56}}, 40, true);
    panel->rewardText = Label(root, "rewardText", "", {kCentre, {0, -238}, {520, 44}}, 30, true);
    panel->rewardText->color = engine::Color::Hex("#1e9e4e");

    engine::Button* claim = StyledButton(root, "rewardBtn", {kCentre, {0, -330}, {300, 100}},
                                         FaceStyle("UI/btn_green", 40), "lan.great");
    // Only closes the panel, through the same Close as the corner button; nothing in the panel
    // itself adds the car to the player's data.
    OnClick(claim, panel, &NewCarPanel::OnClickReward);
    return panel;
}

}  // namespace lumen
