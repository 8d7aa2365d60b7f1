/*
 * Checks how a line-by-line list of units per dollar becomes a table of dollar factors, and how
 * that list is downloaded from two mirrors in turn. Parsing tests hand text straight to ParseRate;
 * download tests script a loopback server, call Initialize and step frames until the table fills
 * or a time limit passes. The table is static, so the fixture resets it before and after a test.
 * The server's request count shows how many mirrors were asked and whether another pass has begun.
 */
#include "kit/UsdCurrency.h"

#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <string>
#include <thread>

#include "kit/Analytics.h"
#include "tests/kit/KitTest.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using heli::test::LoopbackHttpServer;
using heli::test::ScriptedResponse;
using quorvel::UsdCurrency;

const char* Document = "{\n\t\"date\": \"2026-12-26\",\n\t\"usd\": {\n\t\t\"eur\": 0.92,\n\t\t\"rub\": 98.5,\n\t\t\"usd\": 1\n\t}\n}\n";

class Rates : public heli::test::KitTest {
protected:
    Rates() {
        // The reset here drops rates left by a test outside this fixture; the one in the
        // destructor keeps these rates from reaching later tests.
        UsdCurrency::Reset();
        UseLoopbackServers();
    }
    ~Rates() override { UsdCurrency::Reset(); }

    void Start(std::string first, std::string second) {
        quorvel::Analytics::Settings.UsdRateUris = {std::move(first), std::move(second)};
        UsdCurrency::Initialize();
    }
    // Frames (with a little real time for the loopback server) until the table fills.
    bool StepUntilLoaded(double maxSimulatedSeconds = 5.0) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // Two limits apply: the simulated one lets a test claim that nothing loads within, say, 29
        // seconds, and the steady-clock one stops a stalled run.
        const double until = engine::Time::realtimeSinceStartupAsDouble() + maxSimulatedSeconds;
        while (UsdCurrency::UsdConversionRate.empty() && std::chrono::steady_clock::now() < giveUp &&
               engine::Time::realtimeSinceStartupAsDouble() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step();
        }
        return !UsdCurrency::UsdConversionRate.empty();
    }
    LoopbackHttpServer server;
};

TEST_F(Rates, ConversionsUseTheInverseOfUnitsPerDollarWhateverTheCodesCase) {
    UsdCurrency::ParseRate(Document);
    EXPECT_NEAR(UsdCurrency::GetFrom(10.0f, "EUR"), 10.0f / 0.92f, 1e-4);
    EXPECT_NEAR(UsdCurrency::GetFrom(10.0f, "eur"), 10.0f / 0.92f, 1e-4);
    // At 98.5 rubles to the dollar, 197 RUB come to 197 / 98.5 = 2 dollars.
    EXPECT_NEAR(UsdCurrency::GetFrom(197.0f, "RUB"), 2.0f, 1e-4);
    EXPECT_FLOAT_EQ(UsdCurrency::GetFrom(3.0f, "USD"), 3.0f);
    // A currency missing from the table converts to 0, not to the unchanged amount.
    EXPECT_EQ(UsdCurrency::GetFrom(10.0f, "JPY"), 0.0f);
    EXPECT_FALSE(UsdCurrency::UsdConversionRate.contains("usd\":{"));  // the opening line yields nothing
}

struct LineRow {
    const char* name;
    const char* line;
    bool taken;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const LineRow& c, std::ostream* os) { *os << c.name; }

class RateLines : public Rates, public ::testing::WithParamInterface<LineRow> {};

TEST_P(RateLines, ABadLineIsSkippedAndTheNextStillCounts) {
    // A good line follows the tested one, so a parser that stopped at the bad line would leave GBP
    // unknown. With 0.8 pounds to the dollar, 8 GBP are 10 dollars.
    UsdCurrency::ParseRate(std::string(GetParam().line) + "\n\"gbp\": 0.8,\n");
    EXPECT_EQ(UsdCurrency::UsdConversionRate.contains("xxx"), GetParam().taken);
    EXPECT_NEAR(UsdCurrency::GetFrom(8.0f, "GBP"), 10.0f, 1e-4);
    for (const auto& [code, rate] : UsdCurrency::UsdConversionRate) {
        EXPECT_TRUE(std::isfinite(rate) && rate > 0.0f) << code;
    }
}

// Zero has no finite inverse, and 1e39 is above the largest float, about 3.4e38. The value -2 is
// accepted but must end up as a positive factor, since the test requires that of the whole table.
INSTANTIATE_TEST_SUITE_P(Table, RateLines,
                         ::testing::Values(LineRow{"Plain", "\"xxx\": 2.5,", true}, LineRow{"Zero", "\"xxx\": 0,", false},
                                           LineRow{"Negative", "\"xxx\": -2,", true},  // hyphens go before reading
                                           LineRow{"NotANumber", "\"xxx\": abc,", false}, LineRow{"Nan", "\"xxx\": nan,", false},
                                           LineRow{"Infinite", "\"xxx\": inf,", false}, LineRow{"Huge", "\"xxx\": 1e39,", false},
                                           LineRow{"Tiny", "\"xxx\": 1e-39,", false}, LineRow{"TwoColons", "\"xxx\": 1:2,", false},
                                           LineRow{"Trailing", "\"xxx\": 1.5x,", false}, LineRow{"Empty", "\"xxx\": ,", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rates, TheFirstMirrorDownTheSecondServesWithoutWaiting) {
    server.On("GET", "/one/v1/currencies/usd.json", ScriptedResponse(503));
    server.On("GET", "/two/v1/currencies/usd.json", ScriptedResponse(200, Document, "application/json"));
    Start(server.Url("/one/v1/currencies/usd.json"), server.Url("/two/v1/currencies/usd.json"));
    ASSERT_TRUE(StepUntilLoaded(2.0));
    EXPECT_NEAR(UsdCurrency::GetFrom(0.92f, "EUR"), 1.0f, 1e-5);
    // One request for each mirror, both inside 2 simulated seconds, so the second is asked without
    // the long pause that separates passes.
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(Rates, OnlyA2xxAnswerCounts) {
    // Both answers carry a readable document, so only their status can keep the table empty.
    server.On("GET", "/one", ScriptedResponse(301, Document).Header("Location", "http://127.0.0.1:1/x"));
    server.On("GET", "/two", ScriptedResponse(404, Document));
    Start(server.Url("/one"), server.Url("/two"));
    EXPECT_FALSE(StepUntilLoaded(3.0));
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(Rates, BothDownNoTableForThirtySecondsThenAnotherPass) {
    server.On("GET", "/two", ScriptedResponse(500));
    // The first address is a closed port, so the server counts requests for the second mirror
    // alone: one in the first pass, and a second after the pause of thirty seconds.
    Start("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/one", server.Url("/two"));
    EXPECT_FALSE(StepUntilLoaded(29.0));
    EXPECT_EQ(server.RequestCount(), 1u);
    server.On("GET", "/two", ScriptedResponse(200, Document));
    EXPECT_TRUE(StepUntilLoaded(5.0));
    EXPECT_EQ(server.RequestCount(), 2u);
    EXPECT_GT(UsdCurrency::GetFrom(1.0f, "rub"), 0.0f);
}

TEST_F(Rates, AnUnreadableDocumentStillEndsTheDownload) {
    server.On("GET", "/one", ScriptedResponse(200, "<html>not rates</html>"));
    Start(server.Url("/one"), server.Url("/two"));
    StepUntilLoaded(2.0);
    EXPECT_TRUE(UsdCurrency::UsdConversionRate.empty());
    // A 200 ends the pass even if its body yields no rate: the second mirror is not asked.
    EXPECT_EQ(server.RequestCount(), 1u);
}

}  // namespace
