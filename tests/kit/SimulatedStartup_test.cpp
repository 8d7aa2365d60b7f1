// The kit as `heli` starts it: shipped settings, the simulated SDK of assets/settings.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "kit/Ads.h"
#include "kit/Startup.h"
#include "services/SimulatedServices.h"
#include "tests/kit/KitTest.h"

namespace {

// Starts the kit over the simulated SDK and judges it by the events.jsonl it leaves in the data
// folder, one JSON object per line. Events reads the whole file again on each call, so it shows
// what was written up to that moment.
class SimulatedStartup : public heli::test::KitTest {
protected:
    std::vector<nlohmann::ordered_json> Events() {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(data / "events.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
    // Index of the first line with these entries, or -1.
    static int Find(const std::vector<nlohmann::ordered_json>& lines, const nlohmann::ordered_json& match) {
        for (size_t i = 0; i < lines.size(); ++i) {
            bool all = true;
            // A line matches when it holds all the given entries; further keys are ignored.
            // contains has to come before the lookup, because reading a missing key of a const
            // JSON object is undefined.
            for (const auto& [k, v] : match.items()) all = all && lines[i].contains(k) && lines[i][k] == v;
            if (all) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(SimulatedStartup, EventsShowTheSdkStartingConsentAndThePreloadInAutoLoadOrder) {
    engine::AssetDatabase::SetRoot(engine::AssetDatabase::DefaultRoot());
    auto simulated = services::SimulatedServices::Start(
        {engine::AssetDatabase::FullPath(services::SimulatedServices::SettingsPath), data.path(), false, false}, rt());
    // A fill rate of 1 makes loads succeed, so the order below does not hang on chance. It is set
    // before OnLoad so that the preload already uses it.
    simulated->AdMediation()->Config().fillRate = 1.0;
    ASSERT_TRUE(quorvel::Startup::OnLoad());
    StepSeconds(12.0);

    int versionLines = 0;
    for (const auto& e : log().Entries()) versionLines += e.text.rfind("Quorvel Master version: ", 0) == 0;
    EXPECT_EQ(versionLines, 1);

    const auto lines = Events();
    const int init = Find(lines, {{"call", "initialize"}});
    const int ready = Find(lines, {{"callback", "sdk_initialized"}});
    const int consent = Find(lines, {{"call", "set_has_user_consent"}, {"value", true}});
    const int inter = Find(lines, {{"call", "load"}, {"format", "interstitial"}});
    const int reward = Find(lines, {{"call", "load"}, {"format", "rewarded"}});
    const int appOpen = Find(lines, {{"call", "load"}, {"format", "app_open"}});
    // Find gives -1 for a missing event. With init known to be at least 0, each EXPECT_LT also
    // proves that its right-hand event exists: 0 < -1 fails.
    ASSERT_GE(init, 0);
    EXPECT_LT(init, ready);
    EXPECT_LT(ready, consent);
    EXPECT_LT(consent, inter);
    EXPECT_LT(inter, reward);
    EXPECT_LT(reward, appOpen);
    // The banner comes last and is shown when it has loaded.
    EXPECT_LT(appOpen, Find(lines, {{"call", "show_banner"}}));

    // Reads the log as raw text, so the SDK key and the ad unit id would be found in any field or
    // line.
    std::ifstream in(data / "events.jsonl");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find(quorvel::Ads::Settings.AppLovin.SdkKey), std::string::npos);
    EXPECT_EQ(text.find(quorvel::Ads::Settings.AppLovin.InterstitialId.Android), std::string::npos);
}

TEST_F(SimulatedStartup, AnInterstitialOverTheSimulatedSdkIsAnsweredAfterItCloses) {
    engine::AssetDatabase::SetRoot(engine::AssetDatabase::DefaultRoot());
    auto simulated = services::SimulatedServices::Start(
        {engine::AssetDatabase::FullPath(services::SimulatedServices::SettingsPath), data.path(), false, false}, rt());
    auto& config = simulated->AdMediation()->Config();
    config.fillRate = 1.0;
    // Three seconds lies between the two checks below: after 2 s the ad is still up, the app
    // paused and the callback silent; after 4 s it has closed and answered true once.
    config.showSeconds = 3.0;
    ASSERT_TRUE(quorvel::Startup::OnLoad());
    StepSeconds(95.0);  // past the first session's cooldown
    ASSERT_TRUE(quorvel::Ads::IsAdReady(quorvel::AdType::Interstitial));
    std::vector<bool> answers;
    quorvel::Ads::ShowInterstitial([&](bool ok) { answers.push_back(ok); }, "Level");
    StepSeconds(2.0);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(rt().ApplicationPaused());  // the ad covers the app
    StepSeconds(2.0);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(rt().ApplicationPaused());
    EXPECT_FALSE(quorvel::Ads::IsAdReady(quorvel::AdType::Interstitial));  // the cooldown restarted
}

}  // namespace
