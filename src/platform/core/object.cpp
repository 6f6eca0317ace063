/*
 * Gives each Object a slot in one shared table for its lifetime, so a stale id can be detected
 * without touching the destroyed object. Construction takes a released slot or appends one,
 * destruction releases it, and Resolve checks the generation.
 */
#include "platform/core/object.h"

#include <vector>

namespace engine {
namespace {

// Slots are reused; a released slot bumps its generation so old ids stop resolving.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

Object::Object() {
    Registry& r = registry();
    uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    r.slots[index].object = this;
    id_ = {index, r.slots[index].generation};
}

Object::~Object() {
    Registry& r = registry();
    Slot& slot = r.slots[id_.index];
    slot.object = nullptr;
    // After wrapping round, 0 is skipped because a zero generation means no object.
    if (++slot.generation == 0) slot.generation = 1;
    r.free.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
    if (!id) return nullptr;
    const Registry& r = registry();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
