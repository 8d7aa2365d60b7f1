#pragma once
// Base of everything drawn: materials, visibility and bounds. sharedMaterial() is the asset
// every user of it sees; material() makes (on first access) and returns this renderer's own
// copy, which then replaces the shared one in that slot, as in the usual engines.
// In files a renderer names material assets ("materials"); every renderer naming one asset
// shares one Material (Material::ForAsset).
#include <memory>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Geometry.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Material;
class MaterialAsset;

class Renderer : public Behaviour {
public:
    // Slot 0; nullptr when the renderer has no material.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const;
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's instance of slot 0, copied from the shared material on first access
    // (a renderer without a material gets a fresh default one).
    std::shared_ptr<Material> material();
    // Uses `material` as this renderer's own (no copy is made).
    void SetMaterial(std::shared_ptr<Material> material);
    // Instances of every slot.
    std::vector<std::shared_ptr<Material>> materials();
    // True once slot `index` holds this renderer's own instance.
    bool HasInstance(size_t index = 0) const {
        EnsureMaterials();
        return index < _owned.size() && _owned[index];
    }

    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
    bool HasPropertyBlock() const { return !_block.isEmpty(); }

    // Whether some camera sees it; headless this is a settable flag, true by default.
    bool isVisible() const { return _visible; }
    void SetIsVisible(bool visible) { _visible = visible; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Box around the drawn shape in local space (a unit cube unless set) and its world box.
    const Bounds& localBounds() const { return _localBounds; }
    void SetLocalBounds(const Bounds& b) { _localBounds = b; }
    Bounds bounds() const;

    void Fields(FieldVisitor& v) override;

private:
    // Builds the slots from the material assets named in the file, once.
    void EnsureMaterials() const;

    mutable std::vector<std::shared_ptr<Material>> _materials;
    mutable std::vector<bool> _owned;  // slot holds this renderer's instance
    std::vector<AssetRef<MaterialAsset>> _materialAssets;
    mutable std::vector<const void*> _builtFrom;
    MaterialPropertyBlock _block;
    bool _visible = true;
    int _sortingOrder = 0;
    Bounds _localBounds{Vec3::zero, Vec3::one};
};

}  // namespace engine
