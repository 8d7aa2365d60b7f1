/*
 * Switches off the other registered toggles when one reports being on. The list and each toggle's
 * own group reference must agree, so joining and leaving go through Toggle::SetGroup, which
 * updates both.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/ui/Toggle.h"

namespace engine {

ENGINE_COMPONENT(ToggleGroup);

void ToggleGroup::Fields(FieldVisitor& v) {
    v("allowSwitchOff", _allowSwitchOff);
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : _toggles)
        if (Toggle* p = t.TryGet()) out.push_back(p);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

// Active here means switched on; whether the toggle is enabled is not checked.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allow = _allowSwitchOff;
    // Lifted for the loop, since Toggle::Set would otherwise turn the last toggle back on.
    _allowSwitchOff = true;
    for (const auto& ref : std::vector<Ref<Toggle>>(_toggles))
        if (Toggle* t = ref.TryGet()) t->Set(false, sendCallback);
    _allowSwitchOff = allow;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Walks a copy because a callback may register or unregister toggles, which would invalidate
    // iterators into the list.
    for (const auto& ref : std::vector<Ref<Toggle>>(_toggles)) {
        Toggle* t = ref.TryGet();
        if (!t || t == &toggle || !t->isOn()) continue;
        // Written directly, so the switch-off rule in Toggle::Set is not applied to the others.
        t->_isOn = false;
        if (sendCallback) t->_onValueChanged.Invoke(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Drops dead entries first; registering the same toggle twice keeps one entry.
    std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
    if (std::none_of(_toggles.begin(), _toggles.end(), [&](const Ref<Toggle>& t) { return t.Is(&toggle); }))
        _toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.Is(&toggle); });
}

void ToggleGroup::OnDestroy() {
    // Surviving toggles lose their reference and behave as ungrouped from here on.
    for (Toggle* t : toggles()) t->_group.Reset();
    _toggles.clear();
}

}  // namespace engine
