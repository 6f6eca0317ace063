#pragma once
// AnimationSystem: the frame's clip step (after the tweens): advances every playing
// Animation on an active object and every particle system, in game time.

#include "platform/core/frame_system.h"
#include "platform/core/tracked_list.h"

namespace engine {

class Animation;
class ParticleSystem;

class AnimationSystem : public FrameSystem {
  public:
    // Picks up the animations and particle systems already in the current engine's scene.
    AnimationSystem();
    void Animate(float deltaTime, float unscaledDeltaTime) override;

    void Track(Animation* animation);
    void Track(ParticleSystem* particles);

    // The animation system of the current engine, or null.
    static AnimationSystem* Current();

  private:
    TrackedList<Animation> animations_;
    TrackedList<ParticleSystem> particles_;
};

}  // namespace engine
