#pragma once
// A fresh folder of its own under the system temporary directory, removed with everything in
// it at the end.
#include <filesystem>
#include <string>
#include <string_view>

namespace heli::test {

class TempDir {
public:
    // "heli-save" makes <temp>/heli-save-XXXXXX; aborts when no folder can be made.
    explicit TempDir(std::string_view prefix);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    operator const std::filesystem::path&() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace heli::test
