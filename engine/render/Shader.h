#pragma once
// Shaders by name and the global shader values every material sees. Headless, every named
// shader exists and is supported unless a test or tool marks it otherwise (SetSupported).
// The registry and the globals belong to the current runtime.
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Types.h"

namespace engine {

class Shader {
public:
    explicit Shader(std::string name, bool supported = true) : _name(std::move(name)), _supported(supported) {}

    const std::string& name() const { return _name; }
    bool isSupported() const { return _supported; }

    // The shader of that name (one object per name); nullptr for an empty name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Marks a shader (un)supported on the simulated device.
    static void SetSupported(std::string_view name, bool supported);

    // Unset globals read 0.
    static void SetGlobalFloat(std::string_view name, float value);
    static float GetGlobalFloat(std::string_view name);
    static void SetGlobalInt(std::string_view name, int value) { SetGlobalFloat(name, static_cast<float>(value)); }
    static int GetGlobalInt(std::string_view name) { return static_cast<int>(GetGlobalFloat(name)); }
    static void SetGlobalVector(std::string_view name, const Vector4& value);
    static Vector4 GetGlobalVector(std::string_view name);
    static void SetGlobalColor(std::string_view name, const Color& value);
    static Color GetGlobalColor(std::string_view name);
    static void SetGlobalTexture(std::string_view name, std::string texture);
    static std::string GetGlobalTexture(std::string_view name);

private:
    std::string _name;
    bool _supported = true;
};

}  // namespace engine
