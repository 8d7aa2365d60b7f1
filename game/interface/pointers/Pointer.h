#pragma once
// A screen-space marker of a world target: it sits over the target while it is in view and
// slides along the screen's edge, with an arrow toward it, while it is not; it scales with the
// distance and shows the distance in metres. Placed by the pointer canvas from a pool.
#include <limits>
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/pointers/PointerSettingsSO.h"
#include "game/interface/pointers/PointerTypes.h"

namespace game {

class Pointer final : public engine::Behaviour {
public:
    static constexpr const char* MeterFormat = "F0";
    static constexpr const char* MeterKey = "Pointer_Meter";
    static inline engine::Event<Pointer&> OnLostTarget;

    // Where the icon goes (local to the screen centre) and the arrow's angle, for an icon of
    // half width `iconWidth` on a screen of `screen` pixels; `pinned` tells whether it was
    // held at an edge.
    struct Placement {
        engine::Vector2 position{0.0f};
        float arrowAngle = 0.0f;
        bool pinned = false;
    };
    static Placement ClampToEdges(engine::Vector2 position, engine::Vector2 screen, float iconWidth);
    // The distance shown: height multiplied, horizontal distances divided by the coefficient.
    static float Meters(const engine::Vector3& delta, float meterCoefficient);

    void Initialize(PointerTypes type, engine::Transform* target, engine::Transform* player, float xOffset,
                    float yOffset, const std::string& tip);
    void ClearTarget();

    PointerTypes Type() const { return _type; }
    bool HasTarget() const { return _hasTarget; }
    // Whether its settings were refused (a scale distance or metre coefficient of 0 or less).
    bool IsRefused() const { return _isRefused; }

    void Fields(engine::FieldVisitor& v) override {
        v("_settings", _settings);
        v("_pointerIcon", _pointerIcon);
        v("_pointerIconImage", _pointerIconImage);
        v("_pointerRotate", _pointerRotate);
        v("_pointerGroup", _pointerGroup);
        v("_pointerDistanceText", _pointerDistanceText);
        v("_pointerTipText", _pointerTipText);
        v("_scaleRange", _scaleRange);
        v("_maxDistance", _maxDistance);
        v("_meterCoefficient", _meterCoefficient);
        v("_metersToHideText", _metersToHideText);
    }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void UpdatePointer();
    void UpdateDistanceText(const engine::Vector3& delta);
    void Fade(float alpha);

    engine::AssetRef<PointerSettingsSO> _settings;
    engine::Ref<engine::Transform> _pointerIcon;
    engine::Ref<engine::Image> _pointerIconImage;
    engine::Ref<engine::Transform> _pointerRotate;
    engine::Ref<engine::CanvasGroup> _pointerGroup;
    engine::Ref<engine::Text> _pointerDistanceText;
    engine::Ref<engine::Text> _pointerTipText;
    engine::Vector2 _scaleRange{1.0f, 1.0f};
    float _maxDistance = 100.0f;
    float _meterCoefficient = 1.0f;
    float _metersToHideText = 0.0f;

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> _target;
    engine::Ref<engine::Transform> _player;
    PointerTypes _type = PointerTypes::Default;
    engine::Vector2 _screenSize{0.0f};
    engine::Vector3 _offset{0.0f};
    std::string _meterSuffix;
    float _iconWidth = 0.0f;
    float _lastMagnitude = -1.0f;
    float _lastDistance = std::numeric_limits<float>::max();
    bool _hasTarget = false;
    bool _isRefused = false;
};

}  // namespace game
