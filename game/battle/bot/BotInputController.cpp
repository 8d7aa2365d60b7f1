/*
 * Feeds the helicopter's position and weapons to the bot input each frame, for whichever
 * helicopter was announced or set last.
 */
#include "game/battle/bot/BotInputController.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/combat/helicopter/Helicopter.h"

namespace game {

ENGINE_COMPONENT(BotInputController);

void BotInputController::Fields(engine::FieldVisitor& v) { v("_helicopter", _helicopter); }

// Created here rather than in Awake, so Input() and Bot() already work on a component that has not
// woken.
BotInputController::BotInputController() : _input(std::make_unique<BotInput>()) {}

BotInputController::~BotInputController() = default;

void BotInputController::Awake() { ListenWhileEnabled(Helicopter::OnLoadHelicopter, &BotInputController::OnLoadHelicopter); }

void BotInputController::SetHelicopter(Helicopter* helicopter) { _helicopter = engine::Ref<Helicopter>(helicopter); }

void BotInputController::Update() {
    Helicopter* helicopter = _helicopter.TryGet();
    // Without a live helicopter the input keeps its last steering values.
    if (!helicopter) return;
    _input->UpdateBot(helicopter->transform()->position(), helicopter->Weapons());
}

}  // namespace game
