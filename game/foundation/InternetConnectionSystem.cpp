#include "game/foundation/InternetConnectionSystem.h"

#include "engine/core/Registry.h"
#include "engine/device/Device.h"

namespace game {

ENGINE_COMPONENT(InternetConnectionSystem);

void InternetConnectionSystem::AfterInit() {
    SingletonBehaviourDontDestroy::AfterInit();
    _isRussia = engine::Device::Region() == "RU";
}

}  // namespace game
