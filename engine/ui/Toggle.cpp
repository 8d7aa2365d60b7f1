/*
 * Switches an on/off control and keeps it in step with its group. Clicks and SetIsOn both lead to
 * Set, which changes the flag, lets an active group switch the others off, and raises this
 * toggle's event last.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ENGINE_COMPONENT(Toggle);
ENGINE_METHOD(Toggle, SetIsOn);

void Toggle::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("isOn", _isOn);
    v("graphic", _graphic);
    Ref<ToggleGroup> group = _group;
    v("group", group);
    // Goes through SetGroup so that both groups' lists are updated. isOn is visited earlier
    // because SetGroup acts on it.
    if (!(group == _group)) SetGroup(group.TryGet());
    v("onValueChanged", _onValueChanged);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.TryGet()) old->UnregisterToggle(*this);
    _group = group;
    if (group) {
        group->RegisterToggle(*this);
        if (_isOn && IsActive()) group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (_isOn == on) return;
    const bool before = _isOn;
    _isOn = on;
    ToggleGroup* g = _group.TryGet();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        // The group never ends with all toggles off unless it allows it.
        if (_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            // Also undoes a refused switch-off: the flag was cleared first so that AnyTogglesOn
            // would not count this toggle, and once it is restored the test below sees no change
            // and raises nothing.
            _isOn = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    if (notify && _isOn != before) _onValueChanged.Invoke(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

// A toggle switched on while inactive skipped its group in Set, so the others are switched off
// now.
void Toggle::OnEnable() {
    if (ToggleGroup* g = _group.TryGet(); g && _isOn && g->isActiveAndEnabled()) g->NotifyToggleOn(*this, true);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = _group.TryGet()) g->UnregisterToggle(*this);
}

}  // namespace engine
