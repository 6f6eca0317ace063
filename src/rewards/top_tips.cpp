/*
 * Shows a short message as a banner cloned from a prefab under this component's transform, fades
 * it in, and leaves it to a coroutine that fades it out and destroys it. Each call makes its own
 * banner and keeps no record of it, so overlapping tips run side by side without touching each
 * other.
 */
#include "rewards/top_tips.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace lumen {

namespace {

constexpr float kFadeSeconds = 0.2f;

// A soft fade of the banner's canvas group, if it has one.
void Fade(engine::SceneObject* banner, float from, float to) {
    engine::Ref<engine::CanvasGroup> group = banner->GetComponent<engine::CanvasGroup>();
    if (!group) return;
    group->alpha = from;
    engine::TweenArgs args;
    args.time = kFadeSeconds;
    args.ease = engine::EaseCurve::EaseOutQuad;
    // The callback tests its Ref on every step, because the banner may be destroyed while the
    // tween is still running.
    args.onUpdate = [group](float alpha) {
        if (group) group->alpha = alpha;
    };
    engine::Tween::ValueTo(banner, from, to, std::move(args));
}

}  // namespace

void TopTips::ShowTips(const std::string& content, float offsetY) {
    engine::SceneObject* banner = engine::Instantiate(tipsItem, transform());
    if (!banner) return;
    if (engine::Transform* label = banner->transform()->Find("Text")) {
        if (auto* text = label->sceneObject()->GetComponent<engine::Text>()) text->text = content;
    } else {
        engine::Log::Warning("TopTips: the banner has no child \"Text\"");
    }
    banner->SetActive(true);
    banner->transform()->SetLocalScale({1, 1, 1});
    banner->transform()->SetLocalPosition({0, offsetY, 0});
    if (!isActiveAndEnabled()) {
        // No routine can run here; the banner still must not stay for ever.
        engine::Destroy(banner, kShowSeconds);
        return;
    }
    Fade(banner, 0, 1);
    StartCoroutine(RemoveLater(banner));
}

engine::Routine TopTips::RemoveLater(engine::Ref<engine::SceneObject> banner) {
    // The fade-out comes out of the banner's own time: 1.3 s of waiting and 0.2 s of fading make
    // up the 1.5 s. The Ref is tested after each wait, since the banner may have gone meanwhile.
    co_await engine::WaitForSeconds(kShowSeconds - kFadeSeconds);
    if (banner) Fade(banner.get(), 1, 0);
    co_await engine::WaitForSeconds(kFadeSeconds);
    if (banner) engine::Destroy(banner.get());
}

}  // namespace lumen
