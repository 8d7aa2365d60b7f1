#pragma once
// The player's sound, vibration and music switches.
namespace game {

struct SettingsData {
    bool Sound = true;
    bool Vibrate = true;
    bool Music = true;
    int MusicVolume = 10;

    friend bool operator==(const SettingsData&, const SettingsData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("Sound", Sound);
        a("Vibrate", Vibrate);
        a("Music", Music);
        a("MusicVolume", MusicVolume);
    }
};

}  // namespace game
