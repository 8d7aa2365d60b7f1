#pragma once
// The hub's Weapons tab: a tab per weapon type and a cell per model that the helicopter on the
// stand can carry. A cell press previews that model on the stand and in the stats panel.
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/WeaponTypes.h"
#include "game/interface/hub/HubCategoryWindow.h"
#include "game/interface/hub/HubHelicopterShowcaseData.h"
#include "game/interface/hub/HubWeaponUICell.h"

namespace game {

class TutorialStageConfig;
struct WeaponSlotSaveData;

// One weapon-type tab of the Weapons window.
struct HubWeaponsCategoryButtonData {
    WeaponTypes Type = WeaponTypes::MachineGun;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Image> ChoosenOutline;
    engine::Ref<engine::Text> ButtonText;
    std::string TextCode;

    void Fields(engine::FieldVisitor& v) {
        v("Type", Type);
        v("Button", Button);
        v("ChoosenOutline", ChoosenOutline);
        v("ButtonText", ButtonText);
        v("TextCode", TextCode);
    }
};

class HubWeaponsWindow : public HubCategoryWindow {
public:
    static inline engine::Event<const engine::AssetRef<WeaponSettings>&> OnCallToShowcaseWeapon;
    static inline engine::Event<> OnShowWeaponsWindow;
    static inline engine::Event<> OnHideWeaponsWindow;

    WeaponTypes LastChoosenCategory() const { return _lastChoosenCategory; }
    const std::vector<engine::Ref<HubWeaponUICell>>& Cells() const { return _cells; }

    void ChangeActiveStatus(bool status) override;
    void ChangeWeaponCategory(WeaponTypes type);

    void Fields(engine::FieldVisitor& v) override {
        HubCategoryWindow::Fields(v);
        v("_categoryButtons", _categoryButtons);
        v("_weaponCellsGrid", _weaponCellsGrid);
        v("_weaponCellPrefab", _weaponCellPrefab);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateShowcaseHelicopter(const HubHelicopterShowcaseData& data);
    void OnLaunchTutorialStage(const TutorialStageConfig& stage);
    void OnCellClick(const engine::AssetRef<WeaponSettings>& weapon);
    void ClearWeaponCells();
    // The record of `type` on the helicopter of `_data`; none without a save or a helicopter.
    WeaponSlotSaveData* SlotRecord(WeaponTypes type) const;

    std::vector<HubWeaponsCategoryButtonData> _categoryButtons;
    engine::Ref<engine::Transform> _weaponCellsGrid;
    engine::PrefabRef _weaponCellPrefab;
    std::vector<engine::Ref<HubWeaponUICell>> _cells;
    HubHelicopterShowcaseData _data;
    WeaponTypes _lastChoosenCategory = WeaponTypes::MachineGun;
};

}  // namespace game
