/*
 * Init has to run first: it stores the speed, callback and scene, picks a side at random, places
 * the mover there and starts the coroutine that sets the clips going. From then on Update moves
 * the mover along x, but only while the scene reports isStart. At the far edge the obstacle either
 * reports its line and destroys itself or, when special, turns round. PlayDieAnim and StopAllAnim
 * both cancel the coroutine before they touch the clips.
 */
#include "run/obstacle.h"

#include <utility>

#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/world/animation.h"
#include "run/rescue_scene.h"

namespace lumen::run {

namespace {

// Longest wait before one part starts. The waits add up along the list, so the last of four parts
// may start up to 2 seconds in.
constexpr float kMaxStagger = 0.5f;

}  // namespace

void Obstacle::Init(float speed_, std::function<void(int)> endCallBack_, int line_,
                    RescueScene* rescueScene_) {
    speed = speed_;
    endCallBack = std::move(endCallBack_);
    line = line_;
    rescueScene = rescueScene_;

    engine::SceneObject* mover = moveObject.get() ? moveObject.get() : sceneObject();
    float startX;
    if (engine::Random::value() > 0.5f) {
        moveDir = MOVE_DIR::RIGHT2LEFT;
        startX = RightStartX;
        // Rotation 0 goes with moving left and 180 with moving right; the turns in Update use the
        // same pairing.
        mover->transform()->SetLocalEulerAngles({0, 0, 0});
    } else {
        moveDir = MOVE_DIR::LEFT2RIGHT;
        startX = LeftStartX;
        mover->transform()->SetLocalEulerAngles({0, 180, 0});
    }
    mover->transform()->SetLocalPosition({startX, 0, 0});

    allAnimations.clear();
    for (engine::Animation* a : GetComponentsInChildren<engine::Animation>(true)) {
        allAnimations.emplace_back(a);
    }
    // The handle is kept so that a hit can cancel parts still waiting.
    stagger_ = StartCoroutine(StaggeredRun());
}

engine::Routine Obstacle::StaggeredRun() {
    // Each part sets off a little after the one before, so a row of figures looks alive.
    for (size_t i = 0; i < allAnimations.size(); ++i) {
        if (engine::Animation* a = allAnimations[i].get()) a->Stop();
        co_await engine::WaitForSeconds(engine::Random::Range(0.0f, kMaxStagger));
        // The reference is fetched again after the wait, because the part may have been destroyed
        // meanwhile.
        if (engine::Animation* a = allAnimations[i].get()) a->Play("run");
    }
}

void Obstacle::Update() {
    RescueScene* scene = rescueScene.get();
    if (!scene || !scene->isStart || destroyed()) return;
    engine::SceneObject* mover = moveObject.get();
    if (!mover) return;
    engine::Transform* t = mover->transform();
    const float dt = engine::Time::deltaTime();
    const float x = t->localPosition().x;
    if (moveDir == MOVE_DIR::RIGHT2LEFT) {
        // At speed 2 the 10 units from edge to edge take 5 seconds.
        const float nx = x - speed * dt;
        t->SetLocalPosition({nx, 0, 0});
        if (nx < LeftStartX) {
            if (!isSpecial) return End();
            moveDir = MOVE_DIR::LEFT2RIGHT;
            t->SetLocalEulerAngles({0, 180, 0});
        }
    } else {
        const float nx = x + speed * dt;
        t->SetLocalPosition({nx, 0, 0});
        if (nx > RightStartX) {
            if (!isSpecial) return End();
            moveDir = MOVE_DIR::RIGHT2LEFT;
            t->SetLocalEulerAngles({0, 0, 0});
        }
    }
}

// The callback runs before the destroy request, while this object still holds its line.
void Obstacle::End() {
    if (endCallBack) endCallBack(line);
    engine::Destroy(sceneObject());
}

// Every living part other than dieAnimation plays "stop"; with a null argument, that is all of
// them.
void Obstacle::PlayDieAnim(engine::Animation* dieAnimation) {
    // A part that had not set off yet must not start running after the hit.
    StopCoroutine(stagger_);
    for (auto& ref : allAnimations) {
        engine::Animation* a = ref.get();
        if (!a) continue;
        a->Play(a == dieAnimation ? "die" : "stop");
    }
}

// Only the clips halt here. Update goes on moving the obstacle as long as the scene is started.
void Obstacle::StopAllAnim() {
    StopCoroutine(stagger_);
    for (auto& ref : allAnimations) {
        if (engine::Animation* a = ref.get()) a->Stop();
    }
}

}  // namespace lumen::run
