#pragma once
// Brings a loaded record back to values the game can use: a stored file that parses may still
// hold counts and levels out of range, selections of what is not owned or not known, or
// mission records that disagree with the tutorial flags. Each repaired member is logged as a
// warning naming it (as the stored form spells it), with the old and the new value; a record
// the game wrote itself needs no repair.
#include <string>
#include <vector>

#include "game/foundation/save/SaveData.h"

namespace game {

class HelicoptersList;
class MissionOrderConfig;

class SaveRepair {
public:
    // Repairs `data` in place against the helicopter list (levels, owned selections, the
    // active helicopter) and the mission order (the tutorial missions a done battle tutorial
    // implies). Either may be null; its part is then left alone. Returns the log lines.
    static std::vector<std::string> Repair(SaveData& data, const HelicoptersList* helicopters,
                                           const MissionOrderConfig* order);
};

}  // namespace game
