#pragma once
// Shared rendering data: a shader name, a render queue and named shader values. Materials are
// held by std::shared_ptr; every renderer or graphic pointing at one sees its changes, while
// Renderer::material() hands out a per-renderer copy (an instance).
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/AssetRef.h"
#include "engine/math/Types.h"
#include "engine/render/MaterialProperties.h"

namespace engine {

class Shader;
class ShaderProgram;
class MaterialAsset;
class Texture;

// Whether the editor shows and saves an object (flags).
enum class HideFlags : uint8_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

class Material {
public:
    // The main colour, texture and the usual default queue.
    static constexpr std::string_view ColorProperty = "_Color";
    static constexpr std::string_view MainTextureProperty = "_MainTex";
    static constexpr int DefaultRenderQueue = 2000;

    Material() = default;
    explicit Material(std::string shaderName) : _shaderName(std::move(shaderName)) {}
    explicit Material(const std::shared_ptr<Shader>& shader);
    // A copy has the same name, shader, queue, values and keywords.
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    // A copy of `source` named "<name> (Instance)".
    static std::shared_ptr<Material> CreateInstance(const Material& source);
    // A new material with the asset's name, shader and values.
    static std::shared_ptr<Material> FromAsset(const MaterialAsset& asset);
    // The material of that asset shared by everything in the current runtime that refers to
    // it (made on first use); nullptr for a null reference.
    static std::shared_ptr<Material> ForAsset(const AssetRef<MaterialAsset>& asset);

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& shaderName() const { return _shaderName; }
    void SetShaderName(std::string name) { _shaderName = std::move(name); }
    // The shader it was made from, else Shader::Find(shaderName()).
    std::shared_ptr<Shader> shader() const;
    void SetShader(const std::shared_ptr<Shader>& shader);
    // The program its shader draws with; nullptr for a shader without passes.
    const ShaderProgram* program() const;
    HideFlags hideFlags() const { return _hideFlags; }
    void SetHideFlags(HideFlags flags) { _hideFlags = flags; }
    int renderQueue() const { return _renderQueue; }
    void SetRenderQueue(int queue) { _renderQueue = queue; }

    // "_Color"; reads white until set.
    Color color() const;
    void SetColor(const Color& c) { _values.SetColor(ColorProperty, c); }
    std::string mainTexture() const;
    void SetMainTexture(std::string texture) { _values.SetTexture(MainTextureProperty, std::move(texture)); }

    bool HasProperty(std::string_view name) const { return _values.Has(name); }
    // Reading a property that was never set (nor given by the material's asset) is a logged
    // error and reads 0 / black / "" ("_Color" excepted, see color()).
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { _values.SetFloat(name, value); }
    int GetInt(std::string_view name) const;
    void SetInt(std::string_view name, int value) { _values.SetFloat(name, static_cast<float>(value)); }
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& value) { _values.SetVector(name, value); }
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value) { _values.SetColor(name, value); }
    std::string GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::string texture) { _values.SetTexture(name, std::move(texture)); }
    // A texture image (nullptr unsets it). The material keeps its id, so a texture that goes
    // away reads back as nullptr.
    void SetTexture(std::string_view name, const Texture* texture);
    const Texture* GetTextureObject(std::string_view name) const;

    // The same by property id (Shader::PropertyToID).
    void SetFloat(int id, float value) { SetFloat(NameOf(id), value); }
    void SetInt(int id, int value) { SetInt(NameOf(id), value); }
    void SetVector(int id, const Vector4& value) { SetVector(NameOf(id), value); }
    void SetColor(int id, const Color& value) { SetColor(NameOf(id), value); }
    void SetTexture(int id, const Texture* texture) { SetTexture(NameOf(id), texture); }

    void EnableKeyword(std::string_view keyword) { _keywords.emplace(keyword); }
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const { return _keywords.contains(keyword); }
    const std::set<std::string, std::less<>>& shaderKeywords() const { return _keywords; }

    // Takes every value and keyword of `other` (name, shader and queue stay).
    void CopyPropertiesFromMaterial(const Material& other);

    const MaterialProperties& properties() const { return _values; }
    MaterialProperties& properties() { return _values; }

private:
    void LogMissing(const char* kind, std::string_view property) const;
    static std::string_view NameOf(int id);

    std::string _name;
    std::string _shaderName;
    std::shared_ptr<Shader> _shader;  // the one it was made from, when there was one
    HideFlags _hideFlags = HideFlags::None;
    int _renderQueue = DefaultRenderQueue;
    MaterialProperties _values;
    std::set<std::string, std::less<>> _keywords;
};

}  // namespace engine
