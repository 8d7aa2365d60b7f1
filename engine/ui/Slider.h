#pragma once
// A value between minValue and maxValue (rounded when wholeNumbers). Setting value raises
// onValueChanged only when the stored value changes. Headless it is set by code only.
#include "engine/core/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
public:
    void Fields(FieldVisitor& v) override;
    float value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float minValue() const { return _min; }
    void SetMinValue(float v);
    float maxValue() const { return _max; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool on);
    // 0..1 across the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    PersistentEvent<float>& onValueChanged() { return _onValueChanged; }
    const PersistentEvent<float>& onValueChanged() const { return _onValueChanged; }

private:
    void Set(float v, bool notify);
    float Clamped(float v) const;

    float _value = 0.0f;
    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    PersistentEvent<float> _onValueChanged;
};

}  // namespace engine
