/*
 * Holds the image and rect of an icon that RadarView creates for a marker, moves and fades each
 * frame, and destroys when the marker drops out.
 */
#pragma once
// One radar icon.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class RadarMarkerView final : public engine::Behaviour {
public:
    // RadarView clears this before drawing and sets it on icons it draws; those still false
    // afterwards are destroyed.
    bool IsUsedThisFrame = false;

    void SetAlpha(float alpha);
    void SetScale(float scale);
    void SetRotation(float degrees);
    engine::RectTransform* Rect() const { return _rectTransform.TryGet(); }
    engine::Image* Icon() const { return _icon.TryGet(); }

    void Fields(engine::FieldVisitor& v) override {
        v("_rectTransform", _rectTransform);
        v("_icon", _icon);
    }

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> _icon;
};

}  // namespace game
