/*
 * Tests the house-ad overlay, first by itself and then in place of an interstitial. A generated
 * template goes into a temporary asset folder, LocalAd::Show builds the overlay from it, and the
 * tests read the shared LocalAd::instance for the entry shown, its artwork, the countdown and the
 * close button. The template must be written before Show, and closing goes through Hide, either
 * called directly or through the button.
 */
#include "kit/LocalAd.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "kit/Ads.h"
#include "tests/kit/KitTest.h"
#include "tests/support/TempAssetRoot.h"

namespace {

using quorvel::LocalAd;

// A template with one entry per identifier (empty: an entry without one).
std::string Template(const std::vector<std::string>& identifiers) {
    // Entry i gets two inactive artwork objects, H and V with its number, and a list entry that
    // refers to them by id. Identifiers are pasted in unescaped, so one containing a quote or
    // backslash would break the JSON.
    std::string children, entries;
    for (size_t i = 0; i < identifiers.size(); ++i) {
        const std::string n = std::to_string(i);
        children += R"(,{"name": "H)" + n + R"(", "id": "h)" + n + R"(", "active": false},)";
        children += R"({"name": "V)" + n + R"(", "id": "v)" + n + R"(", "active": false})";
        // The separator goes before each entry but the first. The artwork objects can all start
        // with a comma, because the Close object comes before them.
        entries += std::string(i ? "," : "") + R"({"horizontalObj": "#h)" + n + R"(", "verticalObj": "#v)" + n +
                   R"(", "applicationIdentifier": ")" + identifiers[i] + R"("})";
    }
    // The button starts inactive and its click is wired to Hide on the overlay, so invoking
    // onClick in a test follows the path of a real tap.
    return R"({"root": {"name": "LocalAd", "id": "ad", "components": [
        {"type": "LocalAd", "fields": {"closeAdButton": "#close/Button", "timerText": "#timer/Text", "ads": [)" +
           entries + R"(]}}],
      "children": [
        {"name": "Timer", "id": "timer", "components": [{"type": "Text"}]},
        {"name": "Close", "id": "close", "active": false, "components": [
            {"type": "Button", "fields": {"onClick": [{"target": "#ad/LocalAd", "method": "Hide"}]}}]})" +
           children + "]}}";
}

class HouseAd : public heli::test::KitTest {
protected:
    // The folder has no overlay template until Use writes one, which is how the tests for a
    // missing template get their case.
    HouseAd() : assets("house-ad") {}
    void Use(const std::vector<std::string>& identifiers) { assets.Write("resources/LocalAd.json", Template(identifiers)); }
    int Hides() const { return hides; }
    void Listen() {
        LocalAd::OnHide.Add(engine::Action::Closure(this, [this] { ++hides; }));
    }
    // Which entry's artwork is active ("H1", "V0"), or "" for none.
    static std::string ActiveArt() {
        // Names are joined, so two pieces active together would read "H0V0" and fail a comparison
        // with either one.
        std::string out;
        for (const auto& entry : LocalAd::instance->Entries()) {
            if (entry.horizontalObj->activeSelf()) out += entry.horizontalObj->name();
            if (entry.verticalObj->activeSelf()) out += entry.verticalObj->name();
        }
        return out;
    }
    heli::test::TempAssetRoot assets;
    int hides = 0;
};

struct RotationRow {
    const char* name;
    std::vector<std::string> identifiers;
    std::vector<int> shown;  // index of each show in turn
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const RotationRow& c, std::ostream* os) { *os << c.name; }

class Rotation : public HouseAd, public ::testing::WithParamInterface<RotationRow> {};

TEST_P(Rotation, EachShowAdvertisesTheNextGameSkippingTheRunningOne) {
    Use(GetParam().identifiers);
    std::vector<int> shown;
    for (size_t i = 0; i < GetParam().shown.size(); ++i) {
        LocalAd::Show();
        ASSERT_TRUE(LocalAd::IsShown());
        shown.push_back(LocalAd::instance->Index());
        // Hidden before the next round because Show refuses while an ad is up, and the index would
        // then not move on.
        LocalAd::instance->Hide();
    }
    EXPECT_EQ(shown, GetParam().shown);
}

// In FirstIsThisGame the running game is entry 0: the shows give 1, then 2, then wrap to 0, skip
// it and give 1 again. With no other game listed the skip is dropped, so OnlyThisGame shows entry
// 0 rather than nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Rotation,
    ::testing::Values(RotationRow{"FirstIsAnotherGame", {"com.other.a", "com.other.b"}, {0, 1, 0}},
                      RotationRow{"FirstIsThisGame", {"com.heli.game", "com.other.a", "com.other.b"}, {1, 2, 1}},
                      RotationRow{"TwoOfWhichTheFirstIsThisGame", {"com.heli.game", "com.other.a"}, {1, 1, 1}},
                      RotationRow{"OnlyThisGame", {"com.heli.game"}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseAd, TheCloseButtonAppearsAfterSixSecondsOfRealTimeWhileGameTimeStands) {
    Use({"com.other.a", "com.other.b"});
    engine::Time::SetTimeScale(0.0f);
    LocalAd::Show();
    const auto& ad = *LocalAd::instance;
    EXPECT_EQ(ActiveArt(), "H0");  // landscape until the overlay has started
    EXPECT_FALSE(ad.CloseButton()->gameObject()->activeSelf());
    EXPECT_TRUE(ad.TimerText()->gameObject()->activeSelf());
    // Taken before the countdown and compared at the end, to prove that the overlay ran on real
    // time and did not move the game clock.
    const double gameTime = engine::Time::timeAsDouble();
    StepSeconds(1.0);
    EXPECT_EQ(ad.TimerText()->text(), "4");
    // At 5.5 s the text already reads 0 but the button is still hidden; zero stays up until the
    // sixth second is over. One more second, 6.5 s in total, swaps the timer for the button.
    StepSeconds(4.5);
    EXPECT_EQ(ad.TimerText()->text(), "0");
    EXPECT_FALSE(ad.CloseButton()->gameObject()->activeSelf());
    StepSeconds(1.0);
    EXPECT_TRUE(ad.CloseButton()->gameObject()->activeSelf());
    EXPECT_FALSE(ad.TimerText()->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeAsDouble(), gameTime);
}

TEST_F(HouseAd, APortraitScreenShowsThePortraitArtworkFromTheSecondShowOn) {
    Use({"com.other.a", "com.other.b"});
    LocalAd::Show();
    // The first show uses landscape artwork because the overlay has not started yet. This frame
    // lets it start, so the second show, of entry 1, picks V1.
    Step();
    LocalAd::instance->Hide();
    LocalAd::Show();
    EXPECT_EQ(ActiveArt(), "V1");
}

TEST_F(HouseAd, HideClosesRaisesOnHideAndTurnsEveryArtworkOff) {
    Use({"com.other.a"});
    Listen();
    LocalAd::Show();
    LocalAd::instance->Hide();
    EXPECT_FALSE(LocalAd::IsShown());
    EXPECT_EQ(Hides(), 1);
    EXPECT_EQ(ActiveArt(), "");
}

TEST_F(HouseAd, ASecondShowWhileOneIsUpIsRefused) {
    Use({"com.other.a", "com.other.b"});
    Listen();
    LocalAd::Show();
    LocalAd::Show();
    // The refused call neither advances the rotation nor closes the ad that is up.
    EXPECT_EQ(LocalAd::instance->Index(), 0);
    EXPECT_EQ(Hides(), 0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "already on screen"));
}

TEST_F(HouseAd, AMissingTemplateOrAnEmptyListShowsNothingAndSaysSo) {
    Listen();
    EXPECT_FALSE(LocalAd::Show());
    EXPECT_FALSE(LocalAd::IsShown());
    // Now the template loads but lists no games, a different path to the same false result.
    Use({});
    EXPECT_FALSE(LocalAd::Show());
    EXPECT_FALSE(LocalAd::IsShown());
    EXPECT_EQ(Hides(), 0);  // nothing was on screen, so nothing closed
}

TEST_F(HouseAd, InPlaceOfAnInterstitialItSilencesAndStopsTimeUntilClosed) {
    Use({"com.other.a"});
    StartAds();
    // Values other than the default 1, so that a restore to fixed defaults would be noticed as
    // well as a missing one.
    engine::AudioListener::SetVolume(0.7f);
    engine::Time::SetTimeScale(1.5f);
    std::vector<std::string> done;
    quorvel::Ads::Provider()->ShowLocalAd([&](bool shown) { done.push_back(shown ? "first" : "first not shown"); }, "Level");
    quorvel::Ads::Provider()->ShowLocalAd([&](bool shown) { done.push_back(shown ? "second" : "second not shown"); }, "Level");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    StepSeconds(7.0);
    ASSERT_TRUE(LocalAd::instance->CloseButton()->gameObject()->activeSelf());
    LocalAd::instance->CloseButton()->onClick().Invoke();
    // Both requests hear true in the order they were made, and the state that comes back is the
    // one from before the first.
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(engine::Time::timeScale(), 1.5f);
    EXPECT_EQ(engine::AudioListener::volume(), 0.7f);
    // The listener's volume is global and KitTest doesn't reset it, so it is put back here for the
    // tests that follow.
    engine::AudioListener::SetVolume(1.0f);
}

TEST_F(HouseAd, WithNothingToShowTheInterstitialStandInRestoresAtOnce) {
    StartAds();
    engine::AudioListener::SetVolume(0.7f);
    std::vector<bool> done;
    // There is no template, so the callback runs with false inside this call and sound and time
    // are as before when it returns. No close event will come to undo them later.
    quorvel::Ads::Provider()->ShowLocalAd([&](bool shown) { done.push_back(shown); }, "Level");
    EXPECT_EQ(done, std::vector<bool>{false});
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::AudioListener::volume(), 0.7f);
    engine::AudioListener::SetVolume(1.0f);
}

struct NothingRow {
    const char* name;
    bool withTemplate;  // a template that lists no games, or none at all
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const NothingRow& c, std::ostream* os) { *os << c.name; }

class NothingOnScreen : public HouseAd, public ::testing::WithParamInterface<NothingRow> {};

TEST_P(NothingOnScreen, OfflineTheInterstitialIsAnsweredFalseAndNoHouseAdIsCounted) {
    // The other row writes nothing, so the template file itself is absent.
    if (GetParam().withTemplate) Use({});
    device.reachability = engine::NetworkReachability::None;
    StartAds();
    Step();
    std::vector<std::string> counted;
    quorvel::Ads::Provider()->OnLocalAdCompleted.Add(
        engine::Delegate<const std::string&>::Closure(this, [&](const std::string& p) { counted.push_back(p); }));
    std::vector<bool> answers;
    // Goes through Ads rather than the provider, so the whole offline path is covered: the policy
    // picks the house ad, that finds nothing to show, and the caller hears false without a frame
    // step.
    quorvel::Ads::ShowInterstitial([&](bool ok) { answers.push_back(ok); }, "Level");
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(counted.empty());
    EXPECT_TRUE(log().Contains("Interstitial completed with False"));
    EXPECT_TRUE(quorvel::Ads::State.FirstInterFirstSession);  // no interstitial restarted the cooldown
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, NothingOnScreen,
                         ::testing::Values(NothingRow{"NoTemplate", false}, NothingRow{"NoEntries", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UrlRow {
    const char* name;
    std::string identifier;
    std::string host;
    std::string url;  // empty: nothing opened
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const UrlRow& c, std::ostream* os) { *os << c.name; }

class StorePage : public HouseAd, public ::testing::WithParamInterface<UrlRow> {};

TEST_P(StorePage, TheStoreLinkOpensThroughTheDevicesCheckedOpener) {
    Use({GetParam().identifier});
    // Set before GoToUrl, which builds the link from this host and the identifier of the entry on
    // screen.
    quorvel::Ads::Settings.StoreSiteUrl = GetParam().host;
    LocalAd::Show();
    LocalAd::instance->GoToUrl();
    if (GetParam().url.empty()) {
        EXPECT_TRUE(device.openedUrls.empty());
    } else {
        EXPECT_EQ(device.openedUrls, std::vector<std::string>{GetParam().url});
    }
}

// A trailing slash on the host must not be doubled. Encoding matters because a raw & would begin a
// new query parameter and a raw # would cut the query short: "a&b=c" becomes "a%26b%3Dc". An empty
// identifier or a host that is not a web address opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, StorePage,
    ::testing::Values(UrlRow{"Plain", "com.other.a", "https://play.google.com",
                             "https://play.google.com/store/apps/details?id=com.other.a"},
                      UrlRow{"HostWithSlash", "com.other.a", "https://store.example/",
                             "https://store.example/store/apps/details?id=com.other.a"},
                      UrlRow{"Encoded", "a&b=c d#e/f", "https://play.google.com",
                             "https://play.google.com/store/apps/details?id=a%26b%3Dc%20d%23e%2Ff"},
                      UrlRow{"NoIdentifier", "", "https://play.google.com", ""},
                      UrlRow{"HostNotWeb", "com.other.a", "javascript:alert(1)", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseAd, TheShippedTemplateLoadsAndSkipsThisGame) {
    engine::AssetDatabase::SetRoot(engine::AssetDatabase::DefaultRoot());
    LocalAd::Show();
    ASSERT_TRUE(LocalAd::IsShown());
    EXPECT_GE(LocalAd::instance->Entries().size(), 2u);
    // Checks the entry on screen, not the list, so the shipped template is free to contain this
    // game as long as the rotation passes over it.
    EXPECT_FALSE(LocalAd::instance->Entries()[static_cast<size_t>(LocalAd::instance->Index())].CompareID("com.heli.game"));
    LocalAd::instance->GoToUrl();
    ASSERT_EQ(device.openedUrls.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a prefix test; the
    // identifier after it depends on the shipped data.
    EXPECT_EQ(device.openedUrls[0].rfind("https://play.google.com/store/apps/details?id=", 0), 0u);
}

}  // namespace
