#pragma once
// The root of a UI tree. A root canvas that renders in screen space sizes and places its own
// RectTransform every frame (before input is routed): on an overlay canvas the rect is the
// screen divided by scaleFactor, with its pivot at the screen centre and scale scaleFactor,
// so world positions below it are screen pixels; a screen-space camera canvas stands
// planeDistance in front of its camera and fills its view. World-space canvases are placed
// by the game. A CanvasScaler on the canvas object sets scaleFactor.
#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class RectTransform;

ENGINE_ENUM(RenderMode, int, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);

class Canvas : public Behaviour {
public:
    void Fields(FieldVisitor& v) override;
    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    const Ref<Camera>& worldCamera() const { return _worldCamera; }
    void SetWorldCamera(Ref<Camera> camera);
    float planeDistance() const { return _planeDistance; }
    void SetPlaneDistance(float d);
    // A nested canvas reads its root's.
    float scaleFactor() const;
    void SetScaleFactor(float f);  // values that are not positive and finite are ignored
    // A nested canvas without overrideSorting draws with its root's order.
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool on) { _overrideSorting = on; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The order this canvas draws with: its own if root or overriding, else its parent's.
    int effectiveSortingOrder() const;
    // The camera pointer positions are read through: null for an overlay canvas (and a
    // screen-space camera canvas without camera); for world space, its camera or the main one.
    Camera* eventCamera() const;
    RectTransform* rectTransform() const;
    // True when this canvas and every canvas above it is enabled.
    bool IsDrawn() const;

    // Places a root screen-space canvas now (the UI system does it every frame).
    void Refresh();
    static void ForceUpdateCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    float _planeDistance = 100.0f;
    float _scaleFactor = 1.0f;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
};

}  // namespace engine
