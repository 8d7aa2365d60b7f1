/*
 * Carries a building from full health to its fragments. Hits pass the weapon filter in
 * ApplyDamage, and the base class then lowers the health and calls OnDeath once. OnDeath tells the
 * listeners, swaps the intact model for the fragments, plays the effects and may damage the
 * surroundings. Each fragment then lives in its own CellLifetime routine, which freezes it and
 * later destroys it.
 */
#include "game/battle/damage/DestructibleObject.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/battle/damage/AOEDamageUtility.h"
#include "game/combat/camera/CameraShakeEvents.h"
#include "game/foundation/audio/SoundSystem.h"
#include "game/interface/tutorial/TutorialEvents.h"

namespace game {

ENGINE_COMPONENT(DestructibleObject);

void DestructibleObject::Fields(engine::FieldVisitor& v) {
    DamageableBase::Fields(v);
    v("_config", _config);
    v("_arrowPoint", _arrowPoint);
    v("_intactVisual", _intactVisual);
    v("_cellsContainer", _cellsContainer);
    v("_deathFx", _deathFx);
    v("_deathSound", _deathSound);
    v("_deathSoundVolume", _deathSoundVolume);
}

DestructibleObjectTypes DestructibleObject::Type() const {
    return _config ? _config->Type : DestructibleObjectTypes::Small;
}

engine::Transform* DestructibleObject::ArrowPoint() const {
    if (engine::Transform* t = _arrowPoint.TryGet()) return t;
    return transform();
}

// Runs from the base Start. Besides the health it hides the fragments, which must stay inactive
// until OnDeath shows them.
void DestructibleObject::InitializeHealth() {
    if (!_config) {
        engine::Log::Error(fmt::format("DestructibleObject '{}': no building config, it keeps {} health", name(),
                                       DefaultHealth));
        DamageableBase::InitializeHealth();
    } else {
        _currentHealth = _config->MaxHealth;
    }
    if (engine::GameObject* cells = _cellsContainer.TryGet()) cells->SetActive(false);
}

bool DestructibleObject::ApplyDamage(DamageData data) {
    if (!_isAlive) return false;
    // An ignored weapon costs no health and reports no kill, just like a hit on a dead building.
    if (_config && _config->Ignores(data.WeaponType)) return false;
    return DamageableBase::ApplyDamage(data);
}

void DestructibleObject::OnDeath() {
    // The listeners are told first, while the intact model is still showing and the area damage
    // has not yet struck anything else.
    TutorialEvents::RaiseObjectDestroyed(*this);
    OnObjectDestroyed.Invoke(*this);

    if (engine::GameObject* intact = _intactVisual.TryGet()) intact->SetActive(false);
    if (engine::GameObject* cells = _cellsContainer.TryGet()) {
        // The container is activated before ReleaseCells, because forces have no effect on bodies
        // that are inactive.
        cells->SetActive(true);
        ReleaseCells();
    }
    if (engine::ParticleSystem* fx = _deathFx.TryGet()) fx->Play();
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySound(_deathSound, _deathSoundVolume);

    // Without a config or an effects asset the death ends here, with neither shake nor area
    // damage.
    const DestructionEffectsConfig* effects = _config ? _config->DestructionEffects.TryGet() : nullptr;
    if (!effects) return;
    if (effects->ShakeCamera) CameraShakeEvents::ShakeFromImpact(effects->ShakeIntensity, 1.0f);
    // The blast can destroy other buildings, whose own blasts may reach back here. The chain ends
    // because a dead building is skipped.
    if (effects->DealAoeDamage)
        AOEDamageUtility::Apply(transform()->position(), effects->AOEDamageConfig.TryGet(), gameObject());
}

void DestructibleObject::ReleaseCells() {
    engine::GameObject* cells = _cellsContainer.TryGet();
    if (!cells) return;
    // The fallback numbers equal the defaults in BuildingConfig, so a building without a config
    // breaks like one with an untouched asset.
    const float impulse = _config ? _config->CellImpulse : 6.0f;
    const float torque = _config ? _config->CellTorque : 3.0f;
    const float disableDelay = _config ? _config->PhysicsDisableDelay : 3.0f;
    const float destroyDelay = _config ? _config->DestroyDelay : 6.0f;
    // A copy: fragments destroyed during the walk must not disturb it.
    const std::vector<engine::Transform*> children = cells->transform()->children();
    for (engine::Transform* child : children) {
        engine::Rigidbody* body = child->gameObject()->GetComponent<engine::Rigidbody>();
        // Children without a rigidbody are left where they are and are not removed by a routine.
        if (!body) continue;
        // A kinematic body ignores forces, so this must come before the impulse and the torque.
        body->SetIsKinematic(false);
        body->AddForce(engine::Random::onUnitSphere() * impulse, engine::ForceMode::Impulse);
        body->AddTorque(engine::Random::onUnitSphere() * torque, engine::ForceMode::Impulse);
        StartRoutine(CellLifetime(engine::Ref<engine::Rigidbody>(body), disableDelay, destroyDelay));
    }
}

engine::Routine DestructibleObject::CellLifetime(engine::Ref<engine::Rigidbody> body, float disableDelay,
                                                 float destroyDelay) {
    // The object is remembered apart from its body, so the fragment is still destroyed if the body
    // is gone by then.
    engine::Ref<engine::GameObject> cell(body->gameObject());
    co_await engine::WaitForSeconds(disableDelay);
    if (engine::Rigidbody* b = body.TryGet()) {
        // The motion is cleared while the body is still dynamic, then physics and the collider are
        // switched off so that the debris costs less and blocks nothing.
        b->SetVelocity(engine::Vec3::zero);
        b->SetAngularVelocity(engine::Vec3::zero);
        b->SetIsKinematic(true);
        if (engine::Collider* c = b->gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(false);
    }
    // Only the rest of the time is waited: with delays of 3 and 6 this is 3 more seconds.
    co_await engine::WaitForSeconds(destroyDelay - disableDelay);
    if (engine::GameObject* g = cell.TryGet()) Destroy(g);
}

}  // namespace game
