/*
 * Checks loaded tables for contents the game cannot run with and describes the first problem
 * found, by table, row, column and value. The checks share one fault: once it is set, later ones
 * return without overwriting it, so the earliest problem is the one reported. CheckTables goes
 * from empty tables to levels, sign-in rewards and shop rows, while IndexLans checks keys as it
 * builds its lookup.
 */
#include "data/table_checks.h"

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
void RequireRows(std::string_view table, const std::vector<R>& rows, TableFault& fault) {
    // Row 0 and an empty column mean that the fault concerns the whole table.
    if (!fault && rows.empty())
        fault = TableError{std::string(table), 0, "", "", "the table has no rows"};
}

}  // namespace

std::unordered_map<std::string, Lan> IndexLans(const std::vector<Lan>& lans, TableFault& fault) {
    std::unordered_map<std::string, Lan> dic;
    if (fault) return dic;
    // Maps each key to the index where it first occurred, for the message. A key at indexes 0 and
    // 3 is reported in row 5, as first seen in row 2.
    std::unordered_map<std::string, std::size_t> firstRow;
    for (std::size_t i = 0; i < lans.size(); ++i) {
        const Lan& lan = lans[i];
        if (lan.key.empty()) {
            fault = TableError{"lan", RowOf(i), "key", "", "the key is empty"};
            return {};
        }
        auto [it, added] = firstRow.emplace(lan.key, i);
        if (!added) {
            fault = TableError{
                "lan", RowOf(i), "key", lan.key,
                "the key occurs twice (first in row " + std::to_string(RowOf(it->second)) + ")"};
            return {};
        }
        dic.emplace(lan.key, lan);
    }
    return dic;
}

std::vector<int> SignRewards(const Base& base, TableFault& fault) {
    if (fault) return {};
    std::string problem;
    auto amounts = cell::ToIntList(base.signReward, &problem);
    if (!amounts) {
        fault = TableError{"base", 2, "signReward", base.signReward,
                           problem + "; seven whole numbers are needed"};
        return {};
    }
    // More than seven amounts are accepted and all are returned; "1,2,3" is refused.
    if (amounts->size() < 7) {
        fault = TableError{"base", 2, "signReward", base.signReward,
                           "seven whole numbers separated by \",\" are needed"};
        return {};
    }
    return *amounts;
}

void CheckTables(const TableSet& data, TableFault& fault) {
    RequireRows("level", data.levels, fault);
    RequireRows("smalllevel", data.smallLevels, fault);
    RequireRows("car", data.cars, fault);
    RequireRows("scene", data.scenes, fault);
    RequireRows("obstacle", data.obstacles, fault);
    RequireRows("levelup", data.levelUps, fault);
    // Only the first empty table is reported, and the row checks below do not run after one.
    if (fault) return;

    for (std::size_t i = 0; i < data.levels.size(); ++i) {
        const Level& level = data.levels[i];
        // Also for a level without the columns, whose counts keep their default of 0.
        if (level.npc < 1 || level.npcPM < 1) {
            // Picks the column to report. When both counts are below 1, npc is named.
            const bool npc = level.npc < 1;
            fault = TableError{"level", RowOf(i), npc ? "npc" : "npcPM",
                               std::to_string(npc ? level.npc : level.npcPM),
                               npc ? "a level needs at least 1 passenger"
                                   : "a waiting group needs at least 1 passenger"};
            return;
        }
        if (level.smalllevel.empty() || level.smalllevel.size() > 5) {
            fault = TableError{"level", RowOf(i), "smalllevel", ListText(level.smalllevel),
                               "a level needs 1 to 5 road segments"};
            return;
        }
        // Each listed id must match a row of the segment table. The same id may occur more than
        // once in a list.
        for (int id : level.smalllevel) {
            bool found = false;
            for (const SmallLevel& s : data.smallLevels) found = found || s.id == id;
            if (!found) {
                fault = TableError{
                    "level", RowOf(i), "smalllevel", ListText(level.smalllevel),
                    "segment " + std::to_string(id) + " is not in the table \"smalllevel\""};
                return;
            }
        }
    }

    // Called only for its fault; the amounts are dropped here.
    SignRewards(data.baseConfig, fault);
    if (fault) return;

    // Must come before the loop, which indexes the shop rows by product position. Rows beyond the
    // five are not looked at.
    if (data.shops.size() < kShopProductIds.size()) {
        fault = TableError{"shop", 0, "", "", "the shop needs its five product rows"};
        return;
    }
    for (std::size_t i = 0; i < kShopProductIds.size(); ++i) {
        // Position matters as well as presence: the right five products in another order are
        // refused at the first row that differs.
        if (data.shops[i].id != kShopProductIds[i]) {
            fault = TableError{"shop", RowOf(i), "id", data.shops[i].id,
                               "row " + std::to_string(RowOf(i)) + " must be the product \"" +
                                   std::string(kShopProductIds[i]) + "\""};
            return;
        }
    }
}

}  // namespace lumen
