#pragma once

#include <string>

#include "platform/core/prefab.h"
#include "toolkit/poolable_object.h"

namespace lumen {

// One template of the pool. The template is a prefab whose root carries the PoolableObject
// of class `className`; Of<T>() fills the class name from T.
struct ObjectPoolItem {
    engine::Prefab ObjectToPool;
    int AmountToPool = 0;  // copies made at start
    std::string Key;       // tells apart templates of the same class
    bool ShouldExpand = false;
    std::string className;  // PoolClassName of the template's component

    template <class T>
    static ObjectPoolItem Of(engine::Prefab prefab, int amount, std::string key = {},
                             bool shouldExpand = false) {
        return ObjectPoolItem{std::move(prefab), amount, std::move(key), shouldExpand,
                              PoolClassName<T>()};
    }

    // "<template name> (<class>)Key: <key>", or the record's own name without a template.
    std::string ToString() const;
};

}  // namespace lumen
