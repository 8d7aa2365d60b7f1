/*
 * Lists the thoughts in one enum whose entry names are used as text at run time, since Thought
 * passes the name of an entry to the localisation lookup. Renaming an entry therefore changes the
 * key, and its localised text has to be renamed with it.
 */
#pragma once
// Character thoughts; each name is the localisation key of its message.
#include "engine/core/Enum.h"

namespace game {

// No entry has an explicit value, so each number follows from its place:
// OnFoundAutoSellCollectable is 0 and OnEmptyStamina is 2. A new entry at the end leaves the
// numbers of the others as they are.
ENGINE_ENUM(ThoughtTypes, int, OnFoundAutoSellCollectable, OnCollect, OnEmptyStamina, OnFullBackpack, OnFullStamina,
            OnEmptyDrillStamina, OnFullDrillStamina, OnCollectBattery, OnEmptyHooverStamina, OnFullHooverStamina,
            OnDontHaveKey, OnCollectKey, OnCollectChest, OnFoundHardCurrency, OnEmptyThrowableLamps,
            OnEmptyThrowableBombs, OnCollectLamp, OnFullBackpackPanelClick, OnCollectBone, OnCollectFirstTime,
            OnUsePortalOnGround, OnCantUseSoda, OnDontHaveAnySeeds, OnEmptyRadarStamina, OnCantSleep_QueueNotEmpty,
            OnCantSleep_SomeoneInRecheckZone, OnCantSleep_SomeoneIsMoving, OnEliminateHealthyNPC,
            OnEliminateSuspiciousNPC, OnEliminateInfectedNPC, OnRecheckZoneIsBusy, OnNotEnoughCurrencyHeal,
            OnFullHealth, OnConfiscate, OnCantSleep_BossFight, OnInjectNPC, OnChangeHalloweenCounter,
            OnCantUpgradeCauseNotOpen, OnCantUpgradeCauseIsActive, OnSuccessfulUseVaccineOnHealthy,
            OnSuccessfulUseVaccineOnInfected, OnFailToUseVaccine, OnCollectLabBaggage, OnCollectBossLabReward,
            OnResearchStageComplete, OnFullResearchComplete, OnCantSleep_BossFight_Horde);

}  // namespace game
