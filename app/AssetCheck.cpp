/*
 * Runs the engine's asset check over a folder, then adds the game's content checks and the service
 * settings' problems to the same list. CheckAssets starts from the engine's report and extends it
 * in place, so the caller gets one list of failures. What should be printed without failing goes
 * into a separate warnings list. The service settings arrive as plain text lines, which a local
 * helper first turns into asset errors.
 */
#include "app/AssetCheck.h"

#include <string>

#include "game/battle/MissionListsCheck.h"
#include "game/battle/SoundListsCheck.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/combat/radar/RadarSystem.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/audio/SoundSystem.h"
#include "game/foundation/scenes/SceneNames.h"
#include "game/foundation/scenes/SceneObjectsCheck.h"
#include "game/interface/result/ResultScreensCheck.h"
#include "game/interface/tutorial/TutorialListsCheck.h"
#include "services/SimulatedServices.h"

namespace heli_app {

namespace {

// "adMediation.fillRate: not a number in 0..1" names the setting before the first ": ".
std::vector<engine::AssetError> ServiceSettingsProblems(const std::filesystem::path& root) {
    // The path is relative to the assets folder; it is joined to the root for reading but reported
    // without it.
    const std::string file(services::SimulatedServices::SettingsPath);
    std::vector<engine::AssetError> problems;
    for (const std::string& p : services::SimulatedServices::ReadSettings(root / file).problems) {
        // Only the first ": " splits, so a later one stays in the message. The example above gives
        // "adMediation.fillRate" and "not a number in 0..1"; a line without the separator keeps
        // its whole text and an empty setting name.
        const size_t colon = p.find(": ");
        if (colon == std::string::npos) problems.push_back({file, {}, p});
        else problems.push_back({file, p.substr(0, colon), p.substr(colon + 2)});
    }
    return problems;
}

}  // namespace

AssetCheck CheckAssets(const std::filesystem::path& root) {
    AssetCheck check;
    check.report = engine::AssetChecker::Check(root);
    // A reference into the report, so each append below lands in what is returned.
    std::vector<engine::AssetError>& problems = check.report.problems;
    // The scene flow loads scenes by name: every scene the game can name must have a file.
    engine::AppendUnique(problems, game::CheckSceneFiles(root));
    // The spawner creates each helicopter from its setting's mission template.
    engine::AppendUnique(problems, game::CheckHelicopterTemplates(root));
    engine::AppendUnique(problems, game::CheckMissionLists(root));
    engine::AppendUnique(problems, game::CheckTutorialLists(root));
    engine::AppendUnique(problems, game::CheckResultScreens(root));
    engine::AppendUnique(problems, game::CheckWeaponShotClips(root));
    engine::AppendUnique(problems, game::CheckSoundLists(root));
    engine::AppendUnique(problems, game::CheckMissionEndSounds(root));
    engine::AppendUnique(problems, game::CheckRadarDistances(root));
    engine::AppendUnique(problems, game::CheckGameControllers(root));
    engine::AppendUnique(problems, ServiceSettingsProblems(root));
    check.warnings = game::CheckLandingOnlyMissions(root);
    engine::AppendUnique(check.warnings, game::CheckColliderCounts(root));
    return check;
}

}  // namespace heli_app
