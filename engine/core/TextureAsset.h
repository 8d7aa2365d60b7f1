#pragma once
// A small texture: its size in texels and, optionally, its texels as colours, row by row from
// the bottom left (none: every texel white).
#include <string>
#include <vector>

#include "engine/core/ArtAsset.h"

namespace engine {

class TextureAsset : public ArtAsset {
public:
    Vector2Int size() const { return _size; }
    const std::vector<Color>& pixels() const { return _pixels; }

    void Fields(FieldVisitor& v) override {
        ArtAsset::Fields(v);
        v("size", _size);
        v("pixels", _pixels);
    }

protected:
    void OnEnable() override {
        ArtAsset::OnEnable();
        if (_size.x < 1 || _size.y < 1 || _size.x > MaxSide || _size.y > MaxSide)
            Reject("size", "each side must be 1 to " + std::to_string(MaxSide) + " texels");
        else if (!_pixels.empty() && _pixels.size() != static_cast<size_t>(_size.x) * static_cast<size_t>(_size.y))
            Reject("pixels", "lists " + std::to_string(_pixels.size()) + " texels, the size needs " +
                                 std::to_string(_size.x * _size.y));
    }

private:
    static constexpr int MaxSide = 4096;
    Vector2Int _size{1, 1};
    std::vector<Color> _pixels;
};

}  // namespace engine
