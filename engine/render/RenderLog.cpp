/*
 * Reads and writes the frame log and blit total that live in the current runtime's RenderSystem;
 * nothing is stored here. Record stamps an entry and appends it, and the filtered getters copy
 * matches out.
 */
#include "engine/render/RenderLog.h"

#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
std::vector<RenderLogEntry> OfKind(RenderLogEntry::Kind kind) {
    std::vector<RenderLogEntry> out;
    for (const auto& e : RenderSystem::Get().log)
        if (e.kind == kind) out.push_back(e);
    return out;
}
}  // namespace

// A reference to the live list, so later Record and Clear calls show through it.
const std::vector<RenderLogEntry>& RenderLog::Entries() { return RenderSystem::Get().log; }

std::vector<RenderLogEntry> RenderLog::Effects() { return OfKind(RenderLogEntry::Kind::Effect); }
std::vector<RenderLogEntry> RenderLog::Blits() { return OfKind(RenderLogEntry::Kind::Blit); }

void RenderLog::Record(RenderLogEntry entry) {
    auto& rs = RenderSystem::Get();
    entry.frame = Time::frameCount();
    if (entry.kind == RenderLogEntry::Kind::Blit) ++rs.totalBlits;
    rs.log.push_back(std::move(entry));
}

// Empties the entries only; both totals keep their values.
void RenderLog::Clear() { RenderSystem::Get().log.clear(); }
int64_t RenderLog::framesRendered() { return RenderSystem::Get().framesRendered; }
int64_t RenderLog::totalBlits() { return RenderSystem::Get().totalBlits; }

}  // namespace engine
