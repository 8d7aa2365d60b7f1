#pragma once
// The hub's touch surface: a one-finger drag turns into drag events for the orbital camera.
// A second finger ends the drag (the pinch zooms instead).
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

class HubCameraInput : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static inline engine::Event<> OnStartCameraDrag;
    // Screen fractions moved this frame, times the frame time.
    static inline engine::Event<engine::Vector2> OnCameraDrag;
    static inline engine::Event<> OnStopCameraDrag;

    bool IsDragging() const { return _isDragging; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;

private:
    void StopDrag();

    engine::Vector3 _lastPointerPosition{0.0f};
    engine::Vector3 _screenSize{1.0f, 1.0f, 0.0f};
    bool _isDragging = false;
};

}  // namespace game
