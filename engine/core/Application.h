#pragma once
// Process-wide application facts: the data directory, frame-rate target, quit request.
#include <filesystem>
#include <string>

namespace engine {

class Application {
public:
    // Where preferences, saves and logs live. Defaults to $XDG_DATA_HOME/heli or
    // ~/.local/share/heli; created on demand by DataPath().
    static std::filesystem::path DataPath();
    static void SetDataPath(const std::filesystem::path& path);
    static std::filesystem::path DefaultDataPath();

    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    static void Quit();
    static bool QuitRequested();
    static void ClearQuitRequest();
};

}  // namespace engine
