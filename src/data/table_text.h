#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumen {

using TableRow = std::vector<std::string>;
using TableRows = std::vector<TableRow>;

// Splits a table's text into rows of cells. The table files are hand-edited in spreadsheets
// and text editors, so the rules are lenient rather than RFC 4180: blank lines and an empty
// unquoted last cell are dropped, quotes may open anywhere in a cell, and inside quotes \" and
// "" give a quote and \n a line break. Never fails: any text gives some rows.
TableRows SplitTable(std::string_view text, char separator = ',');

}  // namespace lumen
