#pragma once
// Projects a material onto surfaces inside a box.
#include <algorithm>
#include <memory>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"

namespace engine {

class Material;
class MaterialAsset;

class DecalProjector : public Behaviour {
public:
    void Fields(FieldVisitor& v) override;
    Vector3 size() const { return _size; }
    void SetSize(const Vector3& s) { _size = s; }
    Vector3 pivot() const { return _pivot; }
    void SetPivot(const Vector3& p) { _pivot = p; }
    // The material set, or the shared one of the material asset named in the file.
    std::shared_ptr<Material> material() const;
    void SetMaterial(std::shared_ptr<Material> m) { _material = std::move(m); }
    // 0 (invisible) .. 1.
    float fadeFactor() const { return _fadeFactor; }
    void SetFadeFactor(float f) { _fadeFactor = std::clamp(f, 0.0f, 1.0f); }
    float drawDistance() const { return _drawDistance; }
    void SetDrawDistance(float d) { _drawDistance = d; }

private:
    Vector3 _size{1.0f, 1.0f, 1.0f};
    Vector3 _pivot{0.0f, 0.0f, 0.5f};
    std::shared_ptr<Material> _material;
    AssetRef<MaterialAsset> _materialAsset;
    float _fadeFactor = 1.0f;
    float _drawDistance = 1000.0f;
};

}  // namespace engine
