#pragma once
// Base of the drawn UI elements: a colour, an optional material and whether pointers hit it.
// A graphic needs a RectTransform; one is put in place of a plain transform when the
// graphic wakes (subclasses that override Awake, OnEnable or OnDisable call the base).
#include <memory>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class MaterialAsset;
class RectTransform;

class Graphic : public Behaviour {
public:
    void Fields(FieldVisitor& v) override;
    Color color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    // The graphic's material: the one set, the shared one of the material asset named in the
    // file, or (made on first access) its own default one.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material) {
        _material = std::move(material);
        _defaultMaterial = false;
    }
    bool HasCustomMaterial() const { return _material && !_defaultMaterial; }

    // nullptr if the object's transform is not a RectTransform.
    RectTransform* rectTransform() const;
    // The nearest canvas at or above the graphic.
    Canvas* canvas() const;
    // The alpha it is drawn with: its colour's alpha times the canvas groups' alpha.
    float renderedAlpha() const;

    // Finer hit test after the rectangle test (shaped buttons override it).
    virtual bool IsRaycastLocationValid(const Vector2& /*screenPoint*/, const Camera* /*eventCamera*/) const { return true; }

protected:
    void Awake() override;

private:
    Color _color = Color::white();
    bool _raycastTarget = true;
    std::shared_ptr<Material> _material;
    bool _defaultMaterial = false;
    AssetRef<MaterialAsset> _materialAsset;
};

}  // namespace engine
