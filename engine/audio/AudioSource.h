#pragma once
// A sound emitter's state: its clip, settings and playback position (headless: nothing is
// heard; what played is listed by AudioRecorder). Playback time advances with the frame's
// scaled delta times pitch; a clip that is not looping stops at its end, a looping one wraps.
// Disabling the source stops it; with playOnAwake it plays again whenever it is enabled.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    const AudioClipRef& clip() const { return _clip; }
    void SetClip(AudioClipRef clip);  // stops the current clip
    float volume() const { return _volume; }
    void SetVolume(float v);  // clamped to 0..1
    float pitch() const { return _pitch; }
    void SetPitch(float p);
    bool mute() const { return _mute; }
    void SetMute(bool m) { _mute = m; }
    bool loop() const { return _loop; }
    void SetLoop(bool l) { _loop = l; }
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool p) { _playOnAwake = p; }
    bool ignoreListenerPause() const { return _ignoreListenerPause; }
    void SetIgnoreListenerPause(bool i) { _ignoreListenerPause = i; }

    // Plays the clip from its start (restarts it when it is already playing).
    void Play();
    // Stops the clip and every one-shot; time goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever is playing, without touching the source's clip.
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);

    // True while the clip plays (not paused) or a one-shot is still sounding.
    bool isPlaying() const;
    bool isPaused() const { return _playing && _paused; }
    // Position in the source's clip, seconds.
    float time() const { return _time; }
    void SetTime(float t);  // clamped to the clip
    int OneShotsPlaying() const { return static_cast<int>(_oneShots.size()); }

    void Fields(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    void Advance(float delta, bool listenerPaused);
    void Note(const AudioClip& clip, float volumeScale, bool oneShot);
    float ClipLength() const;
    void Unregister();

    AudioClipRef _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _mute = false;
    bool _loop = false;
    bool _playOnAwake = true;
    bool _ignoreListenerPause = false;
    bool _playing = false;
    bool _paused = false;
    bool _registered = false;
    float _time = 0.0f;
    std::vector<float> _oneShots;  // seconds left of each
};

}  // namespace engine
