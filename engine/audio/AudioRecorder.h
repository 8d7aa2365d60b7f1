#pragma once
// What the audio sources played, in order, for tests and tools to read.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioPlayRecord {
    double time = 0;      // Time::time when it started
    double realtime = 0;  // Time::realtimeSinceStartup when it started
    std::string clip;
    std::string source;   // name of the source's game object
    float volume = 0;     // source volume x one-shot volume scale
    bool oneShot = false;
    bool muted = false;
};

class AudioRecorder {
public:
    // Everything played in the current runtime (empty without one).
    static const std::vector<AudioPlayRecord>& Entries();
    static std::vector<AudioPlayRecord> ForClip(std::string_view clip);
    static int Count(std::string_view clip);
    static void Clear();
};

}  // namespace engine
