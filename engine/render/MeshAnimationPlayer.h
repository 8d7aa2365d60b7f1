#pragma once
// Plays baked mesh animations (vertex-animation clips) by index or name. Playback time
// advances on scaled time times speed; a clip that does not loop stops at its end.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

struct MeshAnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;

    void Fields(FieldVisitor& v);
};

class MeshAnimationPlayer : public Behaviour {
public:
    void Fields(FieldVisitor& v) override;
    const std::vector<MeshAnimationClip>& clips() const { return _clips; }
    void SetClips(std::vector<MeshAnimationClip> clips);
    void AddClip(MeshAnimationClip clip) { _clips.push_back(std::move(clip)); }
    int clipCount() const { return static_cast<int>(_clips.size()); }
    // -1 when none.
    int IndexOf(std::string_view clipName) const;

    // An unknown index or name is a logged error and changes nothing.
    void Play(int index);
    void Play(std::string_view clipName);
    void Stop();
    bool isPlaying() const { return _playing; }

    int currentClipIndex() const { return _current; }
    // nullptr when nothing was played.
    const MeshAnimationClip* currentClip() const;
    const std::string& currentClipName() const;
    float time() const { return _time; }
    float normalizedTime() const;
    float speed() const { return _speed; }
    void SetSpeed(float s) { _speed = s; }

protected:
    void Update() override;

private:
    std::vector<MeshAnimationClip> _clips;
    int _current = -1;
    bool _playing = false;
    float _time = 0.0f;
    float _speed = 1.0f;
};

}  // namespace engine
