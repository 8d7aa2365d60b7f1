/*
 * Finds shaders by name, numbers property names and passes global values on to the current
 * RenderSystem. Shader objects, missing marks and globals live in that system and change with the
 * runtime, while the id table is a process-wide static behind its own mutex. Find is the usual way
 * to a shader: it creates the object on first request and returns the same one afterwards.
 */
#include "engine/render/Shader.h"

#include <deque>
#include <mutex>
#include <unordered_map>

#include "engine/render/MaterialProperties.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// An id is the name's index in `names`, so both containers must grow together under the mutex, and
// a name is never removed.
struct PropertyIds {
    std::mutex mutex;
    std::unordered_map<std::string, int> byName;
    std::deque<std::string> names;  // a deque: names handed out by reference never move
};

PropertyIds& Ids() {
    static PropertyIds ids;
    return ids;
}

}  // namespace

// The program is looked up by _name because the parameter has been moved from; _name must stay
// declared before _program. The lookup happens once, so a program registered later does not reach
// this object.
Shader::Shader(std::string name, bool supported)
    : _name(std::move(name)), _supported(supported), _program(ShaderLibrary::Find(_name)) {}

int Shader::passCount() const { return _program ? _program->passCount() : 0; }

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    RenderSystem& rs = RenderSystem::Get();
    // Tested before the registry, so a mark also hides a shader that already exists; once the mark
    // is lifted, Find returns that same object again.
    if (rs.missingShaders.contains(name)) return nullptr;
    auto& shaders = rs.shaders;
    auto it = shaders.find(name);
    if (it != shaders.end()) return it->second;
    auto shader = std::make_shared<Shader>(std::string(name));
    shaders.emplace(std::string(name), shader);
    return shader;
}

void Shader::SetSupported(std::string_view name, bool supported) {
    // Going through Find creates the shader if needed, so it can be marked before its first use.
    // An empty or missing name changes nothing.
    if (auto s = Find(name)) s->_supported = supported;
}

void Shader::SetMissing(std::string_view name, bool missing) {
    auto& names = RenderSystem::Get().missingShaders;
    if (missing) names.emplace(name);
    else if (auto it = names.find(name); it != names.end()) names.erase(it);
}

int Shader::PropertyToID(std::string_view name) {
    PropertyIds& ids = Ids();
    std::lock_guard lock(ids.mutex);
    // The next id is the current count: the first name gets 0, the second 1. For a known name
    // try_emplace leaves the stored id alone.
    auto [it, added] = ids.byName.try_emplace(std::string(name), static_cast<int>(ids.names.size()));
    if (added) ids.names.emplace_back(name);
    return it->second;
}

const std::string& Shader::PropertyName(int id) {
    // The function returns a reference, so the answer for an unknown id needs an object that
    // outlives the call.
    static const std::string none;
    PropertyIds& ids = Ids();
    std::lock_guard lock(ids.mutex);
    if (id < 0 || static_cast<size_t>(id) >= ids.names.size()) return none;
    return ids.names[static_cast<size_t>(id)];
}

void Shader::SetGlobalFloat(std::string_view name, float value) { RenderSystem::Get().globals.SetFloat(name, value); }
float Shader::GetGlobalFloat(std::string_view name) { return RenderSystem::Get().globals.FindFloat(name).value_or(0.0f); }
void Shader::SetGlobalVector(std::string_view name, const Vector4& value) { RenderSystem::Get().globals.SetVector(name, value); }
Vector4 Shader::GetGlobalVector(std::string_view name) {
    return RenderSystem::Get().globals.FindVector(name).value_or(Vector4(0.0f));
}
void Shader::SetGlobalColor(std::string_view name, const Color& value) { RenderSystem::Get().globals.SetColor(name, value); }
// Reads the vector of that name, so an unset colour is converted from four zeros.
Color Shader::GetGlobalColor(std::string_view name) { return ToColor(GetGlobalVector(name)); }
void Shader::SetGlobalTexture(std::string_view name, std::string texture) {
    RenderSystem::Get().globals.SetTexture(name, std::move(texture));
}
std::string Shader::GetGlobalTexture(std::string_view name) {
    return RenderSystem::Get().globals.FindTexture(name).value_or(std::string());
}
void Shader::SetGlobalTexture(std::string_view name, const Texture* texture) {
    // Stores the id, not the pointer, with 0 for none. GetGlobalTextureObject looks the id up on
    // each read, so no stale pointer is kept here.
    RenderSystem::Get().globals.SetTextureObject(name, texture ? texture->textureID() : 0);
}
const Texture* Shader::GetGlobalTextureObject(std::string_view name) {
    return Texture::FindByID(RenderSystem::Get().globals.FindTextureObject(name));
}

}  // namespace engine
