/*
 * Builds the end-of-run overlay in code: a canvas group over a backdrop, with one card for a
 * completed run and one for a failed run. The card builders share helpers for reward lines and
 * collect buttons, and hand the widgets they create to the panel handlers through their fields.
 * Siblings added later draw on top, so the order of the calls is part of the layout. The overlay
 * and both cards are left inactive, and EndRacePanel opens them when a run ends.
 */
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "run/celebration.h"
#include "run/end_race_panel.h"
#include "run/race_completed_panel_handler.h"
#include "run/race_failed_panel_handler.h"
#include "run/run_ui_views.h"
#include "toolkit/panel_widgets.h"

namespace lumen {

namespace {

using widgets::Place;

// One reward line: an icon (where its fly-in starts) and the amount beside it.
engine::Text* RewardLine(engine::Transform* parent, const char* name, const char* icon,
                         engine::Vec2 at, engine::Transform** iconOut) {
    // Within the 240-unit line the icon covers 0 to 76 and the amount 89 to 239, so changing one
    // size means moving the other.
    engine::SceneObject* line = widgets::Node(parent, name, {{0.5f, 0.5f}, at, {240, 90}});
    engine::Image* picture =
        widgets::Picture(line->transform(), "icon", icon, {{0, 0.5f}, {38, 0}, {76, 76}});
    // Callers that need no fly-in start pass null, as the failed panel does.
    if (iconOut) *iconOut = picture->sceneObject()->transform();
    engine::Text* amount =
        widgets::Label(line->transform(), "amount", "+0", {{0, 0.5f}, {164, 0}, {150, 80}}, 46);
    // Left-aligned so that short and long amounts both start right beside the icon.
    amount->alignment = engine::TextAlign::MiddleLeft;
    return amount;
}

// The tripled collect by video over the plain collect, shared by both result panels.
template <class Panel>
void AddCollectButtons(engine::Transform* root, Panel* panel, float x3Y, float plainY) {
    // Panel can be any handler that has the two button fields and the two click methods used here.
    engine::Button* x3 =
        widgets::StyledButton(root, "rewardX3Button", {{0.5f, 0.5f}, {0, x3Y}, {360, 110}},
                              widgets::RunStyle("UI/btn_blue", "UI/icon_video"), "lan.claimX3");
    engine::Button* plain =
        widgets::StyledButton(root, "rewardButton", {{0.5f, 0.5f}, {0, plainY}, {250, 84}},
                              widgets::RunStyle("UI/btn_green", {}, 32), "lan.collect");
    // The handlers keep transforms, not buttons. BuildFailed relies on this field being set when
    // it moves the plain button afterwards.
    panel->rewardX3Button = x3->transform();
    panel->rewardButton = plain->transform();
    // The click handlers capture a Ref and test it, so a click that comes after the panel is gone
    // does nothing.
    engine::Ref<Panel> self = panel;
    widgets::OnClick(x3, [self] {
        if (self) self->OnRewardX3ButtonClick();
    });
    widgets::OnClick(plain, [self] {
        if (self) self->OnRewardButtonClick();
    });
}

// Puffs behind the crown and confetti over it, bursting from the crown's middle.
Celebration* BuildCelebration(engine::Transform* root, engine::Vec2 at) {
    // The small node only marks the burst's middle: the puffs are placed relative to it, 150 units
    // to each side.
    engine::SceneObject* back = widgets::Node(root, "celebration", {{0.5f, 0.5f}, at, {10, 10}});
    auto* cheer = back->AddComponent<Celebration>();
    for (float x : {-150.0f, 150.0f}) {
        engine::Image* puff = widgets::Picture(back->transform(), "puff", "FX/puff",
                                               {{0.5f, 0.5f}, {x, -20}, {150, 150}});
        puff->sceneObject()->SetActive(false);
        cheer->puffs.emplace_back(puff);
    }
    return cheer;
}

// Kept apart from BuildCelebration so it can be called last. The confetti then draws over the
// whole card, while the puffs stay behind the crown.
void AddConfetti(engine::Transform* root, engine::Vec2 at, Celebration* cheer) {
    static const char* const kColors[] = {"#ff5a5f", "#ffd23f", "#3bceac", "#4d9de0", "#e15fed"};
    engine::SceneObject* front = widgets::Node(root, "confetti", {{0.5f, 0.5f}, at, {10, 10}});
    constexpr int kPieces = 18;
    for (int i = 0; i < kPieces; ++i) {
        // A fan from low left to low right, faster toward the top, so the burst reads as one.
        const float angle = 0.26f + 2.62f * static_cast<float>(i) / (kPieces - 1);
        // The angles above run from 0.26 to 2.88 radians, about 15 to 165 degrees, so each piece
        // starts upward. The remainder cycles through 0, 2, 4, 1, 3, giving speeds of 420, 500,
        // 580, 460 and 540, so neighbouring pieces separate. Colours repeat every five pieces too,
        // so each colour keeps one speed.
        const float speed = 420.0f + 160.0f * static_cast<float>((i * 7) % 5) / 4.0f;
        engine::Image* piece =
            widgets::Picture(front->transform(), "piece", "FX/confetti",
                             {{0.5f, 0.5f}, {0, 0}, {26, 16}}, engine::Color::Hex(kColors[i % 5]));
        piece->sceneObject()->SetActive(false);
        // Stores the piece with its starting velocity, split into x and y. The last number changes
        // sign from piece to piece and grows in size, from -360 for the first to 1040 for the
        // last.
        cheer->confetti.push_back({piece,
                                   {speed * std::cos(angle), speed * std::sin(angle)},
                                   (i % 2 ? 1.0f : -1.0f) * (360.0f + 40.0f * i)});
    }
}

RaceCompletedPanelHandler* BuildCompleted(engine::Transform* overlay) {
    engine::SceneObject* obj = widgets::Fill(overlay, "RaceCompletedPanel");
    auto* panel = obj->AddComponent<RaceCompletedPanelHandler>();
    engine::Transform* root = widgets::BuildCard(obj->transform(), "UI/panel", {620, 820},
                                                 "lan.levelComplete", "UI/ribbon_gold")
                                  .root;
    // Added before the puffs and the crown, which share its centre, so the rays stay behind both.
    widgets::Picture(root, "glow", "UI/light_rays", {{0.5f, 0.5f}, {0, 215}, {420, 420}},
                     engine::Color{1, 1, 1, 0.55f});
    Celebration* cheer = BuildCelebration(root, {0, 215});
    widgets::Picture(root, "crown", "UI/icon_finish", {{0.5f, 0.5f}, {0, 215}, {170, 170}});
    panel->levelText =
        widgets::Label(root, "levelText", "", {{0.5f, 0.5f}, {0, 100}, {400, 44}}, 34, true);
    panel->celebration = cheer;
    widgets::Picture(root, "rewards", "UI/panel_inset", {{0.5f, 0.5f}, {0, -20}, {540, 170}});
    widgets::Label(root, "rewardTitle", "lan.reward", {{0.5f, 0.5f}, {0, 52}, {400, 50}}, 30, true);
    // RewardLine hands the icons back through plain pointers, so they land in locals first and are
    // then copied into the panel's Ref fields.
    engine::Transform* diamondIcon = nullptr;
    engine::Transform* goldIcon = nullptr;
    // The two 240-unit lines cover -255 to -15 and -5 to 235, which keeps them apart and inside
    // the 540-unit inset.
    panel->diamondText = RewardLine(root, "diamond", "UI/icon_diamond", {-135, -38}, &diamondIcon);
    panel->goldText = RewardLine(root, "gold", "UI/icon_gold", {115, -38}, &goldIcon);
    panel->diamondTrans = diamondIcon;
    panel->goldTrans = goldIcon;
    panel->buffText =
        widgets::Label(root, "buffText", "", {{0.5f, 0.5f}, {0, -140}, {540, 44}}, 26, true);

    AddCollectButtons(root, panel, -238, -340);
    // Comes after every other widget on the card so that the confetti is drawn in front, from the
    // same centre as the crown.
    AddConfetti(root, {0, 215}, cheer);
    obj->SetActive(false);
    return panel;
}

// Follows the completed card's pattern without a celebration or diamonds, and adds a retry button.
RaceFailedPanelHandler* BuildFailed(engine::Transform* overlay) {
    engine::SceneObject* obj = widgets::Fill(overlay, "RaceFailedPanel");
    auto* panel = obj->AddComponent<RaceFailedPanelHandler>();
    engine::Transform* root =
        widgets::BuildCard(obj->transform(), "UI/panel", {620, 760}, "lan.levelFailed").root;
    widgets::Picture(root, "crash", "UI/icon_retry", {{0.5f, 0.5f}, {0, 230}, {120, 120}});
    panel->reasonText = widgets::Label(root, "reason", "lan.crashed",
                                       {{0.5f, 0.5f}, {0, 140}, {540, 50}}, 38, true);
    panel->deliveredText =
        widgets::Label(root, "delivered", "", {{0.5f, 0.5f}, {0, 98}, {540, 36}}, 26, true);
    widgets::Picture(root, "rewards", "UI/panel_inset", {{0.5f, 0.5f}, {0, -10}, {540, 170}});
    widgets::Label(root, "rewardTitle", "lan.reward", {{0.5f, 0.5f}, {0, 45}, {400, 50}}, 30, true);
    panel->goldText = RewardLine(root, "gold", "UI/icon_gold", {-20, -38}, nullptr);

    AddCollectButtons(root, panel, -200, -300);
    // Retry beside the plain collect, there at once.
    if (auto* plain = panel->rewardButton ? panel->rewardButton->AsRect() : nullptr) {
        // Narrows the shared button and shifts it left to make room: it now covers -210 to 20, and
        // retry covers 30 to 220, a gap of 10 units. Change the two together.
        plain->SetAnchoredPosition({-95, -300});
        plain->SetSizeDelta({230, 84});
    }
    engine::Button* retry =
        widgets::StyledButton(root, "retryBtn", {{0.5f, 0.5f}, {125, -300}, {190, 84}},
                              widgets::RunStyle("UI/btn_orange", {}, 32), "lan.retry");
    engine::Ref<RaceFailedPanelHandler> self = panel;
    widgets::OnClick(retry, [self] {
        if (self) self->OnRetryButtonClick();
    });
    obj->SetActive(false);
    return panel;
}

}  // namespace

// Returns the overlay component on a new object under `canvas`. The group starts invisible and
// ignores touches, the same state that Hide restores.
EndRacePanel* BuildEndRacePanel(engine::Transform* canvas) {
    engine::SceneObject* obj = widgets::Fill(canvas, "EndRacePanel");
    auto* group = obj->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    auto* overlay = obj->AddComponent<EndRacePanel>();
    // The backdrop goes in before the cards so that it dims the road and not the cards.
    overlay->bg = widgets::Backdrop(obj->transform())->sceneObject();
    overlay->raceCompletedPanel = BuildCompleted(obj->transform());
    overlay->raceFailedPanel = BuildFailed(obj->transform());
    // ShowEndRace switches this object back on.
    obj->SetActive(false);
    return overlay;
}

}  // namespace lumen
