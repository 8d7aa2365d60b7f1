/*
 * Keeps the process-wide settings in one lazily built static, which Application's static methods
 * read and write. The data directory stays empty until DataPath first resolves it or SetDataPath
 * supplies one.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct AppState {
    std::mutex mutex;
    std::filesystem::path dataPath;
    int targetFrameRate = -1;
    bool quit = false;
};
AppState& State() {
    static AppState s;
    return s;
}
}  // namespace

std::filesystem::path Application::DefaultDataPath() {
    // A variable that is set but blank counts as unset, so the search falls through to HOME and
    // then to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "heli";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "heli";
    return std::filesystem::current_path() / "heli-data";
}

std::filesystem::path Application::DataPath() {
    std::lock_guard lock(State().mutex);
    auto& p = State().dataPath;
    // Setting an empty path therefore brings the default back on the next call. The directory is
    // created on each call, and a failure is logged but the path is still returned.
    if (p.empty()) p = DefaultDataPath();
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    if (ec) Log::Errorf("Cannot create the data directory {}: {}", p.string(), ec.message());
    return p;
}

void Application::SetDataPath(const std::filesystem::path& path) {
    std::lock_guard lock(State().mutex);
    State().dataPath = path;
}

int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
void Application::Quit() { State().quit = true; }
bool Application::QuitRequested() { return State().quit; }
void Application::ClearQuitRequest() { State().quit = false; }

}  // namespace engine
