#pragma once
// Makes its toggles mutually exclusive.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    void Fields(FieldVisitor& v) override;
    bool allowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { _allowSwitchOff = on; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Switches every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // The live toggles of the group, in registration order.
    std::vector<Toggle*> toggles() const;

protected:
    void OnDestroy() override;

private:
    std::vector<Ref<Toggle>> _toggles;
    bool _allowSwitchOff = false;
};

}  // namespace engine
