#pragma once
// Fades and gates a UI subtree. Groups nest: what an element sees is every enabled group on
// it and its ancestors up to (and including) the first that ignores its parent groups — the
// alphas multiply, interactable and blocksRaycasts are true only if true in all of them.
// A group that does not block raycasts lets pointers through to what lies beneath; one that
// is not interactable still catches pointers, but its selectables ignore them.
#include "engine/core/Behaviour.h"

namespace engine {

class Transform;

class CanvasGroup : public Behaviour {
public:
    void Fields(FieldVisitor& v) override;
    float alpha() const { return _alpha; }
    void SetAlpha(float a);  // clamped to 0..1; NaN is ignored
    bool interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

    // What the groups on `t` and above it allow (1 / true without groups).
    static float EffectiveAlpha(const Transform* t);
    static bool AllowsInteraction(const Transform* t);
    static bool AllowsRaycasts(const Transform* t);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
