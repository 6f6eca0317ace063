/*
 * Splits a reward total into pooled gems and launches them from one point towards another. The
 * public spawn overloads reduce their arguments to a gem count and two handler-local points, then
 * hand over to SpawnFlow. That takes one snapshot of the callbacks, asks PlaceGem for a gem at a
 * time and gives it a share, a random direction and a start delay that grows along the flow. All
 * that a flight needs is copied into the gem before it starts, so changing the handler's fields or
 * callbacks affects later flows only.
 */
#include "toolkit/gem_flow_handler.h"

#include <cmath>
#include <memory>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/camera.h"
#include "toolkit/gem.h"
#include "toolkit/object_pooler.h"

namespace lumen {

// A successful lookup is kept in `canvas`; while none is found, each call searches again.
engine::Canvas* GemFlowHandler::Canvas() {
    if (!canvas) canvas = GetComponentInParent<engine::Canvas>();
    return canvas.get();
}

GemFlowHandler& GemFlowHandler::AddOnRubyReach(std::function<void(double)> callback) {
    // Empty functions are dropped here because the snapshot calls its entries unchecked, and
    // calling an empty std::function throws.
    if (callback) OnRubyReach.push_back(std::move(callback));
    return *this;
}

GemFlowHandler& GemFlowHandler::SetReferenceCamera(engine::Camera* camera) {
    referenceCamera = camera;
    return *this;
}

// A null transform gives a default Vec2 instead of failing, so a flow with a missing end still
// runs.
engine::Vec2 GemFlowHandler::TransformToScreenPosition(const engine::Transform* tr) {
    if (!tr) return {};
    const engine::Vec3 world = tr->position();
    const engine::Camera* camera = referenceCamera.get();
    const engine::Vec3 screen = camera ? camera->WorldToScreenPoint(world) : world;
    // Dividing by the screen size and taking off a half puts the origin at the screen's centre. On
    // a screen 1000 wide, x = 750 gives a rate of 0.25, which on a handler 800 wide is 200 units
    // right of centre.
    const engine::Vec2 rate{screen.x / static_cast<float>(engine::Camera::ScreenWidth()) - 0.5f,
                            screen.y / static_cast<float>(engine::Camera::ScreenHeight()) - 0.5f};
    return RateToPosition(rate);
}

engine::Vec2 GemFlowHandler::RateToPosition(engine::Vec2 rate) {
    const engine::RectTransform* rt = sceneObject()->rectTransform();
    const engine::Vec2 size = rt ? rt->rect().size() : engine::Vec2{};
    return {rate.x * size.x, rate.y * size.y};
}

double GemFlowHandler::VariableRubyAmount(double totalValue, double rubyPerPoint) {
    const double count = totalValue / rubyPerPoint;
    return count > 1.1 ? count : 1.1;  // a NaN count falls to 1.1 as well
}

std::uint32_t GemFlowHandler::GemCount(double totalValue, double rubyPerPoint,
                                       std::uint32_t maxRuby) {
    // The cap is applied while the count is still a double, since converting a value too large for
    // 32 bits is undefined. A positive total at a rate of zero gives infinity and so ends at
    // maxRuby. The cast then truncates: 250 at 20 a gem is 12.5, so 12 gems, or 10 when maxRuby is
    // 10. A maxRuby of 0 gives no gems at all, in spite of the lower bound of 1.1.
    double count = VariableRubyAmount(totalValue, rubyPerPoint);
    if (count > maxRuby) count = maxRuby;
    return static_cast<std::uint32_t>(count);
}

// For 10.5 over 4 gems, whole is 2 and the remainder 2.5, so the first two gems get one more and
// gem 0 also takes the 0.5: 3.5, 3, 2, 2. Flooring keeps the sum right for negative totals too: -5
// over 4 gives -1, -1, -1, -2.
double GemFlowHandler::ShareOf(double totalValue, std::uint32_t n, std::uint32_t i) {
    if (n == 0) return 0;
    const double whole = std::floor(totalValue / n);
    const double remainder = totalValue - whole * n;  // 0 <= remainder < n
    const double extra = std::floor(remainder);
    double share = whole + (i < extra ? 1 : 0);
    if (i == 0) share += remainder - extra;
    return share;
}

// Both transforms are converted once, at the call, so the gems head for where the target was then,
// even if it moves during the flight.
void GemFlowHandler::SpawnRubyFlowDistorted(double totalValue, double rubyPerPoint,
                                            std::uint32_t maxRuby, const engine::Transform* pos,
                                            const engine::Transform* target) {
    SpawnFlow(Style::Distorted, totalValue, GemCount(totalValue, rubyPerPoint, maxRuby),
              TransformToScreenPosition(pos), TransformToScreenPosition(target));
}

void GemFlowHandler::SpawnRubyFlowDistorted(double totalValue, double rubyPerPoint,
                                            std::uint32_t maxRuby, engine::Vec2 pos,
                                            engine::Vec2 target) {
    SpawnFlow(Style::Distorted, totalValue, GemCount(totalValue, rubyPerPoint, maxRuby), pos,
              target);
}

// The amount is used as given: neither the cap nor the minimum of one gem from GemCount applies.
void GemFlowHandler::SpawnRubyFlowDistorted(double totalValue, std::uint32_t amount,
                                            engine::Vec2 pos, engine::Vec2 target) {
    SpawnFlow(Style::Distorted, totalValue, amount, pos, target);
}

void GemFlowHandler::SpawnRubyFlowDistorted(double totalValue, std::uint32_t amount,
                                            const engine::Transform* pos,
                                            const engine::Transform* target) {
    SpawnFlow(Style::Distorted, totalValue, amount, TransformToScreenPosition(pos),
              TransformToScreenPosition(target));
}

void GemFlowHandler::SpawnRubyFlowTwoStep(double totalValue, double rubyPerPoint,
                                          std::uint32_t maxRuby, const engine::Transform* pos,
                                          const engine::Transform* target) {
    SpawnFlow(Style::TwoStep, totalValue, GemCount(totalValue, rubyPerPoint, maxRuby),
              TransformToScreenPosition(pos), TransformToScreenPosition(target));
}

void GemFlowHandler::SpawnRubyFlowTwoStep(double totalValue, double rubyPerPoint,
                                          std::uint32_t maxRuby, engine::Vec2 pos,
                                          engine::Vec2 target) {
    SpawnFlow(Style::TwoStep, totalValue, GemCount(totalValue, rubyPerPoint, maxRuby), pos, target);
}

void GemFlowHandler::SpawnRubyFlowTwoStep(double totalValue, std::uint32_t amount, engine::Vec2 pos,
                                          engine::Vec2 target) {
    SpawnFlow(Style::TwoStep, totalValue, amount, pos, target);
}

void GemFlowHandler::SpawnRubyFlowTwoStep(double totalValue, std::uint32_t amount,
                                          const engine::Transform* pos,
                                          const engine::Transform* target) {
    SpawnFlow(Style::TwoStep, totalValue, amount, TransformToScreenPosition(pos),
              TransformToScreenPosition(target));
}

// The lambda owns a copy of the list, so a callback that adds another one while running does not
// disturb the loop. With no callbacks the result is an empty function, which its holder must test
// before calling.
std::function<void(double)> GemFlowHandler::CallbackSnapshot() const {
    if (OnRubyReach.empty()) return nullptr;
    return [callbacks = OnRubyReach](double value) {
        for (const auto& callback : callbacks) callback(value);
    };
}

// Returns null when there is no pooler or the pool gives nothing; SpawnFlow skips that gem.
Gem* GemFlowHandler::PlaceGem(engine::Vec2 pos) {
    ObjectPooler* pooler = ObjectPooler::Instance();
    if (!pooler) {
        engine::Log::Error("GemFlowHandler: no ObjectPooler in the scene");
        return nullptr;
    }
    Gem* gem = pooler->GetPooledObject<Gem>();
    if (!gem) return nullptr;
    engine::Canvas* own = Canvas();
    // The canvas draws on the first sorting layer; only its order says where it lies.
    gem->SetLayerSettings(0, own ? own->sortingOrder : 0);
    engine::Transform* t = gem->transform();
    // The parent is set first because the values after it are meant in the handler's frame.
    // Position, scale and rotation are all written, so a reused gem keeps nothing of its last
    // flight.
    t->SetParent(transform(), false);
    t->SetLocalPosition({pos.x, pos.y, 0});
    t->SetLocalScale(engine::Vec3::one());
    t->SetLocalRotation(engine::Quat::identity());
    return gem;
}

void GemFlowHandler::SpawnFlow(Style style, double totalValue, std::uint32_t amount,
                               engine::Vec2 pos, engine::Vec2 target) {
    // Leaving here also keeps the division below from seeing a zero amount.
    if (amount == 0) {
        if (style == Style::TwoStep) engine::Log::Warning("DIVISION BY ZEROOOO");
        return;
    }
    const std::function<void(double)> callback = CallbackSnapshot();
    // The first gem starts at once and the last one step before the full time: 0.5 seconds over 10
    // gems is a step of 0.05, with the last start at 0.45.
    const float spread = (style == Style::Distorted ? Time : TwoStepTime) / amount;
    float delay = 0;
    for (std::uint32_t i = 0; i < amount; ++i) {
        Gem* gem = PlaceGem(pos);
        if (!gem) continue;  // an empty pool shortens the flow; the delay does not move on
        // Target, value and callback are set before either flight is started, so the flight never
        // begins with those of the gem's previous use.
        gem->MoveTarget = target;
        gem->RubyValue = ShareOf(totalValue, amount, i);
        gem->OnRubyReach = callback;
        // One draw per gem, used as the direction of the bend in one style and of the outward
        // spring in the other.
        const engine::Vec2 direction = engine::Random::insideUnitCircle();
        if (style == Style::Distorted) {
            // Each gem needs a settings object of its own: the gem holds a shared pointer, so one
            // object for the whole flow would give every gem the last delay and direction.
            auto settings = std::make_shared<DistortedMovementSettings>();
            settings->DistortionDirection = direction;
            settings->DistortionMagnitude = DistortionMagnitude;
            settings->DistortionFadeTime = DistortionFadeTime;
            settings->Speed = Speed;
            settings->Delay = delay;
            gem->DistortedMovementSettings = std::move(settings);
            gem->DistortedMovement();
        } else {
            auto settings = std::make_shared<TwoStepMovementSettings>();
            settings->Delay = delay;
            settings->SpreadTime = SpreadTime;
            settings->SpreadMinSpeed = SpreadMinSpeed;
            settings->SpreadMaxSpeed = SpreadMaxSpeed;
            settings->MoveTime = MoveTime;
            settings->SpreadDirection = direction;
            settings->SpreadEaseType = SpreadEaseType;
            settings->MoveEaseType = MoveEaseType;
            gem->TwoStepMovementSettings = std::move(settings);
            // Started last, once the settings it reads are in place.
            gem->TwoStepMovement();
        }
        delay += spread;
    }
}

}  // namespace lumen
