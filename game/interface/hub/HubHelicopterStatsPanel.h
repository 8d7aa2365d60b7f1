#pragma once
// The stats panel of the helicopter on the stand. Its upgrade request is declared here; the
// panel itself comes with the hub windows.
#include "engine/core/Event.h"
#include "game/foundation/payments/Price.h"

namespace game {

class HubHelicopterStatsPanel {
public:
    static inline engine::Event<const Price&> OnUpgradeButtonClick;
};

}  // namespace game
