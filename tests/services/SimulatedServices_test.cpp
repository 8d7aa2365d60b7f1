/*
 * Starts the whole set of simulated services from a settings file and checks how they are tied to
 * the running engine. Start reads the file, binds the SDKs to their global pointers and, unless
 * the real network is asked for, puts the simulated internet under the engine's HttpClient.
 * Requests then go through that client and need a pump before their answer is there. All of it
 * lasts as long as the returned object, so the tests use inner blocks to see the bindings go. The
 * offline and real network options change what the file says.
 */
#include "services/SimulatedServices.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>

#include "engine/net/Base64.h"
#include "engine/net/HttpClient.h"
#include "services/ads/IAdMediationSdk.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

using services::SimulatedServices;

// Gives each test a settings file of its own in a temporary directory, which is also where the
// services write their log.
class Services : public heli::test::EngineTest {
protected:
    // Runs before the test body, so a test that needs other settings simply writes the file again
    // before calling Start.
    Services() {
        std::ofstream(dir / "services.json") << R"({
          "adMediation": {"initLatency": 0.5},
          "internet": {"answers": [{"method": "HEAD", "url": "https://probe.test/generate_204", "status": 204}]}
        })";
    }
    SimulatedServices::Options Options(bool offline, bool realNetwork) {
        return {dir / "services.json", dir.path(), offline, realNetwork};
    }
    // Sends one request and pumps once. It returns -1 if the operation is still open, which keeps
    // that case apart from 0, the status of a request that failed.
    int Probe() {
        auto& client = rt().System<engine::HttpClient>();
        auto op = client.Send(engine::HttpRequest::Head("https://probe.test/generate_204"));
        client.Pump();
        return op->IsDone() ? op->Result().status : -1;
    }
    heli::test::TempDir dir{"services"};
};

// Looks at the bindings from both sides, present inside the block and gone after it.
TEST_F(Services, BindsTheSimulatedSdkAndInternetUntilItGoes) {
    {
        auto s = SimulatedServices::Start(Options(false, false), rt());
        EXPECT_TRUE(s->Problems().empty());
        EXPECT_EQ(services::AdMediationSdk::Current(), s->AdMediation());
        // Comes from the file, as the default is 1.0.
        EXPECT_EQ(s->AdMediation()->Config().initLatency, 0.5);
        EXPECT_EQ(Probe(), 204);
    }
    EXPECT_EQ(services::AdMediationSdk::Current(), nullptr);
    // The client belongs to the engine and outlives the services, so they have to take their
    // transport out again.
    EXPECT_FALSE(rt().System<engine::HttpClient>().HasTransport());
}

// The two options and their effect on the client. The status is compared only where simulated is
// true.
struct NetworkRow {
    const char* name;
    bool offline;
    bool realNetwork;
    bool simulated;
    int status;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const NetworkRow& c, std::ostream* os) { *os << c.name; }

class NetworkOptions : public Services, public ::testing::WithParamInterface<NetworkRow> {};

TEST_P(NetworkOptions, OfflineFailsAndOnlyRealNetworkAloneUsesCurl) {
    const NetworkRow& row = GetParam();
    auto s = SimulatedServices::Start(Options(row.offline, row.realNetwork), rt());
    EXPECT_EQ(rt().System<engine::HttpClient>().HasTransport(), row.simulated);
    // Being offline also makes the ads fail to load, whatever the real network option says.
    EXPECT_EQ(s->AdMediation()->Config().failLoads, row.offline);
    // With the real network there is no simulated transport, and a probe would go to the outside,
    // so none is sent.
    if (row.simulated) {
        EXPECT_EQ(Probe(), row.status);
    }
}

// Covers all four combinations of the two options. With both set, offline wins: the simulated
// internet stays in place and fails the probe with 0.
INSTANTIATE_TEST_SUITE_P(Table, NetworkOptions,
                         ::testing::Values(NetworkRow{"Online", false, false, true, 204},
                                           NetworkRow{"Offline", true, false, true, 0},
                                           NetworkRow{"OfflineWinsOverRealNetwork", true, true, true, 0},
                                           NetworkRow{"RealNetwork", false, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A broken file must not keep the services from starting. It counts as one problem, is logged as
// an error under the file's name, and leaves the defaults in force, such as the latency of 1.0.
TEST_F(Services, AnUnreadableFileIsReportedAndDefaultsServe) {
    std::ofstream(dir / "services.json") << "{ not json";
    auto s = SimulatedServices::Start(Options(false, false), rt());
    EXPECT_EQ(s->Problems().size(), 1u);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "services.json"));
    EXPECT_EQ(s->AdMediation()->Config().initLatency, 1.0);
    EXPECT_EQ(Probe(), 0);  // nothing in the table: no outside address answers
}

TEST_F(Services, TheShippedSettingsAreClean) {
    // The tests need this variable to find the source tree. It is asserted because a path cannot
    // be built from a null pointer.
    const char* src = std::getenv("HELI_SOURCE_DIR");
    ASSERT_TRUE(src);
    // Reads the settings from the source tree but writes to the temporary directory, so a test run
    // leaves no log beside the assets.
    auto s = SimulatedServices::Start({std::filesystem::path(src) / "assets/settings/services.json", dir.path(), false, false}, rt());
    EXPECT_TRUE(s->Problems().empty());
    auto& client = rt().System<engine::HttpClient>();
    // A real public address, answered here from the shipped table because the real network option
    // is off.
    auto op = client.Send(engine::HttpRequest::Head("https://connectivitycheck.gstatic.com/generate_204"));
    client.Pump();
    EXPECT_EQ(op->Result().status, 204);
    EXPECT_FALSE(s->Internet()->GeoIpService().url.empty()) << "the country check has its service";
    EXPECT_FALSE(s->InAppUpdate()->Config().updateAvailable) << "no update on the simulated phone";
}

// Follows a payment through the parts that have to work together: the client, the simulated
// internet, the payment API and the opening of the page.
TEST_F(Services, BindsTheStoreAndLetsAnOpenedPaymentPageGoOn) {
    // With no pending answers configured, the first status query after the opening already reports
    // the final status.
    std::ofstream(dir / "services.json") << R"({
      "store": {"products": [{"id": "shop.money_1", "type": "Consumable", "price": "0.99"}]},
      "paymentApi": {"url": "https://pay.test/v3/payments", "shopId": "s", "secretKey": "k", "pendingAnswers": 0}
    })";
    {
        auto s = SimulatedServices::Start(Options(false, false), rt());
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(s->Problems().empty()) << s->Problems().front();
        EXPECT_EQ(services::StoreSdk::Current(), s->Store());
        auto& client = rt().System<engine::HttpClient>();
        engine::HttpRequest create = engine::HttpRequest::Post("https://pay.test/v3/payments",
                                                               R"({"amount":{"value":"1.00","currency":"RUB"},"confirmation":{"type":"redirect"}})");
        create.Header("Authorization", "Basic " + engine::Base64::Encode("s:k")).Header("Idempotence-Key", "key");
        auto created = client.Send(create);
        client.Pump();
        ASSERT_EQ(created->Result().status, 200) << "the payment API answers on the simulated internet";
        const auto body = nlohmann::json::parse(created->Result().body);
        // This step hands the page to the payment API. Without it the status below would still be
        // pending.
        s->OpenInBrowser(body["confirmation"]["confirmation_url"]);
        engine::HttpRequest status = engine::HttpRequest::Get("https://pay.test/v3/payments/" + body["id"].get<std::string>());
        status.Header("Authorization", "Basic " + engine::Base64::Encode("s:k"));
        auto answer = client.Send(status);
        client.Pump();
        EXPECT_EQ(nlohmann::json::parse(answer->Result().body)["status"], "succeeded");
        std::ifstream in(dir / "events.jsonl");
        const std::string events((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The opened address is logged without its query, with a note in its place. The raw string
        // has a delimiter of its own because the text contains a closing bracket followed by a
        // quote, which would end a plain one.
        EXPECT_NE(events.find(R"x("sdk":"browser","call":"open_url","url":"https://yoomoney.ru/checkout/payments/v2/contract (query hidden)")x"),
                  std::string::npos)
            << events;
    }
    EXPECT_EQ(services::StoreSdk::Current(), nullptr);
}

}  // namespace
