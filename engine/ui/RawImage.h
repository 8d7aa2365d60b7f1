#pragma once
// A texture drawn in a UI rectangle (render textures, downloaded pictures).
#include <string>

#include "engine/math/Geometry.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    void Fields(FieldVisitor& v) override;
    const std::string& texture() const { return _texture; }
    void SetTexture(std::string name) { _texture = std::move(name); }
    // The part of the texture shown, in 0..1 texture coordinates.
    Rect uvRect() const { return _uvRect; }
    void SetUvRect(const Rect& r) { _uvRect = r; }

private:
    std::string _texture;
    Rect _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
