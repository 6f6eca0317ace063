#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/core/prefab.h"
#include "platform/core/routine.h"
#include "toolkit/movement_settings.h"
#include "toolkit/poolable_object.h"

namespace lumen {

// One pooled gem of a GemFlowHandler flow. The handler places it, fills its settings and
// starts one of the two flights; on arrival the gem reports its value, shrinks away and goes
// back to the pool. Positions are local to the handler.
class Gem : public PoolableObject {
  public:
    Gem();

    engine::Vec2 MoveTarget;
    double RubyValue = 0;  // this gem's share of the flow's total
    std::shared_ptr<lumen::DistortedMovementSettings> DistortedMovementSettings;
    std::shared_ptr<lumen::TwoStepMovementSettings> TwoStepMovementSettings;
    // The handler's callbacks as they were when the gem was spawned.
    std::function<void(double)> OnRubyReach;

    void Init() override {}
    // Stops the sparkle, restores the scale, forgets the callback.
    void CleanUp() override;

    // Starts the homing flight from DistortedMovementSettings (a routine on this gem).
    void DistortedMovement();
    // Starts the spring-out-then-fly flight from TwoStepMovementSettings (tweens).
    void TwoStepMovement();

    // Sorting of the sparkle's renderer: the index of a registered sorting layer ("Default"
    // is 0) and the order within it.
    void SetLayerSettings(int sortingLayerId, int sortingOrder);
    // Clears and plays the sparkle.
    void StartParticle();

    // Tween callbacks.
    void OnSpreadStart() {}
    void OnSpreadComplete();
    void OnMoveComplete();
    void OnComplete();

    // A UI gem for the pool: a `picture` image of size x size canvas units with a sparkle.
    static engine::Prefab Template(std::string picture = "Gem", float size = 48);

  private:
    engine::Routine DistortedRoutine();
    engine::Routine BendFadeRoutine();
    void Arrive();
    engine::Vec2 LocalXY() const;
};

}  // namespace lumen
