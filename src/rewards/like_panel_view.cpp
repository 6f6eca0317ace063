/*
 * Lays out the rating dialog on the shared dialog frame: an arc of five stars, a description, the
 * rate button and a plain "later" button. The LikePanel component goes on the dialog's outer
 * object and the content under its root card. The later button and the frame's close button both
 * lead to OnClickClose, so either one dismisses the prompt without opening the store.
 */
#include <string>

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/like_panel.h"
#include "rewards/reward_views.h"
#include "rewards/reward_widgets.h"

namespace lumen {

using widgets::Picture;
using widgets::WrapLabel;

LikePanel* BuildLikePanel(engine::Transform* canvas) {
    rewards::Dialog d =
        rewards::BuildDialog(canvas, "LikePanel", "lan.likeTitle", {620, 560}, "UI/panel_small");
    d.title->fontSize = 30;  // the longest title of the dialogs
    auto* panel = d.panel->AddComponent<LikePanel>();
    engine::Transform* root = d.root;

    for (int i = 0; i < 5; ++i) {
        // Centres the row on the middle star: i from 0 to 4 gives x of -180, -90, 0, 90 and 180.
        const float x = 90.0f * (static_cast<float>(i) - 2);
        const float y = i == 2 ? 150.0f : (i == 1 || i == 3 ? 140.0f : 122.0f);  // an arc
        Picture(root, "star" + std::to_string(i), "UI/icon_star", {{0.5f, 0.5f}, {x, y}, {84, 84}});
    }
    WrapLabel(root, "desc", "lan.likeDesc", {{0.5f, 0.5f}, {0, 20}, {520, 90}}, 30, true);

    engine::Button* like =
        widgets::StyledButton(root, "likeBtn", {{0.5f, 0.5f}, {0, -110}, {320, 104}},
                              widgets::RewardStyle("UI/btn_green"), "lan.rateNow");
    like->onClick.AddListener(widgets::Call(panel, &LikePanel::OnClickLike));

    // "Later": a plain text button under the main one.
    engine::SceneObject* later =
        widgets::Node(root, "laterBtn", {{0.5f, 0.5f}, {0, -210}, {260, 56}});
    auto* hit = later->AddComponent<engine::Image>();
    // The image is invisible but gives the button a press area of 260 by 56, larger than the
    // letters alone.
    hit->color = engine::Color::clear();
    auto* laterButton = later->AddComponent<engine::Button>();
    laterButton->targetGraphic = hit;
    laterButton->onClick.AddListener(widgets::Call(panel, &LikePanel::OnClickClose));
    WrapLabel(later->transform(), "Text", "lan.later", {{0.5f, 0.5f}, {0, 0}, {260, 56}}, 28, true);

    d.closeBtn->onClick.AddListener(widgets::Call(panel, &LikePanel::OnClickClose));
    return panel;
}

}  // namespace lumen
