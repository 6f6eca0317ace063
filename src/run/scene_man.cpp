/*
 * Runs the start and end of a run. Awake records the rest positions of camera and display, and the
 * loaded data then decides which child scene is active. StartGame launches a routine that moves
 * both down to the segment in play, counts down and finally sets the scene's isStart. GameEndClear
 * cancels that routine if need be and returns the camera to rest. The flag countingDown_ tells
 * both whether there is a routine to stop.
 */
#include "run/scene_man.h"

#include <string>

#include "data/data_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/tween.h"
#include "platform/world/camera.h"
#include "run/rescue_links.h"
#include "run/rescue_scene.h"
#include "services/sound_manager.h"

namespace lumen {

namespace {

constexpr float kGlideTime = 1.0f;
constexpr float kShowWait = 0.2f;
constexpr float kBeepWait = 1.1f;
constexpr float kGoWait = 0.5f;

}  // namespace

void SceneMan::Init() {
    SceneSingleton<SceneMan>::Init();
}

// Both positions have to be taken before a countdown moves the objects, because later moves are
// offsets from these values and not from where the objects stand.
void SceneMan::Awake() {
    if (engine::SceneObject* display = countDown.get()) {
        countDownOriPos = display->transform()->localPosition();
    }
    if (engine::Camera* camera = gameCamera.get()) {
        cameraOriPos = camera->transform()->localPosition();
    }
    // Subscribing comes before the check of init, so the scene is chosen whether the load is still
    // to come or already over.
    if (DataManager* data = DataManager::Instance()) {
        dataLoaded_ = data->EventDataLoadFish.Subscribe([this] { InitScene(); });
        // Built after the load (a test scene, say): choose at once.
        if (data->init) InitScene();
    }
}

void SceneMan::InitScene() {
    DataManager* data = DataManager::Instance();
    const Level* level = data ? data->GetLevelByID(data->userData.curLvId) : nullptr;
    const std::string wanted = level ? std::to_string(level->scene) : std::string();
    curScene = nullptr;
    const std::vector<RescueScene*> scenes = GetComponentsInChildren<RescueScene>(true);
    // The first child whose name equals the level's scene id wins, so scene 3 needs a child named
    // "3". Later children of the same name are switched off like the rest.
    for (RescueScene* scene : scenes) {
        const bool match = !curScene && level && scene->name() == wanted;
        scene->sceneObject()->SetActive(match);
        if (match) curScene = scene;
    }
    // With no match the loop has switched every scene off, so the first is turned on again. With
    // no scenes at all curScene stays null and StartGame does nothing.
    if (!curScene && !scenes.empty()) {
        scenes.front()->sceneObject()->SetActive(true);
        curScene = scenes.front();
    }
}

void SceneMan::StartGame(int smallLevelIdx, bool relvive) {
    RescueScene* scene = curScene.get();
    if (!scene) return;
    // A revive or a later small level keeps the scene as it stands and only counts down again.
    if (smallLevelIdx == 1 && !relvive) scene->StartGame(false);
    // One countdown at a time: a second start replaces the first.
    if (countingDown_) StopCoroutine(countDownHandle_);
    countDownHandle_ = StartCoroutine(CountDownRoutine(smallLevelIdx));
}

engine::Routine SceneMan::CountDownRoutine(int n) {
    countingDown_ = true;
    // Small levels count from 1: level 1 has no drop, level 3 lies 2 * 11.8 = 23.6 units lower.
    const float drop = SCENE_HEIGHT * static_cast<float>(n - 1);
    const engine::Vec3 cameraAt{cameraOriPos.x, cameraOriPos.y - drop, cameraOriPos.z};
    engine::Camera* camera = gameCamera.get();
    if (n == 1) {
        if (camera) camera->transform()->SetLocalPosition(cameraAt);
    } else {
        if (camera) {
            // A glide left from an earlier start would keep pulling the camera toward its old
            // target.
            engine::Tween::Stop(camera->sceneObject());
            engine::TweenArgs glide;
            glide.time = kGlideTime;
            glide.ease = engine::EaseCurve::Linear;
            glide.loop = engine::TweenLoop::None;
            engine::Tween::MoveLocalTo(camera->sceneObject(), cameraAt, glide);
        }
        // This wait equals the glide time, so the earlier drop-offs are hidden only when the
        // camera has arrived.
        co_await engine::WaitForSeconds(kGlideTime);
        if (RescueScene* scene = curScene.get()) scene->HideEarlierDropOffs();
    }

    run_links::ShowGuideTips(true);
    if (engine::SceneObject* display = countDown.get()) {
        display->SetActive(true);
        display->transform()->SetLocalPosition(
            {countDownOriPos.x, countDownOriPos.y - drop, countDownOriPos.z});
    }
    // From this wait to the start takes 0.2 + 3 * 1.1 + 0.5 = 4 seconds, after the one second of
    // glide on later levels.
    co_await engine::WaitForSeconds(kShowWait);
    for (int beep = 0; beep < 3; ++beep) {
        SoundManager::PlaySound(AudioTypes::AT_START01);
        co_await engine::WaitForSeconds(kBeepWait);
    }
    SoundManager::PlaySound(AudioTypes::AT_Start);
    co_await engine::WaitForSeconds(kGoWait);

    // Display and scene are fetched anew after the waits, since either may have gone in the
    // meantime.
    if (engine::SceneObject* display = countDown.get()) display->SetActive(false);
    if (RescueScene* scene = curScene.get()) scene->isStart = true;
    run_links::ShowGuideTips(false);
    SoundManager::PlayRunCarSound();
    countingDown_ = false;
}

void SceneMan::GameEndClear(bool success) {
    // A stopped routine never reaches its closing lines, so the flag and the display are reset by
    // hand.
    if (countingDown_) {
        StopCoroutine(countDownHandle_);
        countingDown_ = false;
        if (engine::SceneObject* display = countDown.get()) display->SetActive(false);
    }
    if (RescueScene* scene = curScene.get()) scene->GameEndClear();
    if (engine::Camera* camera = gameCamera.get()) {
        // The glide must stop before the position is set, or its next step would move the camera
        // off the rest position again.
        engine::Tween::Stop(camera->sceneObject());
        camera->transform()->SetLocalPosition(cameraOriPos);
    }
    // After a failure curScene stays as it is, ready for another start.
    if (success) InitScene();
}

void SceneMan::ToNextLevel() {
    RescueScene* scene = curScene.get();
    // Only a run paused at the wheel goes on; a close from the garage builds nothing.
    if (!scene || !scene->reLevel || !scene->waitingAtWheel) return;
    scene->SuccessToNext();
}

}  // namespace lumen
