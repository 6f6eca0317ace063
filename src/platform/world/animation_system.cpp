/*
 * Steps the tracked animations and then the particle systems once per frame. Objects arrive by two
 * routes: the constructor gathers those already in the scene, and Track adds later ones.
 */
#include "platform/world/animation_system.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/world/animation.h"
#include "platform/world/particle_system.h"

namespace engine {

AnimationSystem::AnimationSystem() {
    if (Engine* engine = Engine::TryCurrent()) {
        for (auto* a : engine->scene().FindObjectsOfType<Animation>(true)) animations_.Add(a);
        for (auto* p : engine->scene().FindObjectsOfType<ParticleSystem>(true)) particles_.Add(p);
    }
}

AnimationSystem* AnimationSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Track(Animation* animation) {
    animations_.Add(animation);
}

void AnimationSystem::Track(ParticleSystem* particles) {
    particles_.Add(particles);
}

void AnimationSystem::Animate(float deltaTime, float unscaledDeltaTime) {
    // Events may destroy what they touch; removals wait until the step is done.
    Scene::Walk walk(Engine::Current().scene());
    // Checked just before each Advance, because an event sent by an earlier animation may have
    // disabled or destroyed this one.
    for (Animation* a : animations_.Live())
        if (a->isActiveAndEnabled() && !a->destroyed()) a->Advance(deltaTime);
    for (ParticleSystem* p : particles_.Live()) {
        const bool active = p->isActiveAndEnabled();
        // Told in inactive frames as well, and before Simulate, so the particle system hears of
        // its state even when it is not stepped.
        p->NoteActive(active);
        if (active) p->Simulate(deltaTime);
    }
}

}  // namespace engine
