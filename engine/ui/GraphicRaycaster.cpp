/*
 * Finds the graphics under a pointer. Raycast checks the canvas and the camera's view and packs
 * the inputs that stay the same into a Cast. Visit carries that down the transform tree, parents
 * before children, and passes graphics to TestGraphic, which appends a result for those that pass
 * its tests. OnEnable and OnDisable add the raycaster to the UISystem and take it out again.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

namespace engine {

ENGINE_COMPONENT(GraphicRaycaster);

void GraphicRaycaster::Fields(FieldVisitor& v) {
    v("ignoreReversedGraphics", _ignoreReversed);
}
namespace {

struct Cast {
    GraphicRaycaster* module;
    Canvas* canvas;
    Camera* camera;
    Vector2 point;
    bool ignoreReversed;
    std::vector<RaycastResult>* results;
};

void TestGraphic(const Cast& c, Graphic& g) {
    if (!g.isActiveAndEnabled() || !g.raycastTarget()) return;
    RectTransform* rt = g.rectTransform();
    if (!rt) return;
    Vector3 world;
    if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, c.point, c.camera, world)) return;
    // The hit goes back into the graphic's own space, because rect() is expressed there.
    const Vector3 local = rt->InverseTransformPoint(world);
    if (!rt->rect().Contains({local.x, local.y})) return;
    if (!g.IsRaycastLocationValid(c.point, c.camera)) return;
    const Vector3 viewDir = c.camera ? c.camera->transform()->forward() : Vec3::forward;
    // Zero or less means edge-on or facing away: a graphic turned half round from the view
    // direction gives -1.
    if (c.ignoreReversed && Dot(viewDir, rt->forward()) <= 0.0f) return;

    RaycastResult r;
    r.gameObject = g.gameObject();
    r.module = c.module;
    r.eventCamera = c.camera;
    r.distance = c.camera ? Distance(c.camera->transform()->position(), world) : 0.0f;
    r.screenPosition = c.point;
    r.worldPosition = world;
    r.sortingOrder = c.canvas->effectiveSortingOrder();
    c.results->push_back(std::move(r));
}

// Depth-first in drawing order; a nested canvas is left to its own raycaster.
void Visit(const Cast& c, Transform* t, bool parentBlocks) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    // The first test lets the walk through its own root, which has a Canvas too.
    if (t != c.canvas->transform() && go->GetComponent<Canvas>()) return;
    bool own = true, ignoreParents = false;
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        own = own && g->blocksRaycasts();
        ignoreParents = ignoreParents || g->ignoreParentGroups();
    }
    // Without an enabled group the parent's value passes through. A group with blocksRaycasts off
    // gives false whatever lies above; one that blocks and ignores its parents gives true even
    // below such a group.
    const bool blocks = own && (ignoreParents || parentBlocks);
    if (blocks)
        for (Graphic* g : go->GetComponents<Graphic>()) TestGraphic(c, *g);
    // Children are visited even when this object is shut off, since a group further down may
    // ignore its parents.
    for (Transform* child : t->children()) Visit(c, child, blocks);
}

}  // namespace

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

void GraphicRaycaster::OnEnable() { UISystem::Get().Add(this); }
void GraphicRaycaster::OnDisable() { UISystem::Get().Remove(this); }

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* c = canvas();
    if (!isActiveAndEnabled() || !c || !c->isActiveAndEnabled() || !c->IsDrawn()) return;
    Camera* cam = c->eventCamera();
    if (cam) {
        // Points outside the camera's view can't reach its canvases.
        const Vector3 vp = cam->ScreenToViewportPoint({eventData.position.x, eventData.position.y, 0.0f});
        if (vp.x < 0.0f || vp.x > 1.0f || vp.y < 0.0f || vp.y > 1.0f) return;
    }
    const Cast cast{this, c, cam, eventData.position, _ignoreReversed, &results};
    // Groups above the canvas count as well, so their verdict seeds the walk; those on the canvas
    // object itself are read by Visit.
    Visit(cast, c->transform(), CanvasGroup::AllowsRaycasts(c->transform()->parent()));
}

}  // namespace engine
