/*
 * Places a decal on the surface under the pointer at each left click. The main camera turns the
 * pointer into a ray, and a click that hits nothing leaves no decal.
 */
#include "game/combat/camera/effects/DecalSpawner.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"

namespace game {

ENGINE_COMPONENT(DecalSpawner);

void DecalSpawner::Fields(engine::FieldVisitor& v) {
    v("decalPrefab", decalPrefab);
    v("decalSize", decalSize);
}

void DecalSpawner::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit)) return;
    if (!decalPrefab) return;
    // Lifted along the normal so that decal and surface do not share a plane and flicker; the
    // rotation points the decal's forward axis away from the surface.
    engine::GameObject* decal = engine::Instantiate(decalPrefab, hit.point + hit.normal * SurfaceLift,
                                                    engine::LookRotation(hit.normal));
    // Replaces the prefab's own scale with the same size on all axes.
    if (decal) decal->transform()->SetLocalScale(engine::Vector3(decalSize));
}

}  // namespace game
