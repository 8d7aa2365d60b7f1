// The simulated web payment API: authorisation, the error form, idempotence, the status that
// goes on only once the payment's page was opened, and what events.jsonl shows of it.
#include "services/payments/SimulatedPaymentApi.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/net/Base64.h"
#include "tests/support/TempDir.h"

namespace {

using services::SimulatedPaymentApi;
using services::SimulatedPaymentApiConfig;

// Serves as the address for creating payments and, with a slash and an id behind it, as the
// address for asking after one.
constexpr const char* Api = "https://pay.test/v3/payments";
constexpr const char* CreateBody =
    R"({"amount":{"value":"99.00","currency":"RUB"},"capture":true,"confirmation":{"type":"redirect","return_url":"heli://return"}})";

// Forms the HTTP Basic credentials: the shop and the key joined by a colon and encoded in Base64.
std::string Basic(const std::string& shop, const std::string& key) {
    return "Basic " + engine::Base64::Encode(shop + ":" + key);
}

// Talks to the API directly, without a client or an internet in between, so each answer comes back
// at once and no pump is needed.
class PaymentApi : public ::testing::Test {
protected:
    PaymentApi() {
        SimulatedPaymentApiConfig c;
        c.url = Api;
        c.shopId = "shop-77";
        c.secretKey = "key-secret-77";
        // The number of status queries still answered with pending once the page has been opened.
        c.pendingAnswers = 2;
        api = std::make_unique<SimulatedPaymentApi>(c, std::make_shared<services::EventsLog>(dir / "events.jsonl"));
    }
    // Sends a valid request unless told otherwise. An empty key leaves its header out, while an
    // empty authorization is sent as an empty header. The answer is dereferenced without a check,
    // which holds because this address is one the API serves.
    engine::HttpResponse Create(const std::string& key, const std::string& authorization = Basic("shop-77", "key-secret-77")) {
        engine::HttpRequest r = engine::HttpRequest::Post(Api, CreateBody);
        r.Header("Authorization", authorization);
        if (!key.empty()) r.Header("Idempotence-Key", key);
        return *api->Answer(r);
    }
    // Gives an empty string if the answer has no status field, so a refused query shows up as a
    // failed comparison and not as an exception.
    std::string Status(const std::string& id) {
        engine::HttpRequest r = engine::HttpRequest::Get(std::string(Api) + "/" + id);
        r.Header("Authorization", Basic("shop-77", "key-secret-77"));
        const auto answer = api->Answer(r);
        return nlohmann::json::parse(answer->body).value("status", "");
    }
    static nlohmann::json Body(const engine::HttpResponse& r) { return nlohmann::json::parse(r.body); }

    heli::test::TempDir dir{"sim-payments"};
    std::unique_ptr<SimulatedPaymentApi> api;
};

// Follows one payment to its end. The five early queries do not use up the two pending answers.
// After the opening the queries give pending, pending, succeeded, and succeeded again.
TEST_F(PaymentApi, ACreatedPaymentStaysPendingUntilItsPageIsOpenedThenEndsAsConfigured) {
    const engine::HttpResponse created = Create("key-1");
    ASSERT_EQ(created.status, 200);
    const nlohmann::json body = Body(created);
    const std::string id = body["id"];
    const std::string page = body["confirmation"]["confirmation_url"];
    // Looking for the prefix at position 0 tests that the address starts with it.
    EXPECT_EQ(page.rfind("https://", 0), 0u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Status(id), "pending") << "never paid while the page was not opened";
    // The page's address is what ties the opening to the payment, so it has to be the one the API
    // gave out.
    api->OpenedInBrowser(page);
    EXPECT_EQ(Status(id), "pending");
    EXPECT_EQ(Status(id), "pending");
    EXPECT_EQ(Status(id), "succeeded");
    EXPECT_EQ(Status(id), "succeeded") << "a final status stays";
}

// What one create request sends and the status it should be refused with.
struct RefusalRow {
    const char* name;
    std::string key;
    std::string authorization;
    int status;
};
void PrintTo(const RefusalRow& r, std::ostream* os) { *os << r.name; }

class Refusals : public PaymentApi, public ::testing::WithParamInterface<RefusalRow> {};

// A refusal must leave nothing behind. It has a body of the error type, offers no page to open,
// and no payment is stored.
TEST_P(Refusals, AnswerTheErrorFormWithoutConfirmation) {
    const RefusalRow& row = GetParam();
    const engine::HttpResponse r = Create(row.key, row.authorization);
    EXPECT_EQ(r.status, row.status);
    const nlohmann::json body = Body(r);
    EXPECT_EQ(body["type"], "error");
    EXPECT_FALSE(body.contains("confirmation"));
    EXPECT_TRUE(api->Payments().empty());
}

// Each row spoils one part of an otherwise valid request. Wrong or absent credentials give 401,
// while a missing idempotence key with good credentials gives 400.
INSTANTIATE_TEST_SUITE_P(Table, Refusals,
                         ::testing::Values(RefusalRow{"WrongKey", "k", Basic("shop-77", "guess"), 401},
                                           RefusalRow{"WrongShop", "k", Basic("shop-78", "key-secret-77"), 401},
                                           RefusalRow{"NoAuthorization", "k", "", 401},
                                           RefusalRow{"NoIdempotenceKey", "", Basic("shop-77", "key-secret-77"), 400}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three requests with two different keys must leave two payments. A repeated request gets the
// first payment back, so a client that retries after a lost answer does not create a second one.
TEST_F(PaymentApi, TheSameIdempotenceKeyGetsTheSamePaymentAndANewKeyANewOne) {
    const std::string first = Body(Create("key-1"))["id"];
    EXPECT_EQ(Body(Create("key-1"))["id"], first);
    EXPECT_NE(Body(Create("key-2"))["id"], first);
    EXPECT_EQ(api->Payments().size(), 2u);
}

// Tells two kinds of miss apart. An unknown id under the API's own address is answered with 404,
// while a foreign address gets no answer object at all.
TEST_F(PaymentApi, AnUnknownPaymentIsNotFoundAndOtherAddressesAreNotServed) {
    engine::HttpRequest r = engine::HttpRequest::Get(std::string(Api) + "/nope");
    r.Header("Authorization", Basic("shop-77", "key-secret-77"));
    EXPECT_EQ(api->Answer(r)->status, 404);
    EXPECT_FALSE(api->Answer(engine::HttpRequest::Get("https://pay.test/other")).has_value());
}

// Makes one accepted and one refused request, since both write to the log and either could leak.
TEST_F(PaymentApi, EventsNeverCarryTheCredentialsOrTheKey) {
    Create("idem-key-123");
    Create("k", Basic("shop-77", "guess"));
    std::ifstream in(dir / "events.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    // The scheme word is searched for as well, because the encoded credentials would not contain
    // the shop or the key in readable form.
    for (const char* secret : {"shop-77", "key-secret-77", "guess", "idem-key-123", "Basic "})
        EXPECT_EQ(text.str().find(secret), std::string::npos) << secret;
    // Shows that the refused attempt was really logged. Without it the searches above would also
    // succeed on an empty file.
    EXPECT_NE(text.str().find(R"("authorized":false)"), std::string::npos);
}

}  // namespace
