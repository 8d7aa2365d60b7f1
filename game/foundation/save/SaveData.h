#pragma once
// The single persisted record of the player's progress, written whole under
// SaveSystem::FileName. Components keep references to its sub-records and change them in
// place; sub-records are never replaced after loading.
#include "game/foundation/save/AdsData.h"
#include "game/foundation/save/AnalyticsData.h"
#include "game/foundation/save/HelicoptersSaveData.h"
#include "game/foundation/save/MissionsProgressSaveData.h"
#include "game/foundation/save/PlayerResourcesData.h"
#include "game/foundation/save/PlaySessionsData.h"
#include "game/foundation/save/PurchasesData.h"
#include "game/foundation/save/SettingsData.h"
#include "game/foundation/save/ShopData.h"
#include "game/foundation/save/SkipAdsSaveData.h"
#include "game/foundation/save/TutorialSaveData.h"

namespace game {

struct SaveData {
    TutorialSaveData Tutorial;
    HelicoptersSaveData Helicopters;
    PlayerResourcesData Resources;
    MissionsProgressSaveData Missions;
    ShopData Shop;
    AdsData Ads;
    PurchasesData IAP;
    SettingsData Settings;
    AnalyticsData Analytics;
    PlaySessionsData Sessions;
    SkipAdsSaveData SkipAds;

    friend bool operator==(const SaveData&, const SaveData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("Tutorial", Tutorial);
        a("Helicopters", Helicopters);
        a("Resources", Resources);
        a("Missions", Missions);
        a("Shop", Shop);
        a("Ads", Ads);
        a("IAP", IAP);
        a("Settings", Settings);
        a("Analytics", Analytics);
        a("Sessions", Sessions);
        a("SkipAds", SkipAds);
    }
};

}  // namespace game
