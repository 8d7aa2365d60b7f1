#pragma once
// The overlay the purchase service puts over the screen while a purchase runs.
namespace game {

class IPaymentBlocker {
public:
    virtual ~IPaymentBlocker() = default;
    // `isWaitForEnterMail`: the purchase goes the web route and needs a receipt address.
    virtual void Launch(bool isWaitForEnterMail) = 0;
};

}  // namespace game
