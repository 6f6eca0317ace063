/*
 * Keeps a list of flying particles, ages and moves them in Simulate, and draws each one as a quad.
 * Play and Simulate decide when to emit, and both go through Emit, which holds the maxParticles
 * limit. Emitting and flying are separate states: Stop only ends emission, while Simulate goes on
 * moving what is left until it expires. NoteActive starts and ends the effect as the object is
 * switched on and off.
 */
#include "platform/world/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/backend/draw_list.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/world/animation_system.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

// The id's index is mixed into the seed, so systems with different indices start from different
// seeds.
ParticleSystem::ParticleSystem() : random_(0x9a271c1e5ull ^ id().index) {
    if (AnimationSystem* system = AnimationSystem::Current()) system->Track(this);
}

void ParticleSystem::Play(bool withChildren) {
    // The walk over the children calls back with false, so each system found takes this branch and
    // does not walk its own children again.
    if (!withChildren || !sceneObject()) {
        if (!emitting_) {
            emitting_ = true;
            cycleTime_ = 0;
            rateCarry_ = 0;
            Emit(burstCount);
        }
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) p->Play(false);
}

void ParticleSystem::Stop(bool withChildren) {
    if (!withChildren || !sceneObject()) {
        emitting_ = false;
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) p->Stop(false);
}

void ParticleSystem::Clear(bool withChildren) {
    if (!withChildren || !sceneObject()) {
        particles_.clear();
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) p->Clear(false);
}

void ParticleSystem::Emit(int count) {
    if (!sceneObject()) return;
    const Vec3 origin = transform()->position();
    // The size is tested on every pass, so a burst is cut at the limit: with 495 in flight and a
    // maximum of 500, Emit(20) adds 5. A negative count adds none.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        const Vec2 direction = random_.insideUnitCircle().normalized();
        // Drawn separately from the direction, so a particle can start on one side of the circle
        // and fly across it.
        const Vec2 start = random_.insideUnitCircle() * shapeRadius;
        p.position = origin + Vec3(start);
        p.velocity = Vec3(direction * startSpeed);
        // Draw divides age by lifetime, so a zero or negative setting must not reach the particle.
        p.lifetime = std::max(startLifetime, 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleSystem::NoteActive(bool active) {
    // Only a change of activity acts here. An effect stopped by hand stays stopped while its
    // object remains active.
    if (active && !wasActive_ && playOnAwake) Play(false);
    if (!active && wasActive_) {
        // Switched off: the effect ends with it, as if it had never been started.
        emitting_ = false;
        particles_.clear();
    }
    wasActive_ = active;
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0) return;
    for (Particle& p : particles_) {
        p.age += deltaTime;
        p.velocity.y -= gravityModifier * kGravity * deltaTime;
        p.position += p.velocity * deltaTime;
    }
    // Expired particles go before new ones are emitted, which frees room under maxParticles in the
    // same step. The new ones start to age and move in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting_) return;
    cycleTime_ += deltaTime;
    if (rateOverTime > 0) {
        // The fraction left over is carried to later steps: at 4 a second and steps of 0.125 s,
        // the carry reaches 0.5, then 1, so every second step emits one. A step longer than the
        // cycle counts as one duration at most.
        rateCarry_ += rateOverTime * std::min(deltaTime, std::max(duration, 0.0f));
        const int n = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    if (cycleTime_ >= duration - 1e-4f) {  // float sums of frame times fall a hair short
        if (loop && duration > 0) {
            cycleTime_ = std::fmod(cycleTime_, duration);
            Emit(burstCount);
        } else {
            emitting_ = false;
        }
    }
}

void ParticleSystem::Draw(const CameraView& view, DrawList& out) const {
    // Each particle takes four vertices under 16-bit indices, so 16383 particles still draw and
    // 16384 draw nothing.
    if (particles_.empty() || particles_.size() * 4 > std::numeric_limits<uint16_t>::max()) return;
    DrawItem& item = out.items.emplace_back();
    item.kind = DrawItem::Kind::Triangles;
    item.image = sprite.path;
    // The absolute value keeps a mirrored object from turning the quads inside out.
    const float scale = std::fabs(transform()->lossyScale().x);
    float largest = 0;
    for (const Particle& p : particles_) {
        const float t = math::Clamp01(p.age / p.lifetime);
        const float half = math::Lerp(startSize, endSize, t) * scale * 0.5f;
        const Color c = Color::Lerp(startColor, endColor, t) * sprite.tint;
        const Vec2 centre = view.ToScreen(p.position);
        const float px = half * view.pixelsPerUnit;
        largest = std::max(largest, 2 * px);
        // Indices count from this particle's first vertex: the second particle has base 4 and adds
        // 4, 5, 6 and 4, 6, 7.
        const auto base = static_cast<uint16_t>(item.vertices.size());
        // Screen y grows upwards while the image's v grows downwards, so the bottom corners take v
        // = 1.
        item.vertices.push_back({{centre.x - px, centre.y - px}, c, {0, 1}});
        item.vertices.push_back({{centre.x + px, centre.y - px}, c, {1, 1}});
        item.vertices.push_back({{centre.x + px, centre.y + px}, c, {1, 0}});
        item.vertices.push_back({{centre.x - px, centre.y + px}, c, {0, 0}});
        for (uint16_t k : {0, 1, 2, 0, 2, 3})
            item.indices.push_back(static_cast<uint16_t>(base + k));
    }
    item.imagePixelSize = {largest, largest};
    item.color = startColor;
    item.source = sceneObject()->id();
}

Rect ParticleSystem::WorldBounds() const {
    const Vec3 origin = transform()->position();
    if (particles_.empty()) return {origin.x, origin.y, 0, 0};
    // The box starts from the emitter's position, so it includes that point even when the
    // particles have all flown away from it.
    float x0 = origin.x, x1 = origin.x, y0 = origin.y, y1 = origin.y;
    const float pad = std::max(startSize, endSize);
    for (const Particle& p : particles_) {
        x0 = std::min(x0, p.position.x - pad);
        x1 = std::max(x1, p.position.x + pad);
        y0 = std::min(y0, p.position.y - pad);
        y1 = std::max(y1, p.position.y + pad);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
