#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/ease.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "toolkit/cached_behaviour.h"

namespace engine {
class Camera;
class Canvas;
class Transform;
}  // namespace engine

namespace lumen {

class Gem;

// A reward flow on a canvas: splits a total over small pooled gems (ObjectPooler, class Gem,
// any key) that burst from one point and fly to another, reporting each gem's share through
// OnRubyReach as it arrives. Sits on a UI object whose rectangle covers the screen, centred;
// positions are local to it. Keeps no state per flow, so flows may overlap.
class GemFlowHandler : public CachedBehaviour {
  public:
    // Turns world positions into screen positions; none treats them as screen positions
    // already (right for UI objects under an overlay canvas).
    engine::Ref<engine::Camera> referenceCamera;
    engine::Ref<engine::Canvas> canvas;  // cache behind Canvas()
    // Distorted flow.
    float Time = 0.5f;                 // spread of the gems' start times, seconds
    float DistortionFadeTime = 0.5f;   // seconds over which the bend fades away
    float Speed = 1000;                // units a second at 60 frames a second, far out
    float DistortionMagnitude = 0.5f;  // initial bend against the homing direction
    // Two-step flow.
    float TwoStepTime = 0.5f;    // spread of the gems' start times, seconds
    float SpreadTime = 0.5f;     // seconds of the outward spring
    float SpreadMinSpeed = 25;   // least outward distance
    float SpreadMaxSpeed = 100;  // greatest outward distance
    float MoveTime = 1;          // seconds of the flight to the target
    engine::EaseCurve SpreadEaseType = engine::EaseCurve::EaseInOutQuart;  // spring and pop-in
    engine::EaseCurve MoveEaseType = engine::EaseCurve::EaseInOutCubic;
    // Settings for whoever tries the flow out by hand; the handler does not read them.
    engine::Ref<engine::Transform> TestFlowStart;
    engine::Ref<engine::Transform> Target;
    std::uint64_t SendAmount = 1000;
    std::uint32_t RubyAmount = 10;
    // Called once per arriving gem with its value, in the order added.
    std::vector<std::function<void(double)>> OnRubyReach;

    // The canvas of the handler's object (or the nearest one above), found once.
    engine::Canvas* Canvas();
    // Adds a callback; gems already flying keep the callbacks they were given.
    GemFlowHandler& AddOnRubyReach(std::function<void(double)> callback);
    GemFlowHandler& SetReferenceCamera(engine::Camera* camera);

    // A world position as a position local to the handler: screen point / screen size - 0.5,
    // times the handler's size.
    engine::Vec2 TransformToScreenPosition(const engine::Transform* tr);
    // rate times the handler's size, component by component.
    engine::Vec2 RateToPosition(engine::Vec2 rate);

    // The number of gems for a total at rubyPerPoint a gem: total / rubyPerPoint, at least 1.1
    // (so one gem once truncated).
    static double VariableRubyAmount(double totalValue, double rubyPerPoint);
    // Gem i's share of a total over n gems: the whole part of total / n, one more for the first
    // (total mod n) gems, so the shares add up to a whole total. A fraction left over from a
    // total that is not whole goes to the first gem.
    static double ShareOf(double totalValue, std::uint32_t n, std::uint32_t i);

    // Homing flows. With a rate, the gem count is VariableRubyAmount capped at maxRuby;
    // transforms are converted by TransformToScreenPosition, 2-vectors are handler-local.
    void SpawnRubyFlowDistorted(double totalValue, double rubyPerPoint, std::uint32_t maxRuby,
                                const engine::Transform* pos, const engine::Transform* target);
    void SpawnRubyFlowDistorted(double totalValue, double rubyPerPoint, std::uint32_t maxRuby,
                                engine::Vec2 pos, engine::Vec2 target);
    void SpawnRubyFlowDistorted(double totalValue, std::uint32_t amount, engine::Vec2 pos,
                                engine::Vec2 target);
    void SpawnRubyFlowDistorted(double totalValue, std::uint32_t amount,
                                const engine::Transform* pos, const engine::Transform* target);
    // Spring-out-then-fly flows, with the same argument lists.
    void SpawnRubyFlowTwoStep(double totalValue, double rubyPerPoint, std::uint32_t maxRuby,
                              const engine::Transform* pos, const engine::Transform* target);
    void SpawnRubyFlowTwoStep(double totalValue, double rubyPerPoint, std::uint32_t maxRuby,
                              engine::Vec2 pos, engine::Vec2 target);
    void SpawnRubyFlowTwoStep(double totalValue, std::uint32_t amount, engine::Vec2 pos,
                              engine::Vec2 target);
    void SpawnRubyFlowTwoStep(double totalValue, std::uint32_t amount, const engine::Transform* pos,
                              const engine::Transform* target);

  private:
    enum class Style { Distorted, TwoStep };
    static std::uint32_t GemCount(double totalValue, double rubyPerPoint, std::uint32_t maxRuby);
    // Spawns and starts the gems of one flow; a gem the pool cannot give is skipped.
    void SpawnFlow(Style style, double totalValue, std::uint32_t amount, engine::Vec2 pos,
                   engine::Vec2 target);
    Gem* PlaceGem(engine::Vec2 pos);
    std::function<void(double)> CallbackSnapshot() const;
};

}  // namespace lumen
