// The boost panel's layout: what the boost does, then the two ways to get it, each under the
// length it gives: diamonds (orange) and a video (blue, pulsing while one is ready).
#include "garage/garage_views.h"
#include "garage/garage_widgets.h"
#include "garage/speed_x2_panel.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumen {

namespace {

constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Vec2 kCardSize{620, 660};

}  // namespace

SpeedX2Panel* BuildSpeedX2Panel(engine::Transform* canvas) {
    Dialog dialog = BuildDialog(canvas, "SpeedX2Panel", "lan.speedTitle", "UI/panel", kCardSize);
    auto* panel = dialog.panel->AddComponent<SpeedX2Panel>();
    engine::Transform* root = dialog.root;
    OnClick(dialog.closeBtn, panel, &SpeedX2Panel::OnClickClose);

    Picture(root, "glow", "UI/glow", {kCentre, {0, 172}, {210, 210}});
    Picture(root, "icon", "UI/icon_speed", {kCentre, {0, 172}, {120, 120}});
    Label(root, "desc", "lan.speedDesc", {kCentre, {0, 78}, {560, 40}}, 28, true);

    // Diamonds: the longer boost.
    panel->diamondSText = Label(root, "diamondSText", "", {kCentre, {0, 22}, {560, 36}}, 26, true);
    engine::Button* diamond =
        PictureButton(root, "diamondBtn", "UI/btn_orange", {kCentre, {0, -44}, {330, 96}});
    engine::Transform* dt = diamond->sceneObject()->transform();
    Picture(dt, "icon", "UI/icon_diamond", {kCentre, {-40, 4}, {52, 52}});
    panel->diamondText = Label(dt, "diamondText", "0", {kCentre, {30, 4}, {120, 50}}, 36);
    OnClick(diamond, panel, &SpeedX2Panel::OnClickDiamond);

    // A video: the shorter one, free.
    panel->adSText = Label(root, "adSText", "", {kCentre, {0, -130}, {560, 36}}, 26, true);
    engine::Button* video =
        PictureButton(root, "rewardAdBtn", "UI/btn_blue", {kCentre, {0, -196}, {330, 96}});
    engine::Transform* vt = video->sceneObject()->transform();
    Picture(vt, "icon", "UI/icon_video", {kCentre, {-70, 4}, {52, 52}});
    Label(vt, "label", "lan.free", {kCentre, {24, 4}, {150, 50}}, 36);
    OnClick(video, panel, &SpeedX2Panel::OnClickFree);
    panel->rewardAdBtn = video;
    return panel;
}

}  // namespace lumen
