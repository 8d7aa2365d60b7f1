#pragma once
// The hub scene's root interface: says the hub is up, and keeps the remove-ads button shown
// while ads are on, the hub tutorial is done and the store is ready.
#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/interface/shop/GoodData.h"

namespace game {

class HubUI : public engine::Behaviour {
public:
    // The hub scene is up.
    static inline engine::Event<> OnLoadHub;
    static constexpr float FirstCheckDelay = 0.5f;
    static constexpr float CheckPeriod = 1.0f;

    engine::Button* removeAdsButton() const { return _removeAdsButton.TryGet(); }

    void Fields(engine::FieldVisitor& v) override {
        v("_removeAdsButton", _removeAdsButton);
        v("_removeAdsButtonText", _removeAdsButtonText);
        v("_removeAdsButtonPrice", _removeAdsButtonPrice);
        v("_removeAdsGood", _removeAdsGood);
    }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CheckRemoveAdsButton();
    void UpdateRemoveAdsButton();
    void OnRemoveAdsButtonClicked();
    void SetButtonShown(bool shown);

    engine::Ref<engine::Button> _removeAdsButton;
    engine::Ref<engine::Text> _removeAdsButtonText;
    engine::Ref<engine::Text> _removeAdsButtonPrice;
    engine::AssetRef<GoodData> _removeAdsGood;
};

}  // namespace game
