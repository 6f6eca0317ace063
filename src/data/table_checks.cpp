#include "data/table_checks.h"

#include "data/data_manager.h"
#include "data/table_set.h"

namespace lumen {

namespace {

// Data rows count from 2: row 1 is the header.
int RowOf(std::size_t index) {
    return static_cast<int>(index) + 2;
}

std::string ListText(const std::vector<int>& list) {
    std::string s;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) s += ",";
        s += std::to_string(list[i]);
    }
    return s;
}

template <class R>
void RequireRows(std::string_view table, const std::vector<R>& rows) {
    if (rows.empty()) throw TableError(std::string(table), 0, "", "", "the table has no rows");
}

}  // namespace

std::unordered_map<std::string, Lan> IndexLans(const std::vector<Lan>& lans) {
    std::unordered_map<std::string, Lan> dic;
    std::unordered_map<std::string, std::size_t> firstRow;
    for (std::size_t i = 0; i < lans.size(); ++i) {
        const Lan& lan = lans[i];
        if (lan.key.empty()) throw TableError("lan", RowOf(i), "key", "", "the key is empty");
        auto [it, added] = firstRow.emplace(lan.key, i);
        if (!added) {
            throw TableError(
                "lan", RowOf(i), "key", lan.key,
                "the key occurs twice (first in row " + std::to_string(RowOf(it->second)) + ")");
        }
        dic.emplace(lan.key, lan);
    }
    return dic;
}

std::vector<int> SignRewards(const Base& base) {
    std::vector<int> amounts;
    try {
        amounts = cell::ToIntList(base.signReward);
    } catch (const std::invalid_argument& e) {
        throw TableError("base", 2, "signReward", base.signReward,
                         std::string(e.what()) + "; seven whole numbers are needed");
    }
    if (amounts.size() < 7) {
        throw TableError("base", 2, "signReward", base.signReward,
                         "seven whole numbers separated by \",\" are needed");
    }
    return amounts;
}

// DataManager and TableSet name their tables alike; one body checks both.
template <class Tables>
void CheckAll(const Tables& data) {
    RequireRows("level", data.levels);
    RequireRows("smalllevel", data.smallLevels);
    RequireRows("car", data.cars);
    RequireRows("scene", data.scenes);
    RequireRows("obstacle", data.obstacles);
    RequireRows("levelup", data.levelUps);

    for (std::size_t i = 0; i < data.levels.size(); ++i) {
        const Level& level = data.levels[i];
        if (level.npc < 1)
            throw TableError("level", RowOf(i), "npc", std::to_string(level.npc),
                             "a level needs at least 1 passenger");
        if (level.npcPM < 1)
            throw TableError("level", RowOf(i), "npcPM", std::to_string(level.npcPM),
                             "a waiting group needs at least 1 passenger");
        if (level.smalllevel.empty() || level.smalllevel.size() > 5)
            throw TableError("level", RowOf(i), "smalllevel", ListText(level.smalllevel),
                             "a level needs 1 to 5 road segments");
        for (int id : level.smalllevel) {
            bool found = false;
            for (const SmallLevel& s : data.smallLevels) found = found || s.id == id;
            if (!found)
                throw TableError(
                    "level", RowOf(i), "smalllevel", ListText(level.smalllevel),
                    "segment " + std::to_string(id) + " is not in the table \"smalllevel\"");
        }
    }

    SignRewards(data.baseConfig);

    if (data.shops.size() < kShopProductIds.size())
        throw TableError("shop", 0, "", "", "the shop needs its five product rows");
    for (std::size_t i = 0; i < kShopProductIds.size(); ++i) {
        if (data.shops[i].id != kShopProductIds[i])
            throw TableError("shop", RowOf(i), "id", data.shops[i].id,
                             "row " + std::to_string(RowOf(i)) + " must be the product \"" +
                                 std::string(kShopProductIds[i]) + "\"");
    }
}

void CheckTables(const DataManager& data) {
    CheckAll(data);
}

void CheckTables(const TableSet& data) {
    CheckAll(data);
}

}  // namespace lumen
