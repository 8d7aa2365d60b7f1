/*
 * Takes its follow target from the helicopter load event, heard only while enabled, and copies
 * that target's position plus _height in LateUpdate, after the frame's Update calls have moved
 * things. Rotation is left alone.
 */
#include "game/combat/radar/RadarCamera.h"

#include "engine/core/Registry.h"
#include "game/combat/helicopter/Helicopter.h"

namespace game {

ENGINE_COMPONENT(RadarCamera);

void RadarCamera::OnEnable() { Helicopter::OnLoadHelicopter.Add(this, &RadarCamera::OnLoadHelicopter); }

void RadarCamera::OnDisable() { Helicopter::OnLoadHelicopter.Remove(this, &RadarCamera::OnLoadHelicopter); }

void RadarCamera::OnLoadHelicopter(Helicopter& helicopter) {
    _followTarget = engine::Ref<engine::Transform>(helicopter.transform());
}

void RadarCamera::LateUpdate() {
    if (const engine::Transform* target = _followTarget.TryGet())
        transform()->SetPosition(target->position() + engine::Vector3{0.0f, _height, 0.0f});
}

}  // namespace game
