#pragma once
// The simulated display: size in pixels, density and safe area. Cameras and overlay canvases
// take their pixel size from it. State of the current runtime (each test starts at 1920x1080).
#include "engine/math/Geometry.h"

namespace engine {

class Screen {
public:
    static constexpr int DefaultWidth = 1920;
    static constexpr int DefaultHeight = 1080;
    static constexpr float DefaultDpi = 96.0f;

    static int width();
    static int height();
    static float dpi();
    // The full screen unless set.
    static Rect safeArea();

    // Sizes below one pixel are raised to one.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(const Rect& area);
    static void ResetSafeArea();
};

}  // namespace engine
