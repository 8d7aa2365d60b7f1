/*
 * Builds a small targeting world for tests and records what the targeting controller announces.
 * Build wires sensor, calculator, selector, aim and controller onto one helicopter object, wakes
 * it, then listens to the controller's two static events and writes them to the events list as
 * text. AddTarget places enemies on the layer the sensor is masked to, and Activate moves the
 * clock on before switching the controller on. A test therefore runs Build before Activate or
 * Current, since both go through the controller pointer that Build fills.
 */
#pragma once
// The player's helicopter with its targeting parts and a few dummy targets on a target layer,
// built in code and stepped on the simulated clock (1/8 s frames keep the times exact).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/damage/AimTargetRef.h"
#include "game/combat/damage/IAimTarget.h"
#include "game/combat/damage/ITargetThreatInfo.h"
#include "game/combat/targeting/AimController.h"
#include "game/combat/targeting/TargetScoreCalculator.h"
#include "game/combat/targeting/TargetSelector.h"
#include "game/combat/targeting/TargetSensor.h"
#include "game/combat/targeting/TargetingController.h"
#include "game/combat/weapons/WeaponsHolder.h"
#include "tests/support/EngineTest.h"

namespace heli::test {

inline constexpr int TargetLayer = 9;

// A dummy enemy: an aim target with threat figures the test sets.
class DummyTarget final : public engine::Behaviour, public game::IAimTarget, public game::ITargetThreatInfo {
public:
    engine::Transform* Transform() const override { return transform(); }
    engine::Vector3 WorldPosition() const override { return transform()->position(); }
    bool IsAlive() const override { return alive; }
    bool IsWorldObject() const override { return true; }
    float CurrentHealth01() const override { return health01; }
    float DangerLevel01() const override { return danger01; }
    float DPS01() const override { return dps01; }
    // The bool is turned round here: a chosen target gives 0 and the others give 1, so the
    // player's choice has the lower number.
    int IsChoosenByPlayer() const override { return chosenByPlayer ? 0 : 1; }

    bool alive = true;
    bool chosenByPlayer = false;
    float health01 = 1.0f, danger01 = 0.0f, dps01 = 0.0f;
};

class TargetingScene : public EngineTest {
protected:
    static constexpr float kDt = 0.125f;

    TargetingScene() {
        rt().SetFrameDelta(kDt);
        // Both assets exist before Build hands them over, so a test can change weights or config
        // first and have the parts start with those values.
        weights = engine::MakeAsset<game::TargetScoreWeightsSettings>();
        config = engine::MakeAsset<game::TargetingControllerConfig>();
    }
    ~TargetingScene() override {
        // The events are static and outlive the scene, while the closures capture this. Without
        // the removal a later raise would call into a destroyed fixture.
        game::TargetingController::OnUpdateAimTarget.RemoveTarget(this);
        game::TargetingController::OnClearAimTarget.RemoveTarget(this);
    }

    void Build() {
        std::vector<engine::GameObject*> roots;
        {
            // The parts are added and wired inside the scope and Awaken comes after it closes, so
            // the components wake with their references already set.
            engine::Runtime::ConstructionScope scope;
            heliObject = engine::GameObject::Create("Helicopter");
            heliObject->transform()->SetPosition(engine::Vector3(0.0f, 10.0f, 0.0f));
            weapons = heliObject->AddComponent<game::WeaponsHolder>();
            sensor = heliObject->AddComponent<game::TargetSensor>();
            // The mask is a bit set, not a layer number: layer 9 becomes 1 << 9 = 512. AddTarget
            // uses the plain number for SetLayer, and the two must stay on the same constant.
            sensor->SetTargetMask(engine::LayerMaskField(1 << TargetLayer));
            calculator = heliObject->AddComponent<game::TargetScoreCalculator>();
            calculator->SetWeights(weights);
            selector = heliObject->AddComponent<game::TargetSelector>();
            // SetParts takes pointers to the sensor and calculator, so both have to be created
            // before this line. The same holds for the aim controller below, which the targeting
            // controller receives.
            selector->SetParts(sensor, engine::Ref<engine::Transform>(heliObject->transform()), calculator, weapons);
            aim = heliObject->AddComponent<game::AimController>();
            aim->SetHelicopterTransform(engine::Ref<engine::Transform>(heliObject->transform()));
            controller = heliObject->AddComponent<game::TargetingController>();
            controller->SetParts(config, sensor, selector, aim, weapons);
            roots.push_back(heliObject);
        }
        rt().Awaken(roots);
        // Subscribed after Awaken, so anything raised during waking is not in the list. The
        // closures are registered under this, the key the destructor removes them by.
        game::TargetingController::OnUpdateAimTarget.Add(
            engine::Delegate<const game::AimTargetRef&>::Closure(this, [this](const game::AimTargetRef& t) {
                events.push_back("update:" + NameOf(t));
            }));
        game::TargetingController::OnClearAimTarget.Add(
            engine::Delegate<>::Closure(this, [this] { events.push_back("clear"); }));
    }

    DummyTarget* AddTarget(const std::string& name, engine::Vector3 position) {
        engine::GameObject* go = nullptr;
        DummyTarget* target = nullptr;
        {
            // Layer, position, collider and target are complete before Awaken, so the object joins
            // the world ready to be sensed. The returned pointer belongs to the game object and is
            // not to be deleted.
            engine::Runtime::ConstructionScope scope;
            go = engine::GameObject::Create(name);
            go->SetLayer(TargetLayer);
            go->transform()->SetPosition(position);
            go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
            target = go->AddComponent<DummyTarget>();
        }
        rt().Awaken({go});
        return target;
    }

    static std::string NameOf(const game::AimTargetRef& t) {
        // The order matters: the reference is tested before it is followed, and the transform
        // before its object. An empty reference gives "none", and a target without a transform
        // gives "point".
        if (!t) return "none";
        if (!t->Transform()) return "point";
        return t->Transform()->gameObject()->name();
    }
    std::string Current() const { return NameOf(controller->CurrentAimPoint()); }

    // Steps past the manual-aim window that counts from game time 0, then switches targeting on.
    void Activate() {
        while (engine::Time::time() <= config->ManualAimTimeout) Step();
        controller->SetActive(true);
    }

    engine::AssetRef<game::TargetScoreWeightsSettings> weights;
    engine::AssetRef<game::TargetingControllerConfig> config;
    // These pointers are null until Build runs and do not own what they point at.
    engine::GameObject* heliObject = nullptr;
    game::WeaponsHolder* weapons = nullptr;
    game::TargetSensor* sensor = nullptr;
    game::TargetScoreCalculator* calculator = nullptr;
    game::TargetSelector* selector = nullptr;
    game::AimController* aim = nullptr;
    game::TargetingController* controller = nullptr;
    std::vector<std::string> events;
};

}  // namespace heli::test
