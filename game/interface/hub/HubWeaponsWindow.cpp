/*
 * Builds a row of cells for one weapon type of the showcased helicopter and tells the stand which
 * model to show. Showing the window, pressing a type tab or receiving a new helicopter all lead to
 * ChangeWeaponCategory, which drops the old cells and instantiates new ones from the save record
 * and the helicopter's list. A cell press only redraws the existing cells and raises
 * OnCallToShowcaseWeapon. The cells and the remembered category are the shared state, and cells
 * exist only between a rebuild and the next ClearWeaponCells.
 */
#include "game/interface/hub/HubWeaponsWindow.h"

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/hub/HubHelicopterHolder.h"
#include "game/interface/tutorial/TutorialEvents.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(HubWeaponsWindow);

namespace {

// The engine computes no layout: a cell is placed on the grid's settings, row by row from the
// grid's top-left corner.
void PlaceCell(engine::Transform* grid, engine::GameObject* cell, int index) {
    const auto* layout = grid ? grid->gameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr;
    auto* rect = cell->GetComponent<engine::RectTransform>();
    const auto* gridRect = grid ? grid->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!layout || !rect || !gridRect) return;
    const engine::Vector2 size = layout->cellSize();
    const engine::Vector2 gap = layout->spacing();
    int columns = layout->constraintCount();
    // Without a fixed column count, take as many columns as fit. The last column needs no gap
    // after it, hence the extra gap in the width: width 500, cell 100 and gap 20 give 520 / 120,
    // so 4 columns.
    if (layout->constraint() != engine::GridLayoutGroup::Constraint::FixedColumnCount) {
        const float step = size.x + gap.x;
        columns = step > 0.0f ? static_cast<int>((gridRect->rect().width + gap.x) / step) : 1;
    }
    // A grid narrower than one cell would give 0 columns and a division by zero below.
    if (columns < 1) columns = 1;
    const int column = index % columns;
    const int row = index / columns;
    rect->SetAnchorMin(engine::Vector2(0.0f, 1.0f));
    rect->SetAnchorMax(engine::Vector2(0.0f, 1.0f));
    rect->SetPivot(engine::Vector2(0.0f, 1.0f));
    rect->SetSizeDelta(size);
    // Anchors and pivot sit at the top left, so rows go down through negative y. With 4 columns,
    // index 5 lands in column 1, row 1.
    rect->SetAnchoredPosition(engine::Vector2(static_cast<float>(column) * (size.x + gap.x), -static_cast<float>(row) * (size.y + gap.y)));
}

}  // namespace

void HubWeaponsWindow::Awake() {
    HubCategoryWindow::Awake();
    ListenWhileEnabled(HubHelicopterHolder::OnUpdateShowcaseHelicopter, &HubWeaponsWindow::OnUpdateShowcaseHelicopter);
    // A weapon selected through the holder takes the same path as a cell press, so the glows and
    // buttons are redrawn from the save.
    ListenWhileEnabled(HubHelicopterHolder::OnSelectWeapon, &HubWeaponsWindow::OnCellClick);
    ListenWhileEnabled(HubWeaponUICell::OnCellClick, &HubWeaponsWindow::OnCellClick);
    ListenWhileEnabled(TutorialStage::OnLaunchTutorialStage, &HubWeaponsWindow::OnLaunchTutorialStage);
}

void HubWeaponsWindow::Start() {
    _lastChoosenCategory = WeaponTypes::MachineGun;
    for (const HubWeaponsCategoryButtonData& data : _categoryButtons)
        if (engine::Text* t = data.ButtonText.TryGet()) t->SetText(engine::Localization::Get(data.TextCode));
}

void HubWeaponsWindow::OnEnable() {
    for (const HubWeaponsCategoryButtonData& data : _categoryButtons) {
        engine::Button* button = data.Button.TryGet();
        if (!button) continue;
        // The closure outlives this loop, so it captures its own copy of the type and not the
        // loop's reference.
        const WeaponTypes type = data.Type;
        button->onClick().AddListener(engine::Delegate<>::Closure(this, [this, type] {
            // The category changes before the tutorial hears of it, so listeners find the new
            // tab's cells already built.
            ChangeWeaponCategory(type);
            TutorialEvents::RaiseWeaponCategoryClicked(type);
        }));
    }
}

void HubWeaponsWindow::OnDisable() {
    for (const HubWeaponsCategoryButtonData& data : _categoryButtons) {
        if (engine::Button* button = data.Button.TryGet()) {
            // The closures from OnEnable are cleared wholesale here; otherwise each enable would
            // add another and one press would rebuild the tab several times.
            button->onClick().RemoveAllListeners();
            // Finishing the tweens leaves the tab at its final scale and not part-way through.
            engine::Tweens::CompleteTarget(button->transform());
        }
        if (engine::Image* outline = data.ChoosenOutline.TryGet()) engine::Tweens::CompleteTarget(outline);
    }
}

// The result points into the save's own data, so the caller does not own it and writes through it
// change the save.
WeaponSlotSaveData* HubWeaponsWindow::SlotRecord(WeaponTypes type) const {
    SaveSystem* save = SaveSystem::Instance();
    if (!save || !_data.Helicopter) return nullptr;
    return &save->Data().Helicopters.GetHelicopterData(_data.Helicopter->Type).GetWeaponData(type);
}

// Pressing the current tab again also rebuilds it. The tab highlights are updated even when there
// is no record to build cells from.
void HubWeaponsWindow::ChangeWeaponCategory(WeaponTypes type) {
    ClearWeaponCells();
    _lastChoosenCategory = type;
    for (const HubWeaponsCategoryButtonData& data : _categoryButtons) {
        const bool chosen = data.Type == type;
        if (engine::Button* button = data.Button.TryGet()) {
            // The running tween is finished first so that two scale tweens never drive the same
            // tab.
            engine::Tweens::CompleteTarget(button->transform());
            engine::DOScale(button->transform(), chosen ? 1.02f : 1.0f, 0.2f);
        }
        if (engine::Image* outline = data.ChoosenOutline.TryGet()) {
            engine::Tweens::CompleteTarget(outline);
            engine::DOFade(static_cast<engine::Graphic*>(outline), chosen ? 1.0f : 0.0f, 0.2f);
        }
    }
    WeaponSlotSaveData* record = SlotRecord(type);
    if (!record) return;
    if (!_weaponCellPrefab) {
        engine::Log::Errorf("HubWeaponsWindow '{}': no weapon cell template, the {} tab stays empty", name(), engine::EnumName(type));
        return;
    }
    engine::AssetRef<WeaponSettings> selected;
    for (const engine::AssetRef<WeaponSettings>& weapon : _data.Helicopter->GetAvailableWeapons(type)) {
        if (!weapon) continue;
        engine::GameObject* object = engine::Instantiate(_weaponCellPrefab, _weaponCellsGrid.TryGet());
        HubWeaponUICell* cell = object ? object->GetComponent<HubWeaponUICell>() : nullptr;
        if (!cell) {
            engine::Log::Errorf("HubWeaponsWindow '{}': the weapon cell template has no HubWeaponUICell", name());
            if (object) Destroy(object);
            return;
        }
        // The equipped model doubles as the previewed one on a fresh tab, so both glows start on
        // the same cell.
        const bool isSelected = record->SelectedModelId == weapon->Model;
        cell->Initialize(weapon);
        cell->UpdateState(record->IsOpen(weapon->Model), isSelected, isSelected);
        object->SetName(weapon->name());
        // The cell is not in the list yet, so the list's size is its index: 0 for the first. Empty
        // weapon entries were skipped above and leave no hole in the grid.
        PlaceCell(_weaponCellsGrid.TryGet(), object, static_cast<int>(_cells.size()));
        // Only cells recorded here are redrawn by OnCellClick and destroyed by ClearWeaponCells.
        _cells.emplace_back(cell);
        if (isSelected) selected = weapon;
    }
    // A selected model outside this helicopter's list has no cell and raises no preview.
    if (selected) OnCallToShowcaseWeapon.Invoke(selected);
}

// The preview reset must come before the destruction, because the event passes a reference to the
// config held inside the cell. The weapon type is read from the cells and not from the remembered
// category, and one match is enough.
void HubWeaponsWindow::ClearWeaponCells() {
    if (_cells.empty()) return;
    // The stand drops any preview: back to the equipped model of the cells' type.
    for (const engine::Ref<HubWeaponUICell>& ref : _cells) {
        const HubWeaponUICell* cell = ref.TryGet();
        if (!cell || !cell->Config()) continue;
        const WeaponSlotSaveData* record = SlotRecord(cell->Config()->Type);
        if (record && record->SelectedModelId == cell->Config()->Model) {
            OnCallToShowcaseWeapon.Invoke(cell->Config());
            break;
        }
    }
    for (const engine::Ref<HubWeaponUICell>& ref : _cells)
        if (HubWeaponUICell* cell = ref.TryGet()) Destroy(cell->gameObject());
    _cells.clear();
}

// Equipped and owned flags come from the save, the preview flag from the argument. With A equipped
// and an owned B pressed, A keeps the selected glow while B gets the other glow and the choose
// button. A weapon without a cell here lights no preview glow but is still sent to the stand.
void HubWeaponsWindow::OnCellClick(const engine::AssetRef<WeaponSettings>& weapon) {
    for (const engine::Ref<HubWeaponUICell>& ref : _cells) {
        HubWeaponUICell* cell = ref.TryGet();
        if (!cell || !cell->Config()) continue;
        WeaponSlotSaveData* record = SlotRecord(cell->Config()->Type);
        const int model = cell->Config()->Model;
        // Without a record the cell is drawn as neither owned nor equipped.
        cell->UpdateState(record && record->IsOpen(model), record && record->SelectedModelId == model, cell->Config() == weapon);
    }
    OnCallToShowcaseWeapon.Invoke(weapon);
}

void HubWeaponsWindow::ChangeActiveStatus(bool status) {
    HubCategoryWindow::ChangeActiveStatus(status);
    // The cells are built before the show event and removed before the hide event, so listeners to
    // either see the finished state. Reopening returns to the last category.
    if (status) {
        ChangeWeaponCategory(_lastChoosenCategory);
        OnShowWeaponsWindow.Invoke();
    } else {
        ClearWeaponCells();
        OnHideWeaponsWindow.Invoke();
    }
}

void HubWeaponsWindow::OnUpdateShowcaseHelicopter(const HubHelicopterShowcaseData& data) {
    // The data must be stored first, since the rebuild takes both the weapon list and the save
    // record from it.
    _data = data;
    ChangeWeaponCategory(_lastChoosenCategory);
}

void HubWeaponsWindow::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    for (const HubWeaponsCategoryButtonData& data : _categoryButtons)
        if (engine::Button* button = data.Button.TryGet())
            button->SetInteractable(stage.ExpectedAction == TutorialActionTypes::ChooseWeaponCategory && stage.WeaponCategory == data.Type);
    if (stage.ExpectedAction == TutorialActionTypes::ChooseHubCategory) ChangeActiveStatus(false);
}

}  // namespace game
