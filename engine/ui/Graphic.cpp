/*
 * Works out what a UI element is drawn with: the material is chosen on first use and then kept,
 * while rectangle, canvas and alpha are looked up on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/MaterialAsset.h"
#include "engine/core/Registry.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(Graphic);

void Graphic::Fields(FieldVisitor& v) {
    v("color", _color);
    v("raycastTarget", _raycastTarget);
    v("material", _materialAsset);
}

std::shared_ptr<Material> Graphic::material() {
    // The asset is consulted only while no material is held, so one set by hand wins; setting null
    // makes the next call choose again.
    if (!_material && _materialAsset) _material = Material::ForAsset(_materialAsset);
    if (!_material) {
        _material = std::make_shared<Material>("UI/Default");
        _material->SetName("Default UI Material");
        _defaultMaterial = true;
    }
    return _material;
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

// Colour alpha 0.5 under groups that give 0.5 yields 0.25.
float Graphic::renderedAlpha() const { return _color.a * CanvasGroup::EffectiveAlpha(transform()); }

void Graphic::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace engine
