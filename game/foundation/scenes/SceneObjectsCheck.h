#pragma once
// Scene content that loads but breaks play: a second GameController in a scene (a single-instance
// component: the second destroys its own object as it starts, so its scene never gets going),
// and, as warnings, objects carrying more colliders than any shape needs (each one costs every
// physics step).
#include <filesystem>
#include <vector>

#include "engine/data/AssetError.h"

namespace game {

// More than this many colliders on one object draws a warning.
inline constexpr int MaxCollidersPerObject = 64;

// One problem per scene file holding more than one GameController, counting those of the
// prefabs it places.
std::vector<engine::AssetError> CheckGameControllers(const std::filesystem::path& root);

// Warnings, not errors: objects of scene and prefab files with more than MaxCollidersPerObject colliders.
std::vector<engine::AssetError> CheckColliderCounts(const std::filesystem::path& root);

}  // namespace game
