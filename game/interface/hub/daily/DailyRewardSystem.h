#pragma once
// The daily reward's system, as far as this game keeps it: it hears a claim and writes the
// save record; opening the window and granting the reward do nothing.
#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "game/foundation/WeaponTypes.h"
#include "game/foundation/save/DailyRewardSaveData.h"
#include "game/interface/hub/daily/DailyRewardConfigSO.h"

namespace game {

struct SaveData;

class DailyRewardSystem : public engine::Behaviour {
public:
    static inline engine::Event<bool> OnInitializeDailyRewardStatus;
    static inline engine::Event<const DailyRewardSaveData&> OnCallToOpenDailyRewardWindow;
    static inline engine::Event<WeaponTypes> OnOpenWeapon;

    void Initialize() {}
    void OnFinishTutorial() {}
    void OnOpenDailyRewardButtonClick() {}

    void Fields(engine::FieldVisitor& v) override { v("_dailyRewardConfig", _dailyRewardConfig); }

protected:
    void Awake() override;

private:
    void OnLoadSave(SaveData& data);
    void OnClaimDailyRewardClick();

    engine::AssetRef<DailyRewardConfigSO> _dailyRewardConfig;
};

}  // namespace game
