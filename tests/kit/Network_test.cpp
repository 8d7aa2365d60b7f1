/*
 * Drives the connection probe against loopback HTTP servers and checks the shared flag
 * Network::hasConnection after scripted answers. The fixture points the ad settings at a local URL
 * and starts the check routine; a loop then alternates short real sleeps with frames until the
 * flag holds the wanted value or time runs out. The flag is static and starts out true, so a test
 * that waits for true has to see it false first, or the wait ends before an answer has come.
 * ProbeSeconds and HasConnection are also called directly, with no routine running.
 */
#include "kit/Network.h"

#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <string>
#include <thread>

#include "kit/Ads.h"
#include "kit/Routines.h"
#include "tests/kit/KitTest.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using heli::test::LoopbackHttpServer;
using heli::test::ScriptedResponse;
using quorvel::Network;

class Probe : public heli::test::KitTest {
protected:
    Probe() { UseLoopbackServers(); }
    // Both settings are written before the routine is handed over, so its first pass already sees
    // the test's address and period.
    void StartProbe(std::string url, int cooldown = 1) {
        quorvel::Ads::Settings.PingNetworkUrl = std::move(url);
        quorvel::Ads::Settings.PingNetworkCooldown = cooldown;
        quorvel::Routines::Run(Network::CheckConnectionRoutine());
    }
    // Frames (with a little real time for the loopback server) until the flag reads `value`.
    bool StepUntil(bool value) {
        // The limit is taken from the steady clock, so a flag that stays wrong ends the loop after
        // about 15 real seconds instead of hanging the run.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (Network::hasConnection != value && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step();
        }
        return Network::hasConnection == value;
    }
    LoopbackHttpServer server;
};

struct ProbeRow {
    const char* name;
    int status;
    bool connected;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const ProbeRow& c, std::ostream* os) { *os << c.name; }

class ProbeAnswers : public Probe, public ::testing::WithParamInterface<ProbeRow> {};

TEST_P(ProbeAnswers, OnlyA2xxAnswerCountsAsConnected) {
    const ProbeRow& row = GetParam();
    ScriptedResponse answer(row.status);
    if (row.status / 100 == 3) answer.Header("Location", "http://127.0.0.1:1/portal");  // captive portal
    server.On("HEAD", "/generate_204", answer);
    // The flag is preset to the opposite of the expected value, so the wait below can end well
    // only after the probe has written it.
    Network::hasConnection = !row.connected;
    StartProbe(server.Url("/generate_204"));
    ASSERT_TRUE(StepUntil(row.connected));
    EXPECT_EQ(Network::HasConnection(), row.connected);
    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].method, "HEAD");
}

INSTANTIATE_TEST_SUITE_P(Table, ProbeAnswers,
                         ::testing::Values(ProbeRow{"NoContent204", 204, true}, ProbeRow{"Ok200", 200, true},
                                           ProbeRow{"Moved301", 301, false}, ProbeRow{"Portal302", 302, false},
                                           ProbeRow{"NotFound404", 404, false}, ProbeRow{"ServerError500", 500, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Probe, AClosedPortIsNoConnection) {
    StartProbe("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/generate_204");
    EXPECT_TRUE(StepUntil(false));
}

TEST_F(Probe, AnAnswerSlowerThanTheCooldownIsNoConnection) {
    // The answer is held back 2.5 s against a cooldown of 1 s. A prompt 204 would count as
    // connected, so it is the delay that has to turn the flag false.
    server.On("HEAD", "/generate_204", ScriptedResponse(204).After(std::chrono::milliseconds(2500)));
    StartProbe(server.Url("/generate_204"), 1);
    EXPECT_TRUE(StepUntil(false));
}

TEST_F(Probe, TheConnectionComesBackWithTheNextGoodAnswer) {
    server.On("HEAD", "/generate_204", ScriptedResponse(500));
    StartProbe(server.Url("/generate_204"));
    ASSERT_TRUE(StepUntil(false));
    server.On("HEAD", "/generate_204", ScriptedResponse(204));
    EXPECT_TRUE(StepUntil(true));
}

TEST_F(Probe, RepeatsOnRealTimeWhileGameTimeStands) {
    server.On("HEAD", "/generate_204", ScriptedResponse(204));
    // At scale 0 a wait counted in game time would not end after the first probe; reaching three
    // requests shows that the pause between them ignores the scale.
    engine::Time::SetTimeScale(0.0f);
    StartProbe(server.Url("/generate_204"), 1);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (server.RequestCount() < 3 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Step();
    }
    EXPECT_GE(server.RequestCount(), 3u);
    // Three probes need at least two full periods of real time.
    EXPECT_GE(engine::Time::realtimeSinceStartupAsDouble(), 2.0);
}

TEST_F(Probe, BeforeAnyAnswerTheDeviceDecides) {
    EXPECT_TRUE(Network::hasConnection);
    EXPECT_TRUE(Network::HasConnection());
    // The probe's flag stays true in this test, so the change in HasConnection comes from the
    // device's reachability alone.
    device.reachability = engine::NetworkReachability::None;
    EXPECT_FALSE(Network::HasConnection());
    device.reachability = engine::NetworkReachability::Mobile;
    EXPECT_TRUE(Network::HasConnection());
}

struct CooldownRow {
    int setting;
    int seconds;
};
void PrintTo(const CooldownRow& r, std::ostream* os) { *os << "cooldown " << r.setting; }

class ProbePeriod : public Probe, public ::testing::WithParamInterface<CooldownRow> {};

TEST_P(ProbePeriod, ANonPositiveCooldownBecomesOneSecond) {
    quorvel::Ads::Settings.PingNetworkCooldown = GetParam().setting;
    EXPECT_EQ(Network::ProbeSeconds(), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Table, ProbePeriod,
                         ::testing::Values(CooldownRow{5, 5}, CooldownRow{1, 1}, CooldownRow{0, 1}, CooldownRow{-3, 1}),
                         [](const auto& info) {
                             const int s = info.param.setting;
                             // Test names may not hold a minus sign, so -3 becomes "Minus3" while
                             // 5 becomes "Setting5".
                             return s < 0 ? "Minus" + std::to_string(-s) : "Setting" + std::to_string(s);
                         });

}  // namespace
