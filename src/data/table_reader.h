#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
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
// cell; row 0 and an empty column mean the fault is not tied to one cell. A plain value: the
// reader reports faults, it never throws.
struct TableError {
    std::string table;
    int row = 0;
    std::string column;
    std::string cell;
    std::string problem;

    // "table "level", row 3, column "npc", cell "x": problem".
    std::string what() const;
};

// Where the steps of a load report their first fault. A step called with a fault already
// reported does nothing and gives nothing, so a load reads as a plain sequence of steps that
// is checked once at its end.
using TableFault = std::optional<TableError>;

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

// Cell conversions. Each gives none when the cell does not hold a value of the type, with a
// short reason in `problem` when asked; the table reader adds where it happened.
namespace cell {
// Whole number, or a decimal rounded half to even.
std::optional<int> ToInt(std::string_view cell, std::string* problem = nullptr);
std::optional<float> ToFloat(std::string_view cell, std::string* problem = nullptr);
std::optional<double> ToDouble(std::string_view cell, std::string* problem = nullptr);
// Whole number only: "1e3" and "1.0" are errors.
std::optional<BigInteger> ToBigInteger(std::string_view cell, std::string* problem = nullptr);
// "1, 2,3".
std::optional<std::vector<int>> ToIntList(std::string_view cell, std::string* problem = nullptr);
}  // namespace cell

// One field of a row record: its name as the tables write it, where it lives in R, and the
// range a number (each number of a list; the sign of a BigInteger) must lie in, so a table
// cannot ask the game for 2e9 passengers.
template <class R>
struct TableField {
    const char* name;
    std::variant<int R::*, float R::*, double R::*, std::string R::*, std::vector<int> R::*,
                 BigInteger R::*>
        member;
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
};

// Converts one cell into `target`; false with the reason in `problem` when it cannot. Used
// by ReadRecord.
bool StoreCell(std::string_view cell, int& target, std::string& problem);
bool StoreCell(std::string_view cell, float& target, std::string& problem);
bool StoreCell(std::string_view cell, double& target, std::string& problem);
bool StoreCell(std::string_view cell, std::string& target, std::string& problem);
bool StoreCell(std::string_view cell, std::vector<int>& target, std::string& problem);
bool StoreCell(std::string_view cell, BigInteger& target, std::string& problem);

// Whether a stored value lies in [min, max]; the reason in `problem` when not.
bool InRange(int value, double min, double max, std::string& problem);
bool InRange(float value, double min, double max, std::string& problem);
bool InRange(double value, double min, double max, std::string& problem);
bool InRange(const std::string& value, double min, double max, std::string& problem);
bool InRange(const std::vector<int>& value, double min, double max, std::string& problem);
bool InRange(const BigInteger& value, double min, double max, std::string& problem);

// Fills `record` from one data row. `rowNumber` is only used in faults.
template <class R>
void ReadRecord(std::string_view table, const TableHeader& header, const TableRow& row,
                int rowNumber, std::span<const TableField<R>> fields, R& record,
                TableFault& fault) {
    for (const TableField<R>& field : fields) {
        auto position = header.Find(field.name);
        if (!position || *position >= row.size()) continue;
        const std::string& cell = row[*position];
        if (cell.empty()) continue;  // an empty cell keeps the record's default
        std::string problem;
        const bool ok = std::visit(
            [&](auto member) {
                return StoreCell(cell, record.*member, problem) &&
                       InRange(record.*member, field.min, field.max, problem);
            },
            field.member);
        if (!ok) {
            fault =
                TableError{std::string(table), rowNumber, header.NameAt(*position), cell, problem};
            return;
        }
    }
}

// Every data row of `rows` (the first row is the header) as a record of R, in file order.
// R provides `static std::span<const TableField<R>> Fields()`. No rows at all gives none; so
// does a fault, reported in `fault`.
template <class R>
std::vector<R> ReadTable(std::string_view table, const TableRows& rows, TableFault& fault) {
    std::vector<R> out;
    if (fault || rows.empty()) return out;
    TableHeader header(rows[0]);
    out.reserve(rows.size() - 1);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        R record;
        ReadRecord<R>(table, header, rows[i], static_cast<int>(i) + 1, R::Fields(), record, fault);
        if (fault) return {};
        out.push_back(std::move(record));
    }
    return out;
}

}  // namespace lumen
