/*
 * Lets a test drive ad requests from a loaded scene through to the provider's answer and then
 * check what was announced, counted and saved. Construction clears the static ad state and
 * subscribes to the events before any scene exists, so announcements made while Boot loads are
 * recorded too. Boot then fills the ads and save pointers, which the accessors depend on, so it
 * must run before them. Time moves only when the test steps it, and destruction unsubscribes
 * before the recording lists go away.
 */
#pragma once
// A boot scene with the ad placements and the save system (writing to a scratch folder), the
// kit with a provider the test answers, and a record of what the ad placements announce.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Localization.h"
#include "engine/store/SaveStore.h"
#include "game/foundation/payments/IInterstitialAdsSeam.h"
#include "game/foundation/payments/IRewardedAdsSeam.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/monetization/AdsSystem.h"
#include "tests/game/monetization/KitAds.h"
#include "tests/game/ui/UiScene.h"
#include "tests/support/TempDataFolder.h"

namespace heli::test {

// The compiler checks none of these component, field and asset names, so a rename elsewhere has to
// be repeated here.
inline constexpr const char* AdsBootScene = R"({"objects": [
  {"name": "AdsSystem", "components": [{"type": "AdsSystem", "fields": {
     "_settings": "configs/monetization/AdsSettings.json",
     "_interstitialSO": "configs/monetization/InterstitialCooldownPerPlaytime.json",
     "_adsNotReadyUI": "prefabs/ui/AdNotReadyNotice.json"}}]},
  {"name": "SaveSystem", "components": [{"type": "SaveSystem", "fields": {
     "_missionOrderConfig": "configs/missions/MissionOrder.json"}}]}
]})";

class AdsScene : public UiScene {
protected:
    AdsScene() {
        engine::Localization::SetLanguage("English");
        ClearAds();
        Listen();
    }
    // The handlers capture this and the events are static, so they are removed in the destructor
    // body, while the lists they write to still exist.
    ~AdsScene() override {
        Unlisten();
        ClearAds();
    }

    // Runs at both ends of a test, so neither an AdsSystem instance nor a seam left by one test is
    // picked up by the next.
    static void ClearAds() {
        game::AdsSystem::ClearInstance();
        game::IInterstitialAdsSeam::SetCurrent(nullptr);
        game::IRewardedAdsSeam::SetCurrent(nullptr);
    }

    // The boot scene; both tutorials done unless told otherwise.
    void Boot(bool tutorialsDone = true) {
        LoadScene(AdsBootScene);
        ads = game::AdsSystem::Instance();
        save = game::SaveSystem::Instance();
        // A failed ASSERT leaves Boot only, not the test that called it. When Boot runs from
        // SetUp, gtest then skips the test body.
        ASSERT_NE(ads, nullptr);
        ASSERT_NE(save, nullptr);
        // Set after loading, on the live save data. Interstitials are refused until both flags are
        // true, so most tests need them on.
        save->Data().Tutorial.IsBattleTutorialCompleted = tutorialsDone;
        save->Data().Tutorial.IsHubTutorialCompleted = tutorialsDone;
    }

    void Seconds(double s) { rt().StepSeconds(s); }
    game::AnalyticsData& Analytics() { return save->Data().Analytics; }
    // The record as the save file holds it now.
    game::SaveData Stored() {
        // Opens a separate store on the same folder, so the result is what was written to disk and
        // not the data in memory. A failed load is reported and yields a default record, so the
        // caller can continue.
        auto loaded = engine::SaveStore(folder.path()).Load<game::SaveData>(game::SaveSystem::FileName);
        EXPECT_TRUE(loaded.Loaded()) << loaded.message;
        return loaded.value.value_or(game::SaveData{});
    }

    TempDataFolder folder{"heli-ads"};
    KitAds kit;
    // Not owned; null until Boot has run.
    game::AdsSystem* ads = nullptr;
    game::SaveSystem* save = nullptr;

    // Requests that were announced, not ads that were displayed: one the kit refuses later is
    // still listed here, and its false shows up in answered.
    std::vector<game::InterstitialPlacementTypes> interstitialsShown;       // OnShowInterstitial
    std::vector<std::pair<game::InterstitialPlacementTypes, bool>> answered;  // OnInterstitialAnswered
    int closed = 0;                                                          // OnInterstitialClosed
    int adBreaks = 0;                                                        // OnNeedToShowAdPause
    // Game time of each ad break, one entry per count in adBreaks, for measuring the gaps between
    // them.
    std::vector<double> adBreakTimes;
    std::vector<game::RewardedPlacementTypes> rewardedShown, rewardsFinished;
    std::vector<std::pair<game::RewardedPlacementTypes, game::RewardedResultTypes>> rewardedEnded;

private:
    // Each handler is added with this as its target, which is what Unlisten removes by. An event
    // added here needs its own line there.
    void Listen() {
        using game::AdsSystem;
        AdsSystem::OnShowInterstitial.Add(engine::Delegate<game::InterstitialPlacementTypes>::Closure(
            this, [this](game::InterstitialPlacementTypes t) { interstitialsShown.push_back(t); }));
        AdsSystem::OnInterstitialAnswered.Add(engine::Delegate<game::InterstitialPlacementTypes, bool>::Closure(
            this, [this](game::InterstitialPlacementTypes t, bool shown) { answered.emplace_back(t, shown); }));
        AdsSystem::OnInterstitialClosed.Add(engine::Delegate<>::Closure(this, [this] { ++closed; }));
        AdsSystem::OnNeedToShowAdPause.Add(engine::Delegate<>::Closure(this, [this] {
            ++adBreaks;
            adBreakTimes.push_back(engine::Time::timeAsDouble());
        }));
        AdsSystem::OnShowRewarded.Add(engine::Delegate<game::RewardedPlacementTypes>::Closure(
            this, [this](game::RewardedPlacementTypes t) { rewardedShown.push_back(t); }));
        AdsSystem::OnRewardFinished.Add(engine::Delegate<game::RewardedPlacementTypes>::Closure(
            this, [this](game::RewardedPlacementTypes t) { rewardsFinished.push_back(t); }));
        AdsSystem::OnRewardedEnded.Add(engine::Delegate<game::RewardedPlacementTypes, game::RewardedResultTypes>::Closure(
            this, [this](game::RewardedPlacementTypes t, game::RewardedResultTypes r) { rewardedEnded.emplace_back(t, r); }));
    }
    void Unlisten() {
        using game::AdsSystem;
        AdsSystem::OnShowInterstitial.RemoveTarget(this);
        AdsSystem::OnInterstitialAnswered.RemoveTarget(this);
        AdsSystem::OnInterstitialClosed.RemoveTarget(this);
        AdsSystem::OnNeedToShowAdPause.RemoveTarget(this);
        AdsSystem::OnShowRewarded.RemoveTarget(this);
        AdsSystem::OnRewardFinished.RemoveTarget(this);
        AdsSystem::OnRewardedEnded.RemoveTarget(this);
    }
};

}  // namespace heli::test
