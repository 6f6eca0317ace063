// The offline panel's layout: the gold earned while away, then three ways to take it: the
// plain amount (green), twice for a video (blue, pulsing) or twice for diamonds (orange).
#include "garage/garage_views.h"
#include "garage/garage_widgets.h"
#include "garage/offline_panel.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumen {

namespace {

constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Vec2 kCardSize{620, 760};

}  // namespace

// Builds the nodes and links them to the panel, which writes the amounts and switches the buttons
// later. The three ways to claim stand 120 units apart, at -30, -150 and -270.
OfflinePanel* BuildOfflinePanel(engine::Transform* canvas) {
    Dialog dialog = BuildDialog(canvas, "OfflinePanel", "lan.offlineTitle", "UI/panel", kCardSize);
    auto* panel = dialog.panel->AddComponent<OfflinePanel>();
    engine::Transform* root = dialog.root;
    // Closing takes the plain amount, like the claim button.
    OnClick(dialog.closeBtn, panel, &OfflinePanel::BtnOnClickClose);

    Label(root, "desc", "lan.offlineDesc", {kCentre, {0, 230}, {560, 44}}, 26, true);
    engine::Image* inset =
        Picture(root, "amount", "UI/panel_inset", {kCentre, {0, 110}, {520, 150}});
    engine::Transform* it = inset->sceneObject()->transform();
    Picture(it, "glow", "UI/glow", {kCentre, {-150, 0}, {150, 150}});
    Picture(it, "coin", "UI/icon_gold", {kCentre, {-150, 0}, {96, 96}});
    // Placeholder until Show writes the formatted amount. The payout also reads this text's
    // position as the point the gold flies from, so moving it moves the start of that flight.
    panel->goldText = Label(it, "goldText", "+0", {kCentre, {60, 0}, {320, 70}}, 48);
    panel->goldText->color = engine::Color::Hex(garage_palette::kGold);

    engine::Button* video =
        PictureButton(root, "rewardAdBtn", "UI/btn_blue", {kCentre, {0, -30}, {360, 104}});
    engine::Transform* vt = video->sceneObject()->transform();
    Picture(vt, "icon", "UI/icon_video", {kCentre, {-110, 4}, {54, 54}});
    Label(vt, "label", "lan.claimX2", {kCentre, {30, 4}, {230, 50}}, 36);
    OnClick(video, panel, &OfflinePanel::BtnOnClickVideoReward);
    // The panel passes this button to FollowRewardedVideo on each Update. A press only starts the
    // video; the doubled gold is paid once it reports a complete view.
    panel->rewardAdBtn = video;

    engine::Button* diamond =
        PictureButton(root, "diamondBtn", "UI/btn_orange", {kCentre, {0, -150}, {360, 104}});
    engine::Transform* dt = diamond->sceneObject()->transform();
    Label(dt, "label", "lan.claimX2", {kCentre, {-50, 4}, {200, 50}}, 32);
    Picture(dt, "icon", "UI/icon_diamond", {kCentre, {84, 4}, {44, 44}});
    // RefreshTexts replaces the zero with Base.offlineCost. The box runs from 102 to 162, inside
    // the button's half width of 180.
    panel->diamondText = Label(dt, "diamondText", "0", {kCentre, {132, 4}, {60, 44}}, 30);
    OnClick(diamond, panel, &OfflinePanel::BtnOnClickDiamond);
    // Show sets whether it can be pressed, by comparing the player's diamonds with the cost as the
    // panel opens; the click handler compares them again before taking any.
    panel->diamondBtn = diamond;

    engine::Button* claim = StyledButton(root, "claimBtn", {kCentre, {0, -270}, {300, 96}},
                                         FaceStyle("UI/btn_green", 36), "lan.claim");
    // Shares its handler with the close button. The handler returns early once the offer is paid,
    // so a second press on either pays nothing more.
    OnClick(claim, panel, &OfflinePanel::BtnOnClickClose);
    return panel;
}

}  // namespace lumen
