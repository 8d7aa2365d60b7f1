#pragma once
// Advances every audio source once per frame (at the frame's start, by the frame's scaled
// delta) and keeps the listener state and the play record of the runtime.
#include <vector>

#include "engine/audio/AudioRecorder.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioSource;

class AudioSystem final : public EngineSystem {
public:
    static AudioSystem& Current();

    void OnFrameStart() override;

    float listenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float v);
    bool listenerPaused() const { return _listenerPaused; }
    void SetListenerPaused(bool p) { _listenerPaused = p; }

    const std::vector<AudioPlayRecord>& records() const { return _records; }
    void Record(AudioPlayRecord r) { _records.push_back(std::move(r)); }
    void ClearRecords() { _records.clear(); }

    void Register(AudioSource& s);
    void Unregister(AudioSource& s);
    size_t SourceCount() const { return _sources.size() - _holes; }

private:
    std::vector<AudioSource*> _sources;  // nullptr where unregistered during a pass
    size_t _holes = 0;
    bool _advancing = false;
    float _listenerVolume = 1.0f;
    bool _listenerPaused = false;
    std::vector<AudioPlayRecord> _records;
};

}  // namespace engine
