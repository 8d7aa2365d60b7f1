#pragma once
// Places the off-screen pointers a tutorial stage asks for (at most one of each kind) and
// takes them all back when the stage completes.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/interface/pointers/Pointer.h"
#include "game/interface/pointers/PointerTypes.h"

namespace game {

class Helicopter;
class TutorialStageConfig;

class PointerCanvas final : public engine::Behaviour {
public:
    static constexpr float StageYOffset = 20.0f;

    void SetTarget(PointerTypes type, engine::Transform* target, float xOffset, float yOffset, const std::string& tip);
    void ClearTarget(PointerTypes type);
    void ClearAllPointers();

    // The live pointers, in the order they were placed.
    std::vector<Pointer*> Pointers() const;

    void Fields(engine::FieldVisitor& v) override { v("_pointerPrefab", _pointerPrefab); }

protected:
    void Awake() override;

private:
    void OnLoadHelicopter(Helicopter& helicopter);
    void OnLaunchTutorialStage(const TutorialStageConfig& stage);
    void OnStageCompleted(const TutorialStageConfig& stage);

    engine::PrefabRef _pointerPrefab;
    std::vector<engine::Ref<Pointer>> _pointers;
    engine::Ref<engine::Transform> _playerTransform;
};

}  // namespace game
