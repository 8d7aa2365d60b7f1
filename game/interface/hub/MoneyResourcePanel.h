#pragma once
// The soft-currency panel, with an extra-money button that opens the shop; the button shows
// only while the store is ready and no tutorial runs.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/interface/hub/ResourcePanel.h"

namespace game {

class MoneyResourcePanel : public ResourcePanel {
public:
    static inline engine::Event<> OnExtraMoneyButtonClicked;
    static constexpr float UpdateButtonCooldown = 2.0f;

    void Fields(engine::FieldVisitor& v) override {
        ResourcePanel::Fields(v);
        v("_extraMoneyButton", _extraMoneyButton);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnExtraMoneyButtonClick();
    void CheckButton() override;

    engine::Ref<engine::Button> _extraMoneyButton;
};

}  // namespace game
