/*
 * Plays one-shot sounds for game events, with PlaySound as the gate that applies the player's
 * sound switch and holds back quick repeats. Condition sounds go there at once, while win and lose
 * sounds are picked at random and go there after a delay. The last clip and its time are the state
 * these requests share. A separate check reads component data under a root folder and reports
 * mission-end sound lists without clips.
 */
#include "game/foundation/audio/SoundSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/foundation/ComponentFields.h"
#include "game/foundation/GlobalConstants.h"
#include "game/foundation/audio/Settings.h"
#include "game/foundation/routines/DoAfterSeconds.h"
#include "game/interface/windows/BuyInformationUI.h"

namespace game {

ENGINE_COMPONENT(SoundSystem);

bool SoundSystem::IsActive() const { return Settings::Sound(); }

void SoundSystem::OnEnable() {
    BuyInformationUI::OnCloseBuyWindow.Add(this, &SoundSystem::OnCloseBuyWindow);
    MissionController::OnUpdateWinConditions.Add(this, &SoundSystem::OnUpdateWinConditions);
    MissionController::OnMissionCompleted.Add(this, &SoundSystem::OnMissionCompleted);
    MissionController::OnMissionFailed.Add(this, &SoundSystem::OnMissionFailed);
}

void SoundSystem::OnDisable() {
    BuyInformationUI::OnCloseBuyWindow.Remove(this, &SoundSystem::OnCloseBuyWindow);
    MissionController::OnUpdateWinConditions.Remove(this, &SoundSystem::OnUpdateWinConditions);
    MissionController::OnMissionCompleted.Remove(this, &SoundSystem::OnMissionCompleted);
    MissionController::OnMissionFailed.Remove(this, &SoundSystem::OnMissionFailed);
}

void SoundSystem::PlaySound(const engine::AudioClipRef& clip, float volume) {
    if (!IsActive() || !clip) return;
    const float now = engine::Time::time();
    // Only the latest clip is remembered, so A, B, A in quick succession plays all three, while A,
    // A plays one. A refused request returns before the time is updated, so steady requests still
    // sound once per interval instead of being held back forever.
    if (clip == _lastPlayedClip && now - _lastPlayTime < GlobalConstants::AnimationDuration02) return;
    _lastPlayedClip = clip;
    _lastPlayTime = now;
    _playerAudioSource->PlayOneShot(clip, volume);
}

void SoundSystem::OnCloseBuyWindow() { IAP(); }

void SoundSystem::OnUpdateWinConditions(const MissionController::Conditions& conditions) {
    for (const engine::Ref<MissionCondition>& condition : conditions) {
        const MissionCondition* c = condition.TryGet();
        // One open condition is enough for one sound: with two of three completed it plays once.
        // With all completed, or an empty list, nothing plays here. References to destroyed
        // conditions are skipped.
        if (c && !c->IsCompleted()) {
            PlaySound(_missionConditionComplete, MissionSoundVolume);
            return;
        }
    }
}

void SoundSystem::OnMissionCompleted() { PlayRandomLater(_winSounds, _reportedNoWinSounds, "_winSounds"); }

void SoundSystem::OnMissionFailed(LoseReasonTypes) { PlayRandomLater(_loseSounds, _reportedNoLoseSounds, "_loseSounds"); }

void SoundSystem::PlayRandomLater(const std::vector<engine::AudioClipRef>& clips, bool& reported, const char* field) {
    if (clips.empty()) {
        // The caller passes a separate flag for each list, so an empty win list and an empty lose
        // list are each logged once, not at every mission end.
        if (!reported) engine::Log::Errorf("SoundSystem: {} is empty, no sound plays", field);
        reported = true;
        return;
    }
    // The upper bound must be exclusive: three clips need an index of 0 to 2. The empty list has
    // to be ruled out first, as it has no valid index.
    const engine::AudioClipRef clip = clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    // The clip is chosen now and copied into the callback, but PlaySound reads the sound switch
    // when the delay ends. Switching sound off in between therefore silences it.
    DoAfterSeconds(*this, [this, clip] { PlaySound(clip, MissionSoundVolume); }, GlobalConstants::AnimationDuration10);
}

std::vector<engine::AssetError> CheckMissionEndSounds(const std::filesystem::path& root) {
    std::vector<engine::AssetError> problems;
    ForEachComponentFields(root, [&problems](const ComponentFields& c) {
        if (c.type != "SoundSystem") return;
        for (const char* field : {"_winSounds", "_loseSounds"}) {
            const auto it = c.fields.find(field);
            if (it == c.fields.end() && c.isOverride) continue;  // the prefab's list stays
            // One non-empty name is enough to pass. A missing field outside an override, a value
            // that is not an array, an empty array and a list of only empty names are all
            // reported.
            bool any = false;
            if (it != c.fields.end() && it->is_array())
                for (const engine::Json& clip : *it) any = any || (clip.is_string() && !clip.get_ref<const std::string&>().empty());
            if (!any) problems.push_back({c.file, c.where + "." + field, "no clips: that mission end plays no sound"});
        }
    });
    return problems;
}

}  // namespace game
