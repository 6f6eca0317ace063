/*
 * Drives the player's car along the segment and turns its trips into passenger counts. Update
 * reads the reversing touch, moves the car, then tests the two lines: passing the top loads it,
 * passing the bottom adds the load to the scene's delivered count and lets the scene check for the
 * next segment. The full flag makes loading and unloading alternate. Init must come before a run;
 * a crash clears the scene's start flag, which stops the car, and reports the failure after a
 * wait.
 */
#include "run/rescue_car.h"

#include <algorithm>

#include "data/car_images.h"
#include "data/data_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/world/animation.h"
#include "platform/world/box_collider_2d.h"
#include "platform/world/sprite_renderer.h"
#include "run/obstacle.h"
#include "run/rescue_links.h"
#include "run/rescue_repeat.h"
#include "run/rescue_scene.h"
#include "run/score_pop.h"
#include "services/sound_manager.h"

namespace lumen {

namespace {

constexpr float kCarScale = 0.4f;
constexpr float kCrashWait = 2.0f;
// The "+N" starts beside the car's roof, clear of the passengers waiting at the stop.
constexpr engine::Vec3 kPopOffset{0.8f, 0.6f, 0};

}  // namespace

void RescueCar::Init(RescueScene* rescueScene_) {
    rescueScene = rescueScene_;
    IsActive = true;
    if (const Car* car = rescueScene_ ? rescueScene_->reCar : nullptr) {
        upSprite_ = Helper::LoadCarUpImage(car->id);
        downSprite_ = Helper::LoadCarDownImage(car->id);
    }
    // Set to the opposite of the call below, so ShowSprites cannot return early and leave an
    // earlier car's picture up.
    showingUp_ = false;
    ShowSprites(true);
    transform()->SetLocalScale({kCarScale, kCarScale, kCarScale});
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->size = {0.8f, 1.6f};
}

void RescueCar::Clear() {
    sceneObject()->SetActive(false);
    IsActive = false;
}

void RescueCar::ShowSprites(bool up) {
    if (up == showingUp_ && carSR && carSR->sprite.valid()) return;
    showingUp_ = up;
    const engine::Sprite& sprite = up ? upSprite_ : downSprite_;
    if (engine::SpriteRenderer* body = carSR.get()) body->sprite = sprite;
    if (engine::SpriteRenderer* shadow = carShadow.get()) shadow->sprite = sprite;
}

int RescueCar::Capacity() const {
    DataManager* data = DataManager::Instance();
    // Falls back to 1, so the car can still carry someone when the data or the level row is
    // missing.
    if (!data) return 1;
    const LevelUp* row = data->GetLevelUpById(data->userData.capacityLevel);
    return row ? row->capacity : 1;
}

void RescueCar::ShowIdleCar() {
    DataManager* data = DataManager::Instance();
    // Pictures are loaded only when the choice differs from the one shown, as this runs every
    // frame on the idle road.
    if (!data || !data->init || data->userData.curSelectCar == idleCarId_) return;
    idleCarId_ = data->userData.curSelectCar;
    upSprite_ = Helper::LoadCarUpImage(idleCarId_);
    downSprite_ = Helper::LoadCarDownImage(idleCarId_);
    showingUp_ = false;
    ShowSprites(true);
}

void RescueCar::Update() {
    RescueScene* scene = rescueScene.get();
    // The idle road behind the garage shows whichever car the player has chosen.
    if (!scene) ShowIdleCar();
    // Reverses at any time, read before the car moves so it turns in the very frame the
    // finger lifts; a release made during the countdown counts once the run is live.
    if (run_links::ScreenTouchUp()) b2t = !b2t;
    if (scene && scene->isStart && IsActive && scene->reCar) {
        engine::Transform* t = transform();
        const float y = t->localPosition().y;
        const float step = engine::Time::deltaTime() * scene->reCar->velocity;
        const float ny = b2t ? y + step : y - step;
        t->SetLocalPosition({0, ny, 0});
        ShowSprites(b2t);
        if (ny > CarTop) {
            b2t = false;
            // Only an empty car loads, so one reversed back up with passengers aboard takes no
            // more. With capacity 3 and 5 waiting, the first trip takes 3 and the next 2.
            if (!isFull) {
                catchNPC = std::min(Capacity(), scene->topNPC);
                scene->topNPC -= catchNPC;
                scene->TopToCar(catchNPC);
                ScorePop::Spawn(t->parent(), engine::Vec3{0, ny, 0} + kPopOffset, catchNPC);
                isFull = true;
            }
        } else if (ny < CarBottom) {
            b2t = true;
            // A car turned back before the pick-up line arrives empty and delivers nothing.
            if (isFull) {
                scene->homeNPC += catchNPC;
                ScorePop::Spawn(t->parent(), engine::Vec3{0, ny, 0} + kPopOffset, catchNPC);
                scene->RefreshNPC();
                scene->CarToBottom(catchNPC);
                isFull = false;
                // Comes last, once the delivery is counted and the car is marked empty.
                scene->CheckToNext();
            }
        }
    }
}

void RescueCar::OnTriggerEnter2D(engine::BoxCollider2D& other) {
    engine::SceneObject* hit = other.sceneObject();
    RescueScene* scene = rescueScene.get();
    if (!scene || !scene->isStart) return;

    if (auto* obstacle = hit->GetComponentInParent<run::Obstacle>(true)) {
        // Cleared first: it stops Update from moving the car and makes later contacts return
        // above, so one crash starts one CrashRoutine.
        scene->isStart = false;
        obstacle->PlayDieAnim(hit->GetComponentInParent<engine::Animation>(true));
        scene->StopAllObstacle(obstacle);
        SoundManager::PlaySound(AudioTypes::Explosion);
        SoundManager::StopRunCarSound();
        run_links::ShowCrashBanner();
        StartCoroutine(CrashRoutine());
    } else if (hit->CompareTag("Gem")) {
        if (RescueRepeat* repeat = scene->curRepeat.get()) {
            // The collider sits on a child of the gem, so its parent is what gets removed.
            engine::Transform* parent = hit->transform()->parent();
            repeat->RemoveGem(parent ? parent->sceneObject() : nullptr);
        }
    }
}

engine::Routine RescueCar::CrashRoutine() {
    // The hit plays out before the run decides between the continue offer and the result.
    co_await engine::WaitForSeconds(kCrashWait);
    // Fetched after the wait, as the scene may be gone by then.
    if (RescueScene* scene = rescueScene.get()) scene->Fail();
}

}  // namespace lumen
