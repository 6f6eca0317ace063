/*
 * Composes the readable description of a pool template, with or without its prefab.
 */
#include "toolkit/object_pool_item.h"

namespace lumen {

std::string ObjectPoolItem::ToString() const {
    if (!ObjectToPool) return PoolClassName<ObjectPoolItem>();
    return ObjectToPool.name() + " (" + className + ")" + "Key: " + Key;
}

}  // namespace lumen
