/*
 * Feeds short texts to SplitTable and compares the rows it returns with the expected cells. The
 * cases share one table and one loop, and together they pin down where a line ends, which empty
 * cells count and what quotes and backslashes do.
 */
#include "data/table_text.h"

#include <gtest/gtest.h>

namespace {

using lumen::SplitTable;
using lumen::TableRows;

TEST(SplitTable, CasesOfTheFileFormat) {
    struct Case {
        const char* name;
        const char* text;
        TableRows rows;
    };
    // An empty cell's fate depends on what follows it: in "," the separator ends an empty first
    // cell, which stays, while the empty cell after it at the end of the text is dropped, leaving
    // one row with one cell.
    const Case cases[] = {
        {"blank lines add nothing", "a,b\n\nc", {{"a", "b"}, {"c"}}},
        {"CRLF ends a line like LF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"trailing separator drops the empty last cell", "a,b,\n", {{"a", "b"}}},
        {"two separators give an empty cell", "a,,b", {{"a", "", "b"}}},
        {"leading separator gives an empty first cell", ",a", {{"", "a"}}},
        {"quoted separator stays in the cell", "\"x,y\",z", {{"x,y", "z"}}},
        {"doubled quote inside quotes", "\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
        {"backslash quote inside quotes", "\"a\\\"b\"", {{"a\"b"}}},
        {"backslash n is a line break", "\"one\\ntwo\"", {{"one\ntwo"}}},
        {"quoted empty cell at line end counts", "a,\"\"\nb", {{"a", ""}, {"b"}}},
        {"unquoted empty cell at line end does not", "a,\nb", {{"a"}, {"b"}}},
        {"line breaks inside quotes stay", "\"a\r\nb\",c", {{"a\r\nb", "c"}}},
        {"quote mid-cell opens quotes and is dropped", "ab\"c,d\"e", {{"abc,d", "e"}}},
        {"text after a closing quote starts a new cell", "\"a\"b,c", {{"a", "b", "c"}}},
        {"spaces are kept", " a , b ", {{" a ", " b "}}},
        {"unterminated quote runs to the end", "\"abc,def", {{"abc,def"}}},
        {"only line ends", "\r\n\n\r", {}},
        {"empty text", "", {}},
        {"lone separator", ",", {{""}}},
        {"backslash outside quotes is plain", "a\\nb", {{"a\\nb"}}},
    };
    for (const Case& c : cases) {
        // EXPECT lets the loop go on after a mismatch, and the name tells which case failed.
        EXPECT_EQ(SplitTable(c.text), c.rows) << c.name;
    }
}

}  // namespace
