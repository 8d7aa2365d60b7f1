#pragma once
// Fixture of the hub tests: a run from the start-up scene into the Hub scene on a chosen save
// record, the showcase events recorded, and a price service that answers when told.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/store/SaveStore.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/foundation/scenes/GameSceneController.h"
#include "game/interface/hub/HubHelicopterHolder.h"
#include "game/interface/hub/HubHelicopterWeaponHolder.h"
#include "game/interface/tutorial/TutorialEvents.h"
#include "tests/game/helicopter/HelicopterScene.h"

namespace heli::test {

// Pays nothing until the test answers: every payment waits in `pending`.
class DeferredPriceService final : public game::IPriceService {
public:
    using IPriceService::CanPay;
    using IPriceService::Pay;
    // Accepts any non-null price whatever the balance is, so this service never refuses for lack
    // of currency. The using-declarations keep the base class's other overloads visible, which
    // these overrides would otherwise hide.
    bool CanPay(const game::Price* price) override { return price != nullptr; }
    // Stores the request and answers nothing; the test later calls the stored callback with a
    // PriceResult of its choice. The price is dereferenced at once, so it must not be null, and
    // the copy lets the entry outlive the caller's object.
    void Pay(const game::Price* price, game::PriceCallback callback) override {
        pending.push_back({*price, std::move(callback)});
    }
    struct Payment {
        game::Price price;
        game::PriceCallback callback;
    };
    // In the order of the Pay calls. An answered entry stays in the list, so a test can invoke the
    // same callback again.
    std::vector<Payment> pending;
};

// Builds on the helicopter tests' fixture: the real assets, a scratch data folder, a fake device.
class HubTest : public HelicopterTest {
protected:
    using Types = game::HelicopterTypes;

    // Subscribing before any scene is loaded lets the very first showcase be recorded; PlayIntoHub
    // waits for it.
    HubTest() { Listen(); }
    // The handlers capture `this` and the events are static, so they have to come off before the
    // fixture's members are destroyed.
    ~HubTest() override {
        Unlisten();
        game::GameServices::Init();
    }

    // A record with both tutorials done (unless told otherwise), `soft` currency, the active
    // helicopter and the owned ones.
    void WriteSave(Types active, std::vector<Types> owned, int soft, bool tutorialsDone = true) {
        game::SaveData data;
        data.Tutorial.IsBattleTutorialCompleted = tutorialsDone;
        data.Tutorial.IsHubTutorialCompleted = tutorialsDone;
        data.Resources.Resources[game::CurrencyType::Soft] = soft;
        // Opens just the listed helicopters. `active` is not added to them, so callers name it in
        // `owned` as well.
        for (Types t : owned) data.Helicopters.GetHelicopterData(t).IsOpen = true;
        data.Helicopters.ActiveHelicopter = active;
        // Goes to storage and not to a running save system, hence the call before PlayIntoHub. A
        // failed ASSERT returns from this helper only; the test itself goes on.
        ASSERT_TRUE(engine::SaveStore(folder).Save(game::SaveSystem::FileName, data));
    }

    // `heli play --scene Hub`: steps until the stand has shown its first helicopter.
    game::HubHelicopterHolder* PlayIntoHub() {
        // Has to be set before Startup is loaded, since it decides where start-up leads.
        game::GameSceneController::OverrideFirstScene("Hub");
        EXPECT_TRUE(engine::SceneManager::LoadScene("Startup"));
        // Ends on the first showcase event; the 600 frames are a ceiling, so a hub that never
        // shows anything fails the checks below and does not hang the run.
        for (int frame = 0; frame < 600 && showcased.empty(); ++frame) Step();
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Hub");
        EXPECT_FALSE(showcased.empty()) << "the stand showed nothing";
        // The menu opens its first tab a frame later; the weapon previews of that opening
        // (the Weapons tab dropping its cells) are not the test's.
        Step(3);
        weaponShowcased.clear();
        auto* holder = engine::GameObject::Find("HelicopterStand");
        // The baseline for Saves(), taken last so that records written on the way into the hub are
        // left out.
        _savesBefore = SavesWritten();
        // Null when the stand or its component is missing, which is why tests check the result
        // before using it.
        return holder ? holder->GetComponent<game::HubHelicopterHolder>() : nullptr;
    }

    game::SaveData& Record() { return game::SaveSystem::Instance()->Data(); }
    // The record as the save file on disk holds it now.
    game::SaveData Stored() {
        engine::LoadResult<game::SaveData> loaded = engine::SaveStore(folder).Load<game::SaveData>(game::SaveSystem::FileName);
        EXPECT_TRUE(loaded.Loaded()) << loaded.message;
        return loaded.value.value_or(game::SaveData{});
    }
    int Soft() { return Record().Resources.SoftCurrency(); }
    game::HubHelicopter* Stand(game::HubHelicopterHolder& holder) { return holder.Helicopter(); }

    // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the
    // object where it is, so the reference holds for as long as the installed service does.
    DeferredPriceService& UseDeferredPayments() {
        auto service = std::make_unique<DeferredPriceService>();
        DeferredPriceService& ref = *service;
        game::GameServices::UsePriceService(std::move(service));
        return ref;
    }

    // Still holds the entry of the first spawn after PlayIntoHub, so tests read later showcases
    // with back().
    std::vector<game::HubHelicopterShowcaseData> showcased;
    std::vector<game::HubWeaponShowcaseData> weaponShowcased;
    std::vector<game::HelicopterTypes> bought;
    std::vector<std::pair<game::HelicopterTypes, int>> upgraded;
    std::vector<engine::AssetRef<game::WeaponSettings>> boughtWeapons, selectedWeapons;
    std::vector<std::pair<engine::AssetRef<game::WeaponSettings>, int>> upgradedWeapons;
    // The two shortage counters belong to different senders: notEnough to HubHelicopterHolder,
    // weaponNotEnough to HubHelicopterWeaponHolder.
    int notEnough = 0, weaponNotEnough = 0, tutorialUpgradeHelicopter = 0, tutorialUpgradeWeapon = 0;
    // Records written to storage since the hub showed its first helicopter.
    int Saves() { return SavesWritten() - _savesBefore; }

private:
    // Counts the log entries that contain the save message, so it depends on that exact wording
    // and on the log not being cleared during a test. With 3 such entries at the baseline and 5
    // now, Saves() gives 2.
    int SavesWritten() {
        int n = 0;
        for (const auto& e : log().Entries())
            if (e.text.find("Игра сохранена") != std::string::npos) ++n;
        return n;
    }
    int _savesBefore = 0;

    // `this` is passed as the target of each closure, and it is the key by which Unlisten removes
    // them. An event added here needs its own line there.
    void Listen() {
        using game::HubHelicopterHolder;
        using game::HubHelicopterWeaponHolder;
        using W = engine::AssetRef<game::WeaponSettings>;
        // The handler copies the data, so the recorded entry does not depend on the sender's
        // object after the event.
        HubHelicopterHolder::OnUpdateShowcaseHelicopter.Add(engine::Delegate<const game::HubHelicopterShowcaseData&>::Closure(
            this, [this](const game::HubHelicopterShowcaseData& d) { showcased.push_back(d); }));
        HubHelicopterWeaponHolder::OnUpdateShowcaseWeapon.Add(engine::Delegate<const game::HubWeaponShowcaseData&>::Closure(
            this, [this](const game::HubWeaponShowcaseData& d) { weaponShowcased.push_back(d); }));
        HubHelicopterHolder::OnBuyHelicopter.Add(
            engine::Delegate<game::HelicopterTypes>::Closure(this, [this](game::HelicopterTypes t) { bought.push_back(t); }));
        HubHelicopterHolder::OnUpgradeHelicopter.Add(engine::Delegate<game::HelicopterTypes, int>::Closure(
            this, [this](game::HelicopterTypes t, int level) { upgraded.emplace_back(t, level); }));
        HubHelicopterHolder::OnBuyWeapon.Add(
            engine::Delegate<const W&>::Closure(this, [this](const W& w) { boughtWeapons.push_back(w); }));
        HubHelicopterHolder::OnSelectWeapon.Add(
            engine::Delegate<const W&>::Closure(this, [this](const W& w) { selectedWeapons.push_back(w); }));
        HubHelicopterWeaponHolder::OnUpgradeWeapon.Add(engine::Delegate<const W&, int>::Closure(
            this, [this](const W& w, int level) { upgradedWeapons.emplace_back(w, level); }));
        HubHelicopterHolder::OnNotEnoughSoftCurrency.Add(engine::Delegate<>::Closure(this, [this] { ++notEnough; }));
        HubHelicopterWeaponHolder::OnNotEnoughSoftCurrency.Add(engine::Delegate<>::Closure(this, [this] { ++weaponNotEnough; }));
        game::TutorialEvents::UpgradeHelicopterClicked.Add(engine::Delegate<>::Closure(this, [this] { ++tutorialUpgradeHelicopter; }));
        game::TutorialEvents::UpgradeWeaponClicked.Add(engine::Delegate<>::Closure(this, [this] { ++tutorialUpgradeWeapon; }));
    }
    // Mirrors Listen event for event; a handler left behind would write into a destroyed fixture
    // during a later test.
    void Unlisten() {
        game::HubHelicopterHolder::OnUpdateShowcaseHelicopter.RemoveTarget(this);
        game::HubHelicopterWeaponHolder::OnUpdateShowcaseWeapon.RemoveTarget(this);
        game::HubHelicopterHolder::OnBuyHelicopter.RemoveTarget(this);
        game::HubHelicopterHolder::OnUpgradeHelicopter.RemoveTarget(this);
        game::HubHelicopterHolder::OnBuyWeapon.RemoveTarget(this);
        game::HubHelicopterHolder::OnSelectWeapon.RemoveTarget(this);
        game::HubHelicopterWeaponHolder::OnUpgradeWeapon.RemoveTarget(this);
        game::HubHelicopterHolder::OnNotEnoughSoftCurrency.RemoveTarget(this);
        game::HubHelicopterWeaponHolder::OnNotEnoughSoftCurrency.RemoveTarget(this);
        game::TutorialEvents::UpgradeHelicopterClicked.RemoveTarget(this);
        game::TutorialEvents::UpgradeWeaponClicked.RemoveTarget(this);
    }
};

}  // namespace heli::test
