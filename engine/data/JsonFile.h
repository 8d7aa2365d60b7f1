#pragma once
// Reading JSON text for assets: parse errors come back with the file, line and column.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/AssetError.h"

namespace engine {

// Asset files keep their members in file order, so problems are reported in that order.
using Json = nlohmann::ordered_json;

// Parses `text`; on a syntax error adds "FILE: line L, column C: ..." to `errors`.
std::optional<Json> ParseJson(std::string_view text, const std::string& file, std::vector<AssetError>& errors);
// Reads and parses a file; `file` names it in messages.
std::optional<Json> ReadJsonFile(const std::filesystem::path& path, const std::string& file, std::vector<AssetError>& errors);
bool ReadTextFile(const std::filesystem::path& path, std::string& out);

// "a string \"abc\"", "a number", "an object", ... for messages.
std::string DescribeJson(const Json& j);

// The kinds of engine data file, told apart by their top-level member.
enum class DataFileKind { Asset, Prefab, Scene, Unknown };
DataFileKind KindOfDataFile(const Json& doc);  // "type" / "root" / "objects"

}  // namespace engine
