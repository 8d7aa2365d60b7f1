/*
 * Holds a material's shader name and its named float and colour values, and answers lookups by
 * name. Fields passes the stored lists to a visitor, and OnEnable builds maps from name to list
 * position, which the lookups use. Until OnEnable has run, lookups find nothing and give the
 * fallback; lists changed later need the maps rebuilt.
 */
#pragma once
// A material: its shader's name and the float and colour properties the game reads or tweens.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ArtAsset.h"

namespace engine {

class MaterialAsset : public ArtAsset {
public:
    struct FloatProperty {
        std::string name;
        float value = 0.0f;
        void Fields(FieldVisitor& v) { v("name", name); v("value", value); }
    };
    struct ColorProperty {
        std::string name;
        Color value = Color::white();
        void Fields(FieldVisitor& v) { v("name", name); v("value", value); }
    };

    const std::string& shader() const { return _shader; }
    // Floats and colours have separate maps, so one name may exist in both; a true result does not
    // tell which kind it is.
    bool HasProperty(std::string_view name) const {
        return _floatIndex.find(name) != _floatIndex.end() || _colorIndex.find(name) != _colorIndex.end();
    }
    float GetFloat(std::string_view name, float fallback = 0.0f) const {
        auto it = _floatIndex.find(name);
        return it == _floatIndex.end() ? fallback : _floats[it->second].value;
    }
    Color GetColor(std::string_view name, Color fallback = Color::white()) const {
        auto it = _colorIndex.find(name);
        return it == _colorIndex.end() ? fallback : _colors[it->second].value;
    }
    const std::vector<FloatProperty>& floats() const { return _floats; }
    const std::vector<ColorProperty>& colors() const { return _colors; }

    void Fields(FieldVisitor& v) override {
        ArtAsset::Fields(v);
        v("shader", _shader);
        v("floats", _floats);
        v("colors", _colors);
    }

protected:
    void OnEnable() override {
        ArtAsset::OnEnable();
        _floatIndex.clear();
        _colorIndex.clear();
        // emplace keeps the first entry of a name and fails for later ones: with Glow, Fade, Glow
        // the map holds Glow at 0 and Fade at 1, and position 2 leads to Reject.
        for (size_t i = 0; i < _floats.size(); ++i)
            if (!_floatIndex.emplace(_floats[i].name, i).second) Reject("floats", "property '" + _floats[i].name + "' is listed twice");
        for (size_t i = 0; i < _colors.size(); ++i)
            if (!_colorIndex.emplace(_colors[i].name, i).second) Reject("colors", "property '" + _colors[i].name + "' is listed twice");
    }

private:
    std::string _shader;
    std::vector<FloatProperty> _floats;
    std::vector<ColorProperty> _colors;
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, size_t, std::less<>> _floatIndex;
    std::map<std::string, size_t, std::less<>> _colorIndex;
};

}  // namespace engine
