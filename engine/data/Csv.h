#pragma once
// CSV as spreadsheets write it: comma-separated cells, "quoted" cells that may hold commas,
// line breaks and doubled "" quotes; LF or CRLF line ends; a UTF-8 byte-order mark is skipped.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CsvRow {
    int line = 0;  // where the row starts, from 1
    std::vector<std::string> cells;
};

struct CsvResult {
    std::vector<CsvRow> rows;
    std::string error;  // empty when the text is well formed
    int errorLine = 0;
};

CsvResult ParseCsv(std::string_view text);

}  // namespace engine
