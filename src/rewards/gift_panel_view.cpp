/*
 * Lays out the gift dialog on the shared dialog frame and wires it to GiftPanel. The panel
 * component goes on the dialog's outer object, the one it later shows and hides, while pictures,
 * texts and the video button go under the root card.
 */
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/gift_panel.h"
#include "rewards/reward_views.h"
#include "rewards/reward_widgets.h"

namespace lumen {

using widgets::Picture;
using widgets::WrapLabel;

GiftPanel* BuildGiftPanel(engine::Transform* canvas) {
    rewards::Dialog d =
        rewards::BuildDialog(canvas, "GiftPanel", "lan.giftTitle", {620, 560}, "UI/panel_small");
    auto* panel = d.panel->AddComponent<GiftPanel>();
    engine::Transform* root = d.root;

    // The rays come before the gift at the same centre, so the gift is drawn over them.
    Picture(root, "rays", "UI/light_rays", {{0.5f, 0.5f}, {0, 90}, {300, 300}});
    Picture(root, "gift", "UI/icon_gift", {{0.5f, 0.5f}, {0, 90}, {170, 170}});

    panel->amountText =
        rewards::BuildPrizeLine(root, "amount", -35, "UI/icon_diamond", palette::kDiamond).count;

    // Starts empty because GiftPanel::Show fills in the count each time it opens.
    panel->dayCountText =
        WrapLabel(root, "dayCount", "", {{0.5f, 0.5f}, {0, -100}, {520, 44}}, 28, true);

    engine::Button* video =
        widgets::StyledButton(root, "rewardAdBtn", {{0.5f, 0.5f}, {0, -190}, {320, 104}},
                              widgets::VideoStyle(), "lan.open");
    video->onClick.AddListener(widgets::Call(panel, &GiftPanel::BtnOnClickVideoReward));
    panel->rewardAdBtn = video;
    d.closeBtn->onClick.AddListener(widgets::Call(panel, &GiftPanel::BtnOnClickClose));
    return panel;
}

}  // namespace lumen
