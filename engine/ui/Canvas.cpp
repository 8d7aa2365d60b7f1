/*
 * Sizes and places a root canvas from the screen or its camera, and answers a nested canvas's
 * questions from the canvases above it. Setters that affect placement store their value and, on an
 * active canvas, run Refresh, which derives scale, size and pose and writes them to the
 * RectTransform. The lookups walk the parent chain on each call and cache nothing, so a reparented
 * canvas gives the new answer at once.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

ENGINE_COMPONENT(Canvas);

void Canvas::Fields(FieldVisitor& v) {
    v("renderMode", _renderMode);
    v("worldCamera", _worldCamera);
    v("planeDistance", _planeDistance);
    v("scaleFactor", _scaleFactor);
    v("sortingOrder", _sortingOrder);
    v("overrideSorting", _overrideSorting);
}
namespace {
Canvas* ParentCanvas(const Transform* t) {
    for (const Transform* p = t->parent(); p; p = p->parent())
        if (Canvas* c = p->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}
// A parent flattened to zero scale gives back `a` undivided, which keeps infinities out of the
// local scale.
float SafeDiv(float a, float b) { return b != 0.0f ? a / b : a; }
}  // namespace

void Canvas::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    UISystem::Get().Add(this);
    Refresh();
}

void Canvas::OnDisable() { UISystem::Get().Remove(this); }

void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    if (isActiveAndEnabled()) Refresh();
}

void Canvas::SetWorldCamera(Ref<Camera> camera) {
    _worldCamera = std::move(camera);
    if (isActiveAndEnabled()) Refresh();
}

void Canvas::SetPlaneDistance(float d) {
    _planeDistance = d;
    if (isActiveAndEnabled()) Refresh();
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root == this ? _scaleFactor : root->_scaleFactor;
}

void Canvas::SetScaleFactor(float f) {
    if (!std::isfinite(f) || f <= 0.0f) return;
    _scaleFactor = f;
    // On a root screen-space canvas with an enabled CanvasScaler, this Refresh replaces the factor
    // just stored.
    if (isActiveAndEnabled()) Refresh();
}

bool Canvas::isRootCanvas() const { return ParentCanvas(transform()) == nullptr; }

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Continues from each canvas found, so the last one kept is the topmost; disabled canvases are
    // not skipped.
    for (Canvas* c = ParentCanvas(transform()); c; c = ParentCanvas(c->transform())) root = c;
    return const_cast<Canvas*>(root);
}

int Canvas::effectiveSortingOrder() const {
    if (_overrideSorting) return _sortingOrder;
    Canvas* parent = ParentCanvas(transform());
    // The recursion stops at the first overriding ancestor: under a root of order 5 and an
    // overriding canvas of order 20, a plain canvas gets 20.
    return parent ? parent->effectiveSortingOrder() : _sortingOrder;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->_renderMode) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root->_worldCamera.TryGet();
        case RenderMode::WorldSpace: {
            Camera* cam = root->_worldCamera.TryGet();
            return cam ? cam : Camera::main();
        }
    }
    return nullptr;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Canvas::IsDrawn() const {
    for (const Transform* t = transform(); t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (!c->enabled()) return false;
    return true;
}

void Canvas::Refresh() {
    if (!isRootCanvas() || _renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Without a camera, a ScreenSpaceCamera canvas is laid out like an overlay one, from the
    // screen size.
    const Camera* cam = _renderMode == RenderMode::ScreenSpaceCamera ? _worldCamera.TryGet() : nullptr;
    const float w = static_cast<float>(cam ? cam->pixelWidth() : Screen::width());
    const float h = static_cast<float>(cam ? cam->pixelHeight() : Screen::height());
    // The result is stored rather than kept local because nested canvases read it through
    // scaleFactor().
    if (CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        _scaleFactor = scaler->ComputeScaleFactor({w, h}, Screen::dpi());
    const float s = _scaleFactor;

    Vector3 position;
    Quaternion rotation = QuaternionIdentity;
    float scale = s;
    if (cam) {
        const Transform* ct = cam->transform();
        position = ct->position() + ct->forward() * _planeDistance;
        rotation = ct->rotation();
        // Height of the camera's view at the canvas plane; orthographicSize is half a height,
        // hence the doubling.
        const float viewHeight = cam->orthographic() ? 2.0f * cam->orthographicSize()
                                                     : 2.0f * _planeDistance * std::tan(cam->fieldOfView() * Mathf::Deg2Rad * 0.5f);
        // The rect is h / s units tall, so this scale makes it span viewHeight. With h = 1080, s =
        // 2 and viewHeight = 10, the rect is 540 tall, the scale about 0.0185, and their product
        // 10.
        scale = viewHeight * s / h;
    } else {
        position = {w * 0.5f, h * 0.5f, 0.0f};
    }

    // With both anchors on one point, sizeDelta is the full size and does not stretch with a
    // parent.
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({0.0f, 0.0f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({w / s, h / s});
    const Transform* parent = rt->parent();
    const Vector3 ps = parent ? parent->lossyScale() : Vec3::one;
    // `scale` is meant in world space, so the parent's scale is divided out: 2 under a parent
    // scaled 4 becomes 0.5.
    const Vector3 local(SafeDiv(scale, ps.x), SafeDiv(scale, ps.y), SafeDiv(scale, ps.z));
    // Refresh runs every frame; the comparisons avoid writing to the transform when nothing has
    // moved.
    if (rt->localScale() != local) rt->SetLocalScale(local);
    if (rt->position() != position) rt->SetPosition(position);
    if (rt->rotation() != rotation) rt->SetRotation(rotation);
}

void Canvas::ForceUpdateCanvases() { UISystem::Get().RefreshCanvases(); }

}  // namespace engine
