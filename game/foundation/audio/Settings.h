#pragma once
// The player's sound, music and haptics switches, kept in the live save record (written with
// the next save). The boot object is the access point; the switches themselves live in the
// record, so they read the same whether or not it is registered.
#include "game/foundation/SingletonBehaviourDontDestroy.h"
#include "game/foundation/save/SettingsData.h"

namespace game {

class Settings final : public SingletonBehaviourDontDestroy<Settings> {
public:
    static bool Sound() { return Data().Sound; }
    static bool Music() { return Data().Music; }
    static bool Vibrate() { return Data().Vibrate; }
    static int MusicVolume() { return Data().MusicVolume; }

    static void UpdateSound(bool status) { Data().Sound = status; }
    static void UpdateMusic(bool status) { Data().Music = status; }
    static void UpdateVibrate(bool status) { Data().Vibrate = status; }
    static void UpdateSensitivty(int value) { Data().MusicVolume = value; }

    // The switches of the live record; the defaults when no save system runs.
    static SettingsData& Data();
};

}  // namespace game
