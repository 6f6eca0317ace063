#include "data/table_set.h"

#include <algorithm>

#include "data/table_checks.h"
#include "data/table_text.h"

namespace lumen {

bool IsTableName(std::string_view name) {
    return std::find(kTableNames.begin(), kTableNames.end(), name) != kTableNames.end();
}

TableSet ReadTableSet(const TableTextSource& text) {
    auto rows = [&](std::string_view name) {
        std::optional<std::string> body = text(name);
        if (!body) throw TableError(std::string(name), 0, "", "", "the table file is missing");
        return SplitTable(*body);
    };
    TableSet set;
    set.levels = ReadTable<Level>("level", rows("level"));
    set.smallLevels = ReadTable<SmallLevel>("smalllevel", rows("smalllevel"));
    set.cars = ReadTable<Car>("car", rows("car"));
    set.scenes = ReadTable<Scene>("scene", rows("scene"));
    set.obstacles = ReadTable<Obstacle>("obstacle", rows("obstacle"));
    set.levelUps = ReadTable<LevelUp>("levelup", rows("levelup"));
    set.carShops = ReadTable<CarShop>("carshop", rows("carshop"));
    std::vector<Base> bases = ReadTable<Base>("base", rows("base"));
    if (!bases.empty()) set.baseConfig = bases.front();
    set.randDatas = ReadTable<RandData>("rand", rows("rand"));
    set.lans = ReadTable<Lan>("lan", rows("lan"));
    set.lanDic = IndexLans(set.lans);
    set.shops = ReadTable<Shop>("shop", rows("shop"));
    CheckTables(set);
    return set;
}

}  // namespace lumen
