/*
 * Loads JSON text from disk or memory and reports failures as entries in the caller's error list
 * instead of throwing. ReadJsonFile reads the bytes and passes them to ParseJson, which checks the
 * nesting depth, parses, and turns a library exception into a message with line and column. An
 * empty optional means that an error was added. Two helpers work on parsed values: one words a
 * value for messages, the other tells the kind of a document from its top-level members.
 */
#include "engine/data/JsonFile.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/store/StoredJson.h"

namespace engine {
namespace {

// The text of a parse error without the library's "[json.exception...] parse error at ...:" prefix.
std::string CleanParseMessage(const std::string& what) {
    std::string s = what;
    // Cuts the bracketed tag only when the text starts with it, so a "]" quoted from the file does
    // not shorten other messages.
    if (auto p = s.find("]"); p != std::string::npos && s.rfind("[json.exception", 0) == 0) s = s.substr(p + 1);
    if (auto p = s.find(": "); p != std::string::npos && s.find("parse error") != std::string::npos) s = s.substr(p + 2);
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
}

// Line and column (counted in characters) of the byte at `offset`.
std::string Position(std::string_view text, size_t offset) {
    // An offset past the end is clamped, so the loop never reads outside the text and reports the
    // end position instead.
    if (offset > text.size()) offset = text.size();
    int line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return fmt::format("line {}, column {}", line, column);
}

// Finds where a value the library refuses after reading it (a number too large) is.
struct ErrorPosition final : nlohmann::json_sax<Json> {
    // Stays 0 if no error is reported; ParseJson then points at the start of the text.
    size_t position = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false stops the parse at the first error; the other handlers return true so that
    // it gets that far.
    bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception&) override {
        position = pos;
        return false;
    }
};

}  // namespace

// Adds exactly one error whenever it returns nullopt. The handlers for the two specific exceptions
// must stay ahead of the std::exception one, which would otherwise catch them and lose the
// position.
std::optional<Json> ParseJson(std::string_view text, const std::string& file, std::vector<AssetError>& errors) {
    // Readers of the parsed tree recurse; a file nested deeper than this is refused.
    if (const size_t deep = FindJsonNestingBeyond(text); deep != std::string_view::npos) {
        errors.push_back({file, Position(text, deep), fmt::format("malformed JSON: nested deeper than {} levels", MaxJsonNesting)});
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The byte offset is one past the character that failed (or the end of the text).
        const size_t offset = e.byte == 0 ? 0 : e.byte - 1;
        errors.push_back({file, Position(text, offset), "malformed JSON: " + CleanParseMessage(e.what())});
    } catch (const Json::out_of_range& e) {
        // Unlike parse_error, this exception carries no byte offset, so the text is parsed a
        // second time with a handler that only records where the failure occurs.
        ErrorPosition where;
        Json::sax_parse(text.begin(), text.end(), &where);
        const size_t offset = where.position == 0 ? 0 : where.position - 1;
        errors.push_back({file, Position(text, offset), "malformed JSON: " + CleanParseMessage(e.what())});
    } catch (const std::exception& e) {
        errors.push_back({file, {}, std::string("malformed JSON: ") + e.what()});
    }
    return std::nullopt;
}

bool ReadTextFile(const std::filesystem::path& path, std::string& out) {
    // Binary mode keeps the bytes as they are on disk, without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file gives an empty string and still counts as read; ParseJson then rejects it as
    // malformed. When opening fails, out is left untouched.
    out = ss.str();
    return true;
}

// Only path is opened; file is just the name shown in errors.
std::optional<Json> ReadJsonFile(const std::filesystem::path& path, const std::string& file, std::vector<AssetError>& errors) {
    std::string text;
    if (!ReadTextFile(path, text)) {
        errors.push_back({file, {}, "file not found or unreadable"});
        return std::nullopt;
    }
    return ParseJson(text, file, errors);
}

std::string DescribeJson(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return j.get<bool>() ? "true" : "false";
        case Json::value_t::string: {
            std::string s = j.get<std::string>();
            // Keeps messages short: a 41-byte string becomes its first 37 bytes plus "...", 40 in
            // all.
            if (s.size() > 40) s = s.substr(0, 37) + "...";
            return "a string \"" + s + "\"";
        }
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "the number " + j.dump();
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "a list";
        default: return "a binary value";
    }
}

// The order of the tests decides when several members are present: an object with both "type" and
// "root" is an Asset. Only presence counts, so a null member matches too.
DataFileKind KindOfDataFile(const Json& doc) {
    if (!doc.is_object()) return DataFileKind::Unknown;
    if (doc.contains("type")) return DataFileKind::Asset;
    if (doc.contains("root")) return DataFileKind::Prefab;
    if (doc.contains("objects")) return DataFileKind::Scene;
    return DataFileKind::Unknown;
}

}  // namespace engine
