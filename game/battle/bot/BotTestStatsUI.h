#pragma once
// The play-test harness's panel: the series' totals in six texts.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

namespace game {

struct BotTestSessionStats;

class BotTestStatsUI : public engine::Behaviour {
public:
    // Enables the panel's canvas.
    void Show();
    // Nothing without totals.
    void UpdateUI(const BotTestSessionStats* stats);

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Text> _battlesText;
    engine::Ref<engine::Text> _battleTimeText;
    engine::Ref<engine::Text> _healthText;
    engine::Ref<engine::Text> _fuelText;
    engine::Ref<engine::Text> _enemiesOnLoseText;
    engine::Ref<engine::Text> _shotsText;
};

}  // namespace game
