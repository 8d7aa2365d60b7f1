/*
 * Picks clips from three flags: running, crouching and aiming. ChoosePose settles the crouch flag
 * once, a frame after Start, and the later events combine it with the other two. Run and aim
 * events act only on a change of flag, so callers can repeat them without restarting a clip.
 */
#include "game/battle/enemies/kinds/SoldierAnimator.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "game/battle/enemies/kinds/Soldier.h"

namespace game {

ENGINE_COMPONENT(SoldierAnimator);

void SoldierAnimator::Fields(engine::FieldVisitor& v) {
    v("_soldier", _soldier);
    v("_shaderAnimator", _shaderAnimator);
}

void SoldierAnimator::Start() { StartRoutine(ChoosePose()); }

engine::Routine SoldierAnimator::ChoosePose() {
    co_await engine::NextFrame();  // the soldier's route is known by then
    const Soldier* soldier = _soldier.TryGet();
    if (soldier && soldier->HasRoute()) {
        // A soldier with a route always stands, which keeps the crouch clips away from one that
        // runs.
        _isCrouching = false;
        co_return;
    }
    // An even chance: a draw of 0.7 crouches, 0.3 stands and plays the idle clip.
    _isCrouching = engine::Random::Range(0.0f, 1.0f) > 0.5f;
    if (!_isCrouching) Play(IdleClip);
}

void SoldierAnimator::Play(int clip) {
    if (engine::MeshAnimationPlayer* player = _shaderAnimator.TryGet()) player->Play(clip);
}

void SoldierAnimator::OnRun() {
    // Aiming wins over running: the call is dropped and leaves the running flag unset.
    if (_isRunning || _isAiming) return;
    _isRunning = true;
    Play(RunClip);
}

void SoldierAnimator::OnAim() {
    if (_isAiming) return;
    _isAiming = true;
    Play(_isCrouching ? CrouchAimClip : StandAimClip);
}

void SoldierAnimator::OnStopAim() {
    if (!_isAiming) return;
    _isAiming = false;
    // Crouching is tested first, then running: a standing soldier that has run goes back to clip
    // 3, one that has not keeps clip 4.
    Play(_isCrouching ? IdleClip : _isRunning ? RunClip : StandAimClip);
}

void SoldierAnimator::OnDeath() { Play(_isCrouching ? CrouchDeathClip : StandDeathClip); }

void SoldierAnimator::OnStop() { Play(IdleClip); }

}  // namespace game
