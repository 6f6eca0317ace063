/*
 * Builds the object trees for the flying gift and for its offer panel, and wires them to their
 * scripts. Each builder adds the script, creates the child nodes, stores them in the script's
 * fields and attaches the click handlers, then returns the script. The clip names given here must
 * match those FlyGiftPanel plays. The onGone and onEnded callbacks are not set here.
 */
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world/animation.h"
#include "rewards/fly_gift.h"
#include "rewards/fly_gift_panel.h"
#include "rewards/reward_views.h"
#include "rewards/reward_widgets.h"
#include "rewards/rewards_build.h"

namespace lumen {

using widgets::Picture;
using widgets::WrapLabel;

namespace {

// The box bobs over the prize it holds.
constexpr float kBoxY = 100;

// The box bobs while it waits and bursts open when the offer closes.
void AddBoxClips(engine::SceneObject* box) {
    auto* animation = box->AddComponent<engine::Animation>();
    // FlyGiftPanel starts both clips by name, so neither should begin on its own.
    animation->playAutomatically = false;

    engine::AnimationClip fly("fly", engine::WrapMode::Loop);
    // First and last keys are equal, so the 1.2 second loop repeats without a jump: the box rises
    // from y 100 to 116 and back.
    fly.SetLocalPosition("",
                         {{0, {0, kBoxY, 0}}, {0.6f, {0, kBoxY + 16, 0}}, {1.2f, {0, kBoxY, 0}}});
    fly.SetLocalEulerAngles("", {{0, {0, 0, -6}}, {0.6f, {0, 0, 6}}, {1.2f, {0, 0, -6}}});
    fly.SetLocalScale("", {{0, {1, 1, 1}}, {1.2f, {1, 1, 1}}});  // undoes the closing burst
    animation->AddClip(std::move(fly));

    engine::AnimationClip close("flygiftclose", engine::WrapMode::Once);
    // Swells to 1.25 in the first quarter second, then shrinks to nothing by 0.7 seconds, inside
    // the one second that FlyGiftPanel::ClosePanel waits.
    close.SetLocalScale("", {{0, {1, 1, 1}}, {0.25f, {1.25f, 1.25f, 1}}, {0.7f, {0, 0, 1}}});
    close.SetLocalEulerAngles("", {{0, {0, 0, 0}}, {0.7f, {0, 0, 180}}});
    animation->AddClip(std::move(close));
}

void AddBalloonBob(engine::SceneObject* pic) {
    auto* animation = pic->AddComponent<engine::Animation>();
    engine::AnimationClip bob("bob", engine::WrapMode::Loop);
    // Moves the picture around its parent's origin, while the flight tween moves the parent, so
    // the two motions add up instead of overwriting each other.
    bob.SetLocalPosition("", {{0, {0, -8, 0}}, {0.9f, {0, 8, 0}}, {1.8f, {0, -8, 0}}});
    bob.SetLocalEulerAngles("", {{0, {0, 0, 5}}, {0.9f, {0, 0, -5}}, {1.8f, {0, 0, 5}}});
    animation->AddClip(std::move(bob));
    animation->clip = "bob";
    animation->playAutomatically = true;
}

}  // namespace

FlyGiftPanel* BuildFlyGiftPanel(engine::Transform* canvas) {
    rewards::Dialog d = rewards::BuildDialog(canvas, "FlyGiftPanel", "lan.flyGiftTitle", {620, 560},
                                             "UI/panel_small");
    auto* panel = d.panel->AddComponent<FlyGiftPanel>();
    engine::Transform* root = d.root;

    // Later siblings are drawn on top, so the rays come before the box to lie behind it.
    Picture(root, "rays", "UI/light_rays", {{0.5f, 0.5f}, {0, kBoxY}, {320, 320}});
    engine::SceneObject* box = widgets::Node(root, "box", {{0.5f, 0.5f}, {0, kBoxY}, {170, 170}});
    Picture(box->transform(), "pic", "UI/icon_gift", {{0.5f, 0.5f}, {0, 0}, {170, 170}});
    AddBoxClips(box);
    panel->box = box;

    // The gold icon and colour are only starting values; FlyGiftPanel::ShowPrize sets both to suit
    // the drawn prize.
    const rewards::PrizeLine prize =
        rewards::BuildPrizeLine(root, "prize", -35, "UI/icon_gold", palette::kGold);
    panel->prize = prize.node;
    panel->prizeIcon = prize.icon;
    panel->prizeText = prize.count;

    WrapLabel(root, "desc", "lan.flyGiftDesc", {{0.5f, 0.5f}, {0, -100}, {540, 44}}, 28, true);
    engine::Button* video =
        widgets::StyledButton(root, "videoRewardBtn", {{0.5f, 0.5f}, {0, -190}, {320, 104}},
                              widgets::VideoStyle(), "lan.open");
    video->onClick.AddListener(widgets::Call(panel, &FlyGiftPanel::OnClickVideoReward));
    panel->videoRewardBtn = video;
    d.closeBtn->onClick.AddListener(widgets::Call(panel, &FlyGiftPanel::OnClickClose));
    panel->closeBtn = d.closeBtn;
    return panel;
}

FlyGift* BuildFlyGift(engine::Transform* garage) {
    if (!garage) return nullptr;
    // Over the whole garage, last, so the gift flies above its buttons.
    engine::SceneObject* obj = engine::CreateUIObject("FlyGift", garage);
    obj->rectTransform()->Stretch();
    auto* flyGift = obj->AddComponent<FlyGift>();

    engine::SceneObject* root = widgets::Node(
        obj->transform(), "root", {{0.5f, 0.5f}, {FlyGift::kStartX, FlyGift::kHeight}, {130, 160}});
    engine::Image* pic =
        Picture(root->transform(), "pic", "UI/flygift", {{0.5f, 0.5f}, {0, 0}, {130, 160}});
    pic->raycastTarget = true;  // the gift is the tap target
    AddBalloonBob(pic->sceneObject());
    auto* button = root->AddComponent<engine::Button>();
    button->targetGraphic = pic;
    button->onClick.AddListener(widgets::Call(flyGift, &FlyGift::OnClickFly));
    // Only this child is hidden between flights. The object carrying the script is not switched
    // off with it, as it is the target of the tween's MoveEnd message.
    root->SetActive(false);
    flyGift->root = root;
    return flyGift;
}

}  // namespace lumen
