/*
 * Draws one enemy's health as a fill amount and a colour band, and lays out its rank icons.
 * UpdateHealth also switches the whole object on or off, so a health change can show a bar that
 * Hide has put away.
 */
#include "game/battle/enemies/healthbars/EnemyInfoView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace game {

ENGINE_COMPONENT(EnemyInfoView);

void EnemyInfoView::Init(int rankCount) {
    UpdateHealth(1.0f);
    ArrangeRankIcons(rankCount);
}

void EnemyInfoView::UpdateHealth(float ratio) {
    if (engine::Image* fill = _fillImage.TryGet()) {
        fill->SetFillAmount(ratio);
        fill->SetColor(GetColorByFill(ratio));
    }
    // Full health, zero and NaN all fail this test and hide the bar.
    gameObject()->SetActive(ratio > 0.0f && ratio < 1.0f);
}

void EnemyInfoView::ArrangeRankIcons(int count) {
    for (size_t i = 0; i < _rankIcons.size(); ++i) {
        engine::Image* icon = _rankIcons[i].TryGet();
        if (!icon) continue;
        const bool on = static_cast<int>(i) < count;
        icon->SetEnabled(on);
        if (on)
            icon->transform()->SetLocalPosition(
                {(static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f) * _rankIconOffset, 0.0f, 0.0f});
    }
}

engine::Color EnemyInfoView::GetColorByFill(float ratio) const {
    if (_colors.empty()) return engine::Color::white();
    const int n = static_cast<int>(_colors.size());
    const float lost = 1.0f - engine::Mathf::Clamp01(std::isfinite(ratio) ? ratio : 0.0f);
    // With three colours, ratio 0.5 gives floor(1.5) = 1, the middle one. Ratio 0 gives 3, which
    // the clamp brings back to the last index.
    const int index = engine::Mathf::Clamp(engine::Mathf::FloorToInt(lost * static_cast<float>(n)), 0, n - 1);
    return _colors[static_cast<size_t>(index)];
}

void EnemyInfoView::Hide() { gameObject()->SetActive(false); }

bool EnemyInfoView::IsShown() const { return gameObject()->activeSelf(); }

}  // namespace game
