/*
 * Builds a small battle scene and records what the weapons in it do. The constructor makes the
 * bullet and three weapon settings and starts listening for shots; a test may change the settings
 * before it calls Build, which creates and awakens the helicopter, its slots and the target.
 * LoadWeapons and Aim use the pointers that Build fills in, so they must come after it. Stepping
 * the clock then lets weapons fire, which adds to the shot and launch lists. Both recordings hang
 * on static hooks, which the destructor clears for the next test.
 */
#pragma once
// The helicopter's three weapon slots with weapons built from code templates, a dummy target
// and a counting projectile, stepped on the simulated clock (1/64 s frames keep times exact).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/damage/AimTargetRef.h"
#include "game/combat/damage/IAimTarget.h"
#include "game/combat/weapons/AutoAimRocketWeapon.h"
#include "game/combat/weapons/IProjectile.h"
#include "game/combat/weapons/MachineGunWeapon.h"
#include "game/combat/weapons/RocketWeapon.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/combat/weapons/WeaponSlot.h"
#include "game/combat/weapons/WeaponsHolder.h"
#include "game/interface/weapons/WeaponSlotUI.h"
#include "tests/support/EngineTest.h"

namespace heli::test {

// Alive at all times, so a weapon never stops because its target died. Only the position can
// change, as it is read from the transform on each call.
class Dummy final : public engine::Behaviour, public game::IAimTarget {
public:
    engine::Transform* Transform() const override { return transform(); }
    engine::Vector3 WorldPosition() const override { return transform()->position(); }
    bool IsAlive() const override { return true; }
    bool IsWorldObject() const override { return true; }
};

// Holds copies of the values at the moment of launch, so a record can be read whatever happens to
// the projectile later.
struct LaunchRecord {
    // The name of the settings, such as Gun, not the weapon type.
    std::string weapon;
    engine::Vector3 from, to;
    bool hasTarget;
    int level;
};

// Counts launches; stays out for the test to read.
class CountingProjectile final : public engine::Behaviour, public game::IProjectile {
public:
    // Static because the prefab's factory creates projectiles without access to the fixture. It
    // points at the living scene's list and is null when there is none.
    static inline std::vector<LaunchRecord>* launches = nullptr;
    void Launch(const engine::AssetRef<game::WeaponSettings>& settings, engine::Vector3 targetPoint,
                const game::AimTargetRef& target, float /*spread*/, int level) override {
        // Without a scene the launch is simply not recorded. A target counts only if the reference
        // is set and still gives a transform, so hasTarget is false when either is missing.
        if (launches)
            launches->push_back({settings->name(), transform()->position(), targetPoint,
                                 target && target->Transform() != nullptr, level});
    }
};

class WeaponsScene : public EngineTest {
protected:
    // 1/64 is a power of two and has an exact float value, so frame times add up without rounding:
    // 16 frames are exactly 0.25 s. With 1/60 a delay could end a frame early or late.
    static constexpr float kDt = 1.0f / 64.0f;

    WeaponsScene() {
        rt().SetFrameDelta(kDt);
        CountingProjectile::launches = &launches;
        // Must be made before the settings below, because MakeSettings stores the current bullet
        // in each of them.
        bullet = engine::PrefabRef("test/Bullet", engine::Prefab("Bullet", [] {
            engine::GameObject* go = engine::GameObject::Create("Bullet");
            go->AddComponent<CountingProjectile>();
            return go;
        }));
        // The numbers are cooldown in seconds, magazine size and reload in seconds. The gun's 0.12
        // s is 7.68 frames, not a whole number, while 0.5 s and 1 s are exactly 32 and 64.
        gun = MakeSettings("Gun", game::WeaponTypes::MachineGun, 0.12f, 40, 2.5f);
        rocket = MakeSettings("Rocket", game::WeaponTypes::Rocket, 0.5f, 4, 3.0f);
        homing = MakeSettings("Homing", game::WeaponTypes::AutoAimRocket, 1.0f, 2, 4.0f);
        game::Weapon::OnShotFired.Add(engine::Delegate<game::WeaponTypes>::Closure(
            this, [this](game::WeaponTypes t) { shots.push_back({engine::Time::frameCount(), t}); }));
    }
    // Both hooks are static and lead into this object, so they have to be cleared before it goes
    // away.
    ~WeaponsScene() override {
        CountingProjectile::launches = nullptr;
        game::Weapon::OnShotFired.RemoveTarget(this);
    }

    // Flat stats (the same at every level), a template with a muzzle 1 unit ahead.
    engine::AssetRef<game::WeaponSettings> MakeSettings(const std::string& name, game::WeaponTypes type, float cooldown,
                                                        int magazine, float reload) {
        auto s = engine::MakeAsset<game::WeaponSettings>();
        s->SetName(name);
        s->Type = type;
        // Equal ends make each stat the same at every level, so tests can count frames without
        // regard to the level.
        s->ShotCooldown = {cooldown, cooldown};
        s->MagazineCapacity = {magazine, magazine};
        s->ReloadCooldown = {reload, reload};
        s->ShootRange = {30.0f, 30.0f};
        s->SpreadCoefficient = {1.0f, 1.0f};
        s->Bullet = bullet;
        // The factory runs when a weapon is created, after this method has returned, so it
        // captures the type and name by value.
        s->Prefab = engine::PrefabRef("test/" + name, engine::Prefab(name, [type, name] {
            engine::GameObject* go = engine::GameObject::Create(name);
            engine::GameObject* muzzle = engine::GameObject::Create("Muzzle", go->transform());
            muzzle->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 1.0f));
            game::Weapon* w = nullptr;
            switch (type) {
                case game::WeaponTypes::MachineGun: w = go->AddComponent<game::MachineGunWeapon>(); break;
                case game::WeaponTypes::Rocket: w = go->AddComponent<game::RocketWeapon>(); break;
                default: w = go->AddComponent<game::AutoAimRocketWeapon>(); break;
            }
            // The projectile's starting point comes from here, and the muzzle is a child, so it
            // moves with the weapon.
            w->SetMuzzlePoint(engine::Ref<engine::Transform>(muzzle->transform()));
            return go;
        }));
        return s;
    }

    void Build() {
        std::vector<engine::GameObject*> roots;
        {
            // All objects are created and wired inside this scope and awakened after it closes, so
            // the holder and slots already have their types and references when they wake.
            engine::Runtime::ConstructionScope scope;
            heliObject = engine::GameObject::Create("Helicopter");
            heliObject->transform()->SetPosition(engine::Vector3(0.0f, 10.0f, 0.0f));
            holder = heliObject->AddComponent<game::WeaponsHolder>();
            std::vector<engine::Ref<game::WeaponSlot>> slotRefs;
            // This order fixes the slot indexes used everywhere else: 0 is the gun, 1 the rocket,
            // 2 the homing weapon.
            const game::WeaponTypes types[] = {game::WeaponTypes::MachineGun, game::WeaponTypes::Rocket,
                                               game::WeaponTypes::AutoAimRocket};
            for (game::WeaponTypes t : types) {
                engine::GameObject* go = engine::GameObject::Create(std::string(engine::EnumName(t)) + "Slot",
                                                                    heliObject->transform());
                auto* slot = go->AddComponent<game::WeaponSlot>();
                slot->SetType(t);
                slots.push_back(slot);
                slotRefs.emplace_back(slot);
            }
            // The holder gets its own list of references, while the raw pointers in slots stay for
            // the tests, even after a test gives the holder another list.
            holder->SetSlots(std::move(slotRefs));
            engine::GameObject* targetObject = engine::GameObject::Create("Target");
            // 20 ahead and 10 below the helicopter is about 22.4 units away, inside the range of
            // 30.
            targetObject->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, 20.0f));
            target = targetObject->AddComponent<Dummy>();
            // The slots are children of the helicopter, so only the two top objects are listed.
            roots = {heliObject, targetObject};
        }
        rt().Awaken(roots);
        Step();
    }

    // Loads the three slots as the holder does, then activates the first.
    void LoadWeapons(bool activateFirst = true) {
        slots[0]->Load(gun, 0);
        slots[1]->Load(rocket, 0);
        slots[2]->Load(homing, 0);
        // Activates the weapon directly, without a button click, so nothing that listens to the
        // buttons is involved.
        if (activateFirst) slots[0]->GetWeapon()->Activate();
    }
    // What the targeting would feed every frame.
    void Aim(bool hasTarget = true, bool aimed = true) {
        // The values are set once and not repeated per frame; tests call this once and then step.
        holder->SetHasAimTarget(hasTarget);
        holder->SetIsAimed(aimed);
        holder->SetAimPoint(game::AimTargetRef::Of(target));
    }
    game::Weapon* WeaponOf(int slot) const { return slots[static_cast<size_t>(slot)]->GetWeapon(); }
    std::vector<int> ShotFrames(game::WeaponTypes type) const {
        std::vector<int> out;
        for (auto& [f, t] : shots)
            if (t == type) out.push_back(f);
        return out;
    }

    engine::PrefabRef bullet;
    engine::AssetRef<game::WeaponSettings> gun, rocket, homing;
    engine::GameObject* heliObject = nullptr;
    game::WeaponsHolder* holder = nullptr;
    // Plain pointers to components owned by their game objects, empty until Build.
    std::vector<game::WeaponSlot*> slots;
    Dummy* target = nullptr;
    std::vector<LaunchRecord> launches;
    // Frame number and type of each shot, oldest first, which ShotFrames relies on for its order.
    std::vector<std::pair<int, game::WeaponTypes>> shots;
};

}  // namespace heli::test
