/*
 * Shuffles the child chests, activates the first few and gives each of those the same reward.
 * Collect refills the list for both Awake and Arrange, and the reward loop relies on the active
 * chests being at its front.
 */
#include "game/combat/pickups/PickupableMoneyHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "game/combat/pickups/MoneyPickup.h"

namespace game {

ENGINE_COMPONENT(PickupableMoneyHandler);

PickupableMoneyHandler::PickupableMoneyHandler() = default;
PickupableMoneyHandler::~PickupableMoneyHandler() = default;

void PickupableMoneyHandler::Fields(engine::FieldVisitor& v) {
    v("_activeCount", _activeCount);
    v("_totalReward", _totalReward);
    v("_raycastDistance", _raycastDistance);
    v("_groundMask", _groundMask);
    v("_randomYRotationMin", _randomYRotationMin);
    v("_randomYRotationMax", _randomYRotationMax);
}

void PickupableMoneyHandler::Collect() {
    _allChests.clear();
    for (MoneyPickup* chest : GetComponentsInChildren<MoneyPickup>(true)) _allChests.emplace_back(chest);
}

void PickupableMoneyHandler::Awake() {
    Collect();
    const int count = static_cast<int>(_allChests.size());
    // Slot i swaps with a random slot from i onward, so a chest already placed is not moved again.
    for (int i = 0; i < count; ++i) std::swap(_allChests[static_cast<size_t>(i)], _allChests[static_cast<size_t>(engine::Random::Range(i, count))]);
    const int active = std::clamp(_activeCount, 0, count);
    for (int i = 0; i < count; ++i) _allChests[static_cast<size_t>(i)]->gameObject()->SetActive(i < active);
    // Also keeps the division below from dividing by zero.
    if (active == 0) return;
    // Rounded up to whole hundreds per chest.
    const int each = static_cast<int>(std::ceil(static_cast<float>(_totalReward) / static_cast<float>(active) / 100.0f)) * 100;
    // A total of 5000 over 3 chests is 1666.67 each, rounded up to 1700, so 5100 is handed out.
    for (int i = 0; i < active; ++i) _allChests[static_cast<size_t>(i)]->SetupReward(each);
}

void PickupableMoneyHandler::Arrange() {
    Collect();
    for (const auto& ref : _allChests) {
        MoneyPickup* chest = ref.TryGet();
        if (!chest) continue;
        engine::Transform* t = chest->transform();
        engine::RaycastHit hit;
        // Starting 2 above the chest lets one slightly sunk in the ground still find it; at the
        // default distance the ray ends 8 below. Without a hit the chest stays as it was.
        if (!engine::Physics::Raycast(t->position() + engine::Vector3(0.0f, 2.0f, 0.0f), engine::Vector3(0.0f, -1.0f, 0.0f),
                                      hit, _raycastDistance, engine::LayerMask(_groundMask.value)))
            continue;
        const float turn = engine::Random::Range(_randomYRotationMin, _randomYRotationMax);
        // Reads right to left: current rotation, tilt of the chest's up onto the ground normal,
        // then the turn about that normal.
        t->SetRotation(engine::AngleAxis(turn, hit.normal) * engine::FromToRotation(t->up(), hit.normal) * t->rotation());
        t->SetPosition(hit.point);
    }
}

}  // namespace game
