/*
 * Walks the component fields found under a root folder and turns doubtful values into entries of
 * file, place and message. CheckMissionLists hands each component to CheckComponent, whose blocks
 * are chosen by component type, so a MissionController passes through both the list scan and the
 * count of fail conditions. CheckLandingOnlyMissions makes a walk of its own, which keeps its
 * warnings apart from those problems.
 */
#include "game/battle/MissionListsCheck.h"

#include <string>

#include <fmt/format.h>

#include "game/foundation/ComponentFields.h"

namespace game {

namespace {

struct ListField {
    const char* type;
    const char* field;
};

// A type may have several rows, one per list field, so the scan goes on after a match.
constexpr ListField Lists[] = {{"MissionController", "_winConditions"},
                               {"MissionController", "_failConditions"},
                               {"PickupCondition", "_targets"},
                               {"DestructibleCondition", "_targets"}};

bool IsEmptyEntry(const engine::Json& entry) {
    // The is_string test has to come first, because get_ref throws on a value of another type.
    return entry.is_null() || (entry.is_string() && entry.get_ref<const std::string&>().empty());
}

// The value the file gives a field, or null when it gives none.
const engine::Json* Given(const ComponentFields& c, const char* field) {
    const auto it = c.fields.find(field);
    return it == c.fields.end() ? nullptr : &*it;
}

void CheckComponent(const ComponentFields& c, std::vector<engine::AssetError>& problems) {
    const auto report = [&](const std::string& field, const char* message) {
        problems.push_back({c.file, fmt::format("{}.{}", c.where, field), message});
    };
    if (c.type == "RopeVisual") {
        const engine::Json* segments = Given(c, "_segments");
        if (segments && segments->is_number() && segments->get<double>() < 2.0)
            report("_segments", "a rope needs at least 2 points: the game refuses this one");
    }
    if (c.type == "MissionEndController") {
        // Missing, null, non-string and empty values are all reported, except that an override may
        // leave the field out.
        const engine::Json* database = Given(c, "_rewardDatabase");
        // An override that does not name the database keeps the prefab's.
        if ((database || !c.isOverride) && (!database || !database->is_string() || IsEmptyEntry(*database)))
            report("_rewardDatabase", "no reward database: the mission rewards only time and chest");
    }
    for (const ListField& list : Lists) {
        if (c.type != list.type) continue;
        const engine::Json* entries = Given(c, list.field);
        if (!entries) continue;
        if (entries->is_null()) {
            report(list.field, "null is not a list and changes nothing: write [] for an empty list");
            continue;
        }
        // Other non-list values are passed over here without a report.
        if (!entries->is_array()) continue;
        for (size_t i = 0; i < entries->size(); ++i)
            if (IsEmptyEntry((*entries)[i])) report(fmt::format("{}[{}]", list.field, i), "empty entry: the game skips it");
    }
    if (c.type == "MissionController") {
        const engine::Json* fails = Given(c, "_failConditions");
        // An override without a usable list says nothing about the prefab's own conditions, so
        // they can't be counted here.
        if (c.isOverride && (!fails || !fails->is_array())) return;
        size_t usable = 0;
        // A list of [null, ""] gives two empty-entry problems above and then, with usable at 0,
        // this one as well.
        if (fails && fails->is_array())
            for (const engine::Json& entry : *fails) usable += IsEmptyEntry(entry) ? 0 : 1;
        if (usable == 0) report("_failConditions", "no fail condition: the mission cannot be lost");
    }
}

// A win list whose every entry names a FinishBaseCondition ("#id/FinishBaseCondition").
bool IsLandingOnly(const engine::Json& entries) {
    if (!entries.is_array()) return false;
    int landings = 0;
    for (const engine::Json& e : entries) {
        // Empty entries decide nothing: a landing beside a blank still counts as landing only.
        if (!e.is_string() || e.get<std::string>().empty()) continue;
        const std::string& ref = e.get_ref<const std::string&>();
        // In "#12/FinishBaseCondition" the last slash is at 3, so the comparison covers everything
        // from 4 on and must match exactly.
        const size_t slash = ref.rfind('/');
        if (slash == std::string::npos || ref.compare(slash + 1, std::string::npos, "FinishBaseCondition") != 0)
            return false;
        ++landings;
    }
    // A list that is empty or holds only blanks has no landing, so it gives no warning.
    return landings > 0;
}

}  // namespace

std::vector<engine::AssetError> CheckLandingOnlyMissions(const std::filesystem::path& root) {
    std::vector<engine::AssetError> warnings;
    ForEachComponentFields(root, [&warnings](const ComponentFields& c) {
        if (c.type != "MissionController") return;
        const engine::Json* wins = Given(c, "_winConditions");
        if (wins && IsLandingOnly(*wins))
            warnings.push_back({c.file, c.where + "._winConditions",
                                "the only win condition is a landing: the finish base never gets ready, so the mission "
                                "cannot be won"});
    });
    return warnings;
}

std::vector<engine::AssetError> CheckMissionLists(const std::filesystem::path& root) {
    std::vector<engine::AssetError> problems;
    ForEachComponentFields(root, [&problems](const ComponentFields& c) { CheckComponent(c, problems); });
    return problems;
}

}  // namespace game
