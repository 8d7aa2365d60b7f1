#pragma once
// The house ad: a full-screen overlay advertising another of the publisher's games, shown in
// place of an interstitial while offline. Created from the resource template "LocalAd" on the
// first show and kept for the run; rotation skips the running game. It can be closed after a
// countdown on unscaled time (it runs while game time is stopped). OnHide is raised when it
// closes; with nothing to show (no template, no entries) Show says so and nothing is raised.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace quorvel {

class LocalAd final : public engine::Behaviour {
public:
    static constexpr const char* TemplateName = "LocalAd";
    static constexpr const char* StorePagePath = "/store/apps/details?id=";

    // One advertised game.
    struct Ads {
        engine::Ref<engine::GameObject> horizontalObj;
        engine::Ref<engine::GameObject> verticalObj;
        std::string applicationIdentifier;
        std::string marketGameName;
        std::string marketGameId;

        void Fields(engine::FieldVisitor& v) {
            v("horizontalObj", horizontalObj);
            v("verticalObj", verticalObj);
            v("applicationIdentifier", applicationIdentifier);
            v("marketGameName", marketGameName);
            v("marketGameId", marketGameId);
        }
        void ActivateAd(bool vertical);
        void Deactivate();
        bool CompareID(const std::string& id) const;
        // The store's page of the game; empty without an identifier.
        std::string GetGameURL() const;
    };

    static inline engine::Event<> OnHide;
    static inline engine::Ref<LocalAd> instance;

    // True when the overlay is on screen (now, or already before).
    static bool Show();
    // True while the overlay is on screen.
    static bool IsShown();
    void Hide();
    void GoToUrl();

    void Fields(engine::FieldVisitor& v) override {
        v("closeAdButton", closeAdButton);
        v("timerText", timerText);
        v("blockAdTimeMax", blockAdTimeMax);
        v("ads", ads);
    }

    const std::vector<Ads>& Entries() const { return ads; }
    int Index() const { return index; }
    float CountdownLeft() const { return blockCloseWindowTimer; }
    const engine::Ref<engine::Button>& CloseButton() const { return closeAdButton; }
    const engine::Ref<engine::Text>& TimerText() const { return timerText; }

protected:
    void Start() override;
    void Update() override;

private:
    void ShowNext();
    static bool NothingToShow(const char* why);

    engine::Ref<engine::Button> closeAdButton;
    engine::Ref<engine::Text> timerText;
    float blockAdTimeMax = 6.0f;
    std::vector<Ads> ads;
    float blockCloseWindowTimer = 0.0f;
    bool verticalOrientation = false;
    int index = -1;
};

}  // namespace quorvel
