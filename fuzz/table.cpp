// Any text as a table: the splitter and every row record's conversion must either give rows
// or a fault, never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/table_checks.h"
#include "data/table_reader.h"
#include "data/table_rows.h"
#include "data/table_text.h"

namespace {

template <class R>
void Read(const lumen::TableRows& rows) {
    lumen::TableFault fault;
    auto records = lumen::ReadTable<R>("fuzz", rows, fault);
    if (fault && !records.empty()) __builtin_trap();  // a fault gives nothing
    if constexpr (std::is_same_v<R, lumen::Lan>) lumen::IndexLans(records, fault);
    if constexpr (std::is_same_v<R, lumen::Base>)
        if (!records.empty()) lumen::SignRewards(records.front(), fault);
    if (fault && fault->what().empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    lumen::TableRows rows = lumen::SplitTable(text);
    // Cells are made only of the input's characters.
    std::size_t total = 0;
    for (const auto& row : rows) {
        if (row.empty()) __builtin_trap();  // rows without cells are never added
        for (const auto& cell : row) total += cell.size();
    }
    if (total > size) __builtin_trap();
    Read<lumen::Level>(rows);
    Read<lumen::SmallLevel>(rows);
    Read<lumen::Car>(rows);
    Read<lumen::Scene>(rows);
    Read<lumen::Obstacle>(rows);
    Read<lumen::LevelUp>(rows);
    Read<lumen::CarShop>(rows);
    Read<lumen::Base>(rows);
    Read<lumen::RandData>(rows);
    Read<lumen::Lan>(rows);
    Read<lumen::Shop>(rows);
    return 0;
}
