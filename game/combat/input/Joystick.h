#pragma once
// An on-screen stick. The pointer routing calls its handlers; the stick turns the finger's
// offset from the base into a value of magnitude at most 1 and announces it.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Camera;
class Canvas;
class PointerEventData;
class RectTransform;
}  // namespace engine

namespace game {

ENGINE_ENUM(AxisOptions, int, Both = 0, Horizontal = 1, Vertical = 2);

class Joystick : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler,
                 public engine::IBeginDragHandler,
                 public engine::IEndDragHandler {
public:
    // The movement stick's value on every drag, and zero when the finger lifts.
    static inline engine::Event<engine::Vector2> OnUpdateDirection;
    // A finger landed on / lifted from a stick (pointer id).
    static inline engine::Event<int> OnStartTouchID;
    static inline engine::Event<int> OnStopTouchID;

    void Fields(engine::FieldVisitor& v) override;

    float HandleRange() const { return handleRange; }
    void SetHandleRange(float value);
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float value);
    AxisOptions GetAxisOptions() const { return axisOptions; }
    void SetAxisOptions(AxisOptions value) { axisOptions = value; }
    float Horizontal() const;
    float Vertical() const;
    engine::Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    engine::Vector2 Input() const { return _input; }
    engine::Vector2 NonNormalizedInput() const { return _nonNormalizedInput; }
    bool IsPointerDown() const { return pointerDown; }

    // The routing's handlers; each hands its event on to the overridable form below.
    void OnPointerDown(engine::PointerEventData& eventData) final { OnPointerDown(&eventData); }
    void OnDrag(engine::PointerEventData& eventData) final { OnDrag(&eventData); }
    void OnPointerUp(engine::PointerEventData& eventData) final { OnPointerUp(&eventData); }
    void OnBeginDrag(engine::PointerEventData& eventData) final { OnBeginDrag(&eventData); }
    void OnEndDrag(engine::PointerEventData& eventData) final { OnEndDrag(&eventData); }

    // Without event data (nullptr) the parts that need a position or pointer id are skipped.
    virtual void OnPointerDown(engine::PointerEventData* eventData);
    virtual void OnDrag(engine::PointerEventData* eventData);
    virtual void OnPointerUp(engine::PointerEventData* eventData);
    virtual void OnBeginDrag(engine::PointerEventData* /*eventData*/) {}
    virtual void OnEndDrag(engine::PointerEventData* /*eventData*/) {}

protected:
    void Start() override;
    virtual void SendStartTouchID(int pointerId);
    virtual void OnPointerUpEvents(int pointerId);
    virtual void SendStopTouchEvent(int pointerId);
    virtual void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius, engine::Camera* cam);
    virtual void SendUpdateInputEvent();

    // The finger's offset from the base in stick radii; none when the base has no size or the
    // canvas no scale (logged once), so such a stick reads zero instead of infinity.
    std::optional<engine::Vector2> StickOffset(engine::Vector2 screenPosition);
    engine::Vector2 ScreenPointToAnchoredPosition(engine::Vector2 screenPosition) const;
    engine::RectTransform* Background() const { return background.TryGet(); }
    engine::Camera* ControlCamera() const { return _controlCamera.TryGet(); }
    void SetBackgroundVisible(bool visible);
    // Moves the base under the finger (when there is event data) and shows it.
    void ShowBackgroundAt(const engine::PointerEventData* eventData);

    float handleRange = 1.0f;
    float deadZone = 0.0f;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> handle;

    engine::Vector2 _currentPosition{0.0f};
    engine::Vector2 _radius{0.0f};
    engine::Ref<engine::RectTransform> baseRect;
    engine::Ref<engine::Canvas> _controlCanvas;
    engine::Ref<engine::Camera> _controlCamera;
    engine::Vector2 _input{0.0f};
    engine::Vector2 _nonNormalizedInput{0.0f};
    bool pointerDown = false;
    // The finger that pressed, for a release that comes without event data.
    int _pointerId = -1;

private:
    float SnapFloat(float value, AxisOptions snapAxis) const;
    void SetKnob(engine::Vector2 position);
    bool _degenerateLogged = false;
};

}  // namespace game
