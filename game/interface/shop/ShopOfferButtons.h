#pragma once
// A group of shop buttons shown only while the remote switch "AppleReview" is on. The value
// is read once the remote configuration is ready (retried every 10 s until then); the group
// is checked against it every 2 s while it is off.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class ShopOfferButtons : public engine::Behaviour {
public:
    static constexpr const char* RemoteKey = "AppleReview";
    static constexpr float ReadRetryDelay = 10.0f;
    static constexpr float UpdateDelay = 2.0f;

    int RemoteConfigValue() const { return _remoteConfigValue; }

    void Fields(engine::FieldVisitor& v) override {
        v("_container", _container);
        v("_removeAdsButton", _removeAdsButton);
        v("_explosionButton", _explosionButton);
        v("_extraCashButton", _extraCashButton);
        v("_tractorFuelButton", _tractorFuelButton);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    void ReadRemoteConfig();
    void UpdateButtons();

    engine::Ref<engine::GameObject> _container;
    engine::Ref<engine::Button> _removeAdsButton;
    engine::Ref<engine::Button> _explosionButton;
    engine::Ref<engine::Button> _extraCashButton;
    engine::Ref<engine::Button> _tractorFuelButton;
    int _remoteConfigValue = 0;
};

}  // namespace game
