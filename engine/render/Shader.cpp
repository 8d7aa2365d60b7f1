/*
 * Keeps one Shader object per name and the global shader values, both in the current runtime's
 * RenderSystem. Find registers a shader on first request, and the other calls read or write the
 * globals by name.
 */
#include "engine/render/Shader.h"

#include "engine/render/MaterialProperties.h"
#include "engine/render/RenderSystem.h"

namespace engine {

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    auto& shaders = RenderSystem::Get().shaders;
    // The map's transparent comparator allows a lookup by string_view; a string is only built on a
    // miss.
    auto it = shaders.find(name);
    if (it != shaders.end()) return it->second;
    auto shader = std::make_shared<Shader>(std::string(name));
    shaders.emplace(std::string(name), shader);
    return shader;
}

void Shader::SetSupported(std::string_view name, bool supported) {
    // Going through Find registers an unseen name, so the flag is already in place for later
    // callers. An empty name does nothing.
    if (auto s = Find(name)) s->_supported = supported;
}

void Shader::SetGlobalFloat(std::string_view name, float value) { RenderSystem::Get().globals.SetFloat(name, value); }
// GetGlobalInt reads through this and truncates, so a stored 2.7 reads as 2.
float Shader::GetGlobalFloat(std::string_view name) { return RenderSystem::Get().globals.FindFloat(name).value_or(0.0f); }
void Shader::SetGlobalVector(std::string_view name, const Vector4& value) { RenderSystem::Get().globals.SetVector(name, value); }
Vector4 Shader::GetGlobalVector(std::string_view name) {
    return RenderSystem::Get().globals.FindVector(name).value_or(Vector4(0.0f));
}
void Shader::SetGlobalColor(std::string_view name, const Color& value) { RenderSystem::Get().globals.SetColor(name, value); }
// Read as a vector and converted, so an unset colour comes from four zeros.
Color Shader::GetGlobalColor(std::string_view name) { return ToColor(GetGlobalVector(name)); }
void Shader::SetGlobalTexture(std::string_view name, std::string texture) {
    RenderSystem::Get().globals.SetTexture(name, std::move(texture));
}
std::string Shader::GetGlobalTexture(std::string_view name) {
    return RenderSystem::Get().globals.FindTexture(name).value_or(std::string());
}

}  // namespace engine
