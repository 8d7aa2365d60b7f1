#include "game/combat/helicopter/HelicoptersList.h"

#include <string>

#include "engine/core/Registry.h"

namespace game {

engine::AssetRef<HelicopterSetting> HelicoptersList::GetConfig(HelicopterTypes type) const {
    for (const auto& h : Helicopters)
        if (h && h->Type == type) return h;
    return Helicopters.empty() ? engine::AssetRef<HelicopterSetting>() : Helicopters.front();
}

void HelicoptersList::OnEnable() {
    if (Helicopters.empty()) Reject("Helicopters", "the catalogue needs at least one helicopter");
    for (size_t i = 0; i < Helicopters.size(); ++i)
        if (!Helicopters[i]) Reject("Helicopters[" + std::to_string(i) + "]", "empty entry");
}

ENGINE_ASSET(HelicoptersList);

}  // namespace game
