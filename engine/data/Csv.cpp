/*
 * Splits CSV text into rows of cells in one pass over the characters, using two flags to know
 * whether it is inside or just past a quoted cell. The first error ends parsing, and the rows read
 * until then stay in the result.
 */
#include "engine/data/Csv.h"

namespace engine {

CsvResult ParseCsv(std::string_view text) {
    CsvResult r;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int line = 1;
    CsvRow row;
    row.line = 1;
    std::string cell;
    bool quoted = false;      // inside a quoted cell
    bool wasQuoted = false;   // the current cell was quoted (text after the closing quote is an error)
    int quoteLine = 0;
    const auto endCell = [&] {
        row.cells.push_back(std::move(cell));
        cell.clear();
        wasQuoted = false;
    };
    const auto endRow = [&] {
        endCell();
        // A row of nothing (blank line) carries no data.
        if (!(row.cells.size() == 1 && row.cells[0].empty())) r.rows.push_back(std::move(row));
        row = CsvRow{};
        // Line breaks inside quotes also advance `line`, so a row after a two-line cell still gets
        // its true number.
        row.line = line;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one: "a""b" in quotes gives a"b, and the second quote
                // is skipped.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    quoted = false;
                    wasQuoted = true;
                }
            } else {
                if (c == '\n') ++line;
                cell += c;
            }
            continue;
        }
        if (c == ',') {
            endCell();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;  // the '\n' ends the row
        } else if (c == '\n') {
            ++line;
            // `line` is raised first because endRow stamps it on the next row.
            endRow();
        } else if (c == '"' && cell.empty() && !wasQuoted) {
            quoted = true;
            quoteLine = line;
        } else if (wasQuoted) {
            r.error = "text after a closing quote";
            r.errorLine = line;
            return r;
        } else {
            cell += c;
        }
    }
    if (quoted) {
        r.error = "a quoted cell is never closed";
        r.errorLine = quoteLine;
        return r;
    }
    // Flushes a last row that has no line break; text ending in one adds no extra row.
    if (!cell.empty() || !row.cells.empty() || wasQuoted) endRow();
    return r;
}

}  // namespace engine
