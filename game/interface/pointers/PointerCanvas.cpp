/*
 * Hands out pooled pointers for tutorial stages and keeps the list of those in use. A loaded
 * helicopter supplies the transform the pointers measure from, a launched stage may ask for one
 * pointer, and a completed stage gives them all back. Requests made before a helicopter has loaded
 * are dropped, not kept for later.
 */
#include "game/interface/pointers/PointerCanvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/pool/ObjectPool.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/interface/tutorial/SceneTutorialBindings.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(PointerCanvas);

void PointerCanvas::Awake() {
    ListenWhileEnabled(Helicopter::OnLoadHelicopter, &PointerCanvas::OnLoadHelicopter);
    ListenWhileEnabled(TutorialStage::OnLaunchTutorialStage, &PointerCanvas::OnLaunchTutorialStage);
    ListenWhileEnabled(TutorialStage::OnStageCompleted, &PointerCanvas::OnStageCompleted);
}

void PointerCanvas::OnLoadHelicopter(Helicopter& helicopter) {
    _playerTransform = engine::Ref<engine::Transform>(helicopter.transform());
}

void PointerCanvas::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    if (!stage.UseWorldPointer) return;
    // A stage whose target id yields no transform gets no pointer.
    if (engine::Transform* target = SceneTutorialBindings::Get(stage.PointerTargetId))
        SetTarget(stage.PointerType, target, 0.0f, StageYOffset, "");
}

void PointerCanvas::OnStageCompleted(const TutorialStageConfig&) { ClearAllPointers(); }

// Leaves out references that no longer resolve, so the result can be shorter than _pointers.
std::vector<Pointer*> PointerCanvas::Pointers() const {
    std::vector<Pointer*> live;
    for (const engine::Ref<Pointer>& p : _pointers)
        if (Pointer* pointer = p.TryGet()) live.push_back(pointer);
    return live;
}

void PointerCanvas::SetTarget(PointerTypes type, engine::Transform* target, float xOffset, float yOffset,
                              const std::string& tip) {
    engine::Transform* player = _playerTransform.TryGet();
    if (!player || !target) return;
    // The first pointer of a kind wins: a second request does not move it to the new target, so
    // ClearTarget has to come first.
    for (const Pointer* p : Pointers())
        if (p->Type() == type) return;
    if (!_pointerPrefab) {
        engine::Log::Error("PointerCanvas '" + name() + "': no pointer prefab");
        return;
    }
    // Taken only after the checks have passed, so an early return leaves no unused pointer outside
    // the pool.
    Pointer* pointer = engine::ObjectPool::Current().Get<Pointer>(_pointerPrefab, transform()->position(),
                                                                  transform()->rotation(), transform());
    if (!pointer) return;
    pointer->Initialize(type, target, player, xOffset, yOffset, tip);
    _pointers.emplace_back(pointer);
}

void PointerCanvas::ClearTarget(PointerTypes type) {
    for (auto it = _pointers.begin(); it != _pointers.end(); ++it) {
        Pointer* pointer = it->TryGet();
        if (!pointer || pointer->Type() != type) continue;
        engine::ObjectPool::Current().Release(pointer->gameObject());
        // Erasing invalidates the iterator, so the loop must end here; SetTarget allows one live
        // pointer per kind, so there is no second one to find.
        _pointers.erase(it);
        return;
    }
}

void PointerCanvas::ClearAllPointers() {
    for (const engine::Ref<Pointer>& p : _pointers)
        if (Pointer* pointer = p.TryGet()) engine::ObjectPool::Current().Release(pointer->gameObject());
    _pointers.clear();
}

}  // namespace game
