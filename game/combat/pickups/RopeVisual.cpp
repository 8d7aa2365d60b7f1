/*
 * Places the hook between two endpoints and bends the line to it with a travelling wave.
 * SetEndpoints and SetTarget supply the geometry, Show and Hide switch the line, and SetProgress
 * moves the hook and redraws the points. The swing advances only inside SetProgress, so it is
 * meant to be called once per frame while the rope is out.
 */
#include "game/combat/pickups/RopeVisual.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/render/LineRenderer.h"

namespace game {

ENGINE_COMPONENT(RopeVisual);

RopeVisual::RopeVisual() = default;
RopeVisual::~RopeVisual() = default;

void RopeVisual::Fields(engine::FieldVisitor& v) {
    v("_line", _line);
    v("_segments", _segments);
    v("_swingAmplitude", _swingAmplitude);
    v("_swingFrequency", _swingFrequency);
    v("_swingSpeed", _swingSpeed);
    v("_waveCount", _waveCount);
    v("_twistStrength", _twistStrength);
    v("_start", _start);
    v("_end", _end);
    v("_target", _target);
}

void RopeVisual::Awake() {
    if (!IsUsable()) {
        // Each point divides by segments - 1: refuse the rope rather than draw NaN.
        engine::Log::Error(fmt::format("RopeVisual '{}': _segments is {}, a rope needs at least {}; it stays hidden",
                                       name(), _segments, MinSegments));
        SetEnabled(false);
    }
    if (engine::LineRenderer* line = _line.TryGet()) {
        if (IsUsable()) line->SetPositionCount(_segments);
        line->SetEnabled(false);
    }
    // A random start between 0 and 10 keeps several ropes from swinging in step.
    _timeOffset = engine::Random::Range(0.0f, 1.0f) * 10.0f;
}

void RopeVisual::Show() {
    if (!IsUsable()) return;
    if (engine::LineRenderer* line = _line.TryGet()) line->SetEnabled(true);
}

void RopeVisual::Hide() {
    engine::LineRenderer* line = _line.TryGet();
    if (line) line->SetEnabled(false);
    engine::Transform* start = _start.TryGet();
    if (!start) return;
    const engine::Vector3 p = start->position();
    // Collapses the points onto the anchor, so the next Show does not flash the old rope shape.
    if (line)
        for (int i = 0; i < line->positionCount(); ++i) line->SetPosition(i, p);
    if (engine::Transform* end = _end.TryGet()) end->SetPosition(p);
}

void RopeVisual::SetTarget(engine::Transform* target) {
    _target = engine::Ref<engine::Transform>(target);
    // Kept as a fallback too: if the target disappears, SetProgress goes on aiming at this point.
    if (target) _targetEndPos = target->position();
}

void RopeVisual::SetEndpoints(engine::Transform* start, engine::Transform* end) {
    _start = engine::Ref<engine::Transform>(start);
    _end = engine::Ref<engine::Transform>(end);
}

void RopeVisual::SetProgress(float t) {
    engine::Transform* start = _start.TryGet();
    engine::Transform* end = _end.TryGet();
    if (!start || !end || !IsUsable()) return;
    const engine::Vector3 from = start->position();
    engine::Vector3 targetPoint = _targetEndPos;
    // Only x and z follow the target. Its height stays as stored by SetTarget, so an item that
    // rises with the hook does not raise the point the progress is measured to.
    if (engine::Transform* target = _target.TryGet()) {
        targetPoint.x = target->position().x;
        targetPoint.z = target->position().z;
    }
    const engine::Vector3 to = from + (targetPoint - from) * engine::Mathf::Clamp01(t);
    // The hook moves before the length and line checks, so it follows the progress even when
    // nothing is drawn.
    end->SetPosition(to);
    const engine::Vector3 d = to - from;
    const float length = engine::Magnitude(d);
    // Guards the division by length below.
    if (length < 0.001f) return;

    _timeOffset += engine::Time::deltaTime() * _swingSpeed;
    const float phase = _timeOffset * _swingFrequency;
    const engine::Vector3 n = d / length;
    engine::Vector3 side = engine::Cross(n, engine::Vector3(0.0f, 1.0f, 0.0f));
    // A rope hanging straight down is parallel to the up axis and gives a zero cross product,
    // which cannot be normalized; the x axis then serves instead.
    if (engine::SqrMagnitude(side) < 0.001f) side = engine::Cross(n, engine::Vector3(1.0f, 0.0f, 0.0f));
    side = engine::Normalized(side);
    const engine::Vector3 other = engine::Cross(n, side);
    // Short ropes swing less: at length 2.5 the factor is 0.5, and from length 5 on it is 1.
    const float g = std::min(length / 5.0f, 1.0f);
    engine::LineRenderer* line = _line.TryGet();
    if (!line) return;
    for (int i = 0; i < _segments; ++i) {
        const float s = static_cast<float>(i) / static_cast<float>(_segments - 1);
        const float a = s * 2.0f * engine::Mathf::PI;
        const float wave = std::sin(phase + a * _waveCount);
        const float twist = std::sin(phase * 0.3f + a) * _twistStrength;
        // Side and other are unit vectors across the rope, so twist is an angle in radians that
        // turns the swing direction around it.
        const engine::Vector3 offset = side * std::cos(twist) + other * std::sin(twist);
        // Zero at both ends and 1 in the middle, which pins the line to the anchor and the hook.
        const float bell = 1.0f - std::fabs(2.0f * s - 1.0f);
        line->SetPosition(i, from + d * s + offset * (g * bell * _swingAmplitude * wave * t));
    }
}

}  // namespace game
