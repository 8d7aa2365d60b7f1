#pragma once
// The hard-currency panel: shows itself when its balance changes and hides again after a
// while; carries its own extra-currency button, shown while the store is ready.
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/interface/hub/ResourcePanel.h"

namespace game {

ENGINE_ENUM(MiniGames, int, None = 0, Buy = 1, EnergyGenerator = 2);

class HardCurrencyResourcePanel : public ResourcePanel {
public:
    static inline engine::Event<> OnExtraHardCurrencyButtonClicked;
    static constexpr float UpdateButtonCooldown = 5.0f;

    void OnStartMiniGame(MiniGames game);
    void OnExitMiniGame(MiniGames game);
    void OnEnterCurrencyShop();
    void OnExitCurrencyShop();

    void Fields(engine::FieldVisitor& v) override {
        ResourcePanel::Fields(v);
        v("_extraMoneyButton", _extraMoneyButton);
        v("_showTime", _showTime);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnResourceChanged(CurrencyType type, int value) override;

private:
    void OnExtraMoneyButtonClick();
    void CheckButton() override;

    engine::Ref<engine::Button> _extraMoneyButton;
    float _showTime = 3.0f;
    engine::Tween _hideTween;
    bool _isShopOpen = false;
};

}  // namespace game
