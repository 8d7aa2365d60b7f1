/*
 * Stores shader values in four maps, one for each kind of value, keyed by name. Setters go through
 * Put and lookups through Find, which hands back a copy or an empty optional, so a caller can tell
 * a stored zero from an unset name. The maps are independent: one name may hold a float and a
 * vector at once. The transparent comparator lets a string_view be looked up without building a
 * string.
 */
#pragma once
// Named shader values (floats, vectors and colours, texture names, texture images by id)
// shared by materials and per-renderer property blocks. Colours are stored as vectors, so a
// colour set by name reads back through GetVector as well.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Types.h"

namespace engine {

// Channels map in order, r to x through a to w, with no clamping, so ToColor gives back exactly
// what was stored.
inline Vector4 ToVector4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
inline Color ToColor(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

class MaterialProperties {
public:
    using FloatMap = std::map<std::string, float, std::less<>>;
    using VectorMap = std::map<std::string, Vector4, std::less<>>;
    using TextureMap = std::map<std::string, std::string, std::less<>>;
    using TextureObjectMap = std::map<std::string, uint64_t, std::less<>>;

    void SetFloat(std::string_view name, float value) { Put(_floats, name, value); }
    void SetVector(std::string_view name, const Vector4& value) { Put(_vectors, name, value); }
    // Shares the vector map, so a colour and a vector of the same name overwrite each other and
    // the last write wins.
    void SetColor(std::string_view name, const Color& value) { Put(_vectors, name, ToVector4(value)); }
    void SetTexture(std::string_view name, std::string texture) { Put(_textures, name, std::move(texture)); }
    // A texture image by its id (Texture::textureID); 0 unsets it.
    void SetTextureObject(std::string_view name, uint64_t textureId) {
        // Id 0 is never stored here, which keeps Has and Empty truthful and lets 0 stand for
        // "unset" in FindTextureObject.
        if (textureId != 0) Put(_textureObjects, name, textureId);
        else if (auto it = _textureObjects.find(name); it != _textureObjects.end()) _textureObjects.erase(it);
    }

    std::optional<float> FindFloat(std::string_view name) const { return Find(_floats, name); }
    std::optional<Vector4> FindVector(std::string_view name) const { return Find(_vectors, name); }
    std::optional<std::string> FindTexture(std::string_view name) const { return Find(_textures, name); }
    // 0 when unset.
    uint64_t FindTextureObject(std::string_view name) const { return Find(_textureObjects, name).value_or(0); }

    // True for a name of whatever kind: after SetFloat("a", 1), Has("a") holds although
    // FindVector("a") is empty.
    bool Has(std::string_view name) const {
        return _floats.contains(name) || _vectors.contains(name) || _textures.contains(name) ||
               _textureObjects.contains(name);
    }
    bool Empty() const { return _floats.empty() && _vectors.empty() && _textures.empty() && _textureObjects.empty(); }
    void Clear() {
        _floats.clear();
        _vectors.clear();
        _textures.clear();
        _textureObjects.clear();
    }
    // Copies every value of `other` over this one's (values only `this` has stay).
    void Merge(const MaterialProperties& other) {
        // Merging {b: 5, c: 7} into {a: 1, b: 2} gives {a: 1, b: 5, c: 7}. An unset name in
        // `other` has no entry, so a merge cannot unset anything.
        for (const auto& [k, v] : other._floats) _floats[k] = v;
        for (const auto& [k, v] : other._vectors) _vectors[k] = v;
        for (const auto& [k, v] : other._textures) _textures[k] = v;
        for (const auto& [k, v] : other._textureObjects) _textureObjects[k] = v;
    }

    const FloatMap& floats() const { return _floats; }
    const VectorMap& vectors() const { return _vectors; }
    const TextureMap& textures() const { return _textures; }
    const TextureObjectMap& textureObjects() const { return _textureObjects; }

    // Compares the four maps by name and exact value, so the order in which values were set does
    // not matter.
    friend bool operator==(const MaterialProperties&, const MaterialProperties&) = default;

private:
    template <class M, class V>
    static void Put(M& map, std::string_view name, V&& value) {
        auto it = map.find(name);
        // The key string is built only for a new name; overwriting an existing one reuses its key.
        // Forwarding lets SetTexture's string be moved in on either path.
        if (it == map.end()) map.emplace(std::string(name), std::forward<V>(value));
        else it->second = std::forward<V>(value);
    }
    template <class M>
    static std::optional<typename M::mapped_type> Find(const M& map, std::string_view name) {
        auto it = map.find(name);
        if (it == map.end()) return std::nullopt;
        // Returns a copy, so the result stays valid after the entry is overwritten or erased.
        return it->second;
    }

    FloatMap _floats;
    VectorMap _vectors;
    TextureMap _textures;
    TextureObjectMap _textureObjects;
};

}  // namespace engine
