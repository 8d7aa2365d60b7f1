/*
 * Reads and clears the play records held by the current runtime's AudioSystem, treating a missing
 * runtime or system as an empty list.
 */
#include "engine/audio/AudioRecorder.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace engine {

const std::vector<AudioPlayRecord>& AudioRecorder::Entries() {
    // Gives the returned reference something that outlives the call when there are no records to
    // point at.
    static const std::vector<AudioPlayRecord> none;
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return none;
    AudioSystem* sys = rt->FindSystem<AudioSystem>();
    return sys ? sys->records() : none;
}

std::vector<AudioPlayRecord> AudioRecorder::ForClip(std::string_view clip) {
    // Copies the matches, in play order, so the result stays valid after Clear.
    std::vector<AudioPlayRecord> out;
    for (const auto& r : Entries())
        if (r.clip == clip) out.push_back(r);
    return out;
}

int AudioRecorder::Count(std::string_view clip) {
    const auto& e = Entries();
    return static_cast<int>(std::count_if(e.begin(), e.end(), [&](const AudioPlayRecord& r) { return r.clip == clip; }));
}

void AudioRecorder::Clear() {
    if (Runtime* rt = Runtime::TryCurrent())
        if (AudioSystem* sys = rt->FindSystem<AudioSystem>()) sys->ClearRecords();
}

}  // namespace engine
