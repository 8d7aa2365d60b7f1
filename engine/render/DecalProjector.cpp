/*
 * Lists a decal's stored fields and resolves its material, where one set directly wins over the
 * asset's.
 */
#include "engine/render/DecalProjector.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MaterialAsset.h"
#include "engine/core/Registry.h"
#include "engine/render/Material.h"

namespace engine {

ENGINE_COMPONENT(DecalProjector);

std::shared_ptr<Material> DecalProjector::material() const {
    // The result is not kept in _material, so a later change of asset shows on the next call.
    if (!_material && _materialAsset) return Material::ForAsset(_materialAsset);
    return _material;
}

void DecalProjector::Fields(FieldVisitor& v) {
    v("size", _size);
    v("pivot", _pivot);
    v("material", _materialAsset);
    v("fadeFactor", _fadeFactor);
    v("drawDistance", _drawDistance);
}

}  // namespace engine
