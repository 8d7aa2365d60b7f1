#pragma once
// The overlay over a running purchase. It removes itself after `_delayForAndroid` seconds of
// game time whether or not the purchase finished; on the web route it hands the build's
// receipt address on at once (the player is never asked for one).
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/windows/DeveloperLinks.h"
#include "game/monetization/IPaymentBlocker.h"
#include "game/monetization/PaymentBlockerUIEvents.h"

namespace game {

// OnGetMail (PaymentBlockerUIEvents): the receipt address of a web payment.
class PaymentBlockerUI final : public engine::Behaviour, public PaymentBlockerUIEvents, public IPaymentBlocker {
public:
    void Launch(bool isWaitForEnterMail) override;
    void OnRefuseMailButtonClick();
    void StartDestroyTimer();

    // The build's receipt address ("" when none is configured).
    std::string DefaultMail() const;

    void Fields(engine::FieldVisitor& v) override {
        v("_background", _background);
        v("_paymentText", _paymentText);
        v("_targetAlpha", _targetAlpha);
        v("_delayForAndroid", _delayForAndroid);
        v("_loadingGroup", _loadingGroup);
        v("_enterMailGroup", _enterMailGroup);
        v("_links", _links);
    }

private:
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Text> _paymentText;
    float _targetAlpha = 0.8f;
    float _delayForAndroid = 5.0f;
    engine::Ref<engine::CanvasGroup> _loadingGroup;
    engine::Ref<engine::CanvasGroup> _enterMailGroup;
    engine::AssetRef<DeveloperLinks> _links;
};

}  // namespace game
