/*
 * Builds the sign-in dialog: a description, seven day slots, a note for tomorrow and the two claim
 * buttons. The buttons and the note are handed to SignPanel as fields, while the slots are found
 * later by child name, so the names given here are part of the contract. BuildSlot makes one slot
 * in its unclaimed look, and SignPanel::ShowInfo sets amounts, tints and covers.
 */
#include <string>

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "rewards/reward_views.h"
#include "rewards/reward_widgets.h"
#include "rewards/sign_panel.h"

namespace lumen {

using widgets::Picture;
using widgets::WrapLabel;

namespace {

constexpr engine::Vec2 kSlot{130, 156};
// Two small slots on the 138 step span 268, so the big one fills the last two columns with one
// unit to spare on each side.
constexpr engine::Vec2 kBigSlot{270, 156};

// One day: its picture tinted by the panel, "Day N" in the coloured head, the diamonds,
// the amount "Count" and the claimed mark "Cover" over it all.
void BuildSlot(engine::Transform* root, int day, engine::Vec2 position) {
    const bool big = day == SignPanel::kCycleDays;
    const engine::Vec2 size = big ? kBigSlot : kSlot;
    // The bare number is the name that SignPanel looks up as "root/1" to "root/7".
    engine::SceneObject* slot =
        widgets::Node(root, std::to_string(day), {{0.5f, 0.5f}, position, size});
    auto* image = slot->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Load(big ? "UI/day_slot_big" : "UI/day_slot");
    image->raycastTarget = false;
    engine::Transform* t = slot->transform();

    WrapLabel(t, "Day", "lan.day" + std::to_string(day), {{0.5f, 1}, {0, -20}, {size.x - 12, 32}},
              22);
    if (big) {
        for (int i = 0; i < 3; ++i) {
            // The icons stand at x -50, 0 and 50 with the middle one 10 higher. Each is 62 wide,
            // so neighbours overlap by 12.
            Picture(t, "icon" + std::to_string(i), "UI/icon_diamond",
                    {{0.5f, 0.5f},
                     {-50.0f + 50.0f * static_cast<float>(i), i == 1 ? 4.0f : -6.0f},
                     {62, 62}});
        }
    } else {
        Picture(t, "icon", "UI/icon_diamond", {{0.5f, 0.5f}, {0, -2}, {62, 62}});
    }
    WrapLabel(t, "Count", "+0", {{0.5f, 0}, {0, 26}, {size.x - 12, 36}}, 28, true);

    // Created last so that it is drawn over the other children. ShowInfo finds it and "Count" by
    // these exact names.
    engine::SceneObject* cover = engine::CreateUIObject("Cover", t);
    cover->rectTransform()->Stretch();
    auto* mark = cover->AddComponent<engine::Image>();
    mark->sprite = engine::Sprite::Load(big ? "UI/day_cover_big" : "UI/day_cover");
    mark->raycastTarget = false;
    cover->SetActive(false);
}

}  // namespace

SignPanel* BuildSignPanel(engine::Transform* canvas) {
    rewards::Dialog d = rewards::BuildDialog(canvas, "SignPanel", "lan.signTitle", {620, 700});
    auto* panel = d.panel->AddComponent<SignPanel>();
    engine::Transform* root = d.root;

    WrapLabel(root, "desc", "lan.signDesc", {{0.5f, 0.5f}, {0, 262}, {540, 60}}, 26, true);
    // Days 1 to 4 on the first row, 5, 6 and the big day 7 on the second.
    constexpr float kStep = 138;
    for (int day = 1; day <= 4; ++day) {
        // Centres the row of four: days 1 to 4 get x -207, -69, 69 and 207.
        BuildSlot(root, day, {kStep * (static_cast<float>(day) - 2.5f), 140});
    }
    BuildSlot(root, 5, {-kStep * 1.5f, -30});
    BuildSlot(root, 6, {-kStep * 0.5f, -30});
    // At x 138 the big slot lies midway between the columns of days 3 and 4.
    BuildSlot(root, 7, {kStep, -30});

    engine::Text* note = WrapLabel(root, "tomorrow", "lan.comeTomorrow",
                                   {{0.5f, 0.5f}, {0, -145}, {540, 44}}, 28, true);
    note->sceneObject()->SetActive(false);
    panel->tomorrowNote = note->sceneObject();

    engine::Button* claim =
        widgets::StyledButton(root, "reward", {{0.5f, 0.5f}, {-140, -230}, {250, 90}},
                              widgets::RewardStyle("UI/btn_green"), "lan.claim");
    claim->onClick.AddListener(widgets::Call(panel, &SignPanel::BtnOnClickReward));
    panel->reward = claim;
    engine::Button* video =
        widgets::StyledButton(root, "videoReward", {{0.5f, 0.5f}, {140, -230}, {250, 90}},
                              widgets::VideoStyle(30), "lan.claimX2");
    video->onClick.AddListener(widgets::Call(panel, &SignPanel::BtnOnClickVideoReward));
    panel->videoReward = video;
    // The close button goes through the panel's own handler, because closing on an unclaimed day
    // also claims.
    d.closeBtn->onClick.AddListener(widgets::Call(panel, &SignPanel::BtnOnClickClose));
    return panel;
}

}  // namespace lumen
