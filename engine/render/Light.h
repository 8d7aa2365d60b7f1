/*
 * Holds the settings of a light: its type, intensity, colour, range and spot angle. Values are
 * only stored and handed back, so a setter has no effect beyond its own field.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/math/Types.h"

namespace engine {

ENGINE_ENUM(LightType, int, Spot, Directional, Point, Area);

class Light : public Behaviour {
public:
    void Fields(FieldVisitor& v) override;
    LightType type() const { return _type; }
    void SetType(LightType t) { _type = t; }
    float intensity() const { return _intensity; }
    void SetIntensity(float i) { _intensity = i; }
    Color color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    float range() const { return _range; }
    void SetRange(float r) { _range = r; }
    // Full cone angle of a spot light, degrees.
    float spotAngle() const { return _spotAngle; }
    // Stored as given, without clamping. The angle spans the whole cone, so the default 30 means
    // 15 degrees either side of the axis.
    void SetSpotAngle(float degrees) { _spotAngle = degrees; }

private:
    LightType _type = LightType::Point;
    float _intensity = 1.0f;
    Color _color = Color::white();
    float _range = 10.0f;
    float _spotAngle = 30.0f;
};

}  // namespace engine
