#pragma once
// Ref<T>: a weak, generational reference to an Object (scene object or any component).
// It reads null once its target is destroyed. T may be incomplete where a Ref<T> is declared;
// it must be complete where the Ref is made from a pointer or read.

#include <type_traits>

#include "platform/core/object.h"

namespace engine {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: lets a Ref be cleared with = nullptr
    Ref(T* target)
        : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : id_(other.id()) {}  // NOLINT

    T* get() const {
        Object* o = Object::Resolve(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT: reads like the pointer it stands for

    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

  private:
    ObjectId id_;
};

}  // namespace engine
