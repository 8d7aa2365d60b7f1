#pragma once
// The game's one-shot sounds, under the player's sound switch. A clip asked for again within
// 0.2 s of game time is dropped; a different clip always plays.
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetError.h"
#include "game/battle/MissionController.h"
#include "game/foundation/SingletonBehaviourDontDestroy.h"

namespace game {

class SoundSystem final : public SingletonBehaviourDontDestroy<SoundSystem> {
public:
    static constexpr float ClickVolume = 0.3f;
    static constexpr float BuyVolume = 0.5f;
    static constexpr float IAPVolume = 1.0f;
    static constexpr float MissionSoundVolume = 0.2f;

    void PlaySound(const engine::AudioClipRef& clip, float volume);
    void Click() { PlaySound(_click, ClickVolume); }
    void Buy() { PlaySound(_buySound, BuyVolume); }
    void IAP() { PlaySound(_iap, IAPVolume); }
    bool IsActive() const;

    void Fields(engine::FieldVisitor& v) override {
        v("_playerAudioSource", _playerAudioSource);
        v("_heal", _heal);
        v("_changeActiveItem", _changeActiveItem);
        v("_buySound", _buySound);
        v("_finishTutorial", _finishTutorial);
        v("_iap", _iap);
        v("_missionConditionComplete", _missionConditionComplete);
        v("_winSounds", _winSounds);
        v("_loseSounds", _loseSounds);
        v("_click", _click);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCloseBuyWindow();
    void OnUpdateWinConditions(const MissionController::Conditions& conditions);
    void OnMissionCompleted();
    void OnMissionFailed(LoseReasonTypes reason);
    // One clip of the list at random, a second later; an empty list is a content error,
    // reported once per list.
    void PlayRandomLater(const std::vector<engine::AudioClipRef>& clips, bool& reported, const char* field);

    engine::Ref<engine::AudioSource> _playerAudioSource;
    engine::AudioClipRef _heal;
    engine::AudioClipRef _changeActiveItem;
    engine::AudioClipRef _buySound;
    engine::AudioClipRef _finishTutorial;
    engine::AudioClipRef _iap;
    engine::AudioClipRef _missionConditionComplete;
    std::vector<engine::AudioClipRef> _winSounds;
    std::vector<engine::AudioClipRef> _loseSounds;
    engine::AudioClipRef _click;

    engine::AudioClipRef _lastPlayedClip;
    float _lastPlayTime = std::numeric_limits<float>::lowest();
    bool _reportedNoWinSounds = false;
    bool _reportedNoLoseSounds = false;
};

// One problem for each sound system under the assets folder `root` (or override of one) whose
// win or lose sound list is empty: that mission end would play no sound.
std::vector<engine::AssetError> CheckMissionEndSounds(const std::filesystem::path& root);

}  // namespace game
