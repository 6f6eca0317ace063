/*
 * Creates the configured copies once, then lends them out and takes them back. A request looks for
 * an idle copy in its class's list, lets a matching item grow by one if none is free, and
 * activates the result. Each copy is held both in its class list and in PooledObjects, which the
 * mass return walks, so SpawnObject must add it to both.
 */
#include "toolkit/object_pooler.h"

#include "platform/core/prefab.h"
#include "platform/core/scene.h"

namespace lumen {

namespace {

// The result is a view into s and lives no longer than it. A string of blanks alone gives an empty
// view, which as a request key matches any copy.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

}  // namespace

void ObjectPooler::Start() {
    BuildPool();
}

void ObjectPooler::BuildPool() {
    if (built_) return;
    // Set before the copies are made, so a request arriving during the build does not start a
    // second one.
    built_ = true;
    PoolDictionary.clear();
    for (const ObjectPoolItem& item : ItemsToPool) {
        // An item with AmountToPool 0 still gets a list. Without the entry GetPooledObject would
        // return null before it tried to grow.
        PoolDictionary.try_emplace(item.className);
        for (int i = 0; i < item.AmountToPool; ++i) SpawnObject(item);
    }
}

PoolableObject* ObjectPooler::SpawnObject(const ObjectPoolItem& item) {
    engine::SceneObject* copy = engine::Instantiate(item.ObjectToPool, transform());
    if (!copy) return nullptr;
    copy->SetActive(false);
    auto* poolable = copy->GetComponent<PoolableObject>();
    if (!poolable) {
        engine::Log::Error("ObjectPooler: template " + item.ObjectToPool.name() +
                           " has no PoolableObject");
        engine::DestroyImmediate(copy);
        return nullptr;
    }
    if (copy->transform()->parent() != transform()) copy->transform()->SetParent(transform(), true);
    poolable->Key = std::string(Trim(item.Key));
    // The list is chosen by the component's runtime class, not by the name in the item.
    PoolDictionary[PoolClassName(typeid(*poolable))].push_back(poolable);
    PooledObjects.push_back(poolable);
    return poolable;
}

PoolableObject* ObjectPooler::GetPooledObject(std::string_view typeName, std::string_view key) {
    BuildPool();
    key = Trim(key);
    auto list = PoolDictionary.find(typeName);
    if (list == PoolDictionary.end()) return nullptr;

    PoolableObject* found = nullptr;
    for (const auto& ref : list->second) {
        PoolableObject* copy = ref.get();
        // A copy still marked handed out is never offered again, even when its user switched
        // it off directly or parked it under an inactive parent.
        if (!copy || copy->isActive || copy->sceneObject()->activeInHierarchy()) continue;
        if (key.empty() || copy->Key == key) {
            found = copy;
            break;
        }
    }
    if (!found) {
        for (const ObjectPoolItem& item : ItemsToPool) {
            if (item.className != typeName) continue;
            if (!key.empty() && item.Key != key) continue;
            if (item.ShouldExpand) found = SpawnObject(item);
            // The first item that matches decides alone: if it may not grow, later matching items
            // are not tried.
            break;
        }
    }
    if (found) found->Activate();
    return found;
}

void ObjectPooler::CallAllPooledObjects(bool worldPosStays) {
    ObjectPooler* pooler = Instance();
    if (!pooler) return;
    // A copy for a list entry may hand out or return others; walk a snapshot.
    const std::vector<engine::Ref<PoolableObject>> copies = pooler->PooledObjects;
    for (const auto& ref : copies) {
        PoolableObject* copy = ref.get();
        // A reference whose copy no longer exists yields null and is skipped.
        if (!copy) continue;
        if (copy->isActive || copy->sceneObject()->activeSelf()) copy->Deactivate();
        copy->transform()->SetParent(pooler->transform(), worldPosStays);
    }
}

}  // namespace lumen
