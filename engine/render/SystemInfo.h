#pragma once
// Capabilities of the simulated graphics device; tests and tools set them to take the
// fallback paths of image effects. State of the current runtime.
namespace engine {

class SystemInfo {
public:
    static bool supportsImageEffects();
    static void SetSupportsImageEffects(bool on);
    // Shader model times ten (45 = shader model 4.5).
    static int graphicsShaderLevel();
    static void SetGraphicsShaderLevel(int level);
    static bool supportsRenderTextures();
    static void SetSupportsRenderTextures(bool on);
};

}  // namespace engine
