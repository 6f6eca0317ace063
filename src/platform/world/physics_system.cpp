/*
 * Moves the bodies, then finds the trigger pairs that began to overlap by comparing this step's
 * pairs with those of the step before. Moving comes first, so contacts are judged on the positions
 * the bodies end the step with. Pairs are gathered in full before any script is told, because
 * handlers may change the scene.
 */
#include "platform/world/physics_system.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/world/box_collider_2d.h"
#include "platform/world/rigidbody_2d.h"

namespace engine {

namespace {

// Packs the index into the high half and the generation into the low half, so ids can be ordered
// and hashed as plain numbers. Index 3 with generation 2 gives 0x300000002.
uint64_t Key(const Object* o) {
    const ObjectId id = o->id();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

struct Box {
    BoxCollider2D* collider;
    Rect bounds;
};

}  // namespace

PhysicsSystem::PhysicsSystem() {
    // Colliders and bodies made before this system was installed found no system to join in their
    // constructors, so they are gathered here.
    if (Engine* engine = Engine::TryCurrent()) {
        for (auto* c : engine->scene().FindObjectsOfType<BoxCollider2D>(true)) colliders_.Add(c);
        for (auto* b : engine->scene().FindObjectsOfType<Rigidbody2D>(true)) bodies_.Add(b);
    }
}

PhysicsSystem* PhysicsSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::Track(BoxCollider2D* collider) {
    colliders_.Add(collider);
}

void PhysicsSystem::Track(Rigidbody2D* body) {
    bodies_.Add(body);
}

void PhysicsSystem::AfterFixedStep() {
    MoveBodies(Engine::Current().time().fixedDeltaTime);
    ReportContacts();
}

void PhysicsSystem::MoveBodies(float dt) {
    for (Rigidbody2D* body : bodies_.Live())
        if (body->sceneObject()->activeInHierarchy()) body->Step(gravity, dt);
}

void PhysicsSystem::ReportContacts() {
    std::vector<Box> boxes;
    for (BoxCollider2D* c : colliders_.Live())
        if (c->isActiveAndEnabled() && !c->destroyed()) boxes.push_back({c, c->bounds()});
    // Sweep along x: only boxes whose x ranges meet are compared.
    std::sort(boxes.begin(), boxes.end(),
              [](const Box& a, const Box& b) { return a.bounds.x < b.bounds.x; });

    std::unordered_set<Pair, PairHash> touching;
    std::vector<std::pair<Ref<BoxCollider2D>, Ref<BoxCollider2D>>> began;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        // The boxes are sorted by left edge, so the first one starting at or beyond a's right edge
        // ends the search. If a spans 0 to 2, a box at 1.5 is compared and one at 2 stops the
        // loop.
        for (size_t j = i + 1; j < boxes.size() && boxes[j].bounds.x < a.bounds.xMax(); ++j) {
            const Box& b = boxes[j];
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (a.collider->sceneObject() == b.collider->sceneObject()) continue;
            if (!a.bounds.Overlaps(b.bounds)) continue;
            // Parts of one body do not touch each other.
            if (Rigidbody2D* body = a.collider->attachedRigidbody();
                body && body == b.collider->attachedRigidbody())
                continue;
            // The sweep order can change as boxes move, so the keys are put in order. Otherwise
            // the same pair could appear swapped in the next step and be reported as new.
            uint64_t ka = Key(a.collider), kb = Key(b.collider);
            if (ka > kb) std::swap(ka, kb);
            const Pair pair{ka, kb};
            touching.insert(pair);
            // touching_ still holds the previous step's pairs here. The new contacts are kept as
            // Refs, since a handler may destroy a collider before its turn.
            if (!touching_.contains(pair)) began.emplace_back(a.collider, b.collider);
        }
    }
    // Replacing the whole set forgets pairs that have parted, so they are reported again when they
    // next meet. A pair skipped below still counts as touching.
    touching_ = std::move(touching);

    // Handlers may destroy or switch off what they touched; a collider gone by its turn
    // is not reported.
    Scene::Walk walk(Engine::Current().scene());
    for (auto& [a, b] : began) {
        if (!a || !b) continue;
        a->sceneObject()->SendTriggerEnter2D(*b);
        // The first handler may have destroyed either collider, so both are tested again.
        if (!a || !b) continue;
        b->sceneObject()->SendTriggerEnter2D(*a);
    }
}

}  // namespace engine
