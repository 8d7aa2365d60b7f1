// The Shop tab's currency packs and the remote-switched shop-offer buttons.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/data/SceneLoader.h"
#include "engine/net/Json.h"
#include "engine/ui/Text.h"
#include "game/interface/shop/ShopCurrencyPanel.h"
#include "game/interface/shop/ShopOfferButtons.h"
#include "tests/game/hub/HubMenuScene.h"

using namespace engine;
using game::HelicopterTypes;
using game::HubMenuCategories;
using heli::test::HubMenuTest;

namespace {

// Offers are numbered from 1. The handle refers to the same shared record the shop uses: it
// compares equal to a panel's Data(), and a price changed through it is the price the pack then
// asks.
AssetRef<game::CurrencyOfferData> Offer(int n) {
    return AssetDatabase::Load<game::CurrencyOfferData>("configs/shop/CurrencyOffer_" + std::to_string(n) + ".json");
}

}  // namespace

class ShopTab : public HubMenuTest {
protected:
    // Taps the tab as a player would and gives the switch 0.3 seconds. The ASSERT ends this helper
    // only, not the calling test.
    void OpenShop() {
        TapOn("ShopTab");
        StepSeconds(0.3);
        ASSERT_EQ(Menu()->Current(), HubMenuCategories::Shop);
    }
};

TEST_F(ShopTab, ShowingTheTabFillsEachPackWithItsOffer) {
    heli::test::FakeStorePrices store;
    // Just the first product gets a price here, and its label is the one checked at the end.
    store.prices[game::ShopProductNames::Money_1] = "99 RUB";
    game::IStorePriceSeam::SetCurrent(&store);
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    ASSERT_NE(EnterHub(), nullptr);
    OpenShop();
    // Pairs by number: ShopPack1 must hold CurrencyOffer_1, and so on up to 5.
    for (int i = 1; i <= 5; ++i) {
        const std::string pack = "ShopPack" + std::to_string(i);
        auto* panel = Find<game::ShopCurrencyPanel>(pack.c_str());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Data(), Offer(i));
        EXPECT_EQ(Find<Text>((pack + "Amount").c_str())->text(), std::to_string(Offer(i)->Amount));
        EXPECT_TRUE(Offer(i)->Price.IsIAP()) << "the shop sells store packs";
    }
    // The store's text is shown as it came, currency included, not built from the offer's amount.
    EXPECT_EQ(Find<Text>("ShopPack1BuyButtonIapPrice")->text(), "99 RUB");
}

// One purchase of pack 1. With storePrice false the pack asks Price(500) in place of its store
// price; saves is the number of records written by the first answer.
struct PackRow {
    const char* name;
    bool storePrice;
    bool tutorialsDone;
    int saves;
};
// GoogleTest finds this by overload and prints the row's name in place of its raw bytes.
void PrintTo(const PackRow& row, std::ostream* os) { *os << row.name; }

class PackPurchase : public ShopTab, public ::testing::WithParamInterface<PackRow> {};

TEST_P(PackPurchase, CreditsTheAmountAndStoresAStorePackAtOnceEvenInTheTutorial) {
    const PackRow& row = GetParam();
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 1000, row.tutorialsDone);
    if (!row.storePrice) Offer(1)->Price = game::Price(500);
    ASSERT_NE(EnterHub(), nullptr);
    if (!row.tutorialsDone) SetSceneTutorialAside();
    heli::test::DeferredPriceService& payments = UseDeferredPayments();
    OpenShop();
    TapOn("ShopPack1BuyButton");
    ASSERT_EQ(payments.pending.size(), 1u);
    EXPECT_EQ(payments.pending[0].price, Offer(1)->Price);
    EXPECT_EQ(Soft(), 1000) << "nothing before the payment answers";
    payments.pending[0].callback(game::PriceResult::Success(payments.pending[0].price));
    EXPECT_EQ(Soft(), 1000 + Offer(1)->Amount);
    EXPECT_EQ(Saves(), row.saves);
    EXPECT_EQ(Stored().Resources.SoftCurrency(), row.saves > 0 ? 1000 + Offer(1)->Amount : 1000);
    payments.pending[0].callback(game::PriceResult::Success(payments.pending[0].price));
    EXPECT_EQ(Soft(), 1000 + 2 * Offer(1)->Amount) << "two purchases add twice";
    EXPECT_EQ(notEnough + weaponNotEnough, 0);
}

// The pairs show that the tutorial matters for one kind of price only: a store pack is written
// once with or without it, while a soft pack is written once outside and not at all inside.
INSTANTIATE_TEST_SUITE_P(Table, PackPurchase,
                         ::testing::Values(PackRow{"Store", true, true, 1}, PackRow{"StoreInTutorial", true, false, 1},
                                           PackRow{"Soft", false, true, 1}, PackRow{"SoftInTutorial", false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTab, APackThatCannotBePaidDoesNothingAndOpensNoShop) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 100);
    // 500 against a balance of 100, with the game's own price service left in place so that the
    // refusal is real.
    Offer(2)->Price = game::Price(500);
    ASSERT_NE(EnterHub(), nullptr);
    OpenShop();
    // Emptied after the shop has opened, so that announcements from getting there are not taken
    // for a reaction to the tap.
    announced.clear();
    TapOn("ShopPack2BuyButton");
    StepSeconds(0.3);
    EXPECT_EQ(Soft(), 100);
    // Differs from buying a helicopter, where the same shortage raises notEnough and leads to the
    // Shop tab.
    EXPECT_EQ(notEnough + weaponNotEnough, 0);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(Saves(), 0);
}

TEST_F(ShopTab, AStoreAnswerAfterTheHubIsGoneStillCreditsTheRecordAndTouchesNoPanel) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    ASSERT_NE(EnterHub(), nullptr);
    heli::test::DeferredPriceService& payments = UseDeferredPayments();
    OpenShop();
    TapOn("ShopPack3BuyButton");
    ASSERT_EQ(payments.pending.size(), 1u);
    // Loading the hub again while the payment waits destroys the panel that asked for it; the
    // callback then runs without its panel.
    ASSERT_TRUE(SceneManager::LoadScene("Hub"));
    Step(3);
    payments.pending[0].callback(game::PriceResult::Success(payments.pending[0].price));
    Step();
    // The record began at 0, so this proves one credit, made to a record that outlived the scene.
    EXPECT_EQ(Soft(), Offer(3)->Amount);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

// Tests the component in a small scene of its own, without going through the hub.
class OfferButtons : public HubMenuTest {
protected:
    // The registry is static, so the scene name would otherwise still be known to later tests.
    ~OfferButtons() override { SceneManager::Unregister("OfferButtonsTest"); }
    // The remote service has to be set before this call when a test wants it read at the start,
    // because the scene is loaded and stepped once here.
    void Build() {
        SceneManager::Register("OfferButtonsTest", [] {
            // The component sits on the parent and switches the child given as _container, so it
            // does not hide the object it lives on.
            const auto doc = Json::parse(R"({"objects": [
              {"name": "Offers", "components": [{"type": "ShopOfferButtons", "fields": {"_container": "#offersBox"}}],
               "children": [{"name": "OffersBox", "id": "offersBox"}]}]})");
            const SceneLoader::Result r = SceneLoader::BuildScene(doc, "OfferButtonsTest.json");
            // Records a failure for each problem and carries on, so one run lists them all.
            for (const AssetError& p : r.problems) ADD_FAILURE() << p.ToString();
        });
        ASSERT_TRUE(SceneManager::LoadScene("OfferButtonsTest"));
        Step();
    }
    // Looks at the box's own active flag; a box that cannot be found counts as hidden.
    bool Shown() {
        GameObject* box = GameObject::Find("OffersBox");
        return box && box->activeSelf();
    }
    game::ShopOfferButtons* Buttons() { return GameObject::Find("Offers")->GetComponent<game::ShopOfferButtons>(); }
    // A member and not a local of Build, since the seam is given its address and the component
    // reads it again in later frames.
    heli::test::FakeRemoteConfig remote;
};

struct RemoteRow {
    const char* name;
    const char* value;  // nullptr: the service has no value
    bool shown;
};
void PrintTo(const RemoteRow& row, std::ostream* os) { *os << row.name; }

class RemoteSwitch : public OfferButtons, public ::testing::WithParamInterface<RemoteRow> {};

TEST_P(RemoteSwitch, ANonZeroIntegerShowsTheButtons) {
    const RemoteRow& row = GetParam();
    // For a null value the key is left out altogether, which differs from a key holding an empty
    // text.
    if (row.value) remote.values["AppleReview"] = row.value;
    game::IRemoteConfigSeam::SetCurrent(&remote);
    Build();
    EXPECT_EQ(Shown(), row.shown);
    StepSeconds(5.0);
    EXPECT_EQ(Shown(), row.shown) << "the value changes only by a read";
}

// The whole text must be an integer other than zero: "1x" is refused for its tail and "-2" counts
// because it is not zero.
INSTANTIATE_TEST_SUITE_P(Table, RemoteSwitch,
                         ::testing::Values(RemoteRow{"One", "1", true}, RemoteRow{"Zero", "0", false},
                                           RemoteRow{"NotANumber", "yes", false}, RemoteRow{"Trailing", "1x", false},
                                           RemoteRow{"Missing", nullptr, false}, RemoteRow{"Negative", "-2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The service becomes ready right after the first read, yet readiness alone shows nothing; the
// next read does. 9.5 seconds are still too early, and 9.5 + 2.6 = 12.1 are past the ten-second
// mark with room for the update that follows.
TEST_F(OfferButtons, WithTheServiceNotReadyTheValueIsReadAgainTenSecondsLater) {
    remote.ready = false;
    remote.values["AppleReview"] = "1";
    game::IRemoteConfigSeam::SetCurrent(&remote);
    Build();
    EXPECT_FALSE(Shown());
    remote.ready = true;
    StepSeconds(9.5);
    EXPECT_FALSE(Shown()) << "no read before ten seconds";
    StepSeconds(2.6);
    EXPECT_TRUE(Shown()) << "read at ten seconds, shown by the next update";
    EXPECT_EQ(Buttons()->RemoteConfigValue(), 1);
}

TEST_F(OfferButtons, WithNothingRegisteredTheButtonsStayHidden) {
    Build();
    // Long enough to pass the ten-second read as well, so the lack of a service is met on that
    // path too.
    StepSeconds(12.0);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

class ShopPairing : public HubMenuTest {
protected:
    ~ShopPairing() override { SceneManager::Unregister("ShopPairingTest"); }
};

// Covers unequal lists both ways: the first window has one offer for two panels, the second two
// offers for one panel. Pairing goes by position and stops at the shorter list.
TEST_F(ShopPairing, PanelsBeyondTheOffersAreLeftAloneAndExtraOffersIgnored) {
    SceneManager::Register("ShopPairingTest", [] {
        const auto doc = Json::parse(R"({"objects": [
          {"name": "Shop", "id": "shop", "rectTransform": {}, "components": [{"type": "CanvasGroup"},
             {"type": "HubShopWindow", "fields": {"_category": "Shop", "_canvasGroup": "#shop/CanvasGroup",
                "_offers": ["configs/shop/CurrencyOffer_1.json"], "_panels": ["#p1/ShopCurrencyPanel", "#p2/ShopCurrencyPanel"]}}],
           "children": [
             {"name": "P1", "id": "p1", "rectTransform": {}, "components": [{"type": "ShopCurrencyPanel"}]},
             {"name": "P2", "id": "p2", "rectTransform": {}, "components": [{"type": "ShopCurrencyPanel"}]}]},
          {"name": "Shop2", "id": "shop2", "rectTransform": {}, "components": [{"type": "CanvasGroup"},
             {"type": "HubShopWindow", "fields": {"_category": "Shop", "_canvasGroup": "#shop2/CanvasGroup",
                "_offers": ["configs/shop/CurrencyOffer_1.json", "configs/shop/CurrencyOffer_2.json"],
                "_panels": ["#q1/ShopCurrencyPanel"]}}],
           "children": [{"name": "Q1", "id": "q1", "rectTransform": {}, "components": [{"type": "ShopCurrencyPanel"}]}]}]})");
        const SceneLoader::Result r = SceneLoader::BuildScene(doc, "ShopPairingTest.json");
        for (const AssetError& p : r.problems) ADD_FAILURE() << p.ToString();
    });
    ASSERT_TRUE(SceneManager::LoadScene("ShopPairingTest"));
    Step();
    // Sent by hand because this scene has no tab buttons. Both windows carry the Shop category, so
    // the one event fills them both.
    game::HubMainMenuButtons::OnUpdateHubCategory.Invoke(HubMenuCategories::Shop);
    Step();
    EXPECT_EQ(GameObject::Find("P1")->GetComponent<game::ShopCurrencyPanel>()->Data(), Offer(1));
    // The second panel has no offer at its position and must keep empty data.
    EXPECT_FALSE(GameObject::Find("P2")->GetComponent<game::ShopCurrencyPanel>()->Data());
    EXPECT_EQ(GameObject::Find("Q1")->GetComponent<game::ShopCurrencyPanel>()->Data(), Offer(1));
    // A pack without a button is pressed by nobody; nothing fails.
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}
