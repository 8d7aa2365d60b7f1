/*
 * Answers icon and name lookups for reward lines from two independent lists, so a kind may have
 * its own icon yet borrow the first record's name. The flags that limit the error messages are
 * mutable because the lookups are const.
 */
#include "game/interface/result/RewardLineConfig.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"

namespace game {

ENGINE_ASSET(RewardLineConfig);

namespace {

// Shared by both lists; it needs only a Type member in the record. Order matters twice: the first
// match wins, and the front record is the fallback.
template <class Record>
const Record* FindOrFirst(const std::vector<Record>& records, RewardTypes type) {
    for (const Record& r : records)
        if (r.Type == type) return &r;
    return records.empty() ? nullptr : &records.front();
}

}  // namespace

std::string RewardLineConfig::GetIcon(RewardTypes type) const {
    if (const RewardTypeIconsData* r = FindOrFirst(Icons, type)) return r->Icon;
    if (!_reportedNoIcons) {
        _reportedNoIcons = true;
        engine::Log::Error(fmt::format("RewardLineConfig '{}': no icons, reward lines show none", name()));
    }
    return {};
}

std::string RewardLineConfig::GetName(RewardTypes type) const {
    if (const RewardTypeNamesData* r = FindOrFirst(Names, type)) return engine::Localization::Get(r->Code);
    if (!_reportedNoNames) {
        _reportedNoNames = true;
        engine::Log::Error(fmt::format("RewardLineConfig '{}': no names, reward lines show none", name()));
    }
    return {};
}

}  // namespace game
