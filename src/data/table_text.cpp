/*
 * Splits delimited text in one pass, gathering characters into a cell, cells into a row and rows
 * into the result, with a flag that tells whether the scan is inside quotes. Run handles plain
 * characters and leaves quoted ones to Quoted, which may take two at once. All of this state stays
 * in the Splitter and Run moves the rows out, so SplitTable makes a new one for each text.
 */
#include "data/table_text.h"

namespace lumen {

namespace {

class Splitter {
  public:
    explicit Splitter(char separator) : separator_(separator) {}

    TableRows Run(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            if (quoted_) {
                i = Quoted(text, i);
                continue;
            }
            if (c == '\r' || c == '\n') {
                // A \r\n pair comes here twice; the second time nothing is gathered, so no row is
                // added.
                EndRow();
            } else if (c == separator_) {
                AddCell();
            } else if (c == '"') {
                quoted_ = true;
            } else {
                cell_ += c;
            }
            ++i;
        }
        EndRow();
        return std::move(rows_);
    }

  private:
    // One step inside quotes; returns the index of the next character to read.
    std::size_t Quoted(std::string_view text, std::size_t i) {
        char c = text[i];
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        bool hasNext = i + 1 < text.size();
        if (c == '\\' && hasNext && next == '"') {
            cell_ += '"';
            return i + 2;
        }
        if (c == '"' && hasNext && next == '"') {
            cell_ += '"';
            return i + 2;
        }
        if (c == '\\' && hasNext && next == 'n') {
            cell_ += '\n';
            return i + 2;
        }
        if (c == '"') {
            // A closing quote ends the cell even when it is empty, and swallows one separator.
            quoted_ = false;
            AddCell();
            // In "a",b the comma is skipped here, or Run would add an empty cell between a and b.
            return (hasNext && next == separator_) ? i + 2 : i + 1;
        }
        cell_ += c;
        return i + 1;
    }

    void AddCell() {
        row_.push_back(std::move(cell_));
        // A moved-from string has no promised value, so it is cleared before reuse.
        cell_.clear();
    }

    void EndRow() {
        // Thus a,b, gives two cells, while a,,b keeps its empty middle one.
        if (!cell_.empty()) AddCell();
        if (!row_.empty()) {
            rows_.push_back(std::move(row_));
            row_.clear();
        }
    }

    char separator_;
    bool quoted_ = false;
    std::string cell_;
    TableRow row_;
    TableRows rows_;
};

}  // namespace

TableRows SplitTable(std::string_view text, char separator) {
    return Splitter(separator).Run(text);
}

}  // namespace lumen
