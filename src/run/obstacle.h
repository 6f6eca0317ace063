#pragma once
// Obstacle: crosses its lane from one road edge to the other and ends there (or, when
// special, patrols between them). Its parts start their "run" clips one after another; a
// hit shows "die" on the touched part and "stop" on the others.
// Lives in lumen::run because lumen::Obstacle is the table row.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"

namespace engine {
class Animation;
}

namespace lumen {

class RescueScene;

enum class MOVE_DIR : int32_t { LEFT2RIGHT = 0, RIGHT2LEFT = 1 };

namespace run {

class Obstacle : public engine::Script {
  public:
    static constexpr float LeftStartX = -5;
    static constexpr float RightStartX = 5;

    engine::Ref<engine::SceneObject> moveObject;
    bool isSpecial = false;
    MOVE_DIR moveDir = MOVE_DIR::RIGHT2LEFT;
    float speed = 0;
    std::function<void(int)> endCallBack;
    int line = 0;
    engine::Ref<RescueScene> rescueScene;
    std::vector<engine::Ref<engine::Animation>> allAnimations;

    void Init(float speed, std::function<void(int)> endCallBack, int line,
              RescueScene* rescueScene);
    void PlayDieAnim(engine::Animation* dieAnimation);
    void StopAllAnim();

  protected:
    void Update() override;

  private:
    engine::Routine StaggeredRun();
    void End();

    engine::RoutineHandle stagger_;
};

}  // namespace run
}  // namespace lumen
