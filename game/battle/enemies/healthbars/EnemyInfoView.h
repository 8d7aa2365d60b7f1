#pragma once
// One enemy's health bar: a coloured fill and one to three rank icons.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/Image.h"

namespace game {

class EnemyInfoView final : public engine::Behaviour {
public:
    // Full fill and `rankCount` icons.
    void Init(int rankCount);
    // Shows the bar only while 0 < ratio < 1.
    void UpdateHealth(float ratio);
    void ArrangeRankIcons(int count);
    // The colours run from full health to low health, one band per colour; white without any.
    engine::Color GetColorByFill(float ratio) const;
    void Hide();
    bool IsShown() const;

    void Fields(engine::FieldVisitor& v) override {
        v("_fillImage", _fillImage);
        v("_colors", _colors);
        v("_rankIcons", _rankIcons);
        v("_rankIconOffset", _rankIconOffset);
    }

private:
    engine::Ref<engine::Image> _fillImage;
    std::vector<engine::Color> _colors;
    std::vector<engine::Ref<engine::Image>> _rankIcons;
    float _rankIconOffset = 20.0f;
};

}  // namespace game
