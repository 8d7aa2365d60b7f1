/*
 * Covers the screen during a purchase: Launch fades the background in, sets the waiting text and
 * starts the timer that destroys the overlay. On the mail route it also sends the configured
 * receipt address through a static event.
 */
#include "game/interface/windows/PaymentBlockerUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "game/foundation/routines/ZeltLibrary.h"

namespace game {

ENGINE_COMPONENT(PaymentBlockerUI);

namespace {
constexpr float BackgroundFadeTime = 0.5f;
}

std::string PaymentBlockerUI::DefaultMail() const {
    const DeveloperLinks* links = _links.TryGet();
    // A missing links asset reads the same as an empty address, so the caller has one case to
    // handle.
    return links ? links->DefaultMail : std::string();
}

void PaymentBlockerUI::Launch(bool isWaitForEnterMail) {
    engine::Image* background = _background.Get();
    // Starts fully transparent, so the fade runs from 0 up to _targetAlpha.
    background->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    StartRoutine(ZeltLibrary::DOFadeImage(_background, _targetAlpha, BackgroundFadeTime));
    _paymentText->SetText(engine::Localization::Get("Menu_WaitPaymentSystem"));
    // The mail route starts the timer itself, so either branch starts it exactly once.
    if (isWaitForEnterMail)
        OnRefuseMailButtonClick();
    else
        StartDestroyTimer();
}

void PaymentBlockerUI::OnRefuseMailButtonClick() {
    // Comes before the address check, so the overlay is still removed when the method returns
    // early.
    StartDestroyTimer();
    const std::string mail = DefaultMail();
    if (mail.empty()) {
        // Never a payment without a receipt address: the web route simply does not start.
        engine::Log::Error("PaymentBlockerUI: no receipt address is configured, the web payment is not started");
        return;
    }
    OnGetMail.Invoke(mail);
}

void PaymentBlockerUI::StartDestroyTimer() {
    if (engine::CanvasGroup* g = _loadingGroup.TryGet()) g->SetAlpha(1.0f);
    if (engine::CanvasGroup* g = _enterMailGroup.TryGet()) g->SetAlpha(0.0f);
    // The delayed call holds a reference that can be tested, not a raw pointer: if the object is
    // already gone when the delay ends, TryGet gives null and nothing is destroyed.
    const engine::Ref<engine::GameObject> self(gameObject());
    StartRoutine(ZeltLibrary::DelayedCall(
        [self] {
            if (engine::GameObject* g = self.TryGet()) engine::Object::Destroy(g);
        },
        _delayForAndroid));
}

}  // namespace game
