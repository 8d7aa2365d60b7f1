#pragma once
// Sound lists the game plays from that are empty: an enemy kind without shot clips fires
// silently and a hit feedback table without hit clips makes hits silent. The game carries on
// without them; `heli check-assets` lists them.
#include <filesystem>
#include <vector>

#include "engine/data/AssetError.h"

namespace game {

std::vector<engine::AssetError> CheckSoundLists(const std::filesystem::path& root);

}  // namespace game
