/*
 * Swaps the weapon model under a mount. Load first removes the old model, then creates the new one
 * under this object's transform, so each path that returns early leaves the mount empty.
 */
#include "game/interface/hub/HubWeaponSlot.h"

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace game {

ENGINE_COMPONENT(HubWeaponSlot);

void HubWeaponSlot::Load(const engine::AssetRef<WeaponSettings>& settings) {
    if (engine::GameObject* shown = _weapon.TryGet()) Destroy(shown);
    _weapon.Reset();
    if (!settings) {
        engine::Log::Warningf("HubWeaponSlot '{}': no {} weapon to show, the mount stays empty", name(),
                              engine::EnumName(_type));
        return;
    }
    if (!settings->Prefab) {
        // The asset path identifies the weapon in the log; its name is used only when the path is
        // empty.
        engine::Log::Warningf("HubWeaponSlot '{}': the weapon '{}' has no model template (Prefab), the mount stays empty",
                              name(), settings->path().empty() ? settings->name() : settings->path());
        return;
    }
    engine::GameObject* model = engine::Instantiate(settings->Prefab, transform());
    if (!model) return;
    engine::Transform* t = model->transform();
    // The local values are reset, so the model takes the mount's position, rotation and scale,
    // whatever its template was saved with.
    t->SetLocalPosition(engine::Vec3::zero);
    t->SetLocalRotation(engine::QuaternionIdentity);
    t->SetLocalScale(engine::Vec3::one);
    _weapon = engine::Ref<engine::GameObject>(model);
}

}  // namespace game
