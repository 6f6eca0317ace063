#include "toolkit/cached_behaviour.h"

#include "platform/core/tween.h"

namespace lumen {

void CachedBehaviour::ScaleIn(float time) {
    ScaleIn(time, engine::Vec3{1, 1, 1});
}

void CachedBehaviour::ScaleIn(float time, engine::Vec3 scale) {
    // The names make the pair cancel each other, so either can take over mid-way.
    engine::Tween::Stop(sceneObject(), "ScaleOut");
    engine::TweenArgs args;
    args.time = time;
    args.ease = scaleInEase;
    args.name = "ScaleIn";
    engine::Tween::ScaleTo(sceneObject(), scale, std::move(args));
}

void CachedBehaviour::ScaleOut(float time) {
    engine::Tween::Stop(sceneObject(), "ScaleIn");
    engine::TweenArgs args;
    args.time = time;
    args.ease = scaleOutEase;
    args.name = "ScaleOut";
    engine::Tween::ScaleTo(sceneObject(), engine::Vec3{0, 0, 0}, std::move(args));
}

}  // namespace lumen
