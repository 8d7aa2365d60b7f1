#pragma once
// A scratch folder standing in for the application's data folder, with the player preferences
// kept in it; the previous data folder and preference store come back at the end.
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/store/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace heli::test {

class TempDataFolder {
public:
    explicit TempDataFolder(std::string_view prefix)
        : _dir(prefix), _previousDataPath(engine::Application::DataPath()) {
        engine::Application::SetDataPath(_dir.path());
        _prefs.emplace(_dir.path());
        engine::PlayerPrefs::Use(&*_prefs);
    }
    // Then the folder goes.
    ~TempDataFolder() {
        engine::PlayerPrefs::Use(nullptr);
        engine::Application::SetDataPath(_previousDataPath);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& path() const { return _dir.path(); }
    operator const std::filesystem::path&() const { return _dir.path(); }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _dir / name; }
    engine::PreferenceStore& prefs() { return *_prefs; }

private:
    TempDir _dir;
    std::filesystem::path _previousDataPath;
    std::optional<engine::PreferenceStore> _prefs;
};

}  // namespace heli::test
