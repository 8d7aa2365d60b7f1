/*
 * Turns the designers' play order into answers about which mission comes next, and spreads rewards
 * along it. Loading validates the order and splits it into tutorials and regular missions, each in
 * play order. Lookup by index relies on that split, so the lists must be rebuilt after an edit to
 * the order; lookup by id and the reward tool read the full order directly.
 */
#include "game/battle/MissionOrderConfig.h"

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace game {

void MissionOrderConfig::RebuildDerivedLists() {
    // Cleared first, so that a repeated rebuild doesn't list missions twice.
    _withoutTutorial.clear();
    _tutorial.clear();
    for (const auto& m : OrderedMissions) {
        if (!m) continue;
        (m->IsTutorial ? _tutorial : _withoutTutorial).push_back(m);
    }
}

MissionData MissionOrderConfig::GetMissionByIndex(int index) const {
    engine::Log::Infof("Запрос на получение миссии по индексу {0}", index);
    const int tutorials = static_cast<int>(_tutorial.size());
    const int regular = static_cast<int>(_withoutTutorial.size());
    // Computed wide: an index near the int limits must not overflow.
    const long long withoutTutorials = static_cast<long long>(index) - tutorials;
    engine::Log::Infof("Индекс без туториальных {0}", withoutTutorials);
    // Guards the division and remainder below against a zero divisor.
    if (regular == 0) {
        engine::Log::Errorf("MissionOrderConfig '{}' has no regular missions to repeat", name());
        return MissionData();
    }
    // With 2 tutorials and 5 regular missions, index 9 becomes 7 without the tutorials, which
    // gives position 2 in cycle 1, logged as the second time round.
    long long position = withoutTutorials % regular;
    long long cycle = withoutTutorials / regular;
    // A count below the number of tutorials (edited or older saves) lands before the list.
    if (position < 0) position = 0;
    // Division truncates toward zero, so with 5 regular missions -2 already gives cycle 0, but -7
    // gives -1 and needs this clamp.
    if (cycle < 0) cycle = 0;
    engine::Log::Infof("Реальный индекс {0}", position);
    const auto& mission = _withoutTutorial[static_cast<size_t>(position)];
    engine::Log::Infof("Возвращаем {0}", mission ? mission->name() + " (" + mission->TypeName() + ")" : std::string("null"));
    engine::Log::Infof("Эта миссия включается в {0}-й раз", cycle + 1);
    return MissionData(mission, static_cast<int>(cycle));
}

std::optional<MissionData> MissionOrderConfig::GetMissionByID(std::string_view id) const {
    for (const auto& m : OrderedMissions)
        if (m && m->ID == id) return MissionData(m, 0);
    return std::nullopt;
}

int MissionOrderConfig::RoundReward(float value) {
    // Rounds down to a full hundred: 250 gives 200, and 99 gives 0, which the next test lifts to
    // 100.
    const float stepped = std::floor(value / 100.0f) * 100.0f;
    // NaN and everything below the floor become the floor; huge values saturate.
    if (!(stepped >= 100.0f)) return 100;
    // The result is the largest multiple of 100 that fits an int, so the saturated value keeps the
    // step too.
    if (stepped >= 2147483648.0f) return 2147483600;
    return static_cast<int>(stepped);
}

void MissionOrderConfig::RecalculateRewards() {
    const size_t n = OrderedMissions.size();
    for (size_t i = 0; i < n; ++i) {
        const auto& m = OrderedMissions[i];
        if (!m) continue;
        // Runs from 0 at the first entry to 1 at the last: with three missions and a range of 100
        // to 500 the rewards are 100, 300 and 500. An empty entry still takes up its step, and a
        // single mission gets the minimum.
        float f = n <= 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(n - 1);
        if (f > 1.0f) f = 1.0f;
        const auto blend = [f](float min, float max) { return RoundReward(min + f * (max - min)); };
        // The results are written into the mission assets themselves, replacing their previous
        // rewards.
        m->MissionReward = blend(MinMissionReward, MaxMissionReward);
        m->HealthReward = blend(MinHealthReward, MaxHealthReward);
        m->TimeReward.x = static_cast<float>(blend(MinLowSpeedReward, MaxLowSpeedReward));
        m->TimeReward.y = static_cast<float>(blend(MinHighSpeedReward, MaxHighSpeedReward));
    }
}

void MissionOrderConfig::Fields(engine::FieldVisitor& v) {
    v("OrderedMissions", OrderedMissions);
    v("MinMissionReward", MinMissionReward);
    v("MaxMissionReward", MaxMissionReward);
    v("MinHealthReward", MinHealthReward);
    v("MaxHealthReward", MaxHealthReward);
    v("MinLowSpeedReward", MinLowSpeedReward);
    v("MaxLowSpeedReward", MaxLowSpeedReward);
    v("MinHighSpeedReward", MinHighSpeedReward);
    v("MaxHighSpeedReward", MaxHighSpeedReward);
}

void MissionOrderConfig::OnEnable() {
    std::set<std::string, std::less<>> ids;
    for (size_t i = 0; i < OrderedMissions.size(); ++i) {
        const std::string field = "OrderedMissions[" + std::to_string(i) + "]";
        const auto& m = OrderedMissions[i];
        if (!m) {
            Reject(field, "empty entry");
        } else if (!ids.insert(m->ID).second) {
            Reject(field, "mission id '" + m->ID + "' is used twice");
        }
    }
    // The rebuild must come before the last check, which reads the list it fills.
    RebuildDerivedLists();
    if (_withoutTutorial.empty())
        Reject("OrderedMissions", "the order needs at least one mission that is not a tutorial");
}

ENGINE_ASSET(MissionOrderConfig);

}  // namespace game
