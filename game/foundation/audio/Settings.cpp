/*
 * Picks the record behind the static switches: the live save's, or one static object shared by
 * later calls.
 */
#include "game/foundation/audio/Settings.h"

#include "engine/core/Registry.h"
#include "game/foundation/save/SaveSystem.h"

namespace game {

ENGINE_COMPONENT(Settings);

SettingsData& Settings::Data() {
    if (SaveSystem* save = SaveSystem::Instance()) return save->Settings();
    static SettingsData fallback;
    return fallback;
}

}  // namespace game
