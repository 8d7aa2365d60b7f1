#pragma once
// Fixtures of the mission tests: the helicopter fixture with a ground to crash on, and
// counters for the helicopter's static events.
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/combat/health/HelicopterHealth.h"
#include "tests/game/helicopter/HelicopterScene.h"

namespace heli::test {

class MissionTest : public HelicopterTest {
protected:
    MissionTest() {
        game::HelicopterHealth::CurrentNormalizedHealth = 1.0f;
        game::HelicopterFuel::CurrentFuel = 1.0f;
        game::HelicopterHealth::OnPlayerDied.Add(engine::Delegate<>::Closure(this, [this] { ++deaths; }));
        game::HelicopterFuel::OnEmptyFuel.Add(engine::Delegate<>::Closure(this, [this] { ++emptyTanks; }));
    }
    ~MissionTest() override {
        game::HelicopterHealth::OnPlayerDied.RemoveTarget(this);
        game::HelicopterFuel::OnEmptyFuel.RemoveTarget(this);
    }

    // A wide ground slab whose top is at y = 0.
    static engine::GameObject* Ground() {
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->transform()->SetPosition(engine::Vector3(0.0f, -1.0f, 0.0f));
        ground->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(400.0f, 2.0f, 400.0f));
        return ground;
    }

    int deaths = 0;
    int emptyTanks = 0;
};

}  // namespace heli::test
