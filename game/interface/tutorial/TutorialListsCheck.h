#pragma once
// The tutorial content of scenes and prefabs, for `heli check-assets`: each tutorial
// controller's stage list (missing, empty, with empty entries), every id a stage uses that the
// file's bindings lack, PressButton stages whose popup has no button, Pickup stages whose
// item is bound to an object without a Pickupable, and pointers whose scale distance or metre
// coefficient is 0 or less.
#include <filesystem>
#include <vector>

#include "engine/data/AssetError.h"

namespace game {

std::vector<engine::AssetError> CheckTutorialLists(const std::filesystem::path& root);

}  // namespace game
