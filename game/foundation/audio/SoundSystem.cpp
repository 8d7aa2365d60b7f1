/*
 * Plays one-shot sounds in answer to shop and mission events. The mission handlers end in
 * PlaySound, which applies the sound switch and drops quick repeats using the last clip and its
 * time. Win and lose sounds reach it through a delayed call.
 */
#include "game/foundation/audio/SoundSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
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
    // Only the last clip is remembered, so A, B, A in quick succession plays all three, while A, A
    // plays one. A dropped request leaves the time unchanged, so the window runs from the last
    // sound that was started.
    if (clip == _lastPlayedClip && now - _lastPlayTime < GlobalConstants::AnimationDuration02) return;
    _lastPlayedClip = clip;
    _lastPlayTime = now;
    _playerAudioSource->PlayOneShot(clip, volume);
}

void SoundSystem::OnCloseBuyWindow() { IAP(); }

void SoundSystem::OnUpdateWinConditions(const MissionController::Conditions& conditions) {
    // Plays at most one sound per update, and only while some condition is still open: with one of
    // two done it plays, with both done the loop ends silently. Conditions that no longer exist
    // are skipped.
    for (const engine::Ref<MissionCondition>& condition : conditions) {
        const MissionCondition* c = condition.TryGet();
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
        // Each list has its own flag, passed by reference, so an empty list is logged once and not
        // at every mission end.
        if (!reported) engine::Log::Errorf("SoundSystem: {} is empty, no sound plays", field);
        reported = true;
        return;
    }
    // The clip is chosen now and captured by value, so the delayed call does not depend on the
    // list. The sound switch is read when the delay ends, so turning sound off in between silences
    // it.
    const engine::AudioClipRef clip = clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    DoAfterSeconds(*this, [this, clip] { PlaySound(clip, MissionSoundVolume); }, GlobalConstants::AnimationDuration10);
}

}  // namespace game
