#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/table_rows.h"

namespace lumen {

// The eleven table names, in the order the loader reads them.
inline constexpr std::array<std::string_view, 11> kTableNames = {
    "level",   "smalllevel", "car",  "scene", "obstacle", "levelup",
    "carshop", "base",       "rand", "lan",   "shop"};

bool IsTableName(std::string_view name);

// The tables as the game's loader turns them into records, outside any scene: what the
// server checks before it publishes a set and what the game checks before it installs a
// downloaded one.
struct TableSet {
    std::vector<Level> levels;
    std::vector<SmallLevel> smallLevels;
    std::vector<Car> cars;
    std::vector<Scene> scenes;
    std::vector<Obstacle> obstacles;
    std::vector<LevelUp> levelUps;
    std::vector<CarShop> carShops;
    Base baseConfig;
    std::vector<RandData> randDatas;
    std::vector<Lan> lans;
    std::unordered_map<std::string, Lan> lanDic;
    std::vector<Shop> shops;
};

// The text of one table by name; none when there is no such table.
using TableTextSource = std::function<std::optional<std::string>(std::string_view name)>;

// Reads all eleven tables and runs every check of the game's load. Reports in `fault` the
// first table the game would stop on (a missing table included).
TableSet ReadTableSet(const TableTextSource& text, TableFault& fault);

}  // namespace lumen
