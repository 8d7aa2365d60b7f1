#pragma once
// The result screens' scene with the game's own ad placements in place of the screens' fakes,
// and the kit with a provider the test answers.
#include "engine/core/GameObject.h"
#include "game/monetization/AdsSystem.h"
#include "tests/game/monetization/KitAds.h"
#include "tests/game/result/ResultScene.h"

namespace heli::test {

class ResultAdsScene : public ResultScene {
protected:
    ResultAdsScene() {
        game::IInterstitialAdsSeam::SetCurrent(nullptr);
        game::AdsSystem::ClearInstance();
        engine::GameObject::Create("AdsSystem")->AddComponent<game::AdsSystem>();
    }
    ~ResultAdsScene() override { game::AdsSystem::ClearInstance(); }

    // A mission lost with one kill paid: the lose screen is up.
    void Lose() {
        StartMission();
        game::IDamageable& target = *game::EnemyRegistry::AliveEnemies().front().Get();
        target.ApplyDamage({game::WeaponTypes::MachineGun, 100000.0f});
        game::HelicopterHealth::OnPlayerDied.Invoke();
        WaitForScreen();
    }

    KitAds kit;
};

}  // namespace heli::test
