/*
 * Runs a dialog from entrance to destruction. Show starts two tweens, one scaling the content and
 * one fading the backdrop, which report back through the messages the constructor binds, while
 * ShowInstantly jumps to the end state and reports completion directly. Both set shown_ so that a
 * later Start leaves the backdrop alone. Close notifies the listeners, returns pooled copies and
 * destroys the object, so nothing may touch the popup afterwards.
 */
#include "toolkit/popup_base.h"

#include "platform/core/scene.h"
#include "platform/core/tween.h"
#include "platform/ui/image.h"
#include "toolkit/helper_utils.h"
#include "toolkit/object_pooler.h"

namespace lumen {

namespace {

constexpr float kFullScreenStartScale = 1.2f;
constexpr float kPopUpStartScale = 0.001f;
constexpr float kBackgroundFadeTime = 0.2f;
constexpr const char* kFadeTweenName = "PopupFade";

}  // namespace

PopupBase::PopupBase() {
    OnMessage("OnShowCompleted", [this] { OnShowCompleted(); });
    OnMessage("OnFadeUpdate", [this](float alpha) { OnFadeUpdate(alpha); });
}

engine::SceneObject* PopupBase::Content() {
    if (!popupContent) popupContent = sceneObject();
    return popupContent.get();
}

void PopupBase::Start() {
    Content();
    // In the frame a popup is shown, Start comes after the show: zeroing the backdrop then
    // would blank the one ShowInstantly made opaque.
    if (background && !shown_) OnFadeUpdate(0);
}

void PopupBase::Show(float animationDuration) {
    shown_ = true;
    engine::SceneObject* content = Content();
    const float from = isFullScreen ? kFullScreenStartScale : kPopUpStartScale;
    content->transform()->SetLocalScale({from, from, from});
    engine::Tween::Stop(content);
    engine::TweenArgs grow;
    grow.time = animationDuration;
    grow.ease = isFullScreen ? engine::EaseCurve::EaseOutSine : engine::EaseCurve::EaseOutBack;
    // The content may be another object, but the message must reach the popup's own object, whose
    // handlers the constructor bound.
    grow.onCompleteTarget = sceneObject();
    grow.onCompleteMessage = "OnShowCompleted";
    engine::Tween::ScaleTo(content, engine::Vec3::one(), grow);

    engine::Image* backdrop = background.get();
    if (!backdrop) return;
    // Read before the next line zeroes it: a backdrop authored at 0.6 drops to 0 and fades back to
    // 0.6.
    const float authored = backdrop->color.a;
    OnFadeUpdate(0);
    engine::SceneObject* fading = backdrop->sceneObject();
    // A backdrop on the content object itself keeps the entrance just started.
    if (fading == content)
        engine::Tween::Stop(fading, kFadeTweenName);
    else
        engine::Tween::Stop(fading);
    engine::TweenArgs fade;
    fade.time = kBackgroundFadeTime;
    fade.ease = engine::EaseCurve::EaseOutSine;
    fade.name = kFadeTweenName;
    fade.onUpdateTarget = sceneObject();
    fade.onUpdateMessage = "OnFadeUpdate";
    engine::Tween::ValueTo(fading, 0, authored, fade);
}

void PopupBase::OnFadeUpdate(float newAlpha) {
    if (engine::Image* backdrop = background.get())
        backdrop->color = ExtensionMethods::ChangeAlpha(backdrop->color, newAlpha);
}

void PopupBase::ShowInstantly() {
    shown_ = true;
    engine::SceneObject* content = Content();
    if (background) OnFadeUpdate(1);
    content->transform()->SetLocalScale(engine::Vec3::one());
    transform()->SetLocalScale(engine::Vec3::one());
    OnShowCompleted();
}

void PopupBase::OnShowCompleted() {
    const auto callbacks = OnShowComplete;  // a callback may add or remove others
    for (const auto& callback : callbacks)
        if (callback) callback(this);
}

void PopupBase::OnPreInit() {
    ShowBackground = true;
}

void PopupBase::Close(float delay) {
    if (closed_) return;
    if (delay > 0) {
        // closed_ stays false during the wait, so Close(0) can still close the popup at once.
        StartCoroutine(CloseAfter(delay));
        return;
    }
    // Set before the callbacks run, so one that calls Close again returns at the check above
    // instead of recursing.
    closed_ = true;
    const auto callbacks = OnClose;
    for (const auto& callback : callbacks)
        if (callback) callback(this);

    // Pooled copies inside the dialog belong to the pool, not to the dialog: hand them back
    // before the dialog is destroyed with everything under it.
    ObjectPooler* pooler = ObjectPooler::Instance();
    for (PoolableObject* pooled : GetComponentsInChildren<PoolableObject>()) {
        // Skips a pooled component on the popup's own object, which goes with the dialog, and
        // copies already free, which would otherwise run CleanUp again.
        if (pooled->sceneObject() == sceneObject() || !pooled->isActive) continue;
        // Deactivate calls OnDeactivate before it reparents, so moving the copy first means its
        // callback already finds it outside the dialog.
        if (pooler) pooled->transform()->SetParent(pooler->transform(), true);
        pooled->Deactivate();
    }
    sceneObject()->SetActive(false);
    engine::DestroyImmediate(sceneObject());
}

engine::Routine PopupBase::CloseAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    Close(0);
}

}  // namespace lumen
