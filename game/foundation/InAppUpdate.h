#pragma once
// Asks the platform's in-app update service for update information a few seconds (game time)
// after it starts, on Android only, and starts an immediate update with what it reads. Every
// failure is swallowed. It sits on a boot object that survives scene loads, since the first
// scene change comes well before its check.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace game {

class InAppUpdate final : public engine::Behaviour {
public:
    static constexpr float DelayBeforeCheckUpdate = 4.0f;

protected:
    void Start() override;

private:
    engine::Routine CheckForUpdate();
};

}  // namespace game
