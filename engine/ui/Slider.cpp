/*
 * Keeps a slider's value within its range. Changes go through Set, which clamps, rounds if asked
 * and raises the event only when the result differs. Changing a limit or the rounding passes the
 * current value through the same path, so it can raise the event too.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"

namespace engine {

ENGINE_COMPONENT(Slider);
ENGINE_METHOD(Slider, SetValue);

void Slider::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("minValue", _min);
    v("maxValue", _max);
    v("wholeNumbers", _wholeNumbers);
    float value = _value;
    v("value", value);
    // Applied after the limits are read; against the default range of 0 to 1, a value of 5 would
    // be cut to 1.
    SetValueWithoutNotify(value);
    v("onValueChanged", _onValueChanged);
}

float Slider::Clamped(float v) const {
    // Ordering the limits here lets minValue be larger than maxValue.
    float c = Mathf::Clamp(v, std::fmin(_min, _max), std::fmax(_min, _max));
    if (_wholeNumbers) c = Mathf::Round(c);
    return c;
}

void Slider::Set(float v, bool notify) {
    // NaN compares unequal even to itself, so it would get past the equality test below.
    if (std::isnan(v)) return;
    const float next = Clamped(v);
    if (next == _value) return;
    _value = next;
    if (notify) _onValueChanged.Invoke(_value);
}

void Slider::SetMinValue(float v) {
    _min = v;
    Set(_value, true);
}

void Slider::SetMaxValue(float v) {
    _max = v;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool on) {
    _wholeNumbers = on;
    Set(_value, true);
}

float Slider::normalizedValue() const { return Mathf::InverseLerp(_min, _max, _value); }

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(_min, _max, Mathf::Clamp01(t))); }

}  // namespace engine
