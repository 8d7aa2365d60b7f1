/*
 * Drives a single audio source from scene, hub, mission and pause events. A track starts through
 * EnableMusic, which plays whatever clip the caller has just set, and ends through a fade to zero
 * volume. Pausing uses the mute flag instead, so the volume and a running fade are left alone.
 */
#include "game/foundation/audio/MusicSystem.h"

#include "engine/core/Registry.h"
#include "engine/tween/AudioTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/GlobalConstants.h"
#include "game/foundation/audio/Settings.h"
#include "game/foundation/scenes/GameSceneController.h"
#include "game/interface/HubUI.h"
#include "game/interface/PauseUI.h"

namespace game {

ENGINE_COMPONENT(MusicSystem);

// Starting at zero lets the first fade rise from silence instead of from the source's own volume.
void MusicSystem::Start() { _musicSource->SetVolume(0.0f); }

void MusicSystem::OnEnable() {
    GameSceneController::OnStartLoadScene.Add(this, &MusicSystem::OnStartLoadScene);
    MissionController::OnInitializeMission.Add(this, &MusicSystem::OnInitializeMission);
    MissionController::OnMissionCompleted.Add(this, &MusicSystem::OnMissionCompleted);
    MissionController::OnMissionFailed.Add(this, &MusicSystem::OnMissionFailed);
    HubUI::OnLoadHub.Add(this, &MusicSystem::OnLoadHub);
    PauseUI::OnEnterPauseUI.Add(this, &MusicSystem::OnEnterPauseUI);
    PauseUI::OnExitPauseUI.Add(this, &MusicSystem::OnExitPauseUI);
}

// Every Add in OnEnable needs its matching Remove here, with the same event and handler, or the
// component would stay subscribed while disabled.
void MusicSystem::OnDisable() {
    GameSceneController::OnStartLoadScene.Remove(this, &MusicSystem::OnStartLoadScene);
    MissionController::OnInitializeMission.Remove(this, &MusicSystem::OnInitializeMission);
    MissionController::OnMissionCompleted.Remove(this, &MusicSystem::OnMissionCompleted);
    MissionController::OnMissionFailed.Remove(this, &MusicSystem::OnMissionFailed);
    HubUI::OnLoadHub.Remove(this, &MusicSystem::OnLoadHub);
    PauseUI::OnEnterPauseUI.Remove(this, &MusicSystem::OnEnterPauseUI);
    PauseUI::OnExitPauseUI.Remove(this, &MusicSystem::OnExitPauseUI);
}

void MusicSystem::FadeTo(float volume) {
    engine::AudioSource* source = _musicSource.Get();
    // The earlier fade has to go first; otherwise a fade to 0 and a fade to _musicVolume could
    // both be writing the volume.
    engine::Tweens::KillTarget(static_cast<const engine::Object*>(source));
    engine::DOFade(source, volume, GlobalConstants::AnimationDuration02).SetEase(engine::Ease::Linear);
}

void MusicSystem::EnableMusic() {
    engine::AudioSource* source = _musicSource.Get();
    if (!Settings::Music()) {
        source->SetMute(true);
        return;
    }
    source->SetMute(false);
    FadeTo(_musicVolume);
    source->Play();
}

// Lowers only the volume: the source is not stopped and keeps its clip.
void MusicSystem::DisableMusic() { FadeTo(0.0f); }

void MusicSystem::OnLoadHub() {
    _musicSource->SetClip(_hubMusic);
    EnableMusic();
}

void MusicSystem::OnInitializeMission(const MissionData& mission, const MissionController::Conditions&) {
    // A mission whose config is gone and a config that yields no clip end the same way: the
    // current music fades out and the source's clip is not replaced.
    const MissionConfig* config = mission.Mission.TryGet();
    const engine::AudioClipRef clip = config ? config->GetRandomMusic() : engine::AudioClipRef{};
    if (!clip) {
        DisableMusic();
        return;
    }
    _musicSource->SetClip(clip);
    EnableMusic();
}

void MusicSystem::OnEnterPauseUI() { _musicSource->SetMute(true); }

// Recomputed from the switch rather than simply unmuted, so music the player has turned off stays
// silent after the pause.
void MusicSystem::OnExitPauseUI() { _musicSource->SetMute(!Settings::Music()); }

}  // namespace game
