#pragma once
// The hub's row of tabs: holds the current tab and announces every change. The hub opens on
// the Helicopters tab; running short of soft currency or the extra-money button switch to the
// Shop outside tutorials.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/interface/hub/HubMainMenuButton.h"
#include "game/interface/hub/HubMenuCategories.h"

namespace game {

class HubMainMenuButtons : public engine::Behaviour {
public:
    static inline engine::Event<HubMenuCategories> OnUpdateHubCategory;

    HubMenuCategories Current() const { return _category; }
    void OnHubMenuButtonClick(HubMenuCategories category);

    void Fields(engine::FieldVisitor& v) override { v("_buttons", _buttons); }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine OpenFirstTab();
    void OpenShop();

    std::vector<engine::Ref<HubMainMenuButton>> _buttons;
    HubMenuCategories _category = HubMenuCategories::Home;
};

}  // namespace game
