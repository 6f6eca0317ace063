#include "run/result_panel_common.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/tween.h"
#include "platform/ui/button.h"
#include "services/ad_manager.h"

namespace lumen::result_panel {

namespace {

constexpr const char* kPopName = "popIn";
constexpr const char* kPulseName = "videoPulse";

}  // namespace

void ScaleToZero(engine::Transform* button) {
    if (!button) return;
    engine::Tween::Stop(button->sceneObject());
    button->SetLocalScale({0, 0, 0});
    // Hidden as well: at no size its outline would still leave a speck on the card.
    button->sceneObject()->SetActive(false);
}

void PopIn(engine::Transform* button) {
    if (!button) return;
    button->sceneObject()->SetActive(true);
    engine::TweenArgs args;
    args.time = 0.2f;
    args.ease = engine::EaseCurve::EaseOutBack;
    args.name = kPopName;
    engine::Tween::ScaleTo(button->sceneObject(), {1, 1, 1}, std::move(args));
}

void FollowVideo(engine::Transform* button) {
    if (!button) return;
    engine::SceneObject* obj = button->sceneObject();
    auto* clickable = obj->GetComponent<engine::Button>();
    if (!clickable) return;
    AdManager* ads = AdManager::Instance();
    const bool ready = ads && ads->HasRewardedVideo();
    clickable->interactable = ready;
    if (!ready) {
        // Only the pulse stops: the pop-in still brings a greyed button to full size.
        engine::Tween::Stop(obj, kPulseName);
        return;
    }
    // The pulse waits for the pop-in, which it would otherwise replace.
    if (engine::Tween::Count(obj) == 0 && button->localScale().x >= 0.999f) {
        engine::TweenArgs pulse;
        pulse.time = 0.5f;
        pulse.ease = engine::EaseCurve::EaseInOutSine;
        pulse.loop = engine::TweenLoop::PingPong;
        pulse.name = kPulseName;
        engine::Tween::ScaleTo(obj, {1.06f, 1.06f, 1.06f}, std::move(pulse));
    }
}

}  // namespace lumen::result_panel
