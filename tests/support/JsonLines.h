#pragma once
// Reads a JSON-lines file (events.jsonl): one parsed object per line, in order; none when the
// file is missing.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace heli::test {

inline std::vector<nlohmann::ordered_json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

}  // namespace heli::test
