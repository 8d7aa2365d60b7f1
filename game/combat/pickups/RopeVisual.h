#pragma once
// The winch rope: a swinging line from the anchor under the helicopter to the hook, drawn on
// a line renderer as it lowers to an item and winches it back up.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace engine {
class LineRenderer;
}

namespace game {

class RopeVisual : public engine::Behaviour {
public:
    // Fewer points cannot make a line.
    static constexpr int MinSegments = 2;

    RopeVisual();
    ~RopeVisual() override;

    void Show();
    void Hide();
    // The item the rope reaches for; its height is fixed now.
    void SetTarget(engine::Transform* target);
    void SetEndpoints(engine::Transform* start, engine::Transform* end);
    // 0: the hook at the anchor, 1: the hook at the item.
    void SetProgress(float t);

    bool IsUsable() const { return _segments >= MinSegments; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::LineRenderer> _line;
    int _segments = 12;
    float _swingAmplitude = 0.3f;
    float _swingFrequency = 3.0f;
    float _swingSpeed = 2.0f;
    float _waveCount = 2.0f;
    float _twistStrength = 2.0f;
    engine::Ref<engine::Transform> _start;
    engine::Ref<engine::Transform> _end;
    engine::Ref<engine::Transform> _target;
    engine::Vector3 _targetEndPos{0.0f};
    float _timeOffset = 0.0f;
};

}  // namespace game
