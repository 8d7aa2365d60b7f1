/*
 * Tracks which clip is current and how far it has played. Play selects a clip and rewinds it,
 * Update then advances the time and wraps or stops it at the ends, and Stop freezes it in place.
 * The current clip is held as an index into the list, so lookups go through currentClip, which
 * checks the range each time.
 */
#include "engine/render/MeshAnimationPlayer.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

namespace engine {

ENGINE_COMPONENT(MeshAnimationPlayer);

void MeshAnimationClip::Fields(FieldVisitor& v) {
    v("name", name);
    v("length", length);
    v("loop", loop);
}

void MeshAnimationPlayer::Fields(FieldVisitor& v) {
    v("clips", _clips);
    v("speed", _speed);
}

void MeshAnimationPlayer::SetClips(std::vector<MeshAnimationClip> clips) {
    _clips = std::move(clips);
    // An index that still fits is kept along with its time, so playback carries on with whatever
    // clip now sits there. Going from 4 clips to 2 while on index 2 resets to no clip.
    if (_current >= clipCount()) {
        _current = -1;
        _playing = false;
    }
}

int MeshAnimationPlayer::IndexOf(std::string_view clipName) const {
    // With duplicate names the first one wins.
    for (size_t i = 0; i < _clips.size(); ++i)
        if (_clips[i].name == clipName) return static_cast<int>(i);
    return -1;
}

void MeshAnimationPlayer::Play(int index) {
    if (index < 0 || index >= clipCount()) {
        Log::Errorf("MeshAnimationPlayer on '{}': clip index {} out of range ({} clips)", name(), index, clipCount());
        return;
    }
    _current = index;
    // Playing the current clip again also restarts it from zero.
    _time = 0.0f;
    _playing = true;
}

void MeshAnimationPlayer::Play(std::string_view clipName) {
    const int index = IndexOf(clipName);
    if (index < 0) {
        Log::Errorf("MeshAnimationPlayer on '{}': no clip named '{}'", name(), clipName);
        return;
    }
    Play(index);
}

// The clip and time stay readable, but there is no resume: Play starts over.
void MeshAnimationPlayer::Stop() { _playing = false; }

const MeshAnimationClip* MeshAnimationPlayer::currentClip() const {
    // Points into the clip list, so don't hold it across SetClips or AddClip, which may move or
    // destroy the elements.
    return _current >= 0 && _current < clipCount() ? &_clips[static_cast<size_t>(_current)] : nullptr;
}

const std::string& MeshAnimationPlayer::currentClipName() const {
    // Static so that a reference can be returned when there is no clip.
    static const std::string none;
    const MeshAnimationClip* c = currentClip();
    return c ? c->name : none;
}

float MeshAnimationPlayer::normalizedTime() const {
    const MeshAnimationClip* c = currentClip();
    return c && c->length > 0.0f ? _time / c->length : 0.0f;
}

void MeshAnimationPlayer::Update() {
    const MeshAnimationClip* c = currentClip();
    if (!_playing || !c) return;
    _time += Time::deltaTime() * _speed;
    // Handled before the wrap below, since fmod by a zero length gives NaN.
    if (c->length <= 0.0f) {
        _time = 0.0f;
        if (!c->loop) _playing = false;
        return;
    }
    if (_time >= c->length || _time < 0.0f) {
        if (c->loop) {
            // fmod keeps the sign of the time, so backward playback needs the correction. At
            // length 2, a time of 2.2 wraps to 0.2, and -0.3 stays -0.3 and becomes 1.7.
            _time = std::fmod(_time, c->length);
            if (_time < 0.0f) _time += c->length;
        } else {
            // Clamps to the end that was crossed. With a negative speed that is the start, so a
            // clip just played from 0 stops on its first step.
            _time = _time < 0.0f ? 0.0f : c->length;
            _playing = false;
        }
    }
}

}  // namespace engine
