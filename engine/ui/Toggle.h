#pragma once
// An on/off control. Setting isOn raises onValueChanged only when the value changes;
// SetIsOnWithoutNotify changes it silently. A click flips it while active and interactable.
// In a toggle group, switching one on switches the others off (each raising its own event
// first), and the last one on can't be switched off unless the group allows it.
#include "engine/core/PersistentEvent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    void Fields(FieldVisitor& v) override;
    bool isOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    PersistentEvent<bool>& onValueChanged() { return _onValueChanged; }
    const PersistentEvent<bool>& onValueChanged() const { return _onValueChanged; }

    ToggleGroup* group() const { return _group.TryGet(); }
    void SetGroup(ToggleGroup* group);
    // The checkmark graphic.
    const Ref<Graphic>& graphic() const { return _graphic; }
    void SetGraphic(Ref<Graphic> g) { _graphic = std::move(g); }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);

    bool _isOn = false;
    PersistentEvent<bool> _onValueChanged;
    Ref<ToggleGroup> _group;
    Ref<Graphic> _graphic;
};

}  // namespace engine
