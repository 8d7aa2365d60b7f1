/*
 * Manages a renderer's material slots and computes its world box. Slots are built lazily from the
 * named assets, so the material methods call EnsureMaterials before touching them. Shared slots
 * are replaced by instances on first access through material() or materials(), and a parallel list
 * of flags records which slots are already owned.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MaterialAsset.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace engine {
namespace {
std::shared_ptr<Material> InstanceOf(const std::shared_ptr<Material>& shared) {
    if (shared) return Material::CreateInstance(*shared);
    auto m = std::make_shared<Material>();
    m->SetName("Default-Material (Instance)");
    return m;
}
}  // namespace

// Rebuilds the slots when the asset keys differ from those of the last build, which drops
// instances and materials set by code. With unchanged keys those survive, and with no assets named
// the slots are left alone.
void Renderer::EnsureMaterials() const {
    if (_materialAssets.empty()) return;
    std::vector<const void*> keys;
    keys.reserve(_materialAssets.size());
    for (const auto& a : _materialAssets) keys.push_back(a.Key());
    if (keys == _builtFrom) return;
    _builtFrom = std::move(keys);
    _materials.clear();
    for (const auto& a : _materialAssets) _materials.push_back(Material::ForAsset(a));
    // Kept the same length as the slots, since both are indexed together.
    _owned.assign(_materials.size(), false);
}

void Renderer::Fields(FieldVisitor& v) {
    v("materials", _materialAssets);
    v("sortingOrder", _sortingOrder);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    EnsureMaterials();
    return _materials.empty() ? nullptr : _materials.front();
}

const std::vector<std::shared_ptr<Material>>& Renderer::sharedMaterials() const {
    EnsureMaterials();
    return _materials;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // Builds first; otherwise the next getter could build from the assets and overwrite the
    // material set here.
    EnsureMaterials();
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
        _owned.push_back(false);
    } else {
        _materials[0] = std::move(material);
        _owned[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    EnsureMaterials();
    _materials = std::move(materials);
    _owned.assign(_materials.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
    EnsureMaterials();
    if (_materials.empty()) {
        // An empty slot makes InstanceOf below supply the default material.
        _materials.push_back(nullptr);
        _owned.push_back(false);
    }
    if (!_owned[0]) {
        _materials[0] = InstanceOf(_materials[0]);
        _owned[0] = true;
    }
    return _materials[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Marks the slot as owned so that material() returns this object instead of copying it. Slot 0
    // exists by now because SetSharedMaterial adds it if needed.
    _owned[0] = true;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    EnsureMaterials();
    for (size_t i = 0; i < _materials.size(); ++i) {
        if (_owned[i]) continue;
        _materials[i] = InstanceOf(_materials[i]);
        _owned[i] = true;
    }
    return _materials;
}

// Transforms all eight corners, since under rotation the two extreme corners alone may not span
// the world box. The box starts at corner 0 with zero size, and the bits of i pick the high side
// per axis: i = 5 (binary 101) gives hi.x, lo.y, hi.z.
Bounds Renderer::bounds() const {
    const Transform* t = transform();
    const Vector3 lo = _localBounds.min(), hi = _localBounds.max();
    Bounds out(t->TransformPoint(lo), Vec3::zero);
    for (int i = 1; i < 8; ++i) {
        const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        out.Encapsulate(t->TransformPoint(corner));
    }
    return out;
}

}  // namespace engine
