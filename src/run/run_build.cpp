#include "run/run_build.h"

#include <string>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/world/camera.h"
#include "run/rescue_scene.h"
#include "run/run_scene_view.h"
#include "run/scene_man.h"

namespace lumen {

namespace {

engine::Camera* RunCamera() {
    if (engine::Camera* main = engine::Camera::main()) return main;
    for (engine::Camera* c : engine::FindObjectsOfType<engine::Camera>(true))
        if (c->sceneObject()->CompareTag("MainCamera")) return c;
    // A scene without a main camera (a test's) gets the run's own.
    engine::SceneObject* obj = engine::CreateObject("Main Camera");
    obj->tag = "MainCamera";
    obj->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = obj->AddComponent<engine::Camera>();
    camera->orthographicSize = 6.4f;
    return camera;
}

// The garage's cards and start button cover the road's lower end: the chosen car waits in
// the open stretch above them, and the drop-off stand, which would only peek out between the
// cards, is left out.
constexpr float kGarageCarY = 0.6f;

void StageGarageRoad(engine::SceneObject* road) {
    if (!road) return;
    if (engine::Transform* car = road->transform()->Find("car"))
        car->SetLocalPosition({0, kGarageCarY, 0});
    if (engine::Transform* stand = road->transform()->Find("dropoff"))
        stand->sceneObject()->SetActive(false);
}

}  // namespace

SceneMan* BuildRunWorld(engine::Transform* root) {
    engine::SceneObject* manObject = engine::CreateObject("SceneMan", root);
    for (int sceneId : RunSceneIds()) {
        engine::SceneObject* sceneObject =
            engine::CreateObject(std::to_string(sceneId), manObject->transform());
        auto* scene = sceneObject->AddComponent<RescueScene>();
        for (int i = 0; i < kSegmentTemplates; ++i)
            scene->allRecueRepeat.push_back(SegmentTemplate(sceneId, i));
        // Template 0 doubles as the road behind the garage.
        scene->idleRoad =
            engine::Instantiate(scene->allRecueRepeat.front(), sceneObject->transform());
        StageGarageRoad(scene->idleRoad.get());
        // Only the scene of the player's level shows, once the tables say which.
        sceneObject->SetActive(sceneId == RunSceneIds().front());
    }
    engine::SceneObject* countDown = BuildCountDown(manObject->transform());
    auto* man = manObject->AddComponent<SceneMan>();
    man->countDown = countDown;
    man->gameCamera = RunCamera();
    return man;
}

}  // namespace lumen
