#pragma once
// Owner of the live save record for the whole run.
//
// At start-up it loads the record from the save store (or starts a fresh one), brings every
// helicopter's record in line with the helicopter list, writes the record back, binds mission
// progress to it and announces it with OnLoadSave. Afterwards it writes the whole record
// whenever a component asks.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AssetRef.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "game/foundation/save/SaveData.h"
#include "game/foundation/SingletonBehaviourDontDestroy.h"

namespace engine {
class SaveStore;
}

namespace game {

class MissionOrderConfig;
class HelicoptersList;

class SaveSystem final : public SingletonBehaviourDontDestroy<SaveSystem> {
public:
    // The save store's key of the record.
    static constexpr std::string_view FileName = "Helicopter.tarnwick";
    // Raised once per run with the loaded record; only listeners already enabled hear it.
    static inline engine::Event<SaveData&> OnLoadSave;

    SaveSystem();
    ~SaveSystem() override;

    SaveData& Data() { return _data; }
    const SaveData& Data() const { return _data; }
    PlayerResourcesData& Resources() { return _data.Resources; }
    PurchasesData& Purchases() { return _data.IAP; }
    AdsData& Ads() { return _data.Ads; }
    SettingsData& Settings() { return _data.Settings; }

    bool IsBattleTutorial() const { return !_data.Tutorial.IsBattleTutorialCompleted; }
    bool IsHubTutorial() const { return !_data.Tutorial.IsHubTutorialCompleted; }
    bool IsTutorial() const { return IsBattleTutorial() || IsHubTutorial(); }

    // Writes the whole record (the flag is accepted and not used). Nothing is written while
    // saving is disabled, nor for the rest of a run whose unreadable save could not be moved
    // aside (that file is kept as evidence).
    void Save(bool ignoreBlockers = false);
    // Save, only when both tutorials are completed.
    void SaveIfNotTutorial();

    // Whether writes are off for this run because an unreadable save could not be moved aside.
    bool IsWritingBlocked() const { return _isWritingBlocked; }
    // Writes asked for that did not reach the store (a blocked write counts; a disabled one
    // does not), and why the last of them failed.
    int FailedSaves() const { return _failedSaves; }
    const std::string& LastSaveFailure() const { return _lastSaveFailure; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void AfterInit() override;
    void OnDestroy() override;

private:
    void Load();
    void SetupHelicopters();
    engine::SaveStore& Store();

    bool _isSaveDisabled = false;
    engine::AssetRef<MissionOrderConfig> _missionOrderConfig;
    engine::AssetRef<HelicoptersList> _helicopterList;
    SaveData _data;
    std::unique_ptr<engine::SaveStore> _store;
    bool _isWritingBlocked = false;
    int _failedSaves = 0;
    std::string _lastSaveFailure;
};

}  // namespace game
