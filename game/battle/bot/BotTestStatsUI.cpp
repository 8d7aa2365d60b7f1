/*
 * Writes the series' totals into the panel's texts. UpdateUI works in stages: the battle count is
 * written first, then dashes stand in while no battle has been played, and the averages and
 * per-weapon shots follow once there is something to divide by. Text references that are not set
 * are skipped.
 */
#include "game/battle/bot/BotTestStatsUI.h"

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Registry.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/battle/bot/BotTestSessionStats.h"

namespace game {
namespace {

// A developer's panel: the invariant culture.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    // The invariant culture keeps the decimal point the same whatever the machine's language.
    return engine::FormatComposite(engine::Culture::Invariant(), pattern, args...);
}

void Set(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.TryGet()) t->SetText(std::move(value));
}

}  // namespace

ENGINE_COMPONENT(BotTestStatsUI);

void BotTestStatsUI::Fields(engine::FieldVisitor& v) {
    v("_canvas", _canvas);
    v("_battlesText", _battlesText);
    v("_battleTimeText", _battleTimeText);
    v("_healthText", _healthText);
    v("_fuelText", _fuelText);
    v("_enemiesOnLoseText", _enemiesOnLoseText);
    v("_shotsText", _shotsText);
}

void BotTestStatsUI::Show() {
    if (engine::Canvas* canvas = _canvas.TryGet()) canvas->SetEnabled(true);
}

void BotTestStatsUI::UpdateUI(const BotTestSessionStats* stats) {
    if (!stats) return;
    const BotTestSessionStats& s = *stats;
    // WinRate is a share from 0 to 1, so 3 wins in 4 battles give 0.75 and are shown as 75.0%.
    Set(_battlesText, Format("Боёв: {0} (W {1} / L {2}), Rate {3:0.0}%", s.totalBattles, s.wins, s.losses,
                             s.totalBattles > 0 ? s.WinRate() * 100.0f : 0.0f));
    // Before the first battle the minimum time still holds its starting value, the largest float,
    // which must not reach the panel.
    if (s.totalBattles <= 0) {
        Set(_battleTimeText, "Время боя\n-");
        Set(_healthText, "Среднее ХП в конце боя: -");
        Set(_enemiesOnLoseText, "Средний % ост. врагов при проигрыше: -");
        Set(_shotsText, "Выстрелов:\n-");
        return;
    }
    Set(_battleTimeText, std::string("Время боя\n") + Format("Среднее: {0:0.0} сек.\n", s.AverageBattleTime()) +
                             Format("Мин: {0:0.0} сек.\n", s.minBattleTime) + Format("Макс: {0:0.0} сек.", s.maxBattleTime));
    Set(_healthText, Format("Среднее ХП в конце боя: {0:0.0}%", s.AverageRemainingHealth() * 100.0f));
    Set(_fuelText, Format("Ср. остаток топлива в конце боя: {0:0.0}%", s.AverageRemainingFuel() * 100.0f));
    Set(_enemiesOnLoseText,
        Format("Средний % ост. врагов при проигрыше:\n") + Format("{0:0.0}%", s.AverageRemainingEnemiesOnLose() * 100.0f));
    // Battles may have been played without a single shot entry; the heading then gets a dash
    // instead of an empty list.
    if (s.totalShotsByWeapon.empty()) {
        Set(_shotsText, "Выстрелов:\n-");
        return;
    }
    std::string shots = "Выстрелов:\n";
    // Shows shots per battle, not the sum: 30 shots over 4 battles print as 7.5. The early return
    // above guarantees a divisor of at least 1.
    for (const auto& [weapon, count] : s.totalShotsByWeapon)
        shots += Format("{0}: {1:0.0}", engine::EnumName(weapon), static_cast<float>(count) / static_cast<float>(s.totalBattles)) + "\n";
    Set(_shotsText, std::move(shots));
}

}  // namespace game
