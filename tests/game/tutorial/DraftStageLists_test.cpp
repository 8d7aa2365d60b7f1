// The shipped stage lists played through on a scene that binds every id by object name, with
// the tutorial prefabs placed: each stage completes through its own action, in order, and every
// stage text is in the sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/battle/damage/DestructibleObject.h"
#include "game/battle/enemies/Enemy.h"
#include "game/combat/pickups/Pickupable.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/tutorial/TutorialController.h"
#include "game/interface/tutorial/TutorialEvents.h"
#include "tests/game/tutorial/TutorialScene.h"

using namespace engine;
using namespace game;

namespace {

// Joins the bindings with commas between them and none in front, so the result fits straight into
// a JSON array. An object's id must equal its binding id: "FinishBase" becomes a target of
// "#FinishBase/Transform". Names go in unescaped, so they must not hold quotes or backslashes.
std::string Bind(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += std::string(out.empty() ? "" : ",") + R"({"Id": ")" + n + R"(", "Target": "#)" + n + R"(/Transform"})";
    return out;
}

// Name and id are the same text, because Bind looks the object up by id while the finished scene
// is searched by name. The three helpers use z 30, 60 and 90, which keeps their rows apart.
std::string Plain(const std::string& name, int x) {
    return R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "transform": {"position": [)" + std::to_string(x) + ", 0, 30]}}";
}

// The prefab sits one level below the named object, as Act reaches enemies and buildings by
// walking the children of a bound container. The child gets its own id, such as
// "TutorialBuildings_0", so it does not clash with the holder.
std::string Holder(const std::string& name, const std::string& prefab, int x) {
    return R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "transform": {"position": [)" + std::to_string(x) +
           R"(, 0, 60]}, "children": [{"prefab": ")" + prefab + R"(", "id": ")" + name + R"(_0"}]})";
}

// Here the prefab itself carries the name and id, with no holder around it: Act asks the bound
// object directly for its Pickupable.
std::string Item(const std::string& name, const std::string& prefab, int x) {
    return R"({"prefab": ")" + prefab + R"(", "id": ")" + name + R"(", "name": ")" + name + R"(", "transform": {"position": [)" +
           std::to_string(x) + ", 0, 90]}}";
}

std::string SceneText() {
    const std::vector<std::string> plain{"MoveStickFinger", "AimStickFinger", "TutorialPoint_01", "FinishBase",
                                         "MissionProgressPanel", "HelicoptersTabFinger", "UpgradeHelicopterFinger",
                                         "WeaponsTabFinger", "RocketCategoryFinger", "UpgradeWeaponFinger",
                                         "HomeTabFinger", "PlayButtonFinger"};
    // Starts as a copy of the plain names and grows as holders and items are placed. It has to be
    // complete before Bind runs on it, or a stage would ask for an id that has no binding.
    std::vector<std::string> all = plain;
    // The save object opens the list without a comma, so each later piece brings its own leading
    // one.
    std::string objects = heli::test::SaveObject;
    objects += R"(, {"name": "Tutorial", "id": "tutorial", "components": [{"type": "TutorialStage"},
        {"type": "TutorialController", "fields": {"_currentStage": "#tutorial/TutorialStage"}}]})";
    // Running x coordinate that spreads the objects out. The twelve plain ones take 10 to 120, the
    // enemy holders 130 to 150, the building 190 after its wider step of 40, and the pickups 200
    // to 220.
    int x = 0;
    for (const std::string& n : plain) objects += "," + Plain(n, x += 10);
    for (const char* n : {"TutorialEnemies_01", "TutorialEnemies_02", "TutorialEnemies_03"}) {
        objects += "," + Holder(n, "prefabs/battle/enemies/Soldier.json", x += 10);
        all.emplace_back(n);
    }
    objects += "," + Holder("TutorialBuildings", "prefabs/battle/buildings/Building_Big.json", x += 40);
    objects += "," + Item("TutorialWeaponPickup", "prefabs/pickups/WeaponPickup.json", x += 10);
    objects += "," + Item("TutorialFuelPickup", "prefabs/pickups/FuelPickup.json", x += 10);
    objects += "," + Item("TutorialMedkit", "prefabs/pickups/HealthPickup.json", x += 10);
    for (const char* n : {"TutorialBuildings", "TutorialWeaponPickup", "TutorialFuelPickup", "TutorialMedkit"}) all.emplace_back(n);
    objects += R"(, {"name": "Bindings", "components": [{"type": "SceneTutorialBindings", "fields": {"_bindings": [)" + Bind(all) + "]}}]}";
    objects += R"(, {"prefab": "prefabs/tutorial/TutorialInfoPanel.json", "id": "info"})";
    objects += R"(, {"prefab": "prefabs/tutorial/TutorialPopup.json", "id": "popup"})";
    objects += R"(, {"prefab": "prefabs/tutorial/TutorialOverlays.json", "id": "overlays"})";
    return R"({"objects": [)" + objects + "]}";
}

// What a player does for the launched stage.
void Act(const TutorialStageConfig& stage) {
    auto bound = [](const std::string& id) { return SceneTutorialBindings::Get(id); };
    switch (stage.ExpectedAction) {
        // Most actions are raised as the event the game would send, with no input or physics
        // involved. The stick vector only has to be non-zero here.
        case TutorialActionTypes::Move: TutorialEvents::RaiseHelicopterMove(Vector2(1.0f, 0.0f)); break;
        case TutorialActionTypes::ManualAim: TutorialEvents::RaiseManualAim(Vector2(0.0f, 1.0f)); break;
        // Reports the helicopter exactly at the target point, at distance zero, so the result does
        // not depend on the stage's arrival radius.
        case TutorialActionTypes::MoveToPoint: TutorialEvents::RaiseHelicopterPosition(bound(stage.TargetPointId)->position()); break;
        case TutorialActionTypes::KillEnemy:
            // Kills the container's enemies in one go, so a stage that counts kills can finish in
            // a single call.
            for (Transform* child : bound(stage.EnemiesContainerId)->children()) child->gameObject()->GetComponent<Enemy>()->Kill();
            break;
        case TutorialActionTypes::DestroyObjects:
            for (Transform* child : bound(stage.DestroyObjectsContainerId)->children())
                child->gameObject()->GetComponent<DestructibleObject>()->Kill();
            break;
        case TutorialActionTypes::Pickup:
            // The pickup event takes a reference to the item, so the bound object must really have
            // a Pickupable.
            TutorialEvents::RaiseItemPicked(*bound(stage.TargetPointId)->gameObject()->GetComponent<Pickupable>());
            break;
        case TutorialActionTypes::PressButton: {
            PointerEventData tap;
            // Clicks the real popup button instead of raising an event, which also tests that the
            // popup is connected to the stage.
            GameObject::Find("TutorialPopupOkButton")->GetComponent<Button>()->OnPointerClick(tap);
            break;
        }
        case TutorialActionTypes::Landing: TutorialEvents::RaiseLanding(); break;
        case TutorialActionTypes::ChooseHubCategory: TutorialEvents::RaiseHubCategoryClicked(stage.HubCategory); break;
        case TutorialActionTypes::UpgradeHelicopter: TutorialEvents::RaiseUpgradeHelicopterClicked(); break;
        case TutorialActionTypes::ChooseWeaponCategory: TutorialEvents::RaiseWeaponCategoryClicked(stage.WeaponCategory); break;
        case TutorialActionTypes::UpgradeWeapon: TutorialEvents::RaiseUpgradeWeaponClicked(); break;
        case TutorialActionTypes::TapPlay: TutorialEvents::RaiseTapToPlayClicked(); break;
        // An action without a case does nothing. Its stage would have to finish without help, or
        // the frame limit in the test ends the run and the count check fails.
        default: break;
    }
}

class DraftStageLists : public heli::test::TutorialScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(DraftStageLists, PlayThroughStageByStage) {
    const std::string scene = GetParam();
    LoadScene(SceneText());
    auto list = AssetDatabase::Load<TutorialStagesList>("configs/tutorial/" + scene + ".json");
    ASSERT_TRUE(list);
    // The parameter is the file name, so this catches a list stored under one scene's name but
    // marked for another.
    EXPECT_EQ(EnumName(list->Scene), scene);
    // The list is handed over after loading and before the first Step, so the controller has its
    // stages when frames begin to run.
    Find<TutorialController>("Tutorial")->SetStagesList(list);
    auto* stage = Find<TutorialStage>("Tutorial");
    std::vector<std::string> completed;
    // The closure writes to a local vector by reference, so it must be removed before the test
    // returns. No fatal assertion stands between adding and removing it, which means the removal
    // is reached on a failed check too.
    TutorialController::OnCompleteTutorialStage.Add(Delegate<SceneNames, const TutorialStageConfig&, int>::Closure(
        this, [&completed](SceneNames, const TutorialStageConfig& c, int) { completed.push_back(c.TutorialStageCode); }));
    // Stops as soon as the number of completions matches the list; 200 frames is the ceiling that
    // turns a stuck stage into a failed count instead of an endless loop.
    for (int frame = 0; frame < 200 && completed.size() < list->Stages.size(); ++frame) {
        Step();
        // The controller may have no active stage in a given frame, for instance between two
        // stages, and then there is nothing to act on. A stage still active in the next frame gets
        // its action again.
        if (stage->IsActive()) Act(*stage->Config());
    }
    TutorialController::OnCompleteTutorialStage.RemoveTarget(this);
    // Fatal on purpose: the loop below indexes list->Stages by the completed count, which is valid
    // only when both sizes agree.
    ASSERT_EQ(completed.size(), list->Stages.size());
    for (size_t i = 0; i < completed.size(); ++i) {
        EXPECT_EQ(completed[i], list->Stages[i]->TutorialStageCode);
        for (const char* language : {"English", "Russian"}) {
            Localization::SetLanguage(language);
            // A code without an entry comes back unchanged, so getting a different string shows
            // that the text exists in that language.
            EXPECT_NE(Localization::Get(completed[i]), completed[i]) << language;
        }
    }
    // Also fails when a stage completed but named an id that the scene does not bind, which the
    // order check alone would miss.
    EXPECT_EQ(Logged("is not bound in the scene"), 0);
}

// The parameter serves as file name, expected scene name and test name at once, so it may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, DraftStageLists, ::testing::Values("Tutorial_01", "Tutorial_02", "Tutorial_03", "Hub"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
