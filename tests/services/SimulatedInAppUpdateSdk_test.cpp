// The simulated in-app update service: no update on the simulated phone unless configured,
// answers after their latency, one events.jsonl line per call and per answer.
#include "services/update/SimulatedInAppUpdateSdk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "services/SimulatedServices.h"
#include "tests/support/EngineTest.h"
#include "tests/support/JsonLines.h"
#include "tests/support/TempDir.h"

namespace {

using services::AppUpdateError;
using services::AppUpdateOptions;
using services::SimulatedInAppUpdateConfig;
using services::UpdateAvailability;

// Holds the directory and the log for the update tests. The directory is declared first because
// the log's path is built from it.
class SimulatedUpdate : public heli::test::EngineTest {
protected:
    heli::test::TempDir dir{"simulated-update"};
    std::shared_ptr<services::EventsLog> events = std::make_shared<services::EventsLog>(dir / "events.jsonl");
};

// Pairs a configuration with the outcome of both steps, reading the information and starting the
// update. Where infoSucceeds is false the availability is not compared, as there is no result to
// judge.
struct UpdateRow {
    const char* name;
    bool updateAvailable;
    bool failInfo;
    bool infoSucceeds;
    UpdateAvailability availability;
    AppUpdateError startError;  // NoError: the update starts
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const UpdateRow& c, std::ostream* os) { *os << c.name; }

class UpdateAnswers : public SimulatedUpdate, public ::testing::WithParamInterface<UpdateRow> {};

// Asks for the information, then starts an update with whatever came back, and finally checks that
// the log tells the same story as the two operations.
TEST_P(UpdateAnswers, AnswersAfterTheLatencyAsConfigured) {
    const UpdateRow& row = GetParam();
    SimulatedInAppUpdateConfig config;
    config.answerLatency = 1.0;
    config.updateAvailable = row.updateAvailable;
    // Set in every row, also where no update is available. The expected 0 in those rows shows that
    // the code is held back and not simply unset.
    config.availableVersionCode = 7;
    config.failInfo = row.failInfo;
    auto sdk = services::SimulatedInAppUpdateSdk::Create(config, events);

    auto info = sdk->GetAppUpdateInfo();
    // Half of the 1.0 second latency, so the operation must still be open. The next step brings
    // the total to 1.5 and must close it.
    rt().StepSeconds(0.5);
    EXPECT_FALSE(info->IsDone());
    rt().StepSeconds(1.0);
    ASSERT_TRUE(info->IsDone());
    ASSERT_EQ(info->IsSuccessful(), row.infoSucceeds);
    if (row.infoSucceeds) {
        EXPECT_EQ(info->GetResult().Availability, row.availability);
        EXPECT_EQ(info->GetResult().AvailableVersionCode, row.updateAvailable ? 7 : 0);
        EXPECT_EQ(info->GetResult().IsImmediateAllowed, row.updateAvailable);
    } else {
        EXPECT_EQ(info->Error(), AppUpdateError::NetworkError);
    }

    // Also runs after a failed read. The result handed over then offers no update, so the start is
    // refused with UpdateUnavailable and not with the network error of the first step.
    auto start = sdk->StartUpdate(info->GetResult(), AppUpdateOptions::ImmediateAppUpdateOptions());
    // A start has its own wait. One step of 1.5 seconds covers the latency of 1.0.
    rt().StepSeconds(1.5);
    ASSERT_TRUE(start->IsDone());
    EXPECT_EQ(start->Error(), row.startError);

    const auto lines = heli::test::ReadJsonLines(dir / "events.jsonl");
    // Two operations with a call line and an answer line each. The answers are logged in failure
    // too, so the count is 4 in every row.
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& line : lines) EXPECT_EQ(line["sdk"], "in_app_update");
    EXPECT_EQ(lines[0]["call"], "get_app_update_info");
    EXPECT_EQ(lines[1]["callback"], "app_update_info");
    EXPECT_EQ(lines[1]["success"], row.infoSucceeds);
    EXPECT_EQ(lines[2]["call"], "start_update");
    EXPECT_EQ(lines[2]["type"], "Immediate");
    EXPECT_EQ(lines[3]["callback"], "update_result");
    EXPECT_EQ(lines[3]["success"], row.startError == AppUpdateError::NoError);
}

// The default row shows that finding no update is still a successful read. InfoUnreadable is the
// one that fails at the read itself.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateAnswers,
    ::testing::Values(
        UpdateRow{"NoUpdateByDefault", false, false, true, UpdateAvailability::UpdateNotAvailable, AppUpdateError::UpdateUnavailable},
        UpdateRow{"ConfiguredUpdate", true, false, true, UpdateAvailability::UpdateAvailable, AppUpdateError::NoError},
        UpdateRow{"InfoUnreadable", false, true, false, UpdateAvailability::Unknown, AppUpdateError::UpdateUnavailable}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts the services twice from the same file, first online and then offline, so that the option
// is the only difference between the rounds.
TEST_F(SimulatedUpdate, OfflineTheInformationCannotBeReadAndTheServiceIsBoundWhileTheServicesLive) {
    std::ofstream(dir / "services.json") << R"({"inAppUpdate": {"updateAvailable": true}})";
    for (bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "online");
        {
            auto s = services::SimulatedServices::Start({dir / "services.json", dir.path(), offline, false}, rt());
            EXPECT_TRUE(s->Problems().empty());
            // Being offline does not touch the configured update. It sets failInfo instead, so the
            // update exists but cannot be read about.
            EXPECT_EQ(s->InAppUpdate()->Config().updateAvailable, true);
            EXPECT_EQ(s->InAppUpdate()->Config().failInfo, offline);
            EXPECT_EQ(services::InAppUpdateSdk::Current(), s->InAppUpdate());
        }
        // Checked in both rounds, so the second start is known to begin with nothing bound.
        EXPECT_EQ(services::InAppUpdateSdk::Current(), nullptr);
    }
}

TEST(SimulatedInAppUpdateConfig, ReadsItsBlockAndNamesEveryProblem) {
    std::vector<std::string> problems;
    auto config = SimulatedInAppUpdateConfig::FromJson(
        nlohmann::ordered_json::parse(R"({"answerLatency": 2, "updateAvailable": true, "availableVersionCode": 12, "failInfo": false})"),
        problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(config.answerLatency, 2.0);
    EXPECT_TRUE(config.updateAvailable);
    EXPECT_EQ(config.availableVersionCode, 12);
    // Each of the five keys is bad in its own way: a negative latency, text for a flag, a fraction
    // for a whole number, a number for a flag, and a name that is not known.
    config = SimulatedInAppUpdateConfig::FromJson(
        nlohmann::ordered_json::parse(
            R"({"answerLatency": -1, "updateAvailable": "yes", "availableVersionCode": 1.5, "failInfo": 0, "extra": 1})"),
        problems);
    EXPECT_EQ(problems.size(), 5u);
    // A rejected value leaves the default in place, false for the update and 0.5 for the latency.
    // The values read from the good block above do not carry over, since the configuration is
    // built anew.
    EXPECT_FALSE(config.updateAvailable);
    EXPECT_EQ(config.answerLatency, 0.5);
}

}  // namespace
