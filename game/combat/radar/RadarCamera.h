#pragma once
// Keeps its object (a camera for the radar background) at a fixed height over the helicopter.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class Helicopter;

class RadarCamera final : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override {
        v("_height", _height);
        v("_followTarget", _followTarget);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void OnLoadHelicopter(Helicopter& helicopter);

    float _height = 30.0f;
    engine::Ref<engine::Transform> _followTarget;
};

}  // namespace game
