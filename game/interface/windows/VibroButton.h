#pragma once
// A button that gives the press feedback itself, for the primary pointer button only.
#include "engine/ui/Button.h"

namespace game {

class VibroButton final : public engine::Button {
public:
    void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace game
