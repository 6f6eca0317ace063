/*
 * Flies a reward gem to MoveTarget in local coordinates, reports its value and shrinks it away.
 * There are two alternative flights: DistortedMovement steps the gem frame by frame in a coroutine
 * along a bent path, and TwoStepMovement chains tweens, a spread outwards and then a move to the
 * target. Both end in Arrive, whose shrinking tween leads to OnComplete and deactivation. The
 * target, the value, the callback and any settings record have to be in place before a flight is
 * started.
 */
#include "toolkit/gem.h"

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"
#include "platform/render/render_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/particle_system.h"

namespace lumen {

namespace {

constexpr float kArrivalSqrDistance = 9;  // within 3 units the gem has arrived
constexpr float kSlowDownDistance = 100;  // closer than this the gem slows in proportion
constexpr float kFrameStep = 1.0f / 60;   // the flight steps per frame, not per second
constexpr float kPopTime = 0.1f;
constexpr float kFadeOutTime = 0.2f;
constexpr float kMinFadeTime = 0.1f;

}  // namespace

// Tweens report back by message name, so these strings must match the ones set in the tween
// arguments below; a mismatch would break the chain from spread to move to deactivation.
Gem::Gem() {
    OnMessage("OnSpreadStart", [this] { OnSpreadStart(); });
    OnMessage("OnSpreadComplete", [this] { OnSpreadComplete(); });
    OnMessage("OnMoveComplete", [this] { OnMoveComplete(); });
    OnMessage("OnComplete", [this] { OnComplete(); });
}

void Gem::CleanUp() {
    if (engine::ParticleSystem* ps = particleSystem()) ps->Stop();
    transform()->SetLocalScale(engine::Vec3::one());
    // Dropping the callback keeps a reused gem from paying its value to the receiver of an earlier
    // flight.
    OnRubyReach = nullptr;
}

void Gem::SetLayerSettings(int sortingLayerId, int sortingOrder) {
    engine::ParticleSystem* ps = particleSystem();
    if (!ps) return;
    std::string layer = "Default";
    if (engine::RenderSystem* render = engine::RenderSystem::Current()) {
        const auto& names = render->sortingLayers().names();
        // The id is used as an index into the list of layer names; with three layers 0 to 2 are
        // accepted, and anything else falls back to "Default".
        if (sortingLayerId >= 0 && sortingLayerId < static_cast<int>(names.size()))
            layer = names[static_cast<size_t>(sortingLayerId)];
    }
    ps->sortingLayerName = layer;
    ps->sortingOrder = sortingOrder;
}

void Gem::StartParticle() {
    if (engine::ParticleSystem* ps = particleSystem()) {
        // Clearing first removes particles left over from an earlier run.
        ps->Clear();
        ps->Play();
    }
}

engine::Vec2 Gem::LocalXY() const {
    const engine::Vec3 p = transform()->localPosition();
    return {p.x, p.y};
}

void Gem::DistortedMovement() {
    if (!DistortedMovementSettings)
        DistortedMovementSettings = std::make_shared<lumen::DistortedMovementSettings>();
    StartCoroutine(DistortedRoutine());
}

engine::Routine Gem::DistortedRoutine() {
    transform()->SetLocalScale(engine::Vec3::zero());
    // The gem waits at zero scale, so it is invisible until its delay has passed.
    co_await engine::WaitForSeconds(DistortedMovementSettings->Delay);

    transform()->SetLocalScale(engine::Vec3::one());
    transform()->SetLocalScale(engine::Vec3::zero());
    engine::TweenArgs pop;
    pop.time = kPopTime;
    pop.ease = engine::EaseCurve::EaseInSine;
    pop.name = "SpreadScale";
    engine::Tween::ScaleTo(sceneObject(), engine::Vec3::one(), pop);
    // Runs beside the loop below and lowers the DistortionMagnitude which that loop reads on each
    // frame, straightening the path as the gem flies.
    StartCoroutine(BendFadeRoutine());

    // Keep the record alive for the whole flight even if the gem is given a new one.
    const std::shared_ptr<lumen::DistortedMovementSettings> settings = DistortedMovementSettings;
    while (true) {
        // The target is read anew each frame, so the gem follows a MoveTarget that changes in
        // flight.
        const engine::Vec2 d = MoveTarget - LocalXY();
        if (d.sqrMagnitude() <= kArrivalSqrDistance) break;
        const float distance = d.magnitude();
        // The arrival test above guarantees a distance over 3, so this never divides by zero.
        const engine::Vec2 toward = d / distance;
        const engine::Vec2 bend =
            settings->DistortionDirection.normalized() * settings->DistortionMagnitude;
        // At distance 50 k is 0.5, so a speed of 600 moves 5 units per frame before the bend is
        // added. The arrival radius ends what would otherwise be an ever slower approach.
        const float k = engine::math::Clamp(distance / kSlowDownDistance, 0, 1);
        const engine::Vec2 step = (toward + bend) * (settings->Speed * k * kFrameStep);
        const engine::Vec3 local = transform()->localPosition();
        // Only the part of the step that points at the target is compared. Without a bend, this
        // happens inside 100 units for speeds above 6000. After landing, the next pass finds
        // distance 0 and leaves the loop.
        if (engine::Vec2::Dot(step, toward) >= distance) {
            // A step this long would carry the gem past its target and, at a high speed,
            // further off each frame; it lands on the target instead.
            transform()->SetLocalPosition({MoveTarget.x, MoveTarget.y, local.z});
        } else {
            transform()->SetLocalPosition(local + engine::Vec3{step.x, step.y, 0});
        }
        co_await engine::NextFrame();
    }
    Arrive();
}

engine::Routine Gem::BendFadeRoutine() {
    const std::shared_ptr<lumen::DistortedMovementSettings> settings = DistortedMovementSettings;
    // The starting strength is kept apart because the loop overwrites the field; scaling the field
    // itself would compound the fade.
    const float base = settings->DistortionMagnitude;
    float timer = 0;
    // Fade times of 0.1 seconds or less skip the fade, and the bend then keeps its full strength
    // for the whole flight.
    while (timer < settings->DistortionFadeTime && settings->DistortionFadeTime > kMinFadeTime) {
        // Linear in time: a strength of 0.8 with a fade time of 0.5 is down to 0.4 after 0.25
        // seconds. This changes the settings record itself, so gems sharing one record affect each
        // other's path.
        settings->DistortionMagnitude = base * (1 - timer / settings->DistortionFadeTime);
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The last pass stops slightly above zero, so the end value is set outright.
    if (settings->DistortionFadeTime > kMinFadeTime) settings->DistortionMagnitude = 0;
}

void Gem::TwoStepMovement() {
    if (!TwoStepMovementSettings)
        TwoStepMovementSettings = std::make_shared<lumen::TwoStepMovementSettings>();
    const lumen::TwoStepMovementSettings& s = *TwoStepMovementSettings;
    const float r = engine::Random::Range(s.SpreadMinSpeed, s.SpreadMaxSpeed);
    // The random value serves as a distance in local units: direction (0, 2) with r = 50 from (10,
    // 10) spreads to (10, 60).
    const engine::Vec2 spreadTo = s.SpreadDirection.normalized() * r + LocalXY();
    const float z = transform()->localPosition().z;

    engine::TweenArgs spread;
    spread.time = s.SpreadTime;
    spread.delay = s.Delay;
    spread.ease = s.SpreadEaseType;
    spread.name = "Spread";
    spread.onStartMessage = "OnSpreadStart";
    spread.onCompleteMessage = "OnSpreadComplete";
    engine::Tween::MoveLocalTo(sceneObject(), {spreadTo.x, spreadTo.y, z}, spread);

    // The gem stays hidden through the delay, then grows with the same delay, time and ease as the
    // spread, so both finish together.
    transform()->SetLocalScale(engine::Vec3::zero());
    engine::TweenArgs grow;
    grow.time = s.SpreadTime;
    grow.delay = s.Delay;
    grow.ease = s.SpreadEaseType;
    grow.name = "SpreadScale";
    engine::Tween::ScaleTo(sceneObject(), engine::Vec3::one(), grow);
}

// Settings and MoveTarget are read when the spread ends, so changes made during the spread still
// apply to this second leg.
void Gem::OnSpreadComplete() {
    const lumen::TwoStepMovementSettings& s = *TwoStepMovementSettings;
    engine::TweenArgs move;
    move.time = s.MoveTime;
    move.ease = s.MoveEaseType;
    move.name = "TwoStepMove";
    move.onCompleteMessage = "OnMoveComplete";
    engine::Tween::MoveLocalTo(sceneObject(),
                               {MoveTarget.x, MoveTarget.y, transform()->localPosition().z}, move);
}

void Gem::OnMoveComplete() {
    Arrive();
}

void Gem::Arrive() {
    // The value is reported on arrival, before the gem shrinks, so the receiver need not wait for
    // the fade; a gem without a callback still shrinks and ends normally.
    if (OnRubyReach) OnRubyReach(RubyValue);
    engine::TweenArgs fade;
    fade.time = kFadeOutTime;
    fade.ease = engine::EaseCurve::EaseInBack;
    fade.name = "FadeOut";
    fade.onCompleteMessage = "OnComplete";
    engine::Tween::ScaleTo(sceneObject(), engine::Vec3::zero(), fade);
}

void Gem::OnComplete() {
    // The gem may already have been deactivated while it was shrinking; the check avoids doing it
    // twice.
    if (isActive) Deactivate();
}

engine::Prefab Gem::Template(std::string picture, float size) {
    // Picture and size are captured by value because the builder runs later, after this call's
    // arguments are gone.
    return engine::Prefab("Gem", [picture, size](engine::Transform* parent) {
        engine::SceneObject* gem = engine::CreateUIObject("Gem", parent);
        gem->rectTransform()->SetSizeDelta({size, size});
        auto* image = gem->AddComponent<engine::Image>();
        image->sprite.path = picture;
        image->preserveAspect = true;
        image->raycastTarget = false;  // flying rewards never catch a touch
        auto* sparkle = gem->AddComponent<engine::ParticleSystem>();
        sparkle->playOnAwake = false;  // nothing of a flow starts it
        gem->AddComponent<Gem>();
        return gem;
    });
}

}  // namespace lumen
