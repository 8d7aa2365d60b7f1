#pragma once
// The base of the hub's four tab windows: each fades itself in when its tab is announced and
// out on any other, taking input at once.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/interface/hub/HubMenuCategories.h"

namespace game {

class HubCategoryWindow : public engine::Behaviour {
public:
    HubMenuCategories Category() const { return _category; }
    engine::CanvasGroup* canvasGroup() const { return _canvasGroup.TryGet(); }
    // Shown: interactable and blocking (the fade may still run).
    bool IsShown() const;

    virtual void ChangeActiveStatus(bool status);
    virtual void OnUpdateHubCategory(HubMenuCategories category);

    void Fields(engine::FieldVisitor& v) override {
        v("_category", _category);
        v("_canvasGroup", _canvasGroup);
    }

protected:
    void Awake() override;

private:
    HubMenuCategories _category = HubMenuCategories::Home;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace game
