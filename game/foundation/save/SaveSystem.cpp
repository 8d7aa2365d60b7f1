/*
 * Carries the save record from disk into the running game and back. AfterInit fixes the order:
 * load, complete the helicopter records, repair, write, bind mission progress, then announce, so
 * listeners receive a finished record. Load and Save share the blocking flag, which keeps an
 * unreadable file that could not be moved from being overwritten.
 */
#include "game/foundation/save/SaveSystem.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/store/SaveStore.h"
#include "game/battle/MissionOrderConfig.h"
#include "game/battle/MissionsProgressService.h"
#include "game/combat/helicopter/HelicoptersList.h"
#include "game/foundation/Saturating.h"
#include "game/foundation/save/SaveRepair.h"

namespace game {

SaveSystem::SaveSystem() = default;
// Defined here because the header only declares SaveStore, and unique_ptr needs the full type to
// delete it.
SaveSystem::~SaveSystem() = default;

void SaveSystem::Fields(engine::FieldVisitor& v) {
    v("_isSaveDisabled", _isSaveDisabled);
    v("_missionOrderConfig", _missionOrderConfig);
    v("_helicopterList", _helicopterList);
}

// The store is created on first use, so the data path is not asked for during construction.
engine::SaveStore& SaveSystem::Store() {
    if (!_store) _store = std::make_unique<engine::SaveStore>(engine::Application::DataPath());
    return *_store;
}

void SaveSystem::AfterInit() {
    SingletonBehaviourDontDestroy::AfterInit();
    Load();
    // Runs before the repair so that helicopters open from the start already count as owned when
    // the active one is checked.
    SetupHelicopters();
    // Before the start-up write, so the store holds the repaired values.
    SaveRepair::Repair(_data, _helicopterList.TryGet(), _missionOrderConfig.TryGet());
    Save();
    MissionsProgressService::Initialize(_missionOrderConfig, _data.Missions);
    OnLoadSave.Invoke(_data);
}

// The binding is dropped only if it refers to this object's record, so one made to another record
// survives.
void SaveSystem::OnDestroy() {
    // Mission progress points into this record; it must not outlive it.
    if (MissionsProgressService::IsBoundTo(_data.Missions)) MissionsProgressService::Reset();
}

void SaveSystem::Load() {
    engine::SaveStore& store = Store();
    engine::LoadResult<SaveData> loaded = store.Load<SaveData>(FileName);
    if (loaded.Loaded()) {
        _data = std::move(*loaded.value);
        return;
    }
    // Reached when nothing was loaded. If the store does not report the file as unreadable, the
    // fresh record is used silently.
    _data = SaveData();
    if (!loaded.Unreadable()) return;
    const std::string file = store.PathFor(FileName).string();
    if (loaded.movedAside) {
        engine::Log::Errorf("Сохранение '{}' не прочитано ({}); файл перенесён в '{}', игра начата с нового сохранения",
                            file, loaded.message, loaded.movedTo.string());
    } else {
        // The unreadable file stays where it is; writing would destroy it.
        _isWritingBlocked = true;
        engine::Log::Errorf(
            "Сохранение '{}' не прочитано ({}) и не перенесено; игра начата с нового сохранения, запись отключена до "
            "конца сеанса",
            file, loaded.message);
    }
}

void SaveSystem::SetupHelicopters() {
    if (!_helicopterList) {
        engine::Log::Warning("SaveSystem: _helicopterList is not set; helicopter records are left as loaded");
        return;
    }
    for (const auto& setting : _helicopterList->Helicopters) {
        if (!setting) continue;
        HelicopterSaveData& record = _data.Helicopters.GetHelicopterData(setting->Type);
        // Ownership is only ever granted here, never taken away.
        if (!record.IsOpen && setting->IsOpenFromStart()) record.IsOpen = true;
        record.SetupBaseWeapons(*setting);
    }
}

void SaveSystem::Save(bool /*ignoreBlockers*/) {
    // A disabled save returns before the counter, so it is not a failure. A later successful save
    // does not clear the failure count or text.
    if (_isSaveDisabled) return;
    if (_isWritingBlocked) {
        _failedSaves = SaturatingAdd(_failedSaves, 1);
        _lastSaveFailure = "writing is off for this run: the unreadable save could not be moved aside";
        return;
    }
    // The store logs a failed write with the file's name.
    if (Store().Save(FileName, _data)) {
        engine::Log::Info("<color=green>Игра сохранена</color>");
        return;
    }
    _failedSaves = SaturatingAdd(_failedSaves, 1);
    _lastSaveFailure = Store().LastError();
}

// A request made during either tutorial is dropped, not postponed.
void SaveSystem::SaveIfNotTutorial() {
    if (!IsTutorial()) Save();
}

ENGINE_COMPONENT(SaveSystem);

}  // namespace game
