#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "toolkit/object_pool_item.h"
#include "toolkit/poolable_object.h"
#include "toolkit/scene_singleton.h"

namespace lumen {

// Keeps ready-made inactive copies of small objects (sound players, gems) and hands them out.
// Copies are never destroyed by the pool; it only grows, one copy at a time, for items
// that allow it.
class ObjectPooler : public SceneSingleton<ObjectPooler> {
  public:
    std::vector<ObjectPoolItem> ItemsToPool;
    // Class name -> copies of that class, in creation order.
    std::map<std::string, std::vector<engine::Ref<PoolableObject>>, std::less<>> PoolDictionary;
    // Every copy ever made, in creation order.
    std::vector<engine::Ref<PoolableObject>> PooledObjects;

    // A free copy of class `typeName` (PoolClassName) matching `key` (blanks trimmed; empty
    // takes any), activated; or null when none is free and the item may not grow.
    PoolableObject* GetPooledObject(std::string_view typeName, std::string_view key = {});

    // The same for class T. An exhausted pool or a copy without a T logs an error and
    // yields null.
    template <class T>
    T* GetPooledObject(std::string_view key = {}) {
        PoolableObject* copy = GetPooledObject(PoolClassName<T>(), key);
        T* typed = copy ? copy->GetComponent<T>() : nullptr;
        if (!typed) {
            engine::Log::Error("Component: " + ShortClassName(typeid(T).name()) +
                               " does not exist in PooledObject.");
            if (copy) copy->Deactivate();
        }
        return typed;
    }

    // Returns every copy to the pool and puts it back under the pooler (world position kept
    // when worldPosStays, local values otherwise).
    static void CallAllPooledObjects(bool worldPosStays);

    // Makes the configured copies; runs at the first frame or at the first request,
    // whichever comes first, and only once.
    void BuildPool();

  protected:
    void Start() override;

  private:
    PoolableObject* SpawnObject(const ObjectPoolItem& item);

    bool built_ = false;
};

}  // namespace lumen
