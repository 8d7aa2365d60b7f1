#pragma once
// The house ad: a full-screen overlay advertising another of the publisher's games, shown in
// place of an interstitial while offline. OnHide is raised when it closes.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace quorvel {

class LocalAd : public engine::Behaviour {
public:
    static inline engine::Event<> OnHide;

    static void Show();
    void Hide();
};

}  // namespace quorvel
