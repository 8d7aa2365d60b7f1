#pragma once
// One stat of a hub stats panel: its label, its value, the bar of the current level and a
// fainter bar previewing the next one. Bars hold to 0..1 and a value that is not a number
// shows as 0.
#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class StatsProgressBar : public engine::Behaviour {
public:
    static constexpr float FillDuration = 0.2f;

    // The label from the localisation key.
    void Init(std::string_view key);
    void SetValue(float current, float current01, std::optional<float> preview01);

    void Fields(engine::FieldVisitor& v) override {
        v("_progressBarName", _progressBarName);
        v("_progressBarValue", _progressBarValue);
        v("_currentBar", _currentBar);
        v("_previewBar", _previewBar);
        v("_targetPreviewAlpha", _targetPreviewAlpha);
    }

protected:
    void OnDisable() override;

private:
    engine::Ref<engine::Text> _progressBarName;
    engine::Ref<engine::Text> _progressBarValue;
    engine::Ref<engine::Image> _currentBar;
    engine::Ref<engine::Image> _previewBar;
    float _targetPreviewAlpha = 0.3f;
};

}  // namespace game
