/*
 * Keeps a table of localised texts in memory, filled from CSV sheets, and looks them up by key in
 * the chosen language. Load empties the table and passes each sheet to LoadSheet, which maps the
 * sheet's columns to positions in one shared language list and merges its rows into the entries.
 * Get, Has, Languages and SetLanguage call EnsureLoaded first, so the first of them reads the
 * default folder if nothing has been loaded. All of this lives in a single State without locking,
 * so calls must not overlap between threads.
 */
#include "engine/data/Localization.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <unordered_map>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Csv.h"
#include "engine/data/JsonFile.h"

namespace engine {
namespace {

struct Entry {
    // Can be shorter than the language list, because a later sheet may add languages; Get checks
    // the bounds.
    std::vector<std::string> texts;  // by language index
    // Where the key was first defined, for the message about a second definition.
    std::string file;
    int line = 0;
};

struct State {
    bool loaded = false;
    // Not touched by Clear, so a reload keeps the chosen language.
    std::string language{Localization::FallbackLanguage};
    std::vector<std::string> languages;
    std::unordered_map<std::string, Entry> entries;
    // Keys already reported as missing; a text asked for every frame is logged once.
    std::set<std::string, std::less<>> warned;
};

State& S() {
    static State s;
    return s;
}

void EnsureLoaded() {
    if (!S().loaded) Localization::Load();
}

// The match is exact, case included; -1 means that no loaded sheet has named the language.
int LanguageIndex(std::string_view name) {
    const auto& l = S().languages;
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

std::vector<AssetError> Localization::Load(const std::filesystem::path& folder) {
    Clear();
    auto& s = S();
    // Set before the folder is looked at: a missing folder then counts as loaded, and later
    // lookups don't search for it again.
    s.loaded = true;
    const std::filesystem::path dir = folder.empty() ? AssetDatabase::Root() / "localization" : folder;
    std::vector<AssetError> problems;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return problems;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".csv") files.push_back(e.path());
    // Directory order is unspecified. Sorting fixes the order of the languages and which sheet
    // wins for a repeated key.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::string text;
        const std::string name = "localization/" + f.filename().string();
        if (!ReadTextFile(f, text)) {
            problems.push_back({name, {}, "unreadable"});
            continue;
        }
        AppendUnique(problems, LoadSheet(text, name));
    }
    for (const auto& p : problems) Log::Warning(p.ToString());
    return problems;
}

std::vector<AssetError> Localization::LoadSheet(std::string_view csv, const std::string& file) {
    auto& s = S();
    // A sheet added directly counts as loading too, so lookups after it don't read the default
    // folder.
    s.loaded = true;
    std::vector<AssetError> problems;
    CsvResult table = ParseCsv(csv);
    if (!table.error.empty()) {
        problems.push_back({file, fmt::format("line {}", table.errorLine), table.error});
        return problems;
    }
    if (table.rows.empty()) return problems;
    const CsvRow& header = table.rows.front();
    if (header.cells.empty() || header.cells.front() != "Key") {
        problems.push_back({file, "line 1", "the header row starts with \"Key\", then one column per language"});
        return problems;
    }
    // With Russian and German known, the header "Key,German,English" gives {1, 2} and adds English
    // at index 2. A -1 marks a column whose cells are skipped and keeps the later positions
    // aligned.
    std::vector<int> column;  // sheet column -> language index
    for (size_t c = 1; c < header.cells.size(); ++c) {
        const std::string& lang = header.cells[c];
        if (lang.empty()) {
            problems.push_back({file, fmt::format("line 1, column {}", c + 1), "a language column without a name"});
            column.push_back(-1);
            continue;
        }
        // A new language also yields -1, which would match the mark of a skipped column; hence the
        // test for 0 or more.
        if (std::find(column.begin(), column.end(), LanguageIndex(lang)) != column.end() && LanguageIndex(lang) >= 0) {
            problems.push_back({file, fmt::format("line 1, column {}", c + 1), fmt::format("language '{}' has two columns", lang)});
            column.push_back(-1);
            continue;
        }
        int index = LanguageIndex(lang);
        if (index < 0) {
            s.languages.push_back(lang);
            index = static_cast<int>(s.languages.size()) - 1;
        }
        column.push_back(index);
    }
    for (size_t r = 1; r < table.rows.size(); ++r) {
        const CsvRow& row = table.rows[r];
        if (row.cells.empty() || row.cells.front().empty()) continue;
        const std::string& key = row.cells.front();
        if (row.cells.size() > header.cells.size())
            problems.push_back({file, fmt::format("line {}", row.line), fmt::format("key '{}' has {} cells, the header {}", key, row.cells.size(), header.cells.size())});
        Entry fresh;
        fresh.file = file;
        fresh.line = row.line;
        // An existing entry stays as it is, so its file and line remain those of the first
        // definition. Meeting the same file and line again means the sheet was loaded once more,
        // which is not reported.
        auto [it, inserted] = s.entries.try_emplace(key, std::move(fresh));
        if (!inserted && (it->second.file != file || it->second.line != row.line)) {
            problems.push_back({file, fmt::format("line {}", row.line),
                                fmt::format("key '{}' is defined twice (also {} line {})", key, it->second.file, it->second.line)});
        }
        Entry& e = it->second;
        if (e.texts.size() < s.languages.size()) e.texts.resize(s.languages.size());
        for (size_t c = 1; c < row.cells.size() && c - 1 < column.size(); ++c) {
            const int index = column[c - 1];
            // An empty cell never erases a text; for a repeated key the later non-empty cell wins.
            if (index < 0 || row.cells[c].empty()) continue;
            e.texts[static_cast<size_t>(index)] = row.cells[c];
        }
    }
    return problems;
}

void Localization::Clear() {
    auto& s = S();
    s.loaded = false;
    s.languages.clear();
    s.entries.clear();
    s.warned.clear();
}

void Localization::SetLanguage(std::string_view language) {
    EnsureLoaded();
    auto& s = S();
    // An unknown language is still stored, and takes effect once a sheet brings it. With no
    // languages loaded there is nothing to compare with, so no warning.
    if (LanguageIndex(language) < 0 && !s.languages.empty())
        Log::Warning(fmt::format("Localization: no sheet has the language '{}'; texts fall back to {}", language, FallbackLanguage));
    s.language = std::string(language);
}

const std::string& Localization::CurrentLanguage() { return S().language; }

std::vector<std::string> Localization::Languages() {
    EnsureLoaded();
    return S().languages;
}

bool Localization::Has(std::string_view key) {
    EnsureLoaded();
    return S().entries.find(std::string(key)) != S().entries.end();
}

std::string Localization::Get(std::string_view key) {
    EnsureLoaded();
    auto& s = S();
    auto it = s.entries.find(std::string(key));
    if (it == s.entries.end()) {
        if (s.warned.insert(std::string(key)).second) Log::Warning(fmt::format("Localization: no text for the key '{}'", key));
        return std::string(key);
    }
    const auto& texts = it->second.texts;
    // Null for an unknown language, a missing slot or an empty cell; each sends Get on to the next
    // fallback.
    const auto text = [&](int index) -> const std::string* {
        if (index < 0 || static_cast<size_t>(index) >= texts.size() || texts[static_cast<size_t>(index)].empty()) return nullptr;
        return &texts[static_cast<size_t>(index)];
    };
    if (const std::string* t = text(LanguageIndex(s.language))) return *t;
    if (const std::string* t = text(LanguageIndex(FallbackLanguage))) return *t;
    return std::string(key);
}

}  // namespace engine
