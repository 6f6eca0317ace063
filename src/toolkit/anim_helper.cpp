#include "toolkit/anim_helper.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/tween.h"
#include "platform/ui/canvas_group.h"

namespace lumen {

namespace {

constexpr float kSmallScale = 0.2f;
// Both animations share one name so either can take over the other mid-way.
constexpr const char* kTweenName = "PanelAnim";

engine::SceneObject* RootOf(engine::SceneObject* panel) {
    if (!panel) return nullptr;
    engine::Transform* root = panel->transform()->Find("root");
    if (!root) {
        engine::Log::Error("AnimHelper: panel " + panel->name + " has no child \"root\"");
        return nullptr;
    }
    return root->sceneObject();
}

// Buttons of a closing panel must not take a second press (a double tap would pay or
// charge twice); graphics keep blocking, so nothing below is pressed either.
void SetPressable(engine::SceneObject* panel, bool pressable) {
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    if (!group) {
        if (pressable) return;
        group = panel->AddComponent<engine::CanvasGroup>();
    }
    group->interactable = pressable;
    group->blocksRaycasts = true;
}

}  // namespace

void AnimHelper::PanelInAnim(float time, engine::SceneObject* panel) {
    engine::SceneObject* root = RootOf(panel);
    if (!root) return;
    SetPressable(panel, true);
    engine::Tween::Stop(root, kTweenName);
    root->transform()->SetLocalScale({kSmallScale, kSmallScale, kSmallScale});
    engine::TweenArgs args;
    args.time = time;
    args.ease = engine::EaseCurve::EaseOutBack;
    args.ignoreTimeScale = true;
    args.name = kTweenName;
    engine::Tween::ScaleTo(root, {1, 1, 1}, std::move(args));
}

void AnimHelper::PanelOutAnim(float time, engine::SceneObject* panel, const std::string& outFinsh) {
    engine::SceneObject* root = RootOf(panel);
    if (!root) return;
    SetPressable(panel, false);
    engine::Tween::Stop(root, kTweenName);
    engine::TweenArgs args;
    args.time = time;
    args.ease = engine::EaseCurve::EaseInBack;
    args.ignoreTimeScale = true;
    args.name = kTweenName;
    engine::Ref<engine::SceneObject> target = panel;
    args.onComplete = [target, outFinsh] {
        engine::SceneObject* p = target.get();
        if (!p) return;
        SetPressable(p, true);
        p->SendMessage(outFinsh);
    };
    engine::Tween::ScaleTo(root, {kSmallScale, kSmallScale, kSmallScale}, std::move(args));
}

}  // namespace lumen
