#pragma once
// A sprite: its name, size in pixels and pivot (0..1 of its size).
#include "engine/core/ArtAsset.h"

namespace engine {

class SpriteAsset : public ArtAsset {
public:
    Vector2 size() const { return _size; }
    Vector2 pivot() const { return _pivot; }

    void Fields(FieldVisitor& v) override {
        ArtAsset::Fields(v);
        v("size", _size);
        v("pivot", _pivot);
    }

private:
    Vector2 _size{0.0f, 0.0f};
    Vector2 _pivot{0.5f, 0.5f};
};

}  // namespace engine
