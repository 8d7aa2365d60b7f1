#pragma once
// The listener's global settings. Pausing freezes every source's playback time (sources that
// ignore the listener's pause keep going). State lives with the current runtime.
namespace engine {

class AudioListener {
public:
    static float volume();
    static void SetVolume(float volume);  // clamped to 0..1
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
