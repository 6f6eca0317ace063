#include "data/table_reader.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace lumen {

namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars takes no "+"; a "+" followed by another sign is no number at all.
std::string_view StripPlus(std::string_view s) {
    if (s.empty() || s.front() != '+') return s;
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) return {};
    return s;
}

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

int ParseWhole(std::string_view cell) {
    std::string_view s = StripPlus(Trim(cell));
    if (s.empty()) throw std::invalid_argument("not a whole number");
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range) {
        throw std::invalid_argument("whole number out of range");
    }
    if (ec != std::errc() || end != s.data() + s.size()) {
        throw std::invalid_argument("not a whole number");
    }
    return value;
}

template <class F>
F ParseDecimal(std::string_view cell) {
    std::string_view s = StripPlus(Trim(cell));
    // from_chars would also take "inf", "nan" and hexadecimal digits; a table means neither.
    for (char c : s) {
        bool ok =
            (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
        if (!ok) throw std::invalid_argument("not a decimal number");
    }
    if (s.empty()) throw std::invalid_argument("not a decimal number");
    F value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range) {
        throw std::invalid_argument("decimal number out of range");
    }
    if (ec != std::errc() || end != s.data() + s.size()) {
        throw std::invalid_argument("not a decimal number");
    }
    return value;
}

}  // namespace

TableError::TableError(std::string table_, int row_, std::string column_, std::string cell_,
                       std::string problem_)
    : std::runtime_error("table \"" + table_ + "\"" +
                         (row_ > 0 ? ", row " + std::to_string(row_) : std::string()) +
                         (column_.empty() ? std::string() : ", column " + Quote(column_)) +
                         (row_ > 0 && !column_.empty() ? ", cell " + Quote(cell_) : std::string()) +
                         ": " + problem_),
      table(std::move(table_)),
      row(row_),
      column(std::move(column_)),
      cell(std::move(cell_)),
      problem(std::move(problem_)) {}

TableHeader::TableHeader(const TableRow& header) : names_(header) {
    for (std::size_t i = 0; i < header.size(); ++i) positions_[header[i]] = i;
    for (std::size_t i = 0; i < header.size(); ++i) {
        positions_.try_emplace(Fold(header[i]), i);
    }
}

std::optional<std::size_t> TableHeader::Find(std::string_view field) const {
    auto it = positions_.find(std::string(field));
    if (it == positions_.end()) return std::nullopt;
    return it->second;
}

std::string TableHeader::Fold(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
    }
    return out;
}

namespace cell {

int ToInt(std::string_view cell) {
    if (cell.find('.') == std::string_view::npos) return ParseWhole(cell);
    // A decimal in an int column goes through single precision, then to the nearest integer
    // with halves to the even neighbour (7.5 -> 8, 6.5 -> 6).
    float f = ParseDecimal<float>(cell);
    double r = std::nearbyint(static_cast<double>(f));
    if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max())) {
        throw std::invalid_argument("whole number out of range");
    }
    return static_cast<int>(r);
}

float ToFloat(std::string_view cell) {
    return ParseDecimal<float>(cell);
}

double ToDouble(std::string_view cell) {
    return ParseDecimal<double>(cell);
}

BigInteger ToBigInteger(std::string_view cell) {
    auto v = BigInteger::Parse(Trim(cell));
    if (!v) throw std::invalid_argument("not a whole number (no point or exponent allowed)");
    return *v;
}

std::vector<int> ToIntList(std::string_view cell) {
    std::vector<int> out;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = cell.find(',', start);
        std::string_view part = cell.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (Trim(part).empty()) throw std::invalid_argument("empty entry in a number list");
        try {
            out.push_back(ParseWhole(part));
        } catch (const std::invalid_argument&) {
            throw std::invalid_argument("entry " + Quote(Trim(part)) +
                                        " of a number list is not a whole number");
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace cell

void StoreCell(std::string_view cell, int& target) {
    target = cell::ToInt(cell);
}
void StoreCell(std::string_view cell, float& target) {
    target = cell::ToFloat(cell);
}
void StoreCell(std::string_view cell, double& target) {
    target = cell::ToDouble(cell);
}
void StoreCell(std::string_view cell, std::string& target) {
    target = std::string(cell);
}
void StoreCell(std::string_view cell, std::vector<int>& target) {
    target = cell::ToIntList(cell);
}
void StoreCell(std::string_view cell, BigInteger& target) {
    target = cell::ToBigInteger(cell);
}

}  // namespace lumen
