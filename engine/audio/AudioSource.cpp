/*
 * Tracks playback as plain numbers: a position for the source's own clip and a list of seconds
 * left for one-shots. Play and PlayOneShot change that state and send a record to the AudioSystem,
 * whose frame pass then calls Advance to move everything on. A source registers in Awake and must
 * unregister before its memory goes, since the system holds a raw pointer to it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

ENGINE_COMPONENT(AudioSource);

void AudioSource::SetClip(AudioClipRef clip) {
    // Assigning the clip already set leaves playback untouched. A different one resets the
    // position, but one-shots sound on.
    if (clip == _clip) return;
    _playing = false;
    _paused = false;
    _time = 0.0f;
    _clip = std::move(clip);
}

void AudioSource::Fields(FieldVisitor& v) {
    v("clip", _clip);
    v("volume", _volume);
    v("pitch", _pitch);
    v("mute", _mute);
    v("loop", _loop);
    v("playOnAwake", _playOnAwake);
    v("ignoreListenerPause", _ignoreListenerPause);
}

float AudioSource::ClipLength() const {
    const float len = _clip ? _clip->length() : 0.0f;
    return std::isfinite(len) && len > 0.0f ? len : 0.0f;
}

void AudioSource::SetVolume(float v) { _volume = std::isfinite(v) ? Mathf::Clamp01(v) : 0.0f; }

void AudioSource::SetPitch(float p) {
    if (!std::isfinite(p)) {
        Log::Errorf("AudioSource '{}': pitch must be finite", name());
        return;
    }
    _pitch = p;
}

void AudioSource::SetTime(float t) {
    const float len = ClipLength();
    _time = std::isfinite(t) ? Mathf::Clamp(t, 0.0f, len) : 0.0f;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warningf("Can not play a disabled audio source ('{}')", gameObject() ? gameObject()->name() : "");
        return;
    }
    if (!_clip) return;
    _playing = true;
    _paused = false;
    // With negative pitch Advance subtracts time, so playback has to begin at the end; from 0 the
    // first step would already fall below the start.
    _time = _pitch < 0.0f ? ClipLength() : 0.0f;
    Note(*_clip, 1.0f, false);
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    _time = 0.0f;
    _oneShots.clear();
}

void AudioSource::Pause() {
    if (_playing) _paused = true;
}

void AudioSource::UnPause() { _paused = false; }

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!clip) {
        Log::Warningf("PlayOneShot on '{}' was called with no clip", gameObject() ? gameObject()->name() : "");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warningf("Can not play a disabled audio source ('{}')", gameObject() ? gameObject()->name() : "");
        return;
    }
    // A zero-length clip is still recorded below but never makes the source count as playing.
    if (clip->length() > 0.0f) _oneShots.push_back(clip->length());  // NaN never gets in
    Note(*clip, std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f, true);
}

bool AudioSource::isPlaying() const { return (_playing && !_paused) || !_oneShots.empty(); }

void AudioSource::Note(const AudioClip& clip, float volumeScale, bool oneShot) {
    AudioPlayRecord r;
    r.time = Time::timeAsDouble();
    r.realtime = Time::realtimeSinceStartupAsDouble();
    r.clip = clip.name();
    r.source = gameObject() ? gameObject()->name() : std::string();
    r.volume = _volume * volumeScale;
    r.oneShot = oneShot;
    r.muted = _mute;
    AudioSystem::Current().Record(std::move(r));
}

void AudioSource::Advance(float delta, bool listenerPaused) {
    if (listenerPaused && !_ignoreListenerPause) return;
    const float step = delta * _pitch;
    if (!_oneShots.empty()) {
        // The countdown needs the size of the step, not its direction: at pitch -2 a 0.1 s delta
        // takes 0.2 s off each one-shot.
        const float s = std::fabs(step);
        for (float& left : _oneShots) left -= s;
        std::erase_if(_oneShots, [](float left) { return left <= 0.0f; });
    }
    // Checked after the one-shots, so pausing the source holds only its own clip.
    if (!_playing || _paused || !_clip) return;
    const float len = ClipLength();
    _time += step;
    if (_time >= len || _time < 0.0f) {
        // Wrapping keeps the overshoot: in a 2 s clip 2.05 becomes 0.05, and in reverse -0.05
        // becomes 1.95. A clip without length stops even when looping, as there is nothing to wrap
        // within.
        if (_loop && len > 0.0f) {
            _time = Mathf::Repeat(_time, len);
        } else {
            _playing = false;
            _time = 0.0f;
        }
    }
}

void AudioSource::Awake() {
    SetVolume(_volume);  // fields read from a file are not clamped
    AudioSystem::Current().Register(*this);
    _registered = true;
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Unregister(); }

// Also from the destructor: an object that destroys itself in a creation hook gets no OnDestroy.
AudioSource::~AudioSource() { Unregister(); }

void AudioSource::Unregister() {
    // Both OnDestroy and the destructor come here; the flag lets only the first call after
    // registration act.
    if (!_registered) return;
    _registered = false;
    // Looks the runtime and system up without assuming either, because a source may be destroyed
    // when they are absent.
    if (Runtime* rt = Runtime::TryCurrent())
        if (AudioSystem* sys = rt->FindSystem<AudioSystem>()) sys->Unregister(*this);
}

}  // namespace engine
