/*
 * Drives the figure through a small cycle held in isRun and isJump: walk until runTime runs out,
 * hop for jumpTime, then walk again with a newly drawn runTime. When both flags are false the next
 * Update starts the hop. Both timers count down by the frame's delta time, and the labels are
 * optional throughout.
 */
#include "run/npc.h"

#include <algorithm>
#include <string>

#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/world/animation.h"
#include "platform/world/text_label.h"

namespace lumen {

namespace {

// The walk resumes after this time whether or not the hop clip has finished.
constexpr float kJumpTime = 0.7f;

// A random value of 0.5 gives 3 * 0.5 + 1 = 2.5; the result is never below 1.
float NewRunTime() {
    return std::max(1.0f, 3 * engine::Random::value() + 1);
}

}  // namespace

void NPC::ShowCount() {
    const std::string shown = std::to_string(npcCount);
    if (engine::TextLabel* label = text.get()) label->text = shown;
    if (engine::TextLabel* outline = shadowText.get()) outline->text = shown;
}

void NPC::SetCountShown(bool shown) {
    if (engine::TextLabel* label = text.get()) label->sceneObject()->SetActive(shown);
    if (engine::TextLabel* outline = shadowText.get()) outline->sceneObject()->SetActive(shown);
}

// Replaces the default walk time with a random one, so figures that start together need not hop
// together.
void NPC::Start() {
    runTime = NewRunTime();
}

void NPC::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    if (isRun) {
        const engine::Vec3 p = t->localPosition();
        // The turn looks at where the figure stood before this step.
        float x = p.x;
        if (isLeft) {
            x -= dt;
            // The step still goes outward in the turning frame, so the figure overshoots moveX
            // slightly. It can't flip straight back, because each direction tests only its own
            // edge.
            if (p.x < -moveX) {
                isLeft = false;
                t->SetLocalEulerAngles({0, 180, 0});
            }
        } else {
            x += dt;
            if (p.x > moveX) {
                isLeft = true;
                t->SetLocalEulerAngles({0, 0, 0});
            }
        }
        t->SetLocalPosition({x, p.y, 0});
        runTime -= dt;
        // Leaves both flags false, which sends the next Update to the branch that starts the hop.
        if (runTime < 0) isRun = false;
    } else if (isJump) {
        jumpTime -= dt;
        if (jumpTime < 0) {
            isRun = true;
            isJump = false;
            runTime = NewRunTime();
        }
    } else {
        isJump = true;
        if (auto* animation = GetComponentInChildren<engine::Animation>(true)) {
            animation->Play("npc1");
        }
        jumpTime = kJumpTime;
    }
    // The count must read the right way whichever way the figure faces.
    if (engine::TextLabel* label = text.get())
        label->transform()->SetRotation(engine::Quat::identity());
}

}  // namespace lumen
