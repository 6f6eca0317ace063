/*
 * Creates and animates the rising score text. Spawn puts a gold label on the new object and a dark
 * copy on its child, so moving the object carries both. Update derives height and alpha from age
 * alone and destroys the object when its life is over.
 */
#include "run/score_pop.h"

#include <algorithm>
#include <string>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/world/text_label.h"
#include "run/run_prefabs.h"
#include "run/time_manager.h"

namespace lumen {

namespace {

const char* const kSceneLayer = "Scene";
const engine::Color kGold = engine::Color::Hex("#ffd23f");
const engine::Color kOutline = engine::Color::Hex("#1b2340");

engine::TextLabel* AddLabel(engine::SceneObject* obj, const std::string& text, engine::Color color,
                            int order) {
    auto* label = obj->AddComponent<engine::TextLabel>();
    label->text = text;
    label->fontSize = ScorePop::kSize;
    label->bold = true;
    label->color = color;
    label->sortingLayerName = kSceneLayer;
    label->sortingOrder = order;
    return label;
}

}  // namespace

ScorePop* ScorePop::Spawn(engine::Transform* parent, engine::Vec3 localPosition, int amount) {
    // Negative amounts give no pop either, so callers must accept a null result.
    if (amount <= 0) return nullptr;
    const std::string text = "+" + std::to_string(amount);
    engine::SceneObject* obj = engine::CreateObject("scorePop", parent);
    obj->transform()->SetLocalPosition(localPosition);
    engine::SceneObject* outline = engine::CreateObject("shadow", obj->transform());
    // The copy sits slightly lower and to the side, one sorting step behind the gold text, and so
    // reads as its shadow.
    outline->transform()->SetLocalPosition({0.03f, -0.03f, 0});

    auto* pop = obj->AddComponent<ScorePop>();
    // Update places the pop relative to start; left at zero, the pop would jump to the parent's
    // origin.
    pop->start = localPosition;
    // Above the passengers' own counts, so a pop over a group stays readable.
    pop->text = AddLabel(obj, text, kGold, run_sorting::kLabel + 11);
    pop->shadowText = AddLabel(outline, text, kOutline, run_sorting::kLabel + 10);
    return pop;
}

void ScorePop::Update() {
    age += TimeManager::DeltaTime();
    if (age >= kLife) {
        engine::Destroy(sceneObject());
        return;
    }
    const float t = age / kLife;
    // Quick to rise, slow to settle; the fade waits for the second half.
    const float rise = 1 - (1 - t) * (1 - t);
    // At 0.4 s t is 0.5: the pop has climbed 0.75 * 0.9 = 0.675 units and alpha is still 1. At 0.6
    // s alpha is down to 0.5.
    transform()->SetLocalPosition(start + engine::Vec3{0, kRise * rise, 0});
    const float alpha = std::clamp(2 - 2 * t, 0.0f, 1.0f);
    if (text) text->color.a = alpha;
    if (shadowText) shadowText->color.a = alpha;
}

}  // namespace lumen
