/*
 * Turns cell text into typed values and checks their range, handing failures back as short reason
 * texts. ReadRecord drives it: TableHeader::Find gives a field's column, the StoreCell overload
 * for the member's type converts the cell, then InRange tests the value just stored. StoreCell
 * goes through the cell:: functions, except for texts, which are copied. A reason carries no
 * position; ReadRecord adds table, row and column in a TableError.
 */
#include "data/table_reader.h"
#include "platform/core/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace lumen {

namespace {

// The range '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return. Bytes
// of UTF-8 text do not match, whatever the signedness of char.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The result is a view into the caller's text, so it must not outlive it. A text of spaces alone
// gives an empty view.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars takes no "+"; a "+" followed by another sign is no number at all.
std::string_view StripPlus(std::string_view s) {
    if (s.empty() || s.front() != '+') return s;
    s.remove_prefix(1);
    // Without this, "+-5" would lose its plus and parse as -5. The empty view makes the callers'
    // empty test refuse it.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) return {};
    return s;
}

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// The reason a parse failed, when the caller asked for one.
template <class T>
std::optional<T> Fail(std::string* problem, std::string reason) {
    if (problem) *problem = std::move(reason);
    return std::nullopt;
}

std::optional<int> ParseWhole(std::string_view cell, std::string* problem) {
    std::string_view s = StripPlus(Trim(cell));
    if (s.empty()) return Fail<int>(problem, "not a whole number");
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Tested before the general failure so that "3000000000" is reported as too large rather than
    // as not a number.
    if (ec == std::errc::result_out_of_range)
        return Fail<int>(problem, "whole number out of range");
    // The parser stops at the first character it cannot use and still reports success, so "12a" is
    // caught only because the end was not reached.
    if (ec != std::errc() || end != s.data() + s.size())
        return Fail<int>(problem, "not a whole number");
    return value;
}

template <class F>
std::optional<F> ParseDecimal(std::string_view cell, std::string* problem) {
    std::string_view s = StripPlus(Trim(cell));
    // from_chars would also take "inf", "nan" and hexadecimal digits; a table means neither.
    for (char c : s) {
        // This filters characters, not their order: "1-2" passes here and is refused below,
        // because parsing stops at the second sign.
        bool ok =
            (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
        if (!ok) return Fail<F>(problem, "not a decimal number");
    }
    if (s.empty()) return Fail<F>(problem, "not a decimal number");
    F value{};
    auto [end, ec] = engine::DecimalFromChars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range)
        return Fail<F>(problem, "decimal number out of range");
    if (ec != std::errc() || end != s.data() + s.size())
        return Fail<F>(problem, "not a decimal number");
    return value;
}

std::string Number(double v) {
    char buf[32];
    // %g keeps six significant digits, so a limit of 86400 prints as "86400" and 1000000 as
    // "1e+06".
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

bool Within(double value, double min, double max, std::string& problem) {
    // Both limits are inclusive. An infinite limit leaves that side open, and the message then
    // names just the other one.
    if (value >= min && value <= max) return true;
    if (min == -std::numeric_limits<double>::infinity()) {
        problem = "the value must be at most " + Number(max);
    } else if (max == std::numeric_limits<double>::infinity()) {
        problem = "the value must be at least " + Number(min);
    } else {
        problem = "the value must be from " + Number(min) + " to " + Number(max);
    }
    return false;
}

}  // namespace

std::string TableError::what() const {
    // Row 0 leaves out both the row and the cell; the cell is quoted only when row and column are
    // both known.
    return "table \"" + table + "\"" + (row > 0 ? ", row " + std::to_string(row) : std::string()) +
           (column.empty() ? std::string() : ", column " + Quote(column)) +
           (row > 0 && !column.empty() ? ", cell " + Quote(cell) : std::string()) + ": " + problem;
}

TableHeader::TableHeader(const TableRow& header) : names_(header) {
    for (std::size_t i = 0; i < header.size(); ++i) positions_[header[i]] = i;
    // try_emplace keeps what is there, so exact header texts win over folded ones, and of two
    // headers with the same folded form the first wins.
    for (std::size_t i = 0; i < header.size(); ++i) {
        positions_.try_emplace(Fold(header[i]), i);
    }
}

std::optional<std::size_t> TableHeader::Find(std::string_view field) const {
    // The name is looked up as given, not folded: "npc" also finds a column headed "NPC", while
    // "goldX" needs exactly that header text.
    auto it = positions_.find(std::string(field));
    if (it == positions_.end()) return std::nullopt;
    return it->second;
}

std::string TableHeader::Fold(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Done by hand so the locale has no say: "Small_Level 2" becomes "smalllevel2".
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
    }
    return out;
}

namespace cell {

std::optional<int> ToInt(std::string_view cell, std::string* problem) {
    // The point alone picks the route: "1e3" goes to ParseWhole and is refused, while "1.0e3"
    // gives 1000.
    if (cell.find('.') == std::string_view::npos) return ParseWhole(cell, problem);
    // A decimal in an int column goes through single precision, then to the nearest integer
    // with halves to the even neighbour (7.5 -> 8, 6.5 -> 6).
    auto f = ParseDecimal<float>(cell, problem);
    if (!f) return std::nullopt;
    double r = std::nearbyint(static_cast<double>(*f));
    // Compared in double, which holds both int limits exactly. "2147483647.0" has become
    // 2147483648 in single precision and is refused here; casting it would be undefined.
    if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max()))
        return Fail<int>(problem, "whole number out of range");
    return static_cast<int>(r);
}

std::optional<float> ToFloat(std::string_view cell, std::string* problem) {
    return ParseDecimal<float>(cell, problem);
}

std::optional<double> ToDouble(std::string_view cell, std::string* problem) {
    return ParseDecimal<double>(cell, problem);
}

std::optional<BigInteger> ToBigInteger(std::string_view cell, std::string* problem) {
    auto v = BigInteger::Parse(Trim(cell));
    if (!v) return Fail<BigInteger>(problem, "not a whole number (no point or exponent allowed)");
    return v;
}

std::optional<std::vector<int>> ToIntList(std::string_view cell, std::string* problem) {
    std::vector<int> out;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = cell.find(',', start);
        std::string_view part = cell.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // Refuses "1,,2", "1," and a cell of spaces. A truly empty cell does not get here from
        // ReadRecord, which skips it.
        if (Trim(part).empty())
            return Fail<std::vector<int>>(problem, "empty entry in a number list");
        // Entries must be whole: "1.0" is refused here though ToInt takes it. No reason is asked
        // for, since the one below quotes the entry.
        auto v = ParseWhole(part, nullptr);
        if (!v)
            return Fail<std::vector<int>>(
                problem, "entry " + Quote(Trim(part)) + " of a number list is not a whole number");
        out.push_back(*v);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace cell

namespace {

template <class T, class F>
bool Store(std::optional<T> (*convert)(std::string_view, std::string*), std::string_view cell,
           F& target, std::string& problem) {
    auto v = convert(cell, &problem);
    if (!v) return false;
    // Reached only after a successful conversion, so a cell that does not parse leaves the
    // target's default in place.
    target = std::move(*v);
    return true;
}

}  // namespace

bool StoreCell(std::string_view cell, int& target, std::string& problem) {
    return Store(cell::ToInt, cell, target, problem);
}
bool StoreCell(std::string_view cell, float& target, std::string& problem) {
    return Store(cell::ToFloat, cell, target, problem);
}
bool StoreCell(std::string_view cell, double& target, std::string& problem) {
    return Store(cell::ToDouble, cell, target, problem);
}
bool StoreCell(std::string_view cell, std::string& target, std::string&) {
    // Texts are kept exactly as written, surrounding spaces included.
    target = std::string(cell);
    return true;
}
bool StoreCell(std::string_view cell, std::vector<int>& target, std::string& problem) {
    return Store(cell::ToIntList, cell, target, problem);
}
bool StoreCell(std::string_view cell, BigInteger& target, std::string& problem) {
    return Store(cell::ToBigInteger, cell, target, problem);
}

bool InRange(int value, double min, double max, std::string& problem) {
    return Within(value, min, max, problem);
}
bool InRange(float value, double min, double max, std::string& problem) {
    return Within(value, min, max, problem);
}
bool InRange(double value, double min, double max, std::string& problem) {
    return Within(value, min, max, problem);
}
// Texts have no range; the overload exists because ReadRecord's visitor must compile for each
// member type.
bool InRange(const std::string&, double, double, std::string&) {
    return true;
}
bool InRange(const std::vector<int>& value, double min, double max, std::string& problem) {
    // One bad entry refuses the list; the reason gives the limits, not the entry. An empty list
    // passes.
    for (int v : value)
        if (!Within(v, min, max, problem)) return false;
    return true;
}
bool InRange(const BigInteger& value, double min, double, std::string& problem) {
    // Gold has no upper bound; only its sign is checked.
    if (min >= 0 && value < 0) {
        problem = "the value must be at least 0";
        return false;
    }
    return true;
}

}  // namespace lumen
