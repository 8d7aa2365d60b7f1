#pragma once
// The base of every rope-winch pickup. An item is applied at most once; the kinds add what it
// does when applied.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace game {

class CameraInfluencer;
class RadarMarker;

class Pickupable : public engine::Behaviour {
public:
    // Raised by weapon, manual-aim, radar and mission items when applied (goals count these).
    static inline engine::Event<Pickupable&> OnPickup;

    Pickupable();
    ~Pickupable() override;

    // Where the rope hooks the item (the item itself when unset).
    engine::Transform* PickupPoint() const;
    bool CanBePicked() const { return !_isPicked; }
    bool IsPicked() const { return _isPicked; }
    // The winch's candidate highlight; shown only while the item is not picked.
    void ShowReadyVisual(bool show);

    virtual void OnPickupStarted() {}
    virtual void OnPickupCanceled();
    virtual void OnAttachedToRope();
    // Applies the item once; `picker` is the winch's object.
    virtual void ApplyPickup(engine::GameObject& picker);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    virtual void OnApply();
    // The shared steps of the kinds that do not count toward goals.
    void HideMarkerAndInfluencer();

private:
    engine::Ref<engine::Transform> _pickupPoint;
    // The item's radar marker, optional; its object is shown at start and hidden when applied.
    engine::Ref<RadarMarker> _marker;
    engine::Ref<CameraInfluencer> _cameraInfluencer;
    engine::Ref<engine::GameObject> _readyPickupVisual;
    engine::Vector3 _startPosition{0.0f};
    bool _isPicked = false;
};

}  // namespace game
