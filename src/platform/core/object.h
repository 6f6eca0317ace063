#pragma once
// Object: the base of scene objects and components. Every live object owns one slot of the
// handle registry; a Ref holds (slot, generation) and reads null once the slot is released.

#include <cstdint>

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object: the zero id is "none"
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

    // The live object that holds this id, or null when it has been destroyed.
    static Object* Resolve(ObjectId id);

  private:
    ObjectId id_;
};

}  // namespace engine
