// The country flags: the device's region at start, then one geo-IP request that may only clear
// them. Answers come from a loopback server over libcurl; the timing cases from a recording
// transport.
#include "game/foundation/InternetConnectionSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/JsonFile.h"
#include "engine/device/Device.h"
#include "engine/device/FakeDevice.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransport.h"
#include "engine/store/PreferenceStore.h"
#include "game/foundation/GlobalGamePrefs.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/SetFields.h"
#include "tests/support/TempDataFolder.h"

using namespace engine;
using game::GlobalGamePrefs;
using game::InternetConnectionSystem;
using heli::test::LoopbackHttpServer;
using heli::test::ScriptedResponse;

namespace {

// Answers every request with one scripted response and notes what was asked, and when.
class RecordingTransport final : public HttpTransport {
public:
    // The request is copied, so a test can inspect it long after the exchange; the game time shows
    // how long the check waited.
    struct Sent {
        HttpRequest request;
        double gameTime = 0.0;
    };
    HttpResponse answer;
    std::vector<Sent> sent;

    HttpResponse Exchange(const HttpRequest& request) override {
        sent.push_back({request, Time::timeAsDouble()});
        return answer;
    }
};

class CountryCheck : public heli::test::EngineTest {
protected:
    // The instance, the device and the time scale are static state that outlives a test. They are
    // reset here and again in the destructor, since one test sets the time scale to 0.
    CountryCheck() {
        Device::Use(&device);
        InternetConnectionSystem::ClearInstance();
        Time::SetTimeScale(1.0f);
    }
    ~CountryCheck() override {
        InternetConnectionSystem::ClearInstance();
        Device::Use(nullptr);
        Time::SetTimeScale(1.0f);
    }

    // The boot object as the start-up scene builds it; it starts with the next frame.
    InternetConnectionSystem& Make(const std::string& host) {
        GameObject* g = nullptr;
        {
            // The host must be set before the component wakes, so the field is filled inside the
            // construction scope and the object is awakened only after the scope has closed.
            Runtime::ConstructionScope scope;
            g = GameObject::Create("InternetConnectionSystem");
            heli::test::SetFields(*g->AddComponent<InternetConnectionSystem>(), Json{{"_locationHost", host}}.dump());
        }
        rt().Awaken({g});
        // The first frame starts the component, so the delays in the tests count from about this
        // point.
        Step();
        return *InternetConnectionSystem::Instance();
    }

    // A later launch: the check runs 1 s after the start.
    void NotTheFirstLaunch() { folder.prefs().SetInt(GlobalGamePrefs::FirstLaunchCountry, 1); }

    // Replaces the client's transport, so no request reaches a network. It has to be called before
    // the check sends its request.
    void UseTransport() { rt().System<HttpClient>().SetTransport(transport); }

    // A phone set to Russia, on a later launch, whose geo-IP request gets `answer`.
    InternetConnectionSystem& RussianPhoneAnswered(HttpResponse answer) {
        // Everything the component reads at its start, the region and the first-launch key, is set
        // before Make creates it.
        UseTransport();
        transport->answer = std::move(answer);
        device.region = "RU";
        NotTheFirstLaunch();
        return Make("https://geo.test");
    }
    static HttpResponse Answer(std::string body) {
        HttpResponse r;
        r.status = 200;
        r.body = std::move(body);
        return r;
    }

    // Until the request was sent, its answer came back and the 500 ms poll has seen it.
    void StepThroughTheCheck(double delay) {
        // The extra 0.1 s carries the game past the delay, so the request has been handed to the
        // client before the wait below begins.
        rt().StepSeconds(delay + 0.1);
        // The limit is on real time, because a real socket may be involved. A request that never
        // ends then fails the expectation after 20 s and does not hang the run.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (rt().System<HttpClient>().Pending() > 0 && std::chrono::steady_clock::now() < giveUp) {
            // The short sleep gives the exchange real time to finish, and the step lets the game
            // go on between looks.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step();
        }
        EXPECT_EQ(rt().System<HttpClient>().Pending(), 0u);
        // No pending request means only that the client is done. The component looks at the result
        // every PollSeconds, so one more period must pass before the flags can be checked.
        rt().StepSeconds(InternetConnectionSystem::PollSeconds + 0.1);
    }

    int CheckWarnings() {
        int n = 0;
        // The condition is added as 0 or 1, so only warnings that mention the country check are
        // counted.
        for (const LogEntry& e : log().Entries()) n += e.level == LogLevel::Warning && e.text.find("country check") != std::string::npos;
        return n;
    }

    heli::test::TempDataFolder folder{"heli-country"};
    FakeDevice device;
    std::shared_ptr<RecordingTransport> transport = std::make_shared<RecordingTransport>();
};

struct AnswerRow {
    const char* name;
    const char* region;
    int status;  // 0: nothing listens (no network)
    std::string body;
    bool russia, brasil, china;
    int warnings;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const AnswerRow& c, std::ostream* os) { *os << c.name; }

class CountryAnswers : public CountryCheck, public ::testing::WithParamInterface<AnswerRow> {};

// The device's region may raise one flag at start, and the answer can only keep or clear it. A US
// phone located in Russia gets no flag, because the answer never raises one.
TEST_P(CountryAnswers, TheAnswerOnlyClearsFlags) {
    const AnswerRow& row = GetParam();
    LoopbackHttpServer server;
    server.On("GET", "/json/", ScriptedResponse(row.status, row.body, "application/json"));
    device.region = row.region;
    NotTheFirstLaunch();
    // For status 0 the host is a local port where nothing listens, so the connection itself fails.
    // Otherwise it is the server's base address, and the component adds /json/ itself.
    const std::string host =
        row.status == 0 ? "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) : server.Url("");
    InternetConnectionSystem& system = Make(host);
    StepThroughTheCheck(1.0);

    EXPECT_EQ(system.IsRussia(), row.russia);
    EXPECT_EQ(system.IsBrasil(), row.brasil);
    EXPECT_EQ(system.IsChina(), row.china);
    // This holds in every row, even with no network: a failed country request does not put the
    // game offline.
    EXPECT_TRUE(system.IsOnline());
    EXPECT_FALSE(system.IsOffline());
    EXPECT_EQ(CheckWarnings(), row.warnings);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    // In the row without a network the request goes to another port, so this server has nothing to
    // count.
    if (row.status != 0) {
        ASSERT_EQ(server.RequestCount(), 1u) << "one request per launch";
        EXPECT_EQ(server.Requests()[0].path, "/json/");
    }
}

// The padding alone is as long as the limit, so with the JSON around it the body exceeds it. The
// text is valid and says DE, so reading it in spite of its size would clear the Russia flag and
// fail the row.
const std::string Oversized =
    R"({"country_code": "DE", "padding": ")" + std::string(InternetConnectionSystem::MaxLocationAnswerBytes, 'x') + R"("})";

// Three outcomes are covered. A readable object whose code differs, is null or is absent clears
// the flag. A 200 answer that cannot be used (cut-off JSON, an array, a number as the code, too
// long) keeps it and logs one warning. A server error or no connection keeps it without a warning.
INSTANTIATE_TEST_SUITE_P(
    Table, CountryAnswers,
    ::testing::Values(
        AnswerRow{"RussiaInRussia", "RU", 200, R"({"ip": "192.0.2.1", "country_code": "RU"})", true, false, false, 0},
        AnswerRow{"RussianPhoneAbroad", "RU", 200, R"({"country_code": "DE"})", false, false, false, 0},
        AnswerRow{"OtherPhoneInRussia", "US", 200, R"({"country_code": "RU"})", false, false, false, 0},
        AnswerRow{"BrazilInBrazil", "BR", 200, R"({"country_code": "BR"})", false, true, false, 0},
        AnswerRow{"BrazilianPhoneInChina", "BR", 200, R"({"country_code": "CN"})", false, false, false, 0},
        AnswerRow{"ChinaInChina", "CN", 200, R"({"country_code": "CN"})", false, false, true, 0},
        AnswerRow{"NoCodeClearsAll", "RU", 200, R"({"error": true, "reason": "RateLimited"})", false, false, false, 0},
        AnswerRow{"NullCodeClearsAll", "CN", 200, R"({"country_code": null})", false, false, false, 0},
        AnswerRow{"MalformedChangesNothing", "RU", 200, R"({"country_code": "DE")", true, false, false, 1},
        AnswerRow{"NotAnObjectChangesNothing", "RU", 200, R"(["DE"])", true, false, false, 1},
        AnswerRow{"CodeNotATextChangesNothing", "BR", 200, R"({"country_code": 49})", false, true, false, 1},
        AnswerRow{"OversizedChangesNothing", "RU", 200, Oversized, true, false, false, 1},
        AnswerRow{"ServerErrorChangesNothing", "RU", 500, R"({"country_code": "DE"})", true, false, false, 0},
        AnswerRow{"NoNetworkChangesNothing", "RU", 0, "", true, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// At 0.8 s the 1 s delay is still running, so the region alone decides and nothing has been sent.
// Another 0.2 s plus the helper's margin brings the request, and DE then clears the flag.
TEST_F(CountryCheck, TheRegionDecidesUntilTheAnswerComes) {
    InternetConnectionSystem& system = RussianPhoneAnswered(Answer(R"({"country_code": "DE"})"));
    rt().StepSeconds(0.8);
    EXPECT_TRUE(system.IsRussia());
    EXPECT_TRUE(transport->sent.empty());
    StepThroughTheCheck(0.2);
    EXPECT_FALSE(system.IsRussia());
}

struct LaunchRow {
    const char* name;
    bool keyBefore;
    double delay;
};
[[maybe_unused]] static void PrintTo(const LaunchRow& c, std::ostream* os) { *os << c.name; }

class CountryLaunch : public CountryCheck, public ::testing::WithParamInterface<LaunchRow> {};

// The delay depends on whether the FirstLaunchCountry key was set before the start: without it the
// check waits 10 s, with it 1 s.
TEST_P(CountryLaunch, TheCheckWaitsTenSecondsOnTheFirstLaunchAndOneLater) {
    const LaunchRow& row = GetParam();
    UseTransport();
    transport->answer = Answer(R"({"country_code": "RU"})");
    if (row.keyBefore) NotTheFirstLaunch();
    Make("https://geo.test/");
    // The key is already set after the first frame, before any request, so the launch counts as
    // done even if the game closes during the wait.
    EXPECT_EQ(PlayerPrefs::GetInt(GlobalGamePrefs::FirstLaunchCountry), 1);
    // The two steps enclose the delay: nothing at 9.9 s and one request by 10.1 s on the first
    // launch, or 0.9 s and 1.1 s later.
    rt().StepSeconds(row.delay - 0.1);
    EXPECT_TRUE(transport->sent.empty());
    rt().StepSeconds(0.2);
    ASSERT_EQ(transport->sent.size(), 1u);
    const HttpRequest& request = transport->sent[0].request;
    EXPECT_EQ(request.method, HttpMethod::Get);
    // The host was given with a trailing slash, which must not turn into a double slash in the
    // address.
    EXPECT_EQ(request.url, "https://geo.test/json/");
    EXPECT_NEAR(transport->sent[0].gameTime, row.delay, 0.1);
    EXPECT_EQ(request.timeoutSeconds, InternetConnectionSystem::LocationTimeoutSeconds);
    // The line above ties the request to the constant, and this one fixes the constant at 10 s, so
    // a change to it is noticed.
    EXPECT_EQ(request.timeoutSeconds, 10.0);
    EXPECT_FALSE(request.followRedirects) << "the address comes from settings only";
    // 30 s is three times the longer delay, so a repeated check would show up.
    rt().StepSeconds(30.0);
    EXPECT_EQ(transport->sent.size(), 1u) << "one request per launch";
}

INSTANTIATE_TEST_SUITE_P(Table, CountryLaunch,
                         ::testing::Values(LaunchRow{"FirstLaunch", false, 10.0}, LaunchRow{"LaterLaunch", true, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The error is scripted, so no real time is spent waiting. A failed exchange leaves the flags as
// they were and, unlike an unusable answer, logs no warning.
TEST_F(CountryCheck, ATimedOutRequestChangesNothing) {
    HttpResponse timedOut;
    timedOut.error = HttpError::Timeout;
    timedOut.errorMessage = "timed out";
    InternetConnectionSystem& system = RussianPhoneAnswered(timedOut);
    StepThroughTheCheck(1.0);
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_TRUE(system.IsRussia());
    EXPECT_TRUE(system.IsOnline());
    EXPECT_EQ(CheckWarnings(), 0);
}

TEST_F(CountryCheck, TheAnswerIsAwaitedOnRealTimeWhileTheGameIsPaused) {
    InternetConnectionSystem& system = RussianPhoneAnswered(Answer(R"({"country_code": "DE"})"));
    // Just past the 1 s delay: the request has gone out, but the 0.5 s poll that reads its answer
    // is still to come.
    rt().StepSeconds(1.05);
    ASSERT_EQ(transport->sent.size(), 1u);
    Time::SetTimeScale(0.0f);
    // With a time scale of 0 no game time passes in these 2 s, so a wait on game time would never
    // end and the Russia flag would stay set.
    rt().StepSeconds(2.0);
    EXPECT_FALSE(system.IsRussia());
}

// Plain http is refused for a public host, while the CountryAnswers cases get through with http to
// 127.0.0.1. A refusal sends nothing and leaves the region's flag in place.
TEST_F(CountryCheck, AHostThatIsNotHttpsIsRefusedWithAnErrorAndNoRequest) {
    UseTransport();
    device.region = "RU";
    NotTheFirstLaunch();
    for (const char* host : {"http://ipapi.co", "", "ipapi.co"}) {
        SCOPED_TRACE(host);
        // Make returns the static instance, so the one from the previous host has to go first. The
        // log is cleared too, or an earlier host's error would satisfy the check for this one.
        InternetConnectionSystem::ClearInstance();
        log().Clear();
        InternetConnectionSystem& system = Make(host);
        // 12 s is longer than either launch delay, so a request that was merely late would be
        // caught.
        rt().StepSeconds(12.0);
        EXPECT_TRUE(transport->sent.empty());
        EXPECT_TRUE(system.IsRussia());
        EXPECT_TRUE(log().Contains(LogLevel::Error, "_locationHost")) << "the error names the setting";
    }
}

}  // namespace
