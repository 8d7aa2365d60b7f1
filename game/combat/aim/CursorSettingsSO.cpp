/*
 * Finds a cursor look by table position, answering a bad position with a logged error and a
 * default look.
 */
#include "game/combat/aim/CursorSettingsSO.h"

#include "engine/core/Log.h"

namespace game {

const CursorImageData& CursorSettingsSO::Entry(CursorIconTypes type) const {
    // Static, so the returned reference stays valid after the call.
    static const CursorImageData empty;
    const int index = static_cast<int>(type);
    if (index < 0 || static_cast<size_t>(index) >= Data.size()) {
        engine::Log::Errorf("CursorSettingsSO: no cursor entry {} ({} entries)", index, Data.size());
        return empty;
    }
    return Data[static_cast<size_t>(index)];
}

}  // namespace game
