// Web payments: the create request over the network (body, headers, key, credentials), the
// price text, the poll and its stop, the resume after a restart, the cancel, the addresses that
// are refused, and the payment granted once whatever happens between its grant and its keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/net/Base64.h"
#include "game/monetization/YookassaSettings.h"
#include "tests/game/monetization/PurchaseScene.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using heli::test::LoopbackHttpServer;
using heli::test::PurchaseTest;
using Names = game::ShopProductNames;
using engine::HttpMethod;

// The store id of Money_1. The payment keys and the revenue report use this id, while purchases
// and the finished lines use the short name.
constexpr const char* MoneyOne = "com.tarnwick.heli.money_1";

class WebPayments : public PurchaseTest {
protected:
    WebPayments() {
        // Set in the constructor so it is in place before a boot. With the switch on, this region
        // sends Buy to the web route instead of the store.
        device.region = "RU";
        const services::StoreProductObject money{MoneyOne, services::StoreProductType::Consumable, *engine::Decimal::Parse("0.99"), "USD"};
        productObject = money;
    }
    void BootInRussia(std::vector<std::pair<std::string, bool>> owned = {}, const std::string& api = Api) {
        BootWithStore(std::move(owned), api);
        store->productObjects["Money_1"] = productObject;
        ASSERT_TRUE(Iap().Yookassa());
    }
    // The created payment's page, opened in the phone's browser: the simulated API goes on.
    void PayInBrowser() {
        ASSERT_FALSE(device.openedUrls.empty());
        paymentApi->OpenedInBrowser(device.openedUrls.back());
    }
    static std::string Body(const engine::HttpRequest& r) { return r.body; }

    services::StoreProductObject productObject;
};

// The provider's published form, fields in this order.
std::string Expected(const std::string& price, const std::string& description) {
    // $P and $D mark the price and the description, which each appear twice. The request body is
    // compared as text, so the order of fields and the absence of spaces matter as much as the
    // values.
    std::string text =
        R"({"amount":{"value":"$P","currency":"RUB"},"capture":true,"confirmation":{"type":"redirect","return_url":"heli://return"},)"
        R"("description":"Покупка товара Rotorgale: $D","receipt":{"customer":{"email":"receipts@tarnwick-games.example"},)"
        R"("items":[{"description":"$D","quantity":"1.000","amount":{"value":"$P","currency":"RUB"},"vat_code":4,)"
        R"("payment_mode":"full_prepayment","payment_subject":"commodity","measure":"piece"}]}})";
    // Both marks are two characters long, hence the 2 in replace. The search goes on after the
    // inserted value, so a value that holds its own mark cannot loop forever. An empty description
    // leaves "Rotorgale: " with nothing behind it.
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"$P", price}, {"$D", description}})
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) text.replace(at, 2, value);
    return text;
}

TEST_F(WebPayments, OverTheNetworkTheCreateRequestCarriesTheReceiptTheHeadersInOrderAndAFreshKey) {
    UseLoopbackServers();
    LoopbackHttpServer server;
    // The 150 ms delay leaves a gap between the request and its answer, in which the test can see
    // that the product name is not yet stored.
    server.On("POST", "/v3/payments",
              heli::test::ScriptedResponse(
                  200, R"({"id":"pay-1","status":"pending","confirmation":{"type":"redirect","confirmation_url":"https://pay.test/checkout?orderId=pay-1"}})",
                  "application/json")
                  .After(std::chrono::milliseconds(150)));
    server.On("GET", "/v3/payments/pay-1", {200, R"({"id":"pay-1","status":"pending"})", "application/json"});
    BootInRussia({}, server.Url("/v3/payments"));
    Buy(Names::Money_1);
    // These requests cross a real socket, so frames are stepped against real time until the server
    // has counted them, not for a fixed number.
    ASSERT_TRUE(StepUntilReal([&] { return server.RequestCount() >= 1; }));
    EXPECT_EQ(Pref(Prefs::YookassaProductName), "<none>") << "nothing is stored before the payment exists";

    const heli::test::ReceivedRequest create = server.Requests()[0];
    EXPECT_EQ(create.method, "POST");
    EXPECT_EQ(create.body, Expected("99.00", "2000 монет"));
    std::vector<std::string> ours;
    // An HTTP client may add headers of its own; only the three that matter here are kept, in the
    // order received.
    for (const auto& [name, value] : create.headers)
        if (name == "Authorization" || name == "Idempotence-Key" || name == "Content-Type") ours.push_back(name);
    EXPECT_EQ(ours, (std::vector<std::string>{"Authorization", "Idempotence-Key", "Content-Type"}));
    EXPECT_EQ(create.Header("Authorization"), "Basic " + engine::Base64::Encode("placeholder-shop-id:placeholder-secret-key"));
    EXPECT_EQ(create.Header("Content-Type"), "application/json");
    // A missing header becomes an empty string and fails the length check below. The npos after it
    // means that no character of the key lies outside the alphabet.
    const std::string key = create.Header("Idempotence-Key").value_or("");
    EXPECT_EQ(key.size(), 16u);
    EXPECT_EQ(key.find_first_not_of(game::IAP::RandomChars), std::string::npos) << key;

    // The second request is the first status check, so by now the create answer has been handled:
    // keys stored and page opened.
    ASSERT_TRUE(StepUntilReal([&] { return server.RequestCount() >= 2; }));
    EXPECT_EQ(Pref(Prefs::YookassaProductName), MoneyOne);
    EXPECT_EQ(Pref(Prefs::YookassaLastPaymentId), "pay-1");
    EXPECT_EQ(device.openedUrls, std::vector<std::string>{"https://pay.test/checkout?orderId=pay-1"});
    EXPECT_FALSE(server.Requests()[1].Header("Idempotence-Key")) << "status requests carry no key";
    EXPECT_EQ(server.Requests()[1].Header("Authorization"), create.Header("Authorization"));

    server.On("GET", "/v3/payments/pay-1", {200, R"({"id":"pay-1","status":"succeeded"})", "application/json"});
    ASSERT_TRUE(StepUntilReal([&] { return !finished.empty(); }));
    EXPECT_EQ(finished, std::vector<std::string>{"Money_1 Web Granted"});
    EXPECT_EQ(grants[Names::Money_1], 1);
    EXPECT_EQ(Pref(Prefs::YookassaLastPaymentId), "<none>");
    EXPECT_EQ(Stored().IAP.GrantedPaymentIds, std::vector<std::string>{"pay-1"}) << "saved with the grant";
    ASSERT_FALSE(appMetrica->revenues.empty());
    EXPECT_EQ(appMetrica->revenues.back().ProductId, std::string(MoneyOne) + "_yookassa");

    // The next purchase gets a key of its own.
    server.On("POST", "/v3/payments", {401, R"({"type":"error","code":"invalid_credentials"})", "application/json"});
    // The rejected create is enough here, as only the request's key is compared. With a reused key
    // the API could take the second purchase for a repeat of the first.
    Buy(Names::Money_1);
    const size_t before = server.RequestCount();
    ASSERT_TRUE(StepUntilReal([&] { return server.RequestCount() > before; }));
    EXPECT_NE(server.Requests().back().Header("Idempotence-Key"), create.Header("Idempotence-Key"));
}

TEST_F(WebPayments, TwoKeysNeverMatchAndEveryCharacterOfTheAlphabetComesUp) {
    std::set<std::string> keys;
    std::set<char> seen;
    // 2000 keys of 16 characters draw 32000 characters, enough for each one in the alphabet to
    // come up in practice. Equal sizes also mean the alphabet has no character twice, since seen
    // is a set.
    for (int i = 0; i < 2000; ++i) {
        const std::string key = game::IAP::GenerateRandomKey(game::IAP::IdempotenceKeyLength);
        ASSERT_EQ(key.size(), 16u);
        keys.insert(key);
        seen.insert(key.begin(), key.end());
    }
    EXPECT_EQ(keys.size(), 2000u);
    EXPECT_EQ(seen.size(), game::IAP::RandomChars.size());
}

struct CredentialRow {
    const char* name;
    const char* fileText;  // payment-credentials.json; nullptr: none
    const char* shop;      // HELI_YOOKASSA_SHOP_ID; nullptr: unset
    const char* key;       // HELI_YOOKASSA_SECRET_KEY
    const char* authorizedAs;
};
void PrintTo(const CredentialRow& r, std::ostream* os) { *os << r.name; }

class Credentials : public WebPayments, public ::testing::WithParamInterface<CredentialRow> {
protected:
    // Environment variables belong to the whole process. The destructor also runs after a failed
    // ASSERT, so the next row cannot inherit them.
    ~Credentials() override {
        ::unsetenv("HELI_YOOKASSA_SHOP_ID");
        ::unsetenv("HELI_YOOKASSA_SECRET_KEY");
    }
};

TEST_P(Credentials, ComeFromTheEnvironmentThenTheDataFolderThenThePlaceholders) {
    const CredentialRow& row = GetParam();
    if (row.fileText) std::ofstream(data / game::YookassaSettings::CredentialsFileName) << row.fileText;
    if (row.shop) ::setenv("HELI_YOOKASSA_SHOP_ID", row.shop, 1);
    if (row.key) ::setenv("HELI_YOOKASSA_SECRET_KEY", row.key, 1);
    BootInRussia();
    Buy(Names::Money_1);
    Step(3);
    ASSERT_EQ(recorded->Count(HttpMethod::Post), 1);
    std::string authorization;
    const engine::HttpRequest create = recorded->Posts()[0];
    for (const auto& [name, value] : create.headers)
        if (name == "Authorization") authorization = value;
    EXPECT_EQ(authorization, "Basic " + engine::Base64::Encode(row.authorizedAs));
    // Splits the pair at its colon and looks for the id, the key and the encoded header one by
    // one, since Base64 text can be turned back into the secret.
    const std::string pair = row.authorizedAs;
    for (const std::string& secret : {pair.substr(0, pair.find(':')), pair.substr(pair.find(':') + 1), authorization})
        EXPECT_EQ(Logged(secret), 0) << "never in the log: " << secret;
}

// The environment wins over the file and the file over the placeholders. A file that is not JSON
// counts as absent, so the last row falls back to the placeholders instead of failing.
INSTANTIATE_TEST_SUITE_P(
    Table, Credentials,
    ::testing::Values(CredentialRow{"Placeholders", nullptr, nullptr, nullptr, "placeholder-shop-id:placeholder-secret-key"},
                      CredentialRow{"File", R"({"MerchantID": "shop-file", "Key": "key-file"})", nullptr, nullptr, "shop-file:key-file"},
                      CredentialRow{"EnvironmentOverTheFile", R"({"MerchantID": "shop-file", "Key": "key-file"})", "shop-env",
                                    "key-env", "shop-env:key-env"},
                      CredentialRow{"BrokenFileIsIgnored", "{ not json", nullptr, nullptr,
                                    "placeholder-shop-id:placeholder-secret-key"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebPayments, APriceIsTwoDecimalsWithAPointAndAProductWithoutARowCostsNinetyNine) {
    const auto& root = UseAssetCopy();
    std::ofstream(root / "configs/monetization/YookassaSettings.json") << R"({"type": "YookassaSettings", "fields": {
        "MerchantID": "placeholder-shop-id", "Key": "placeholder-secret-key",
        "PriceList": [{"Product": "Money_1", "Price": 5, "Description": "Пять"}]}})";
    // Russian formatting writes a decimal comma; a price formatted by culture would come out as
    // 5,00 and the body would not match 5.00.
    device.culture = "ru-RU";
    device.language = "Russian";
    BootInRussia();
    Buy(Names::Money_1);
    Step(3);
    ASSERT_EQ(recorded->Count(HttpMethod::Post), 1);
    EXPECT_EQ(recorded->Posts()[0].body, Expected("5.00", "Пять"));
    // The first payment is still open, and an open payment makes the service refuse another web
    // purchase. Ending the purchase and deleting its id clears the way for the second.
    Iap().ClearPurchase();
    engine::PlayerPrefs::DeleteKey(Prefs::YookassaLastPaymentId);
    Step();
    Buy(Names::Money_2);
    Step(3);
    ASSERT_EQ(recorded->Count(HttpMethod::Post), 2);
    EXPECT_EQ(recorded->Posts().back().body, Expected("99.00", "")) << "the default price, the description alone";
}

TEST_F(WebPayments, FiftyPendingAnswersStopThePollAndAfterARestartItResumesEveryFiveSeconds) {
    // Far more than the 50 checks the poll makes, so it ends by its own limit and not by an
    // answer.
    paymentApi->Config().pendingAnswers = 1000;
    BootInRussia();
    Buy(Names::Money_1);
    Step(3);
    PayInBrowser();
    // The first check goes at once and 49 more follow 2 s apart, the last at about 98 s; 102 s
    // covers them all.
    StepSeconds(102.0);
    EXPECT_EQ(recorded->Count(HttpMethod::Get), 50) << "one at once, then every 2 s";
    StepSeconds(10.0);
    EXPECT_EQ(recorded->Count(HttpMethod::Get), 50) << "then the poll stops";
    EXPECT_EQ(Logged("still pending after 50 checks"), 1);
    EXPECT_FALSE(Iap().IsPurchaseInFlight());
    const std::string id = Pref(Prefs::YookassaLastPaymentId);
    EXPECT_NE(id, "<none>") << "both keys stay for the next start";
    EXPECT_EQ(Pref(Prefs::YookassaProductName), MoneyOne);

    Restart();
    recorded->requests.clear();
    BootInRussia();
    StepSeconds(1.0);
    EXPECT_EQ(recorded->Count(HttpMethod::Get), 1) << "the first check goes out at once";
    // 4.8 s after the boot, just short of the second check; 0.4 s more passes the 5 s mark.
    StepSeconds(3.8);
    EXPECT_EQ(recorded->Count(HttpMethod::Get), 1);
    StepSeconds(0.4);
    EXPECT_EQ(recorded->Count(HttpMethod::Get), 2) << "every 5 s after a restart";
    const int soft = Soft();
    paymentApi->Config().pendingAnswers = 0;
    // Reaches about 10.3 s, past the third check, which is the first to be answered with the
    // result.
    StepSeconds(5.1);
    EXPECT_EQ(finished, std::vector<std::string>{"Money_1 Web Granted"});
    EXPECT_EQ(Soft(), soft + 2000) << "granted by its name: the pack's amount";
    EXPECT_EQ(Stored().Resources.Get(game::CurrencyType::Soft), soft + 2000) << "and saved";
    EXPECT_EQ(grants[Names::Money_1], 0) << "the grant of the run that started it is gone with it";
    ASSERT_FALSE(appMetrica->revenues.empty());
    EXPECT_EQ(appMetrica->revenues.back().ProductId, std::string(MoneyOne) + "_yookassa");
    EXPECT_EQ(Pref(Prefs::YookassaLastPaymentId), "<none>");
    EXPECT_EQ(Pref(Prefs::YookassaProductName), "<none>");
}

TEST_F(WebPayments, ACancelledPaymentDropsEveryPaymentKeyAndGrantsNothing) {
    paymentApi->Config().outcome = services::SimulatedPaymentApiConfig::Outcome::Canceled;
    // Keys of the other web payment provider, planted to show that a cancel clears them as well as
    // its own.
    engine::PlayerPrefs::SetString(Prefs::XsollaLastOrderId, "old-order");
    engine::PlayerPrefs::SetString(Prefs::XsollaProductName, "old-product");
    BootInRussia();
    Buy(Names::Money_1);
    Step(3);
    PayInBrowser();
    StepSeconds(2.1);
    EXPECT_EQ(finished, std::vector<std::string>{"Money_1 Web Cancelled"});
    EXPECT_EQ(grants[Names::Money_1], 0);
    for (auto key : {Prefs::YookassaLastPaymentId, Prefs::YookassaProductName, Prefs::XsollaLastOrderId, Prefs::XsollaProductName})
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
    EXPECT_FALSE(Iap().IsPurchaseInFlight());
}

TEST_F(WebPayments, AnErrorAnswerEndsThePurchaseAsFailedAndStoresNothing) {
    // The API now expects another secret than the placeholder the game sends, so the create
    // request itself is answered with an error. No payment exists then, and a stored payment id
    // would block the next purchase.
    paymentApi->Config().secretKey = "the-real-one";
    BootInRussia();
    Buy(Names::Money_1);
    Step(3);
    EXPECT_EQ(recorded->Count(HttpMethod::Post), 1);
    EXPECT_EQ(finished, std::vector<std::string>{"Money_1 Web Failed"});
    EXPECT_TRUE(device.openedUrls.empty());
    EXPECT_EQ(Pref(Prefs::YookassaLastPaymentId), "<none>");
    EXPECT_EQ(Pref(Prefs::YookassaProductName), "<none>");
    EXPECT_FALSE(Iap().IsPurchaseInFlight()) << "the player may buy again";
}

struct PageRow {
    const char* name;
    const char* page;
};
void PrintTo(const PageRow& r, std::ostream* os) { *os << r.name; }

class PaymentPages : public WebPayments, public ::testing::WithParamInterface<PageRow> {};

// The address comes from the network: only an https page is handed to the browser.
TEST_P(PaymentPages, ThatAreNotHttpsAreNeverOpenedAndFailThePurchase) {
    const PageRow& row = GetParam();
    struct Answering final : services::SimulatedInternet::Server {
        std::string page;
        std::optional<engine::HttpResponse> Answer(const engine::HttpRequest& r) override {
            // No answer to other methods, so only the create request is served; the payment must
            // fail on its page before a status matters.
            if (r.method != HttpMethod::Post) return std::nullopt;
            engine::HttpResponse answer;
            answer.status = 200;
            answer.body = nlohmann::json{{"id", "pay-7"}, {"status", "pending"},
                                         {"confirmation", {{"type", "redirect"}, {"confirmation_url", page}}}}
                              .dump();
            return answer;
        }
    };
    auto server = std::make_shared<Answering>();
    server->page = row.page;
    internet->AddServer(server);
    BootInRussia({}, "https://other.test/v3/payments");
    Buy(Names::Money_1);
    Step(3);
    EXPECT_TRUE(device.openedUrls.empty());
    EXPECT_TRUE(device.refusedUrls.empty()) << "not even offered to the browser";
    EXPECT_EQ(finished, std::vector<std::string>{"Money_1 Web Failed"});
    // The API did create pay-7 and call it pending, yet its id must not be stored, or the poll
    // would wait for a payment the player cannot make.
    EXPECT_EQ(Pref(Prefs::YookassaLastPaymentId), "<none>");
}

INSTANTIATE_TEST_SUITE_P(Table, PaymentPages,
                         ::testing::Values(PageRow{"PlainHttp", "http://pay.test/checkout?orderId=pay-7"},
                                           PageRow{"Script", "javascript:alert(1)"},
                                           PageRow{"AppIntent", "intent://pay#Intent;end"}, PageRow{"Missing", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebPayments, APaymentApiThatIsNotHttpsIsNeverAsked) {
    paymentApi->Config().url = "http://pay.test/v3/payments";  // it would answer
    BootInRussia({}, "http://pay.test/v3/payments");
    Buy(Names::Money_1);
    Step(3);
    // Nothing is sent at all, since the Authorization header would cross the network unencrypted.
    EXPECT_TRUE(recorded->requests.empty());
    EXPECT_EQ(finished, std::vector<std::string>{"Money_1 Web Failed"});
}

TEST_F(WebPayments, APaymentGrantedBeforeItsKeysWentIsNotGrantedAgainAtTheNextStart) {
    // Builds the state left when the app stops after the grant is saved but before the two keys
    // are deleted: the save knows pay-9 as granted and the keys still name it.
    game::SaveData data;
    data.IAP.GrantedPaymentIds = {"pay-9"};
    ASSERT_TRUE(engine::SaveStore(this->data.path()).Save(game::SaveSystem::FileName, data));
    engine::PlayerPrefs::SetString(Prefs::YookassaProductName, MoneyOne);
    engine::PlayerPrefs::SetString(Prefs::YookassaLastPaymentId, "pay-9");
    paymentApi->Config().url = "https://unused.test/v3/payments";
    // Would answer succeeded and counts how often it is asked, so a second grant would show up in
    // the currency and a needless check in asked.
    const auto status = std::make_shared<heli::test::ScriptedPaymentStatus>(std::string(Api) + "/pay-9", "succeeded");
    internet->AddServer(status);
    BootInRussia();
    const int soft = Soft();
    StepSeconds(12.0);
    EXPECT_EQ(Soft(), soft) << "paid once, granted once";
    EXPECT_EQ(status->asked, 0) << "not even asked about";
    EXPECT_EQ(Pref(Prefs::YookassaLastPaymentId), "<none>");
    EXPECT_TRUE(finished.empty());
}

TEST_F(WebPayments, ANewWebPurchaseWhileAPaymentIsOpenIsRefusedAndNeverTakesItsProduct) {
    // Only one pair of keys exists for this kind of payment. A second purchase would write its own
    // product and id over these, and the first payment, once paid, would be granted as the wrong
    // product or not at all.
    engine::PlayerPrefs::SetString(Prefs::YookassaProductName, "com.tarnwick.heli.money_4");
    engine::PlayerPrefs::SetString(Prefs::YookassaLastPaymentId, "pay-open");
    BootInRussia();
    StepSeconds(1.0);
    Buy(Names::Money_1);
    Step(3);
    EXPECT_EQ(recorded->Count(HttpMethod::Post), 0);
    EXPECT_EQ(Logged("the web payment pay-open is still open; Money_1 is refused"), 1);
    EXPECT_EQ(Pref(Prefs::YookassaProductName), "com.tarnwick.heli.money_4") << "the open payment keeps its product";
    EXPECT_EQ(Pref(Prefs::YookassaLastPaymentId), "pay-open");
    EXPECT_FALSE(Iap().IsPurchaseInFlight());
}

TEST_F(WebPayments, AnOpenPaymentIsStillGrantedWhenTheWebRouteIsOffAtTheNextStart) {
    engine::PlayerPrefs::SetString(Prefs::YookassaProductName, "com.tarnwick.heli.remove_ads");
    engine::PlayerPrefs::SetString(Prefs::YookassaLastPaymentId, "pay-ads");
    paymentApi->Config().url = "https://unused.test/v3/payments";
    internet->AddServer(std::make_shared<heli::test::ScriptedPaymentStatus>(std::string(Api) + "/pay-ads", "succeeded"));
    // Overrides the fixture's region so the web route is off. BootWithStore is called directly
    // because BootInRussia asserts that the route is on.
    device.region = "US";
    BootWithStore();
    ASSERT_FALSE(Iap().Yookassa());
    // The first check after a start goes out at once, so one second is enough.
    StepSeconds(1.0);
    EXPECT_FALSE(Record().Ads.IsAdsEnabled) << "a payment made is granted by its name";
    // The grant must be on disk as well: once the payment id is gone, a grant lost with the memory
    // could not be repeated.
    EXPECT_FALSE(Stored().Ads.IsAdsEnabled);
    EXPECT_EQ(finished, std::vector<std::string>{"RemoveAds Web Granted"});
    EXPECT_EQ(Pref(Prefs::YookassaLastPaymentId), "<none>");
}

}  // namespace
