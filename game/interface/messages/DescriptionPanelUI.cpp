/*
 * Shows a description by popping its panel up from zero scale, then shrinks and deactivates it
 * after a delay. Show and hide share the stored routine handles, and the start time decides
 * whether a hide request still applies.
 */
#include "game/interface/messages/DescriptionPanelUI.h"

#include <limits>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/foundation/audio/VibrateSystem.h"
#include "game/foundation/routines/ZeltLibrary.h"

namespace game {

ENGINE_COMPONENT(DescriptionPanelUI);

void DescriptionPanelUI::StopRoutines() {
    StopRoutine(_showCoroutine);
    // The shrink of an earlier hide would otherwise close this newer panel.
    StopRoutine(_deactivateRoutine);
}

void DescriptionPanelUI::ShowDescriptionPanel(const engine::Vector3& position, const std::string& text) {
    StopRoutines();
    engine::GameObject* panel = _descriptionPanel.TryGet();
    // Scaled to zero before activation, so the panel does not flash at its old size.
    if (panel) panel->transform()->SetLocalScale(engine::Vector3(0.0f));
    transform()->SetPosition(position);
    if (engine::Text* t = _descriptionText.TryGet()) t->SetText(text);
    _startTime = engine::Time::time();
    if (panel) {
        panel->SetActive(true);
        _showCoroutine = StartRoutine(ZeltLibrary::PopScaleFromZero(engine::Ref<engine::Transform>(panel->transform()), PopTime));
    }
    if (VibrateSystem* vibrate = VibrateSystem::Instance()) vibrate->TryToTaptic(TapticTypes::Click);
    // This call's handle is not kept, so StopRoutines cannot cancel it; the time check in Hide
    // filters it instead. With shows at 0 s and 1 s, the first request arrives at 4 s, finds 3 s
    // elapsed and is ignored.
    StartRoutine(ZeltLibrary::DelayedCall(engine::Action([this] { Hide(); }), ShowTime));
}

void DescriptionPanelUI::Hide() {
    if (engine::Time::time() - _startTime < HideAfter) return;
    StopRoutines();
    engine::GameObject* panel = _descriptionPanel.TryGet();
    if (!panel) return;
    _showCoroutine = StartRoutine(ZeltLibrary::PopScaleToZero(engine::Ref<engine::Transform>(panel->transform()), PopTime));
    _deactivateRoutine = StartRoutine(ZeltLibrary::Deactivate(engine::Ref<engine::GameObject>(panel), PopTime));
}

void DescriptionPanelUI::HideImmediately() {
    // Makes the elapsed time huge, so the check in Hide passes. The panel still shrinks over
    // PopTime.
    _startTime = std::numeric_limits<float>::lowest();
    Hide();
}

}  // namespace game
