/*
 * Animates a burst of confetti and puffs as a pure function of the time since Play. Play rewinds
 * the clock and shows the pieces, Update advances the clock and Place sets every position, scale
 * and alpha from it. Once the clock reaches its full length the pieces are hidden and Update does
 * nothing until the next Play.
 */
#include "run/celebration.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "run/time_manager.h"

namespace lumen {

namespace {

constexpr float kGravity = -900;     // UI units per second squared
constexpr float kPuffLength = 0.6f;  // seconds a puff takes to swell and vanish
constexpr float kPuffSize = 1.4f;    // its final scale

}  // namespace

void Celebration::Play() {
    elapsed = 0;
    for (Piece& piece : confetti)
        if (piece.image) piece.image->sceneObject()->SetActive(true);
    for (auto& puff : puffs)
        if (puff) puff->sceneObject()->SetActive(true);
    // Puts the pieces at their starting pose at once, so the end of an earlier cheer doesn't show
    // until the next Update.
    Place(0);
}

void Celebration::Update() {
    if (!playing()) return;
    // Capping the clock at kLength gives the last Place a fade of exactly 0 and makes playing()
    // false, which leads to the hiding below.
    elapsed = std::min(kLength, elapsed + TimeManager::DeltaTime());
    Place(elapsed);
    if (playing()) return;
    for (Piece& piece : confetti)
        if (piece.image) piece.image->sceneObject()->SetActive(false);
    for (auto& puff : puffs)
        if (puff) puff->sceneObject()->SetActive(false);
}

void Celebration::Place(float t) {
    // The last third of the cheer fades the confetti out.
    const float fade = std::clamp(3 * (1 - t / kLength), 0.0f, 1.0f);
    for (Piece& piece : confetti) {
        engine::Image* image = piece.image.get();
        if (!image) continue;
        auto* rect = image->sceneObject()->transform()->AsRect();
        if (!rect) continue;
        // The path is computed from the start, not added up frame by frame, so the frame rate
        // doesn't change it. An upward velocity of 600 gives a height of 600 - 450 = 150 after one
        // second.
        const engine::Vec2 at = piece.velocity * t + engine::Vec2{0, 0.5f * kGravity * t * t};
        rect->SetAnchoredPosition(at);
        rect->SetLocalEulerAngles({0, 0, piece.spin * t});
        image->color.a = fade;
    }
    const float p = std::min(1.0f, t / kPuffLength);
    for (auto& ref : puffs) {
        engine::Image* puff = ref.get();
        if (!puff) continue;
        // The swelling is fast first and slow later: at 0.3 s p is 0.5, the scale is 1.4 * 0.75 =
        // 1.05 and the alpha 0.45.
        const float s = kPuffSize * (1 - (1 - p) * (1 - p));
        puff->sceneObject()->transform()->SetLocalScale({s, s, 1});
        puff->color.a = 0.9f * (1 - p);
    }
}

}  // namespace lumen
