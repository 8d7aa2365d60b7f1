/*
 * Sets up files on disk for the store tests and reads them back. ScratchFolder owns a temporary
 * folder for as long as it lives, while the free functions work on any path.
 */
#pragma once
// A private scratch folder per test and small file helpers.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace store_test {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "heli-store-XXXXXX").string();
        // mkdtemp fills in the X characters in place, so _path is taken from the buffer
        // afterwards.
        if (!::mkdtemp(pattern.data())) std::abort();
        _path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        // The ec overload reports errors without throwing from the destructor.
        std::filesystem::remove_all(_path, ec);
    }
    // A copy would delete the same folder twice.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes here, so a load right after sees the text.
    std::ofstream(path, std::ios::binary) << text;
}

// Names in a folder, sorted.
inline std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing folder gives an empty list through ec.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace store_test
