/*
 * Draws one stat as a formatted number and two animated bars. Each SetValue call finishes the
 * bars' running tweens before starting new ones, so quick updates do not compete over a bar.
 */
#include "game/interface/hub/StatsProgressBar.h"

#include <cmath>
#include <string>

#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/device/Device.h"
#include "engine/math/Mathf.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"

namespace game {

ENGINE_COMPONENT(StatsProgressBar);

namespace {

// Infinity counts as 0 and not as a full bar; finite values are clamped, so 1.4 gives 1.
float Bar(float value) { return std::isfinite(value) ? engine::Mathf::Clamp01(value) : 0.0f; }

}  // namespace

void StatsProgressBar::Init(std::string_view key) {
    if (engine::Text* t = _progressBarName.TryGet()) t->SetText(engine::Localization::Get(key));
}

void StatsProgressBar::SetValue(float current, float current01, std::optional<float> preview01) {
    if (engine::Text* t = _progressBarValue.TryGet()) {
        if (!std::isfinite(current)) current = 0.0f;
        // Whole numbers show no decimals and others show two: 12 stays 12, while 12.5 gets a
        // second decimal. The separator follows the device's culture.
        const bool fractional = current != std::trunc(current);
        t->SetText(engine::FormatNumber(current, fractional ? "F2" : "F0", engine::Culture::ByName(engine::Device::CultureName())));
    }
    if (engine::Image* bar = _currentBar.TryGet()) {
        engine::Tweens::CompleteTarget(bar);
        engine::DOFillAmount(bar, Bar(current01), FillDuration).SetEase(engine::Ease::Linear);
    }
    if (engine::Image* bar = _previewBar.TryGet()) {
        engine::Tweens::CompleteTarget(bar);
        if (preview01) {
            engine::DOFade(static_cast<engine::Graphic*>(bar), _targetPreviewAlpha, FillDuration);
            engine::DOFillAmount(bar, Bar(*preview01), FillDuration).SetEase(engine::Ease::Linear);
        } else {
            // Without a preview the bar only fades out and keeps its fill, so the next preview
            // fills from there.
            engine::DOFade(static_cast<engine::Graphic*>(bar), 0.0f, FillDuration);
        }
    }
}

// Jumps both bars to their final state, so a panel hidden mid-animation does not come back half
// filled.
void StatsProgressBar::OnDisable() {
    if (engine::Image* bar = _currentBar.TryGet()) engine::Tweens::CompleteTarget(bar);
    if (engine::Image* bar = _previewBar.TryGet()) engine::Tweens::CompleteTarget(bar);
}

}  // namespace game
