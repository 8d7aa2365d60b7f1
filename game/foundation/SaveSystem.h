#pragma once
// Owner of the live save record for the whole run.
//
// For now it holds a fresh record from the moment it exists; loading from and writing to the
// save store are added with the start-up and write points.
#include <string_view>

#include "engine/core/Event.h"
#include "game/foundation/SaveData.h"
#include "game/foundation/SingletonBehaviourDontDestroy.h"

namespace game {

class SaveSystem final : public SingletonBehaviourDontDestroy<SaveSystem> {
public:
    // The save store's key of the record.
    static constexpr std::string_view FileName = "Helicopter.tarnwick";
    // Raised once per run with the loaded record; only listeners already enabled hear it.
    static inline engine::Event<SaveData&> OnLoadSave;

    SaveData& Data() { return _data; }
    const SaveData& Data() const { return _data; }
    PlayerResourcesData& Resources() { return _data.Resources; }
    PurchasesData& Purchases() { return _data.IAP; }
    AdsData& Ads() { return _data.Ads; }
    SettingsData& Settings() { return _data.Settings; }

    bool IsBattleTutorial() const { return !_data.Tutorial.IsBattleTutorialCompleted; }
    bool IsHubTutorial() const { return !_data.Tutorial.IsHubTutorialCompleted; }
    bool IsTutorial() const { return IsBattleTutorial() || IsHubTutorial(); }

private:
    SaveData _data;
};

}  // namespace game
