#pragma once
// Content the result screens cannot use well: a lose screen without looks for its reasons and
// reward-line configs without icons or names. The game carries on without them (said once);
// `heli check-assets` lists them.
#include <filesystem>
#include <vector>

#include "engine/data/AssetError.h"

namespace game {

std::vector<engine::AssetError> CheckResultScreens(const std::filesystem::path& root);

}  // namespace game
