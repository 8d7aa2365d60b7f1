/*
 * Relays the engine's frame, pause and focus callbacks to the kit's subscribers through one object
 * that is created on demand and survives scene changes.
 */
#include "kit/EngineEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace quorvel {

ENGINE_COMPONENT(EngineEvents);

void EngineEvents::CheckInstance() {
    // Without a current runtime nothing is created, yet the handler is still added; a later
    // subscription can create the forwarder.
    if (instance || !engine::Runtime::TryCurrent()) return;
    engine::GameObject* go = engine::GameObject::Create("Quorvel EngineEvents");
    instance = go->AddComponent<EngineEvents>();
    engine::Object::DontDestroyOnLoad(go);
}

void EngineEvents::Update() {
    if (!onUpdate.Empty()) onUpdate.Invoke(engine::Time::deltaTime());
}

void EngineEvents::OnApplicationPause(bool paused) {
    if (!onPause.Empty()) onPause.Invoke(paused);
}

void EngineEvents::OnApplicationFocus(bool focused) {
    if (!onFocus.Empty()) onFocus.Invoke(focused);
}

}  // namespace quorvel
