/*
 * Plays a whole battle scene and watches what the helicopter's weapons do, through static events
 * and the audio recorder. The fixture counts machine gun launches and changes of enemy health and
 * keeps the weapon type of each shot in order. One test checks that firing leads to damage; the
 * other works out from the order of shots which clips should have sounded and compares that with
 * the recording.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioRecorder.h"
#include "game/battle/enemies/Enemy.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponSlot.h"
#include "game/combat/weapons/WeaponsHolder.h"
#include "game/combat/weapons/projectiles/Projectile.h"
#include "tests/game/helicopter/HelicopterScene.h"

namespace {

class BattleShots : public heli::test::HelicopterTest {
protected:
    BattleShots() {
        game::Projectile::OnProjectileLaunched.Add(engine::Delegate<game::WeaponTypes>::Closure(
            this, [this](game::WeaponTypes t) { gunShots += t == game::WeaponTypes::MachineGun ? 1 : 0; }));
        game::Enemy::OnHealthChanged.Add(
            engine::Delegate<game::Enemy&, float>::Closure(this, [this](game::Enemy&, float) { ++enemyHits; }));
        game::Weapon::OnShotFired.Add(
            engine::Delegate<game::WeaponTypes>::Closure(this, [this](game::WeaponTypes t) { fired.push_back(t); }));
    }
    // The events are static and the closures write into this fixture, so they must be removed
    // before it is destroyed.
    ~BattleShots() override {
        game::Projectile::OnProjectileLaunched.RemoveTarget(this);
        game::Enemy::OnHealthChanged.RemoveTarget(this);
        game::Weapon::OnShotFired.RemoveTarget(this);
    }
    int gunShots = 0;
    int enemyHits = 0;
    std::vector<game::WeaponTypes> fired;
};

TEST_F(BattleShots, TheHelicoptersMachineGunDamagesAnEnemyInRange) {
    rt().SetFrameDelta(heli::test::Dt);
    ASSERT_NE(PlayInto("Battle_Test_Scene"), nullptr);
    // Health events raised while the scene starts up are left out of the comparison.
    const int hitsBefore = enemyHits;
    Step(60 * 10);
    EXPECT_GT(gunShots, 0);
    EXPECT_GT(enemyHits, hitsBefore);
    EXPECT_EQ(log().Count(engine::LogLevel::Exception), 0);
}

TEST_F(BattleShots, EveryShotPlaysItsWeaponsNextClipAtItsVolume) {
    rt().SetFrameDelta(heli::test::Dt);
    game::Helicopter* helicopter = PlayInto("Battle_Test_Scene");
    ASSERT_NE(helicopter, nullptr);
    ASSERT_NE(helicopter->Weapons(), nullptr);
    // What each loaded weapon should play, shot by shot: its clips in turn, each shot the one
    // after the last (the first shot plays the second clip).
    struct Rotation {
        std::vector<std::string> clips;
        size_t next = 0;
    };
    std::map<game::WeaponTypes, Rotation> rotations;
    std::map<std::string, float> shotClips;  // clip -> volume
    for (const auto& ref : helicopter->Weapons()->Slots()) {
        const game::Weapon* weapon = ref.TryGet() ? ref->GetWeapon() : nullptr;
        ASSERT_NE(weapon, nullptr);
        Rotation& r = rotations[weapon->Type()];
        for (const auto& clip : weapon->Settings().ShotClips) {
            r.clips.push_back(clip->name());
            shotClips[clip->name()] = weapon->Settings().ShotClipVolume;
        }
        ASSERT_GE(r.clips.size(), 2u) << "a repeat within 0.2 s would be dropped";
        // The stored counter is that of the last clip, so the next shot plays the one after it.
        // With three clips and a counter of 0 the order is clip 1, 2, 0.
        r.next = static_cast<size_t>(weapon->Settings()._shotClipCounter) + 1;
    }
    // Shots and sounds are cleared together, right after the counters are read, so all three start
    // from the same moment.
    fired.clear();
    engine::AudioRecorder::Clear();
    Step(60 * 10);
    ASSERT_FALSE(fired.empty());

    std::vector<std::string> expected, played;
    for (game::WeaponTypes t : fired) {
        Rotation& r = rotations[t];
        expected.push_back(r.clips[r.next++ % r.clips.size()]);
    }
    for (const engine::AudioPlayRecord& e : engine::AudioRecorder::Entries()) {
        const auto clip = shotClips.find(e.clip);
        // Other sounds of the battle are skipped; only clips that belong to a loaded weapon are
        // compared.
        if (clip == shotClips.end()) continue;
        played.push_back(e.clip);
        EXPECT_TRUE(e.oneShot) << e.clip;
        EXPECT_FLOAT_EQ(e.volume, clip->second) << e.clip;
    }
    EXPECT_EQ(played, expected);
}

}  // namespace
