/*
 * Keeps a marker on the screen for a world target. Initialize arms the pointer, and from then on
 * LateUpdate runs UpdatePointer, which follows the line from the player to the target as far as
 * the edge of the view, projects that point, clamps it with ClampToEdges and refreshes scale and
 * text when the distance has changed. ClearTarget disarms the pointer and fades it out. A pointer
 * refused in Awake does no work per frame, and its fades just set alpha 0.
 */
#include "game/interface/pointers/Pointer.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Screen.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/GlobalConstants.h"

namespace game {

ENGINE_COMPONENT(Pointer);

namespace {

// Below this the direction runs almost along the plane, and dividing by it would give a huge or
// infinite crossing distance.
constexpr float ParallelLimit = 1e-6f;

}  // namespace

// Tests the bottom, top, left and right edges in turn. In a corner both coordinates are clamped,
// and the later left or right test decides the arrow angle, using the y that is already clamped.
// The margins are multiples of the half width w: with w 50 on a 1920 by 1080 screen, x stays
// within 900 either way and y between -485 and 465.
Pointer::Placement Pointer::ClampToEdges(engine::Vector2 p, engine::Vector2 screen, float w) {
    const float W = screen.x;
    const float H = screen.y;
    // Maps -size/2 to 0 and size/2 to 1; the clamp holds positions beyond the screen at those
    // ends, and a zero size gives 0 instead of a division by zero.
    auto across = [](float v, float size) { return engine::Mathf::Clamp01(size != 0.0f ? (v + size / 2.0f) / size : 0.0f); };
    Placement placed;
    if (p.y < -H / 2.0f + 1.1f * w) {
        p.y = -H / 2.0f + 1.1f * w;
        // For x 480 on a 1920 wide screen across gives 0.75, so the angle is 195; the middle of
        // the edge gives 180.
        placed.arrowAngle = 150.0f + 60.0f * across(p.x, W);
        placed.pinned = true;
    }
    if (p.y > H / 2.0f - 1.5f * w) {
        p.y = H / 2.0f - 1.5f * w;
        // Runs from 390 at the left end through 360 in the middle to 330 at the right, so the
        // value does not jump at a full turn.
        placed.arrowAngle = 390.0f - 60.0f * across(p.x, W);
        placed.pinned = true;
    }
    if (p.x < -W / 2.0f + 1.2f * w) {
        p.x = -W / 2.0f + 1.2f * w;
        placed.arrowAngle = 60.0f + 60.0f * across(p.y, H);
        placed.pinned = true;
    }
    if (p.x > W / 2.0f - 1.2f * w) {
        p.x = W / 2.0f - 1.2f * w;
        placed.arrowAngle = 240.0f + 60.0f * across(p.y, H);
        placed.pinned = true;
    }
    placed.position = p;
    return placed;
}

// With k 2 and an offset of 6, 0, 8 the parts are 3, 0 and 4, so the result is 5. A k of 0 would
// divide by zero, which is why Awake refuses it.
float Pointer::Meters(const engine::Vector3& d, float k) {
    const float x = d.x / k;
    const float y = d.y * GlobalConstants::MetersCoef;
    const float z = d.z / k;
    return std::sqrt(x * x + y * y + z * z);
}

void Pointer::Awake() {
    // Both divide or scale by these: a value of 0 or less would show NaN or infinite sizes.
    if (!(_maxDistance > 0.0f) || !(_meterCoefficient > 0.0f)) {
        // The tests above are negated comparisons, so a NaN setting is refused too.
        _isRefused = true;
        engine::Log::Error(fmt::format("Pointer '{}': _maxDistance ({}) and _meterCoefficient ({}) must be above 0; "
                                       "the pointer stays hidden",
                                       gameObject()->name(), _maxDistance, _meterCoefficient));
    }
}

void Pointer::Start() {
    _screenSize = engine::Vector2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    _camera = engine::Ref<engine::Camera>(engine::Camera::main());
    _meterSuffix = " " + engine::Localization::Get(MeterKey);
}

void Pointer::Initialize(PointerTypes type, engine::Transform* target, engine::Transform* player, float xOffset,
                         float yOffset, const std::string& tip) {
    _hasTarget = true;
    _type = type;
    _target = engine::Ref<engine::Transform>(target);
    _player = engine::Ref<engine::Transform>(player);
    if (engine::Image* icon = _pointerIconImage.TryGet()) {
        const engine::AssetRef<engine::SpriteAsset> sprite =
            _settings ? _settings->GetIcon(type) : engine::AssetRef<engine::SpriteAsset>();
        icon->SetSprite(sprite ? sprite->name() : std::string());
    }
    _offset = engine::Vector3(xOffset, yOffset, 0.0f);
    _lastDistance = std::numeric_limits<float>::max();
    // A pooled pointer starts afresh: the first update always places, scales and writes.
    _lastMagnitude = -1.0f;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(_pointerIcon.TryGet());
    // Half the icon's width is the unit of the edge margins; without a RectTransform it is 0 and
    // the icon's centre may reach the very edge.
    _iconWidth = rect ? rect->rect().width / 2.0f : 0.0f;
    if (engine::Text* tipText = _pointerTipText.TryGet()) {
        tipText->SetEnabled(!tip.empty());
        tipText->SetText(tip);
    }
    Fade(1.0f);
}

void Pointer::ClearTarget() {
    _hasTarget = false;
    _target = {};
    Fade(0.0f);
}

void Pointer::OnDisable() {
    // A fade still running would go on changing the alpha after the pointer has been switched off.
    if (engine::CanvasGroup* g = _pointerGroup.TryGet()) engine::Tweens::KillTarget(static_cast<const engine::Object*>(g));
}

void Pointer::Fade(float alpha) {
    engine::CanvasGroup* g = _pointerGroup.TryGet();
    if (!g) return;
    // Ends the previous fade first, so a ClearTarget soon after Initialize does not leave two
    // tweens working on one alpha.
    engine::Tweens::KillTarget(static_cast<const engine::Object*>(g));
    if (_isRefused) {
        g->SetAlpha(0.0f);
        return;
    }
    engine::DOFade(g, alpha, GlobalConstants::AnimationDuration02);
}

void Pointer::LateUpdate() {
    if (!_hasTarget || _isRefused) return;
    if (!_target) {
        // _hasTarget stays set, so the event is raised again on each further frame until
        // ClearTarget is called or a new target is given; listeners have to cope with repeats.
        OnLostTarget.Invoke(*this);
        return;
    }
    UpdatePointer();
}

// Relies on LateUpdate having checked _target, which is used below without a test.
void Pointer::UpdatePointer() {
    const engine::Transform* player = _player.TryGet();
    if (!player) return;
    // Without a main camera there is no view to place the icon in.
    const engine::Camera* camera = _camera.TryGet();
    if (!camera) return;
    const engine::Vector3 from = player->position();
    const engine::Vector3 delta = _target->position() - from;
    const float distance = engine::Magnitude(delta);
    // A target on top of the player has no usable direction; the zero vector avoids the division,
    // makes the loop skip the planes and leaves the mark at the player.
    const engine::Vector3 direction = distance > 0.00001f ? delta / distance : engine::Vector3(0.0f);

    // Where the line of sight leaves the view (left, right, bottom and top planes).
    const engine::GeometryUtility::FrustumPlanes planes = engine::GeometryUtility::CalculateFrustumPlanes(*camera);
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < 4; ++i) {
        const float along = engine::Dot(planes[i].normal, direction);
        if (std::fabs(along) < ParallelLimit) continue;
        // The step along the direction that puts the point on the plane. Zero and negative steps
        // do not lie ahead of the player and are ignored.
        const float t = -(engine::Dot(planes[i].normal, from) + planes[i].distance) / along;
        if (t > 0.0f && t < nearest) nearest = t;
    }
    // With the target 40 away and the view ending at 25, the mark sits at 25; if the edge is at
    // 60, or no plane is crossed, it sits on the target itself.
    const engine::Vector3 marked = from + direction * std::clamp(nearest, 0.0f, distance);
    const engine::Vector3 screen = camera->WorldToScreenPoint(marked);
    // A point at the camera itself has no place on the screen.
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return;

    if (engine::Transform* icon = _pointerIcon.TryGet()) {
        // Moves the origin from the screen's corner to its centre: x 1500 on a 1920 wide screen
        // becomes 540. The offset goes in before the clamping, so it cannot push the icon past an
        // edge.
        const engine::Vector2 local(screen.x - _screenSize.x / 2.0f + _offset.x, screen.y - _screenSize.y / 2.0f + _offset.y);
        const Placement placed = ClampToEdges(local, _screenSize, _iconWidth);
        icon->SetLocalPosition(engine::Vector3(placed.position.x, placed.position.y, 0.0f));
        if (engine::Transform* arrow = _pointerRotate.TryGet()) {
            arrow->gameObject()->SetActive(placed.pinned);
            if (placed.pinned) arrow->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, placed.arrowAngle));
        }
        // While the distance stays exactly the same, scale and text are left alone; the position
        // above is still set, since the camera may have moved.
        if (distance != _lastMagnitude) {
            _lastMagnitude = distance;
            // With a range of 1 to 0.5 and a maximum of 100, a distance of 50 gives 0.75; beyond
            // the maximum the scale stays at 0.5.
            const float scale =
                _scaleRange.x + engine::Mathf::Clamp01(distance / _maxDistance) * (_scaleRange.y - _scaleRange.x);
            icon->SetLocalScale(engine::Vector3(scale));
            UpdateDistanceText(delta);
        }
    }
}

void Pointer::UpdateDistanceText(const engine::Vector3& delta) {
    const float meters = Meters(delta, _meterCoefficient);
    if (meters == _lastDistance) return;
    _lastDistance = meters;
    engine::Text* text = _pointerDistanceText.TryGet();
    if (!text) return;
    // With the default limit of 0 the text is not hidden, as the distance is not negative.
    if (meters < _metersToHideText) {
        text->SetText("");
        return;
    }
    text->SetText(engine::FormatNumber(meters, MeterFormat, engine::Culture::Invariant()) + " " + _meterSuffix);
}

}  // namespace game
