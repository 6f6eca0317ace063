#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/table_rows.h"

namespace lumen {

struct TableSet;

// The store product ids of the five shop rows, in row order: the first-purchase pack, then
// the four packs.
inline constexpr std::array<std::string_view, 5> kShopProductIds = {
    "lumenroad_first_pay", "lumenroad_pay_item_1", "lumenroad_pay_item_2", "lumenroad_pay_item_3",
    "lumenroad_pay_item_4"};

// lanDic from the "lan" rows; an empty or repeated key is a fault (and gives none).
std::unordered_map<std::string, Lan> IndexLans(const std::vector<Lan>& lans, TableFault& fault);

// The seven diamond amounts of Base.signReward; a fault (and none) unless it holds at least
// seven whole numbers separated by ",".
std::vector<int> SignRewards(const Base& base, TableFault& fault);

// Reports in `fault` loaded data that would hang or crash the game: a table that rows are
// looked up in being empty; a level whose smalllevel list is empty, longer than five or names
// a missing segment, or whose passenger counts are below 1; a sign-in reward without seven
// whole numbers; a shop without the five product rows in order. (Single values out of their
// range are faults of the reader, by cell.)
void CheckTables(const TableSet& data, TableFault& fault);

}  // namespace lumen
