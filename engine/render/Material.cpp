/*
 * Resolves a material's shader and program, and reads its named values with fallbacks. The shader
 * is kept as both a pointer and a name, and the pointer counts only while the two agree; otherwise
 * the name is looked up again. Values live in the shared property maps, so the typed getters here
 * add just the conversions, the "_Color" default and the logged error for a missing name.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/core/MaterialAsset.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {

Material::Material(const std::shared_ptr<Shader>& shader) { SetShader(shader); }

// The copy constructor gives the instance its own value maps and keywords while the shader object
// stays shared, so later edits to either material leave the other's values alone.
std::shared_ptr<Material> Material::CreateInstance(const Material& source) {
    auto m = std::make_shared<Material>(source);
    m->SetName(source.name() + " (Instance)");
    return m;
}

std::shared_ptr<Material> Material::FromAsset(const MaterialAsset& asset) {
    auto m = std::make_shared<Material>(asset.shader());
    m->SetName(asset.name());
    for (const auto& f : asset.floats()) m->SetFloat(f.name, f.value);
    for (const auto& c : asset.colors()) m->SetColor(c.name, c.value);
    return m;
}

std::shared_ptr<Material> Material::ForAsset(const AssetRef<MaterialAsset>& asset) {
    if (!asset) return nullptr;
    return RenderSystem::Get().MaterialFor(asset.Shared());
}

std::shared_ptr<Shader> Material::shader() const {
    // SetShaderName changes the name alone. If the pointer is to a shader named "A" and the name
    // becomes "B", this test fails and "B" is looked up; setting "A" again brings the pointer back
    // into use.
    if (_shader && _shader->name() == _shaderName) return _shader;
    return Shader::Find(_shaderName);
}

void Material::SetShader(const std::shared_ptr<Shader>& shader) {
    // Pointer and name must change together, or the comparison in shader() and program() would
    // reject the new shader.
    _shader = shader;
    _shaderName = shader ? shader->name() : std::string();
}

const ShaderProgram* Material::program() const {
    if (_shader && _shader->name() == _shaderName) return _shader->program();
    auto s = Shader::Find(_shaderName);
    return s ? s->program() : nullptr;
}

std::string_view Material::NameOf(int id) { return Shader::PropertyName(id); }

void Material::SetTexture(std::string_view name, const Texture* texture) {
    // A null texture becomes id 0, which erases the entry instead of storing it.
    _values.SetTextureObject(name, texture ? texture->textureID() : 0);
}

const Texture* Material::GetTextureObject(std::string_view name) const {
    return Texture::FindByID(_values.FindTextureObject(name));
}

Color Material::color() const {
    if (auto v = _values.FindVector(ColorProperty)) return ToColor(*v);
    return Color::white();
}

std::string Material::mainTexture() const { return _values.FindTexture(MainTextureProperty).value_or(std::string()); }

void Material::LogMissing(const char* kind, std::string_view property) const {
    Log::Errorf("Material '{}' doesn't have a {} property '{}'", _name, kind, property);
}

float Material::GetFloat(std::string_view name) const {
    if (auto v = _values.FindFloat(name)) return *v;
    LogMissing("float", name);
    return 0.0f;
}

int Material::GetInt(std::string_view name) const {
    // Ints are stored as floats, so this cast drops any fraction toward zero: 2.9 reads as 2 and
    // -2.9 as -2.
    if (auto v = _values.FindFloat(name)) return static_cast<int>(*v);
    LogMissing("int", name);
    return 0;
}

Vector4 Material::GetVector(std::string_view name) const {
    if (auto v = _values.FindVector(name)) return *v;
    // Reached only when no vector is stored, so a "_Color" that was set wins over white, and an
    // unset one logs nothing.
    if (name == ColorProperty) return ToVector4(Color::white());
    LogMissing("vector", name);
    return Vector4(0.0f);
}

Color Material::GetColor(std::string_view name) const {
    if (name == ColorProperty) return color();
    if (auto v = _values.FindVector(name)) return ToColor(*v);
    LogMissing("color", name);
    return Color(0, 0, 0, 0);
}

std::string Material::GetTexture(std::string_view name) const {
    if (auto v = _values.FindTexture(name)) return *v;
    LogMissing("texture", name);
    return {};
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = _keywords.find(keyword);
    if (it != _keywords.end()) _keywords.erase(it);
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    // Replaces the whole set instead of merging: a value only this material had is gone
    // afterwards.
    _values = other._values;
    _keywords = other._keywords;
}

}  // namespace engine
