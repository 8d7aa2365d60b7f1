#pragma once
// The hub's Helicopters tab. Its requests to the showcase are declared here; the tab itself
// comes with the hub windows.
#include "engine/core/AssetRef.h"
#include "engine/core/Event.h"
#include "game/combat/helicopter/HelicopterSetting.h"

namespace game {

class HubHelicopterWindow {
public:
    static inline engine::Event<> OnShowHelicoptersWindow;
    static inline engine::Event<> OnHideHelicoptersWindow;
    // Browse offset from the active helicopter.
    static inline engine::Event<int> OnChangeHelicopter;
    static inline engine::Event<const engine::AssetRef<HelicopterSetting>&> OnBuyHelicopterClick;
    static inline engine::Event<const engine::AssetRef<HelicopterSetting>&> OnChooseHelicopterClick;
};

}  // namespace game
