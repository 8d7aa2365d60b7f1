#pragma once
// A pop-up description at a world position that hides itself 4 s after it shows.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "engine/ui/Text.h"

namespace game {

class DescriptionPanelUI final : public engine::Behaviour {
public:
    static constexpr float ShowTime = 4.0f;
    // A hide is honoured only this long after the last show, so an earlier show's hide does
    // not close a newer one.
    static constexpr float HideAfter = 3.8f;
    static constexpr float PopTime = 0.3f;

    void ShowDescriptionPanel(const engine::Vector3& position, const std::string& text);
    void Hide();
    void HideImmediately();

    void Fields(engine::FieldVisitor& v) override {
        v("_descriptionPanel", _descriptionPanel);
        v("_descriptionText", _descriptionText);
    }

private:
    void StopRoutines();

    engine::Ref<engine::GameObject> _descriptionPanel;
    engine::Ref<engine::Text> _descriptionText;
    engine::RoutineHandle _showCoroutine;
    engine::RoutineHandle _deactivateRoutine;
    engine::RoutineHandle _hideRequest;
    float _startTime = 0.0f;
};

}  // namespace game
