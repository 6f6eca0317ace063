/*
 * Lays out the one-more dialog on the shared dialog frame and wires it to OneMorePanel. One layout
 * serves both kinds of offer: it holds a gold and a diamond icon, and Show picks between them each
 * time it opens.
 */
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/one_more_panel.h"
#include "rewards/reward_views.h"
#include "rewards/reward_widgets.h"

namespace lumen {

using widgets::Picture;
using widgets::WrapLabel;

OneMorePanel* BuildOneMorePanel(engine::Transform* canvas) {
    rewards::Dialog d = rewards::BuildDialog(canvas, "OneMorePanel", "lan.oneMoreTitle", {620, 560},
                                             "UI/panel_small");
    auto* panel = d.panel->AddComponent<OneMorePanel>();
    engine::Transform* root = d.root;

    WrapLabel(root, "desc", "lan.oneMoreDesc", {{0.5f, 0.5f}, {0, 180}, {540, 44}}, 28, true);
    Picture(root, "glow", "UI/glow", {{0.5f, 0.5f}, {0, 60}, {240, 240}});
    // Both icons take the same place over the glow, so exactly one of them should be active;
    // OneMorePanel::Show switches them as a pair.
    panel->goldIcon = Picture(root, "goldIcon", "UI/icon_gold", {{0.5f, 0.5f}, {0, 60}, {130, 130}})
                          ->sceneObject();
    panel->diamondIcon =
        Picture(root, "diamondIcon", "UI/icon_diamond", {{0.5f, 0.5f}, {0, 60}, {130, 130}})
            ->sceneObject();
    // Empty until Show writes the plus sign and the amount.
    panel->rewardText = WrapLabel(root, "reward", "", {{0.5f, 0.5f}, {0, -60}, {520, 70}}, 52);

    engine::Button* video =
        widgets::StyledButton(root, "rewardAdBtn", {{0.5f, 0.5f}, {0, -180}, {320, 104}},
                              widgets::VideoStyle(), "lan.watchVideo");
    video->onClick.AddListener(widgets::Call(panel, &OneMorePanel::BtnOnClickVideoReward));
    panel->rewardAdBtn = video;
    d.closeBtn->onClick.AddListener(widgets::Call(panel, &OneMorePanel::BtnOnClickClose));
    return panel;
}

}  // namespace lumen
