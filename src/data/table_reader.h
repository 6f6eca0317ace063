#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "data/table_text.h"
#include "platform/crypto/big_integer.h"

namespace lumen {

using engine::BigInteger;

// A table that the game cannot use. Carries where it went wrong so the splash and the log can
// name the table, the row (1 = the header line, blank lines not counted), the column and the
// cell; row 0 and an empty column mean the fault is not tied to one cell.
class TableError : public std::runtime_error {
  public:
    TableError(std::string table, int row, std::string column, std::string cell,
               std::string problem);

    const std::string table;
    const int row;
    const std::string column;
    const std::string cell;
    const std::string problem;
};

// Column positions from a header row: each header text maps to its (last) position, and its
// folded form (lower-case ASCII letters and digits only) maps to its position unless taken.
class TableHeader {
  public:
    explicit TableHeader(const TableRow& header);

    // Position of the column that fills the field named `field`, or nothing.
    std::optional<std::size_t> Find(std::string_view field) const;
    // The header text of the column at `position` (for error messages).
    const std::string& NameAt(std::size_t position) const { return names_[position]; }

    static std::string Fold(std::string_view text);

  private:
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::size_t> positions_;
};

// Cell conversions. Each throws std::invalid_argument with a short reason when the cell does
// not hold a value of the type; the table reader adds where it happened.
namespace cell {
int ToInt(std::string_view cell);  // whole number, or a decimal rounded half to even
float ToFloat(std::string_view cell);
double ToDouble(std::string_view cell);
BigInteger ToBigInteger(std::string_view cell);     // whole number only: "1e3" and "1.0" are errors
std::vector<int> ToIntList(std::string_view cell);  // "1, 2,3"
}  // namespace cell

// One field of a row record: its name as the tables write it and where it lives in R.
template <class R>
struct TableField {
    const char* name;
    std::variant<int R::*, float R::*, double R::*, std::string R::*, std::vector<int> R::*,
                 BigInteger R::*>
        member;
};

// Fills `record` from one data row. `rowNumber` is only used in errors.
template <class R>
void ReadRecord(std::string_view table, const TableHeader& header, const TableRow& row,
                int rowNumber, std::span<const TableField<R>> fields, R& record);

// Every data row of `rows` (the first row is the header) as a record of R, in file order.
// R provides `static std::span<const TableField<R>> Fields()`. No rows at all gives none.
template <class R>
std::vector<R> ReadTable(std::string_view table, const TableRows& rows) {
    std::vector<R> out;
    if (rows.empty()) return out;
    TableHeader header(rows[0]);
    out.reserve(rows.size() - 1);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        R record;
        ReadRecord<R>(table, header, rows[i], static_cast<int>(i) + 1, R::Fields(), record);
        out.push_back(std::move(record));
    }
    return out;
}

// Converts one cell into the member `member` of `record`; used by ReadRecord.
void StoreCell(std::string_view cell, int& target);
void StoreCell(std::string_view cell, float& target);
void StoreCell(std::string_view cell, double& target);
void StoreCell(std::string_view cell, std::string& target);
void StoreCell(std::string_view cell, std::vector<int>& target);
void StoreCell(std::string_view cell, BigInteger& target);

template <class R>
void ReadRecord(std::string_view table, const TableHeader& header, const TableRow& row,
                int rowNumber, std::span<const TableField<R>> fields, R& record) {
    for (const TableField<R>& field : fields) {
        auto position = header.Find(field.name);
        if (!position || *position >= row.size()) continue;
        const std::string& cell = row[*position];
        if (cell.empty()) continue;  // an empty cell keeps the record's default
        try {
            std::visit([&](auto member) { StoreCell(cell, record.*member); }, field.member);
        } catch (const std::invalid_argument& e) {
            throw TableError(std::string(table), rowNumber, header.NameAt(*position), cell,
                             e.what());
        }
    }
}

}  // namespace lumen
