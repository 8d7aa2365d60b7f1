/*
 * Wraps a MaterialProperties store in a quieter interface than a material's: reading an unset name
 * gives a default and logs nothing. Setters and getters forward straight to the store, which code
 * applying the overrides can read through properties().
 */
#pragma once
// Per-renderer overrides of material values that leave the shared material alone.
#include <string>
#include <string_view>

#include "engine/render/MaterialProperties.h"

namespace engine {

class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value) { _values.SetFloat(name, value); }
    void SetVector(std::string_view name, const Vector4& value) { _values.SetVector(name, value); }
    void SetColor(std::string_view name, const Color& value) { _values.SetColor(name, value); }
    void SetTexture(std::string_view name, std::string texture) { _values.SetTexture(name, std::move(texture)); }
    // Unset values read 0 / clear / "".
    float GetFloat(std::string_view name) const { return _values.FindFloat(name).value_or(0.0f); }
    // A default is indistinguishable from a stored zero; use HasProperty to tell them apart.
    Vector4 GetVector(std::string_view name) const { return _values.FindVector(name).value_or(Vector4(0.0f)); }
    // Goes through the vector default, so an unset colour is (0, 0, 0, 0), even for "_Color",
    // which a material would read as white.
    Color GetColor(std::string_view name) const { return ToColor(GetVector(name)); }
    std::string GetTexture(std::string_view name) const { return _values.FindTexture(name).value_or(std::string()); }
    bool HasProperty(std::string_view name) const { return _values.Has(name); }
    bool isEmpty() const { return _values.Empty(); }
    void Clear() { _values.Clear(); }

    const MaterialProperties& properties() const { return _values; }

private:
    MaterialProperties _values;
};

}  // namespace engine
