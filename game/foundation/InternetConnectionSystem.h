#pragma once
// Whether the device is online and whether the player is in Russia, as the purchase side
// reads them. The flags start from the device's region when the system starts.
#include "game/foundation/SingletonBehaviourDontDestroy.h"

namespace game {

class InternetConnectionSystem final : public SingletonBehaviourDontDestroy<InternetConnectionSystem> {
public:
    bool IsOnline() const { return _isOnline; }
    bool IsRussia() const { return _isRussia; }

protected:
    void AfterInit() override;

private:
    bool _isOnline = true;
    bool _isRussia = false;
};

}  // namespace game
