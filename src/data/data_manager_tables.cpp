// DataManager: lookups in the loaded tables.
#include "data/data_manager.h"

namespace lumen {

namespace {

// The first row whose key matches, else the last row (so levels past the table replay the
// last one); null only for an empty table.
template <class R, class K>
const R* FirstOrLast(const std::vector<R>& rows, K R::*key, int id) {
    for (const R& r : rows)
        if (r.*key == id) return &r;
    return rows.empty() ? nullptr : &rows.back();
}

}  // namespace

const Level* DataManager::GetLevelByID(int id) const {
    return FirstOrLast(levels, &Level::id, id);
}

const SmallLevel* DataManager::GetSmallLevelByID(int id) const {
    return FirstOrLast(smallLevels, &SmallLevel::id, id);
}

const Scene* DataManager::GetSceneByID(int id) const {
    return FirstOrLast(scenes, &Scene::id, id);
}

const Car* DataManager::GetCarByID(int id) const {
    return FirstOrLast(cars, &Car::id, id);
}

const Obstacle* DataManager::GetObstacleByID(int id) const {
    return FirstOrLast(obstacles, &Obstacle::id, id);
}

const LevelUp* DataManager::GetLevelUpById(int lv) const {
    // Rows are normally in level order, so row lv - 1 is the likely one.
    if (lv >= 1 && static_cast<std::size_t>(lv) < levelUps.size() &&
        levelUps[static_cast<std::size_t>(lv) - 1].levelId == lv)
        return &levelUps[static_cast<std::size_t>(lv) - 1];
    return FirstOrLast(levelUps, &LevelUp::levelId, lv);
}

const CarShop* DataManager::GetCarShopPage(int page) const {
    for (const CarShop& c : carShops)
        if (c.id == page) return &c;
    return nullptr;
}

}  // namespace lumen
