/*
 * Reads and changes the display state kept in the current runtime's RenderSystem.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderSystem.h"

namespace engine {

int Screen::width() { return RenderSystem::Get().screen.width; }
int Screen::height() { return RenderSystem::Get().screen.height; }
float Screen::dpi() { return RenderSystem::Get().screen.dpi; }

// Without a set area this follows the current resolution: 1920x1080 gives a rectangle at 0, 0 of
// that size. A set area is returned as given, even after SetResolution.
Rect Screen::safeArea() {
    const auto& s = RenderSystem::Get().screen;
    if (s.safeAreaSet) return s.safeArea;
    return Rect(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height));
}

void Screen::SetResolution(int width, int height) {
    auto& s = RenderSystem::Get().screen;
    s.width = std::max(1, width);
    s.height = std::max(1, height);
}

void Screen::SetDpi(float dpi) {
    // NaN, infinite and negative values are ignored and the old density stays; zero is accepted.
    if (!std::isfinite(dpi) || dpi < 0.0f) return;
    RenderSystem::Get().screen.dpi = dpi;
}

void Screen::SetSafeArea(const Rect& area) {
    auto& s = RenderSystem::Get().screen;
    s.safeArea = area;
    s.safeAreaSet = true;
}

void Screen::ResetSafeArea() { RenderSystem::Get().screen.safeAreaSet = false; }

}  // namespace engine
