#pragma once
// ParticleSystem: a burst emitter. Play starts a cycle that throws out burstCount particles
// at once (plus rateOverTime a second while the cycle lasts); each flies straight from the
// emitter in a random direction, shrinks or grows and fades from startColor to endColor
// over its lifetime, and is drawn as a quad (the sprite, or a flat square). Particles live
// in world space: moving the emitter leaves flying ones where they are.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/sprite.h"
#include "platform/world/renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
  public:
    bool playOnAwake = true;  // plays each time its object becomes active
    bool loop = false;
    float duration = 1;  // seconds of one emission cycle
    int burstCount = 20;
    float rateOverTime = 0;  // particles a second during the cycle
    int maxParticles = 500;
    float startLifetime = 1;
    float startSpeed = 3;  // world units a second
    float startSize = 0.2f;
    float endSize = 0.2f;
    Color startColor = Color::white();
    Color endColor = Color{1, 1, 1, 0};
    float gravityModifier = 0;  // times 9.81 units a second squared, downwards
    float shapeRadius = 0;      // particles start anywhere inside this circle
    Sprite sprite;

    ParticleSystem();  // joins the current engine's animation system

    // Starts emitting (and the particle systems below it). Already emitting: carries on.
    void Play(bool withChildren = true);
    // Stops emitting; particles in flight live out their time.
    void Stop(bool withChildren = true);
    // Removes every particle in flight.
    void Clear(bool withChildren = true);
    // Throws out `count` particles now, playing or not.
    void Emit(int count);
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // One step of `deltaTime` seconds (called by the animation system in game time).
    void Simulate(float deltaTime);
    // playOnAwake: called with the object's activity each step; plays when it turns on.
    void NoteActive(bool active);

    void Draw(const CameraView& view, DrawList& out) const override;
    Rect WorldBounds() const override;

  private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
    };

    std::vector<Particle> particles_;
    RandomGenerator random_;  // its own, so effects never shift the game's random sequence
    bool emitting_ = false;
    bool wasActive_ = false;
    float cycleTime_ = 0;
    float rateCarry_ = 0;
};

}  // namespace engine
