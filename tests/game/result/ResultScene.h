/*
 * Builds the world in which the result screen tests play a mission from boot to the next scene.
 * The constructor resets the game's static state, installs the interstitial fake, registers the
 * scenes and loads the boot scene; the destructor undoes this so that nothing leaks into the next
 * test. A test then calls StartMission, ends the mission by kills or a raised event, calls
 * WaitForScreen and taps a button, with RunChange carrying the scene change through. Two
 * subscriptions record what happens on the way, in loads, shown, lastLines and lastTotal, and the
 * tests compare those with the save and the visible texts.
 */
#pragma once
// A boot scene (save system with the game's mission order, the scene controller without a
// fade), a small kill-all mission registered as the first tutorial mission, light stand-ins
// for the scenes that come after it, and taps routed through the UI's pointer handling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Localization.h"
#include "engine/data/SceneLoader.h"
#include "engine/net/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/MissionController.h"
#include "game/battle/MissionsProgressService.h"
#include "game/battle/enemies/Enemy.h"
#include "game/battle/enemies/EnemyRegistry.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/combat/health/HelicopterHealth.h"
#include "game/foundation/payments/IInterstitialAdsSeam.h"
#include "game/foundation/payments/IRewardedAdsSeam.h"
#include "game/foundation/scenes/GameController.h"
#include "game/foundation/scenes/GameSceneController.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/result/FinishUI.h"
#include "game/interface/result/LoseUI.h"
#include "game/interface/result/WinUI.h"
#include "tests/game/ui/UiScene.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/UiTap.h"

namespace heli::test {

// A rewarded-ad service whose readiness the test sets and whose rewards it grants by hand.
class FakeRewardedAds final : public game::IRewardedAdsSeam {
public:
    // Consulted by IsReadyToShowRewarded alone; a show request is recorded whatever its value.
    bool ready = true;
    // Callbacks stay here after they have run, so a test can call the same one twice or long after
    // its screen has gone.
    std::vector<engine::Action> pending;
    std::vector<game::RewardedPlacementTypes> shown;

    bool IsReadyToShowRewarded() override { return ready; }
    void TryToShowRewarded(game::RewardedPlacementTypes type, engine::Action actionOnRewarded) override {
        shown.push_back(type);
        pending.push_back(std::move(actionOnRewarded));
    }
};

// Records interstitial requests and refuses them (nobody waits on the answer).
class FakeInterstitials final : public game::IInterstitialAdsSeam {
public:
    std::vector<game::InterstitialPlacementTypes> requests;
    // The unnamed float is ignored. Returning false tells the caller that no ad came up, so the
    // scene change has to go on without one.
    bool TryToShowInterstitial(game::InterstitialPlacementTypes type, float) override {
        requests.push_back(type);
        return false;
    }
};

// Loaded once per test by the constructor, which takes the save system and the scene controller
// from it.
inline constexpr const char* ResultBootScene = R"({"objects": [
  {"name": "SaveSystem", "components": [{"type": "SaveSystem", "fields": {"_isSaveDisabled": true,
     "_missionOrderConfig": "configs/missions/MissionOrder.json"}}]},
  {"name": "GameSceneController", "components": [{"type": "GameSceneController"}]}
]})";

// An event system for the taps, two soldiers to kill, the game's kill-all goal with its fail conditions, the end controllers
// and the result screens.
inline constexpr const char* ResultMissionScene = R"({"objects": [
  {"name": "GameController", "components": [{"type": "GameController", "fields": {"_scene": "Tutorial_01"}}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "BattleController", "components": [{"type": "BattleController", "fields": {"_cycleDifficulty": 0.1}}]},
  {"prefab": "prefabs/battle/enemies/Soldier.json", "id": "soldierA", "transform": {"position": [0, 0, 20]}},
  {"prefab": "prefabs/battle/enemies/Soldier.json", "id": "soldierB", "transform": {"position": [12, 0, 30]}},
  {"prefab": "prefabs/mission/KillAllMission.json", "id": "missionController"},
  {"name": "MissionEnd", "components": [{"type": "BattleStatsCollector"},
     {"type": "MissionEndController", "fields": {"_rewardDatabase": "configs/rewards/RewardDatabase.json"}}]},
  {"prefab": "prefabs/ui/ResultScreens.json", "id": "results"}
]})";

class ResultScene : public UiScene {
protected:
    static constexpr const char* Following[] = {"Tutorial_02", "Hub"};

    // Subscribes and registers before the first load, because LoadScene looks scenes up by name.
    // The statics are reset here as well as in the destructor, so a test starts clean even after
    // one that doesn't use this class.
    ResultScene() {
        engine::Localization::SetLanguage("English");
        game::EnemyRegistry::Clear();
        game::MissionsProgressService::Reset();
        game::GameController::ClearInstance();
        game::HelicopterHealth::CurrentNormalizedHealth = 1.0f;
        // A pointer to a member: valid because members are built before this body runs, and
        // withdrawn in the destructor body before they are destroyed.
        game::IInterstitialAdsSeam::SetCurrent(&interstitials);
        Register("ResultBoot", ResultBootScene);
        Register("Tutorial_01", ResultMissionScene);
        // For "Hub" the text becomes {"objects": [{"name": "HubMarker"}]}, a scene with one empty
        // object, enough to be loaded and become active.
        for (const char* s : Following) Register(s, std::string(R"({"objects": [{"name": ")") + s + R"(Marker"}]})");
        engine::SceneManager::sceneLoaded.Add(
            engine::Delegate<engine::Scene&>::Closure(this, [this](engine::Scene& s) { loads.push_back(s.name()); }));
        // Takes copies at the moment the screen is shown. lastTotal therefore keeps the undoubled
        // reward even after the screen's own text has changed to the doubled one.
        game::FinishUI::OnShown.Add(engine::Delegate<const game::FinishUI&>::Closure(this, [this](const game::FinishUI& screen) {
            shown.push_back(std::string(screen.ScreenName()));
            lastLines = screen.Lines();
            lastTotal = screen.ShownTotal();
        }));
        EXPECT_TRUE(engine::SceneManager::LoadScene("ResultBoot"));
        // These raw pointers are used after later scene loads, so both objects have to survive a
        // change of scene.
        save = game::SaveSystem::Instance();
        controller = game::GameSceneController::Instance();
        // GoogleTest's fatal assertions can't be used in a constructor, so a missing object is
        // reported here but doesn't stop the test.
        EXPECT_NE(save, nullptr);
        EXPECT_NE(controller, nullptr);
        Step();
    }
    ~ResultScene() override {
        game::IInterstitialAdsSeam::SetCurrent(nullptr);
        game::IRewardedAdsSeam::SetCurrent(nullptr);
        // Both closures capture this, so they must be gone before the fixture is.
        engine::SceneManager::sceneLoaded.RemoveTarget(this);
        game::FinishUI::OnShown.RemoveTarget(this);
        // Repeats the names in Following by hand; a scene added there has to be added here too, or
        // it stays registered after the test.
        for (const char* s : {"ResultBoot", "Tutorial_01", "Tutorial_02", "Hub"}) engine::SceneManager::Unregister(s);
        game::EnemyRegistry::Clear();
        game::MissionsProgressService::Reset();
        game::GameController::ClearInstance();
        game::MissionController::CurrentMissionName.clear();
        game::MissionController::CurrentMissionId.clear();
        game::HelicopterHealth::CurrentNormalizedHealth = 1.0f;
    }

    static void Register(const std::string& name, const std::string& text) {
        // The text is parsed once and the document kept in the closure, so a restart builds the
        // mission afresh from the same data. Each problem found while building fails the test
        // without ending the load.
        engine::SceneManager::Register(name, [name, doc = engine::Json::parse(text)] {
            const engine::SceneLoader::Result r = engine::SceneLoader::BuildScene(doc, name + ".json");
            for (const engine::AssetError& p : r.problems) ADD_FAILURE() << p.ToString();
        });
    }

    // Writes to the live save data, so one call lasts through later reloads of the mission in the
    // same test.
    void CompleteTutorials() {
        save->Data().Tutorial.IsBattleTutorialCompleted = true;
        save->Data().Tutorial.IsHubTutorialCompleted = true;
    }

    // Loads the mission scene through the scene controller and lets the mission start.
    void StartMission() {
        // LoadScene only begins the change; RunChange steps the frames that finish it. An ASSERT
        // that fails below leaves this helper, not the calling test.
        controller->LoadScene("Tutorial_01");
        RunChange();
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Tutorial_01");
        Seconds(1.0f);
        ASSERT_EQ(game::EnemyRegistry::StartingEnemyCount(), 2);
    }
    // Assumes 60 frames a second and rounds to the nearest: 0.6 s gives 36 frames. Without the
    // added half, a product just under a whole number would lose a frame.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
    int RunChange() {
        int frames = 0;
        // The limit of 600 frames, about ten seconds, keeps a stuck change from hanging the test.
        // Reaching it is no failure here, so callers check the active scene or loads. With no
        // change running it returns 0 at once.
        while (controller->IsChangingScene() && frames < 600) {
            Step();
            ++frames;
        }
        return frames;
    }
    void KillAll() {
        // A copy of the list, so a death that alters the registry can't upset the loop. TryGet
        // skips an enemy that has gone in the meantime.
        const std::vector<engine::Ref<game::Enemy>> alive = game::EnemyRegistry::AliveEnemies();
        for (const engine::Ref<game::Enemy>& e : alive)
            if (game::Enemy* enemy = e.TryGet()) {
                game::IDamageable& target = *enemy;
                target.ApplyDamage({game::WeaponTypes::MachineGun, 100000.0f});
            }
    }
    // Steps until a result screen has been shown and has faded in (bounded).
    void WaitForScreen() {
        // Waits for a screen newer than this call. Called when the screen is already up, it would
        // run all 600 frames and fail, so call it right after the mission's end.
        const size_t before = shown.size();
        for (int i = 0; i < 600 && shown.size() == before; ++i) Step();
        ASSERT_GT(shown.size(), before) << "no result screen came";
        Seconds(0.6f);
    }
    template <class T>
    static T* On(const char* object) {
        engine::GameObject* g = engine::GameObject::Find(object);
        return g ? g->GetComponent<T>() : nullptr;
    }
    // False for a missing object as well as an inactive one. It ignores alpha: a screen faded out
    // by its CanvasGroup still counts as visible while its object is active.
    static bool Visible(const char* object) {
        engine::GameObject* g = engine::GameObject::Find(object);
        return g && g->activeInHierarchy();
    }
    static std::string TextOf(const char* object) {
        engine::Text* t = On<engine::Text>(object);
        // The placeholder makes a comparison fail with a readable message where a null pointer
        // would crash the test.
        return t ? t->text() : std::string("<missing>");
    }
    // The screen point at the centre of the object's rectangle.
    static engine::Vector2 CentreOf(const char* object) {
        engine::GameObject* g = engine::GameObject::Find(object);
        const auto* rect = g ? g->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) {
            ADD_FAILURE() << "no shown object with a rectangle named " << object;
            // ADD_FAILURE doesn't return, so a default point is handed back and the tap still goes
            // ahead in a test that has already failed.
            return {};
        }
        return heli::test::ScreenCentre(*rect);
    }
    // A finger down and up on the centre of the object's rectangle, a frame each.
    void TapOn(const char* object) { heli::test::TapAt(CentreOf(object), [this] { Step(); }); }
    // Two fingers down on the centre of the object's rectangle in one frame, and up in the next.
    void PressWithTwoFingers(const char* object) {
        // Worked out once before any frame runs, so both fingers land on the same point. Their
        // ids, 0 and 1, make them separate touches.
        const engine::Vector2 at = CentreOf(object);
        engine::InputDevice::TouchBegin(0, at);
        engine::InputDevice::TouchBegin(1, at);
        Step();
        engine::InputDevice::TouchEnd(0);
        engine::InputDevice::TouchEnd(1);
        Step();
    }

    TempDataFolder folder{"heli-results"};
    FakeInterstitials interstitials;
    game::SaveSystem* save = nullptr;
    game::GameSceneController* controller = nullptr;
    std::vector<std::string> loads;
    std::vector<std::string> shown;
    std::vector<game::FinishUI::Line> lastLines;
    // Starts at -1 to tell "no screen shown yet" from a real total of 0.
    int lastTotal = -1;
};

}  // namespace heli::test
