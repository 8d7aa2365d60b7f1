#pragma once
// Shaders by name and the global shader values every material sees. Headless, every named
// shader exists and is supported unless a test or tool marks it otherwise (SetSupported,
// SetMissing); a shader draws with the program registered for its name (ShaderLibrary), and
// one without a program draws as a plain copy. The registry and the globals belong to the
// current runtime; property ids belong to the process.
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Types.h"

namespace engine {

class ShaderProgram;
class Texture;

class Shader {
public:
    explicit Shader(std::string name, bool supported = true);

    const std::string& name() const { return _name; }
    bool isSupported() const { return _supported; }
    // The registered program; nullptr for a shader without passes.
    const ShaderProgram* program() const { return _program.get(); }
    int passCount() const;

    // The shader of that name (one object per name); nullptr for an empty name or one
    // marked missing.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Marks a shader (un)supported on the simulated device.
    static void SetSupported(std::string_view name, bool supported);
    // Leaves a shader out of the simulated build: Find answers nullptr for it until undone.
    static void SetMissing(std::string_view name, bool missing);

    // A number for a property name, the same for the whole process; materials take it where
    // they take the name.
    static int PropertyToID(std::string_view name);
    // The name behind an id; empty for an id never handed out.
    static const std::string& PropertyName(int id);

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
    // A texture image every material sees (nullptr unsets it); reads nullptr once it is gone.
    static void SetGlobalTexture(std::string_view name, const Texture* texture);
    static const Texture* GetGlobalTextureObject(std::string_view name);

private:
    std::string _name;
    bool _supported = true;
    std::shared_ptr<const ShaderProgram> _program;
};

}  // namespace engine
