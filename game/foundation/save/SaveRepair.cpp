/*
 * Checks a loaded save member by member and corrects it in place against the configuration it is
 * given. Repair runs the resource, helicopter and mission passes over one SaveData; they share a
 * Repairs object that logs each change and gathers its line for the caller. Numbers go through
 * Repairs::Clamp, while selections and mission records are changed directly and reported with
 * Note. Values that already fit produce no line, so a second run with the same lists changes
 * nothing.
 */
#include "game/foundation/save/SaveRepair.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "game/battle/MissionOrderConfig.h"
#include "game/combat/helicopter/HelicoptersList.h"

namespace game {

namespace {

constexpr int IntMax = std::numeric_limits<int>::max();

// An enumerator as the stored form spells it: its name, or its number when it has none.
template <class E>
std::string Text(E value) {
    const std::string_view name = engine::EnumName(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

// The passes take this by reference, so the lines keep the order in which the repairs were made.
class Repairs {
public:
    // Note only reports: the caller passes the old text before overwriting the member and assigns
    // the new value itself.
    void Note(const std::string& member, const std::string& was, const std::string& now, std::string_view why) {
        std::string line = fmt::format("save repaired: {} was {}, now {} ({})", member, was, now, why);
        engine::Log::Warning(line);
        lines.push_back(std::move(line));
    }

    void Clamp(const std::string& member, int& value, int min, int max, std::string_view why) {
        // std::clamp requires the upper bound not to lie under the lower one, hence the inner max.
        // With min 0 and max 5 a level of 9 becomes 5; with max -1 the range shrinks to 0 alone
        // and the level becomes 0.
        const int repaired = std::clamp(value, min, std::max(min, max));
        if (repaired == value) return;
        Note(member, std::to_string(value), std::to_string(repaired), why);
        value = repaired;
    }

    std::vector<std::string> lines;
};

void RepairResources(PlayerResourcesData& resources, Repairs& repairs) {
    for (auto& [currency, balance] : resources.Resources)
        repairs.Clamp("Resources.Resources." + Text(currency), balance, 0, IntMax, "a balance is never negative");
}

// The weapon slot of one known helicopter: levels within the model's range, and a selection
// of an owned model of the helicopter's list (the default first, else the first owned).
void RepairWeaponSlot(const std::string& member, WeaponSlotSaveData& slot, const HelicopterSetting& setting,
                      WeaponTypes type, Repairs& repairs) {
    const HelicopterSetting::WeaponList& available = setting.GetAvailableWeapons(type);
    std::set<int> known;
    for (const auto& weapon : available) {
        // Empty entries are skipped, and of entries sharing a model number only the first sets the
        // level limit. The whole list must pass through here before owned is asked, since owned
        // reads known.
        if (!weapon || !known.insert(weapon->Model).second) continue;
        if (auto it = slot.Models.find(weapon->Model); it != slot.Models.end())
            repairs.Clamp(member + ".Models." + std::to_string(weapon->Model) + ".Level", it->second.Level, 0,
                          weapon->MaxUpgradeLevel, fmt::format("levels run from 0 to {}", weapon->MaxUpgradeLevel));
    }

    // A model counts as owned only if it is listed, has a record and that record is open. The
    // lookup uses find because indexing would create a record for each model asked about.
    const auto owned = [&](int model) {
        const auto it = slot.Models.find(model);
        return known.contains(model) && it != slot.Models.end() && it->second.IsOpen;
    };
    if (owned(slot.SelectedModelId)) return;
    // NoModel remains the choice when nothing is owned: a selection of 7 then becomes -1, while a
    // slot already at -1 returns below without a log line.
    int choice = WeaponSlotSaveData::NoModel;
    if (const auto& fallback = setting.GetDefaultWeapon(type); fallback && owned(fallback->Model)) {
        choice = fallback->Model;
    } else {
        // List order decides, not model number: if the list runs 4, 2 and both are owned, 4 is
        // chosen.
        for (const auto& weapon : available)
            if (weapon && owned(weapon->Model)) {
                choice = weapon->Model;
                break;
            }
    }
    if (choice == slot.SelectedModelId) return;
    repairs.Note(member + ".SelectedModelId", std::to_string(slot.SelectedModelId), std::to_string(choice),
                 "it must name an owned model the helicopter carries");
    slot.SelectedModelId = choice;
}

void RepairHelicopters(HelicoptersSaveData& helicopters, const HelicoptersList& list, Repairs& repairs) {
    std::set<HelicopterTypes> seen;
    // firstOwned follows list order and is the replacement candidate; active is set only when the
    // current helicopter is both listed and owned.
    const HelicopterSetting* firstOwned = nullptr;
    const HelicopterSetting* active = nullptr;
    for (const auto& ref : list.Helicopters) {
        const HelicopterSetting* setting = ref.TryGet();
        // Lookups by type take the first entry of a type.
        if (!setting || !seen.insert(setting->Type).second) continue;
        // A listed helicopter without a record is passed over, not created, and so cannot become
        // the active one by ownership.
        const auto it = helicopters.Helicopters.find(setting->Type);
        if (it == helicopters.Helicopters.end()) continue;
        HelicopterSaveData& record = it->second;
        const std::string member = "Helicopters.Helicopters." + Text(setting->Type);
        if (setting->UpgradeConfig) {
            const int last = setting->UpgradeConfig->UpgradesCount;
            if (auto level = record.Upgrades.Upgrades.find(HelicopterUpgradeTypes::General);
                level != record.Upgrades.Upgrades.end())
                repairs.Clamp(member + ".Upgrades.Upgrades.General", level->second, 0, last,
                              fmt::format("levels run from 0 to {}", std::max(last, 0)));
        }
        // A slot stored under an undefined weapon type is left untouched, as there is no weapon
        // list to ask for by that type.
        for (auto& [type, slot] : record.Weapons)
            if (engine::EnumIsDefined(type)) RepairWeaponSlot(member + ".Weapons." + Text(type), slot, *setting, type, repairs);
        if (record.IsOpen && !firstOwned) firstOwned = setting;
        if (record.IsOpen && setting->Type == helicopters.ActiveHelicopter) active = setting;
    }
    if (active) return;
    // With an owned helicopter in the list, the first one replaces an unowned or unknown
    // selection. With none owned, a selection the list knows stays as it is, and only an unknown
    // one moves to the list's front.
    const HelicopterSetting* choice = firstOwned;
    if (!choice) {
        // Nothing owned: the list's first entry, which every lookup falls back to anyway.
        if (seen.contains(helicopters.ActiveHelicopter) || list.Helicopters.empty() || !list.Helicopters.front()) return;
        choice = list.Helicopters.front().TryGet();
    }
    if (choice->Type == helicopters.ActiveHelicopter) return;
    repairs.Note("Helicopters.ActiveHelicopter", Text(helicopters.ActiveHelicopter), Text(choice->Type),
                 "it must name an owned helicopter of the list");
    helicopters.ActiveHelicopter = choice->Type;
}

// Without an order only the tutorial step is skipped; the counters are still checked. The tutorial
// step comes before the totals because the missions it marks as completed also raise the minimum
// of TotalMissionsCompleted.
void RepairMissions(SaveData& data, const MissionOrderConfig* order, Repairs& repairs) {
    MissionsProgressSaveData& missions = data.Missions;
    for (MissionProgressSaveData& record : missions.Missions) {
        const std::string member = "Missions.Missions[" + record.MissionId + "]";
        repairs.Clamp(member + ".TimesCompleted", record.TimesCompleted, 0, IntMax, "a count is never negative");
        repairs.Clamp(member + ".TimesFailed", record.TimesFailed, 0, IntMax, "a count is never negative");
    }
    // Mission end sets the flag once no tutorial mission is next: each of them was won.
    if (order && data.Tutorial.IsBattleTutorialCompleted) {
        for (const auto& mission : order->OrderedMissions) {
            if (!mission || !mission->IsTutorial) continue;
            const std::string member = "Missions.Missions[" + mission->ID + "]";
            // A later record of an id is the one mission progress reads.
            const auto it = std::find_if(missions.Missions.rbegin(), missions.Missions.rend(),
                                         [&](const MissionProgressSaveData& m) { return m.MissionId == mission->ID; });
            if (it == missions.Missions.rend()) {
                missions.Missions.emplace_back(mission->ID).CompletedOnce = true;
                repairs.Note(member, "missing", "completed", "the battle tutorial is done");
            } else if (!it->CompletedOnce) {
                it->CompletedOnce = true;
                repairs.Note(member + ".CompletedOnce", "false", "true", "the battle tutorial is done");
            }
        }
    }
    // The keys are views into the records' own id strings, so this map is built only after the
    // last record has been appended. Assigning by id lets a later duplicate replace an earlier
    // one, as in the search above.
    std::map<std::string_view, bool> completed;
    for (const MissionProgressSaveData& record : missions.Missions) completed[record.MissionId] = record.CompletedOnce;
    const int won = static_cast<int>(std::count_if(completed.begin(), completed.end(), [](const auto& m) { return m.second; }));
    // Records A won, B won, A not won give won = 1, so a total of 0 rises to 1 and a total of 7
    // stays. A higher total is accepted as it stands.
    repairs.Clamp("Missions.TotalMissionsCompleted", missions.TotalMissionsCompleted, won, IntMax,
                  fmt::format("it counts at least the {} missions won", won));
    repairs.Clamp("Missions.LoseCounter", missions.LoseCounter, 0, IntMax, "a count is never negative");
}

}  // namespace

std::vector<std::string> SaveRepair::Repair(SaveData& data, const HelicoptersList* helicopters,
                                            const MissionOrderConfig* order) {
    Repairs repairs;
    RepairResources(data.Resources, repairs);
    if (helicopters) RepairHelicopters(data.Helicopters, *helicopters, repairs);
    RepairMissions(data, order, repairs);
    // A member of a local object is not moved implicitly on return; without std::move the lines
    // would be copied.
    return std::move(repairs.lines);
}

}  // namespace game
