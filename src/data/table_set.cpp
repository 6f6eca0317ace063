/*
 * Loads the tables from a text source into one TableSet, stopping at the first fault. Every step
 * shares the same fault, which must be empty on entry, so the caller checks it once at the end
 * before using the set.
 */
#include "data/table_set.h"

#include <algorithm>

#include "data/table_checks.h"
#include "data/table_text.h"

namespace lumen {

bool IsTableName(std::string_view name) {
    return std::find(kTableNames.begin(), kTableNames.end(), name) != kTableNames.end();
}

TableSet ReadTableSet(const TableTextSource& text, TableFault& fault) {
    auto rows = [&](std::string_view name) -> TableRows {
        // Arguments are evaluated before ReadTable can test the fault, so this is what stops
        // further texts being requested.
        if (fault) return {};
        std::optional<std::string> body = text(name);
        if (!body) {
            fault = TableError{std::string(name), 0, "", "", "the table file is missing"};
            return {};
        }
        return SplitTable(*body);
    };
    TableSet set;
    set.levels = ReadTable<Level>("level", rows("level"), fault);
    set.smallLevels = ReadTable<SmallLevel>("smalllevel", rows("smalllevel"), fault);
    set.cars = ReadTable<Car>("car", rows("car"), fault);
    set.scenes = ReadTable<Scene>("scene", rows("scene"), fault);
    set.obstacles = ReadTable<Obstacle>("obstacle", rows("obstacle"), fault);
    set.levelUps = ReadTable<LevelUp>("levelup", rows("levelup"), fault);
    set.carShops = ReadTable<CarShop>("carshop", rows("carshop"), fault);
    std::vector<Base> bases = ReadTable<Base>("base", rows("base"), fault);
    // With no data row baseConfig keeps its defaults. Later rows are dropped, yet a bad cell in
    // one still refuses the table.
    if (!bases.empty()) set.baseConfig = bases.front();
    set.randDatas = ReadTable<RandData>("rand", rows("rand"), fault);
    set.lans = ReadTable<Lan>("lan", rows("lan"), fault);
    set.lanDic = IndexLans(set.lans, fault);
    set.shops = ReadTable<Shop>("shop", rows("shop"), fault);
    CheckTables(set, fault);
    return set;
}

}  // namespace lumen
