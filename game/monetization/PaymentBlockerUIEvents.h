#pragma once
// What the payment overlay tells the purchase service: the receipt address of a web payment.
#include <string>

#include "engine/core/Event.h"

namespace game {

struct PaymentBlockerUIEvents {
    static inline engine::Event<const std::string&> OnGetMail;
};

}  // namespace game
