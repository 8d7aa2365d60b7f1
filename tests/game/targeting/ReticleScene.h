/*
 * Builds an aiming rig on top of the targeting scene and lets a test drive it by raising static
 * game events. BuildReticle() comes first, since it fills the pointers that LoadHelicopter() and
 * ReticlePosition() dereference. LoadHelicopter() then announces the helicopter, Touch(), Drag()
 * and Release() play the stick, and Step() advances the frame so that the results can be read.
 * AddEnemy() puts one target into both the scene and the magnet's list, so automatic targeting and
 * magnet judge the same object. Reticle and magnet share one config asset, which a test can change
 * before building.
 */
#pragma once
// The targeting scene plus the reticle (controller, magnet, coordinator) and a magnet source that
// finds the dummy targets as the enemy registry would.
#include <limits>
#include <vector>

#include "engine/math/Vector.h"
#include "game/combat/aim/AimMagnetSystem.h"
#include "game/combat/aim/AimModeCoordinator.h"
#include "game/combat/aim/AimWorldTargetController.h"
#include "game/combat/aim/IAimMagnetSource.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/combat/input/ManualAimInputJoystick.h"
#include "game/combat/movement/HelicopterMovement.h"
#include "tests/game/targeting/TargetingScene.h"

namespace heli::test {

class DummyEnemies final : public engine::Behaviour, public game::IAimMagnetSource {
public:
    // Keeps the nearest live target in the horizontal plane, starting from maxDistance as the
    // distance to beat. The comparison is inclusive, so a target exactly at maxDistance counts,
    // and of two equally near ones the later in the list wins. An empty reference comes back when
    // nothing qualifies.
    game::AimTargetRef GetClosestEnemy(engine::Vector3 position, float maxDistance) override {
        DummyTarget* best = nullptr;
        float bestDistance = maxDistance;
        for (const auto& ref : enemies) {
            DummyTarget* t = ref.TryGet();
            // A destroyed target leaves its entry in the list, so the reference is tested before
            // the life flag is read.
            if (!t || !t->alive) continue;
            engine::Vector3 d = t->WorldPosition() - position;
            d.y = 0.0f;
            const float distance = engine::Magnitude(d);
            if (distance <= bestDistance) {
                bestDistance = distance;
                best = t;
            }
        }
        return best ? game::AimTargetRef::Of(best) : game::AimTargetRef();
    }
    // The cast yields null for a null pointer or another kind of target, and then no mark changes.
    void ChangeChoosenByPlayer(const game::AimTargetRef& enemy, bool chosen) override {
        if (auto* t = dynamic_cast<DummyTarget*>(enemy.Get())) t->chosenByPlayer = chosen;
    }
    std::vector<engine::Ref<DummyTarget>> enemies;
};

class ReticleScene : public TargetingScene {
protected:
    // The config exists before BuildReticle(), so a test can set a value such as
    // ClampToAutoAimSpeed and have the parts start with it.
    ReticleScene() { aimConfig = engine::MakeAsset<game::AimWorldTargetConfig>(); }
    // CurrentSpeed is static and outlives the scene. Without the reset, a test that flies would
    // change the drift delay of the tests after it.
    ~ReticleScene() override { game::HelicopterMovement::CurrentSpeed = 0.0f; }

    // Builds the targeting scene first, then attaches the helicopter component to its heliObject
    // and wires the reticle. Call it once, before the helpers that use the reticle's pointers.
    void BuildReticle() {
        Build();
        std::vector<engine::GameObject*> roots;
        {
            // Parts, config and looks are handed over inside this scope; Awaken() runs after it
            // has closed, when the references between the components are in place.
            engine::Runtime::ConstructionScope scope;
            heli = heliObject->AddComponent<game::Helicopter>();
            engine::GameObject* registry = engine::GameObject::Create("Enemies");
            source = registry->AddComponent<DummyEnemies>();
            reticleObject = engine::GameObject::Create("Reticle");
            container = engine::GameObject::Create("Container", reticleObject->transform());
            // These names are also the keys by which the look test finds the objects under the
            // container.
            auto look = [&](const char* name) {
                return engine::Ref<engine::GameObject>(engine::GameObject::Create(name, container->transform()));
            };
            // Just two weapon types get a pair of looks. The look test relies on AutoAimRocket
            // having none.
            std::vector<game::AimPointerData> pointers(2);
            pointers[0].Type = game::WeaponTypes::MachineGun;
            pointers[0].ManualAim = look("GunFree");
            pointers[0].AutoAim = look("GunLocked");
            pointers[1].Type = game::WeaponTypes::Rocket;
            pointers[1].ManualAim = look("RocketFree");
            pointers[1].AutoAim = look("RocketLocked");
            reticle = reticleObject->AddComponent<game::AimWorldTargetController>();
            magnet = reticleObject->AddComponent<game::AimMagnetSystem>();
            magnet->SetConfig(aimConfig);
            magnet->SetSource(engine::Ref<game::IAimMagnetSource>(source));
            coordinator = reticleObject->AddComponent<game::AimModeCoordinator>();
            coordinator->SetAimController(reticle);
            reticle->SetParts(aimConfig, magnet, coordinator);
            reticle->SetLooks(engine::Ref<engine::GameObject>(container), std::move(pointers));
            roots = {registry, reticleObject};
        }
        rt().Awaken(roots);
        // One frame passes here, so test bodies start after the rig's first update.
        Step();
    }

    // Before BuildReticle() there is no source, and the target then joins the scene alone, unseen
    // by the magnet.
    DummyTarget* AddEnemy(const std::string& name, engine::Vector3 position) {
        DummyTarget* t = AddTarget(name, position);
        if (source) source->enemies.emplace_back(t);
        return t;
    }

    void LoadHelicopter() { game::Helicopter::OnLoadHelicopter.Invoke(*heli); }
    engine::Vector3 HeliPosition() const { return heliObject->transform()->position(); }
    engine::Vector3 ReticlePosition() const { return reticleObject->transform()->position(); }
    static void Touch(engine::Vector2 p = engine::Vector2(0.0f)) {
        game::ManualAimInputJoystick::OnTouchManualAimJoystick.Invoke(p);
    }
    // Takes the stick's position, not a movement: the reticle moves by the difference from the
    // previous position. Drag (1, 0) followed by (1, -1) therefore adds nothing more to x.
    static void Drag(engine::Vector2 p) { game::ManualAimInputJoystick::OnUpdateManualDirection.Invoke(p); }
    static void Release() { game::ManualAimInputJoystick::OnUntouchManualAimJoystick.Invoke(); }

    engine::AssetRef<game::AimWorldTargetConfig> aimConfig;
    game::Helicopter* heli = nullptr;
    DummyEnemies* source = nullptr;
    engine::GameObject* reticleObject = nullptr;
    engine::GameObject* container = nullptr;
    game::AimWorldTargetController* reticle = nullptr;
    game::AimMagnetSystem* magnet = nullptr;
    game::AimModeCoordinator* coordinator = nullptr;
};

}  // namespace heli::test
