#pragma once
// A sprite drawn in a UI rectangle; as a filled image only a fraction of it shows (health
// bars, radial timers).
#include <string>

#include "engine/core/Enum.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    void Fields(FieldVisitor& v) override;
    ENGINE_NESTED_ENUM(Type, int, Simple, Sliced, Tiled, Filled);
    ENGINE_NESTED_ENUM(FillMethod, int, Horizontal, Vertical, Radial90, Radial180, Radial360);
    // fillOrigin values by method.
    ENGINE_NESTED_ENUM(OriginHorizontal, int, Left, Right);
    ENGINE_NESTED_ENUM(OriginVertical, int, Bottom, Top);
    ENGINE_NESTED_ENUM(Origin360, int, Bottom, Right, Top, Left);

    // Name of the sprite asset; empty for none.
    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string name) { _sprite = std::move(name); }
    Type type() const { return _type; }
    void SetType(Type t) { _type = t; }
    // 0..1 (clamped; NaN is ignored).
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool on) { _fillClockwise = on; }
    bool fillCenter() const { return _fillCenter; }
    void SetFillCenter(bool on) { _fillCenter = on; }
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }

private:
    std::string _sprite;
    Type _type = Type::Simple;
    float _fillAmount = 1.0f;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _fillCenter = true;
    bool _preserveAspect = false;
};

}  // namespace engine
