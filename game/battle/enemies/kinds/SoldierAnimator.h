/*
 * Keeps the pose of one soldier as flags and exposes events that change it. The events choose
 * among the clip constants and pass the index to the mesh player, and the queries only read the
 * flags.
 */
#pragma once
// Drives a soldier's mesh-animation clips from its behaviour: stand or crouch, run, aim, die.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/MeshAnimationPlayer.h"

namespace game {

class Soldier;

class SoldierAnimator final : public engine::Behaviour {
public:
    // Clip indices in the player's list.
    static constexpr int IdleClip = 0;
    static constexpr int CrouchAimClip = 1;
    static constexpr int CrouchDeathClip = 2;
    static constexpr int RunClip = 3;
    static constexpr int StandAimClip = 4;
    static constexpr int StandDeathClip = 5;

    // OnRun, OnAim and OnStopAim can be called every frame; OnDeath and OnStop play their clip on
    // each call.
    void OnRun();
    void OnAim();
    void OnStopAim();
    void OnDeath();
    void OnStop();

    bool IsRunning() const { return _isRunning; }
    bool IsCrouching() const { return _isCrouching; }
    bool IsAiming() const { return _isAiming; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    engine::Routine ChoosePose();
    void Play(int clip);

    // Asked only whether it has a route, when the pose is chosen.
    engine::Ref<Soldier> _soldier;
    engine::Ref<engine::MeshAnimationPlayer> _shaderAnimator;
    // Stays set after the first accepted OnRun, so the end of aiming can return to the run clip.
    bool _isRunning = false;
    // False until ChoosePose has run, so an earlier aim or death uses the standing clips.
    bool _isCrouching = false;
    bool _isAiming = false;
};

}  // namespace game
