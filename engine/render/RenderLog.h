#pragma once
// What the renderer did in the current frame: each image effect it called and each
// blit, in order. Cleared at the start of every frame; totals keep counting.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct RenderLogEntry {
    enum class Kind { Effect, Blit };
    Kind kind = Kind::Blit;
    std::string effect;       // the effect's component type (Effect entries)
    std::string source;       // texture names; "Screen" for the screen
    std::string destination;
    std::string material;     // material name (Blit entries with a material)
    int pass = -1;
    int64_t frame = 0;        // Time::frameCount when recorded
};

class RenderLog {
public:
    static const std::vector<RenderLogEntry>& Entries();
    static std::vector<RenderLogEntry> Effects();  // the Effect entries only
    static std::vector<RenderLogEntry> Blits();    // the Blit entries only
    static void Record(RenderLogEntry entry);
    static void Clear();
    // Camera renders, and blits recorded, since the runtime started.
    static int64_t framesRendered();
    static int64_t totalBlits();
};

}  // namespace engine
