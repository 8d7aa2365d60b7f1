/*
 * Holds the settings of one group and combines them with those of the groups above an element. The
 * three static queries share one upward walk, ForEachGroup, and each passes a callback that folds
 * in one group's value and says whether to go on.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"

namespace engine {

ENGINE_COMPONENT(CanvasGroup);
ENGINE_METHOD(CanvasGroup, SetAlpha);
ENGINE_METHOD(CanvasGroup, SetInteractable);
ENGINE_METHOD(CanvasGroup, SetBlocksRaycasts);

void CanvasGroup::Fields(FieldVisitor& v) {
    v("alpha", _alpha);
    v("interactable", _interactable);
    v("blocksRaycasts", _blocksRaycasts);
    v("ignoreParentGroups", _ignoreParentGroups);
}
namespace {
// Visits the enabled groups from `t` up, stopping after the object whose group ignores its
// parents. `f` returns false to stop early.
template <class F>
void ForEachGroup(const Transform* t, F&& f) {
    for (; t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!f(*g)) return;
            // Checked only after the inner loop, so other groups on the same object still count.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float a) {
    // A stored NaN would spread through the product in EffectiveAlpha to the whole subtree.
    if (std::isnan(a)) return;
    _alpha = Mathf::Clamp01(a);
}

float CanvasGroup::EffectiveAlpha(const Transform* t) {
    float a = 1.0f;
    ForEachGroup(t, [&](const CanvasGroup& g) {
        // Two nested groups of 0.5 give 0.25.
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const Transform* t) {
    bool ok = true;
    // The assignment is also the callback's return value, so the first group that says false sets
    // the result and ends the walk.
    ForEachGroup(t, [&](const CanvasGroup& g) { return ok = g.interactable(); });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const Transform* t) {
    bool ok = true;
    ForEachGroup(t, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts(); });
    return ok;
}

}  // namespace engine
