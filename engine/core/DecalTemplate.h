#pragma once
// A decal template (scorch marks, craters): its size, how long it stays and its material.
#include "engine/core/ArtAsset.h"
#include "engine/core/AssetRef.h"
#include "engine/core/MaterialAsset.h"

namespace engine {

class DecalTemplate : public ArtAsset {
public:
    Vector2 size() const { return _size; }
    float lifetime() const { return _lifetime; }
    const AssetRef<MaterialAsset>& material() const { return _material; }

    void Fields(FieldVisitor& v) override {
        ArtAsset::Fields(v);
        v("size", _size);
        v("lifetime", _lifetime);
        v("material", _material);
    }

private:
    Vector2 _size{1.0f, 1.0f};
    float _lifetime = 10.0f;
    AssetRef<MaterialAsset> _material;
};

}  // namespace engine
