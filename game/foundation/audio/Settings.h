#pragma once
// The player's sound, music and haptics switches, kept in the live save record (written with
// the next save).
#include "game/foundation/SingletonBehaviourDontDestroy.h"
#include "game/foundation/save/SettingsData.h"

namespace game {

class Settings final : public SingletonBehaviourDontDestroy<Settings> {
public:
    bool Sound() const { return Data().Sound; }
    bool Music() const { return Data().Music; }
    bool Vibrate() const { return Data().Vibrate; }
    int MusicVolume() const { return Data().MusicVolume; }

    void UpdateSound(bool status) { Data().Sound = status; }
    void UpdateMusic(bool status) { Data().Music = status; }
    void UpdateVibrate(bool status) { Data().Vibrate = status; }
    void UpdateSensitivty(int value) { Data().MusicVolume = value; }

    // The switches of the live record; the defaults when no save system runs.
    static SettingsData& Data();

    // The switches read by the sound, haptic and music code: the registered instance's, or
    // the defaults (all on) when there is none.
    static bool IsSoundOn();
    static bool IsMusicOn();
    static bool IsVibrateOn();
};

}  // namespace game
