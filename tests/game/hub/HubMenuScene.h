#pragma once
// Fixture of the hub menu tests: the Hub scene as a player meets it (taps routed through the
// UI's pointer handling), with fakes for the store's prices, the interstitial request and the
// remote values.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Types.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/payments/IInterstitialAdsSeam.h"
#include "game/foundation/payments/IRemoteConfigSeam.h"
#include "game/foundation/payments/IStorePriceSeam.h"
#include "game/interface/hub/HubMainMenuButtons.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "game/interface/tutorial/TutorialStageConfig.h"
#include "tests/game/hub/HubScene.h"
#include "tests/support/UiTap.h"

namespace heli::test {

class FakeStorePrices final : public game::IStorePriceSeam {
public:
    bool IsInitialized() override { return initialized; }
    std::string GetLocalizedPrice(game::ShopProductNames product) override {
        const auto it = prices.find(product);
        return it == prices.end() ? std::string() : it->second;
    }
    bool initialized = true;
    std::map<game::ShopProductNames, std::string> prices;
};

class FakeInterstitials final : public game::IInterstitialAdsSeam {
public:
    bool TryToShowInterstitial(game::InterstitialPlacementTypes type, float delay) override {
        requests.emplace_back(type, delay);
        if (onRequest) onRequest();
        return false;
    }
    std::vector<std::pair<game::InterstitialPlacementTypes, float>> requests;
    std::function<void()> onRequest;
};

class FakeRemoteConfig final : public game::IRemoteConfigSeam {
public:
    bool IsRemoteConfigReady() override { return ready; }
    std::string GetRemoteConfigValue(std::string_view key, std::string_view defaultValue) override {
        const auto it = values.find(std::string(key));
        return it == values.end() ? std::string(defaultValue) : it->second;
    }
    bool ready = true;
    std::map<std::string, std::string> values;
};

class HubMenuTest : public HubTest {
protected:
    HubMenuTest() {
        game::IInterstitialAdsSeam::SetCurrent(&ads);
        game::HubMainMenuButtons::OnUpdateHubCategory.Add(engine::Delegate<game::HubMenuCategories>::Closure(
            this, [this](game::HubMenuCategories c) { announced.push_back(c); }));
    }
    ~HubMenuTest() override {
        game::HubMainMenuButtons::OnUpdateHubCategory.RemoveTarget(this);
        game::IInterstitialAdsSeam::SetCurrent(nullptr);
        game::IStorePriceSeam::SetCurrent(nullptr);
        game::IRemoteConfigSeam::SetCurrent(nullptr);
    }

    template <class T>
    static T* Find(const char* object) {
        engine::GameObject* g = engine::GameObject::Find(object);
        if (!g) g = FindUnderMenu(object);
        EXPECT_TRUE(g) << object;
        return g ? g->GetComponent<T>() : nullptr;
    }
    // Also inactive objects, under the hub's menu.
    static engine::GameObject* FindUnderMenu(std::string_view object) {
        engine::GameObject* menu = engine::GameObject::Find("HubMenu");
        return menu ? FindBelow(menu->transform(), object) : nullptr;
    }
    static engine::GameObject* FindBelow(engine::Transform* t, std::string_view object) {
        if (t->gameObject()->name() == object) return t->gameObject();
        for (int i = 0; i < t->childCount(); ++i)
            if (engine::GameObject* g = FindBelow(t->GetChild(i), object)) return g;
        return nullptr;
    }
    static bool IsActive(const char* object) {
        engine::GameObject* g = FindUnderMenu(object);
        EXPECT_TRUE(g) << object;
        return g && g->activeInHierarchy();
    }

    // A finger down and up on the centre of the object's rect, a frame each, as a player taps.
    void TapOn(const char* object, bool expectOnTop = true) {
        engine::GameObject* g = engine::GameObject::Find(object);
        ASSERT_TRUE(g) << object;
        TapOn(g, expectOnTop);
    }
    void TapOn(engine::GameObject* g, bool expectOnTop = true) {
        const std::string object = g->name();
        auto* rect = g->GetComponent<engine::RectTransform>();
        ASSERT_TRUE(rect) << object;
        const engine::Vector2 screen = heli::test::ScreenCentre(*rect);
        // Controls a player can reach lie on the phone's screen.
        EXPECT_TRUE(screen.x >= 0.0f && screen.y >= 0.0f && screen.x <= static_cast<float>(engine::Screen::width()) &&
                    screen.y <= static_cast<float>(engine::Screen::height()))
            << object << " lies off the screen at " << screen.x << ", " << screen.y;
        if (expectOnTop) {
            EXPECT_EQ(TopHitOwner(screen, g), g) << object << " is not the topmost control at its centre: " << HitsAt(screen);
        }
        heli::test::TapAt(screen, [this] { Step(); });
    }

    // Into the hub, then until the scene fade has ended (it blocks touches).
    game::HubHelicopterHolder* EnterHub() {
        game::HubHelicopterHolder* holder = PlayIntoHub();
        for (int frame = 0; frame < 600; ++frame) {
            const game::GameSceneController* scenes = game::GameSceneController::Instance();
            if (!scenes || !scenes->IsChangingScene()) break;
            Step();
        }
        return holder;
    }

    // The names of every UI hit at the screen point, topmost first.
    static std::string HitsAt(const engine::Vector2& screen) {
        engine::EventSystem* events = engine::EventSystem::current();
        if (!events) return "(no event system)";
        engine::PointerEventData data;
        data.position = screen;
        std::string names;
        for (const engine::RaycastResult& hit : events->RaycastAll(data))
            if (hit.gameObject) names += hit.gameObject->name() + " ";
        return names;
    }
    // `g` when the topmost hit is `g` or under it; else the topmost hit.
    static engine::GameObject* TopHitOwner(const engine::Vector2& screen, engine::GameObject* g) {
        engine::EventSystem* events = engine::EventSystem::current();
        if (!events) return nullptr;
        engine::PointerEventData data;
        data.position = screen;
        const auto hits = events->RaycastAll(data);
        if (hits.empty() || !hits[0].gameObject) return nullptr;
        for (engine::Transform* t = hits[0].gameObject->transform(); t; t = t->parent())
            if (t->gameObject() == g) return g;
        return hits[0].gameObject.TryGet();
    }

    void StepSeconds(double seconds) { rt().StepSeconds(seconds); }

    // The Hub scene's own tutorial set aside, for tests of a tutorial record that launch
    // stages of their own: its object is switched off (its stage no longer listens) and a
    // stage without locks releases what its first stage locked.
    void SetSceneTutorialAside() {
        engine::GameObject* tutorial = engine::GameObject::Find("Tutorial");
        ASSERT_TRUE(tutorial) << "the Hub scene carries its tutorial";
        tutorial->SetActive(false);
        game::TutorialStage::OnLaunchTutorialStage.Invoke(game::TutorialStageConfig{});
    }

    game::HubMainMenuButtons* Menu() { return Find<game::HubMainMenuButtons>("HubTabs"); }

    FakeInterstitials ads;
    std::vector<game::HubMenuCategories> announced;
};

}  // namespace heli::test
