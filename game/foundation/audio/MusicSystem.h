#pragma once
// One music track with short fades: the hub's track in the hub, a mission's own track in a
// mission, silence on scene changes, mission ends and pauses. A music switch changed in the
// pause window takes effect when the pause closes or the next track starts.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/battle/MissionController.h"

namespace game {

class MusicSystem final : public engine::Behaviour {
public:
    void EnableMusic();
    void DisableMusic();

    void Fields(engine::FieldVisitor& v) override {
        v("_musicSource", _musicSource);
        v("_hubMusic", _hubMusic);
        v("_musicVolume", _musicVolume);
    }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FadeTo(float volume);
    void OnStartLoadScene() { DisableMusic(); }
    void OnMissionCompleted() { DisableMusic(); }
    void OnMissionFailed(LoseReasonTypes) { DisableMusic(); }
    void OnLoadHub();
    void OnInitializeMission(const MissionData& mission, const MissionController::Conditions& conditions);
    void OnEnterPauseUI();
    void OnExitPauseUI();

    engine::Ref<engine::AudioSource> _musicSource;
    engine::AudioClipRef _hubMusic;
    float _musicVolume = 0.5f;
};

}  // namespace game
