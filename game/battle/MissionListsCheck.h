#pragma once
// Empty entries in the designers' mission lists (a controller's win and fail conditions, a
// goal's targets): the game skips them with an error, `heli check-assets` lists them; lists
// given as null; controllers without a fail condition, whose mission cannot be lost; ropes
// with too few points, which the game refuses; and mission end controllers without a reward
// database. Prefab instances' overrides of these fields are checked as the fields are.
#include <filesystem>
#include <vector>

#include "engine/data/AssetError.h"

namespace game {

std::vector<engine::AssetError> CheckMissionLists(const std::filesystem::path& root);

// Warnings, not errors: mission controllers whose only win condition is a landing. The finish
// base waits for the other goals, so such a mission never gets ready to land.
std::vector<engine::AssetError> CheckLandingOnlyMissions(const std::filesystem::path& root);

}  // namespace game
