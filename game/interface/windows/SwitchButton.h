#pragma once
// The settings window's on/off switch: a toggle holds the state; the handle slides between
// its off position (where it sits in the layout) and the mirrored on position.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace game {

class SwitchButton final : public engine::Behaviour {
public:
    // The player flipped the switch.
    engine::Event<> Click;

    // The look of `on` at once, without Click.
    void SetState(bool on);
    // Bound in the scene to the toggle: follows it, then raises Click.
    void ChangeState();
    void SetOnState();
    void SetOffState();

    engine::Vector3 OnPosition() const { return {-_handlePosition.x, -_handlePosition.y, 0.0f}; }
    engine::Vector3 OffPosition() const { return {_handlePosition.x, _handlePosition.y, 0.0f}; }

    void Fields(engine::FieldVisitor& v) override {
        v("_uiHandleRectTransform", _uiHandleRectTransform);
        v("_timeToChangeColor", _timeToChangeColor);
        v("_timeToMove", _timeToMove);
        v("_backgroundImage", _backgroundImage);
        v("_backOffSprite", _backOffSprite);
        v("_backOnSprite", _backOnSprite);
        v("_handleImage", _handleImage);
        v("_handleOffSprite", _handleOffSprite);
        v("_handleOnSprite", _handleOnSprite);
        v("_toggle", _toggle);
    }

protected:
    void Awake() override;

private:
    void SetSprites(bool on);
    void MoveHandle(const engine::Vector3& to);

    engine::Ref<engine::RectTransform> _uiHandleRectTransform;
    float _timeToChangeColor = 0.2f;
    float _timeToMove = 0.2f;
    engine::Ref<engine::Image> _backgroundImage;
    std::string _backOffSprite;
    std::string _backOnSprite;
    engine::Ref<engine::Image> _handleImage;
    std::string _handleOffSprite;
    std::string _handleOnSprite;
    engine::Ref<engine::Toggle> _toggle;
    engine::Vector2 _handlePosition{0.0f, 0.0f};
};

}  // namespace game
