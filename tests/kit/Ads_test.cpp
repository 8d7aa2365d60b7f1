/*
 * Checks the static Ads facade: who hears which ad event, what happens when the provider changes,
 * and how calls behave before Initialize. The tests fire events directly on a fake provider; the
 * facade passes them to the listeners registered for that ad type. Plain function listeners note
 * what they heard in one shared vector, while closures write into locals of the test.
 */
#include "kit/Ads.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <vector>

#include "kit/EngineEvents.h"
#include "tests/kit/FakeAdsProvider.h"
#include "tests/kit/KitTest.h"

namespace {

using quorvel::Ads;
using quorvel::AdType;
using quorvel::AdTypes;

// Global because plain function pointers cannot capture anything; the prefixes "f" and "g" tell
// the two listeners apart.
std::vector<std::string> heard;
void Listener(const std::string& placement) { heard.push_back("f " + placement); }
void Other(const std::string& placement) { heard.push_back("g " + placement); }

class AdsFacade : public heli::test::KitTest {
protected:
    // The vector outlives the single test, so it is emptied before each one. The provider member
    // is already built when this body runs, although it is declared further down.
    AdsFacade() {
        heard.clear();
        Ads::SetProvider(provider);
    }
    void Started(AdType type, const std::string& placement) { provider->OnAdStarted.Invoke(type, placement); }
    // The test keeps its own shared handle, so it can still fire events on this provider after the
    // facade has moved to another.
    std::shared_ptr<heli::test::FakeAdsProvider> provider = std::make_shared<heli::test::FakeAdsProvider>();
};

struct TableRow {
    const char* name;
    AdType addMask;
    // 0 removes nothing, which lets a row check the adding mask alone.
    AdType removeMask;
    AdType raised;
    int heardTimes;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const TableRow& c, std::ostream* os) { *os << c.name; }

class ListenerTables : public AdsFacade, public ::testing::WithParamInterface<TableRow> {};

TEST_P(ListenerTables, MasksChooseWhichTypesAListenerHears) {
    const TableRow& row = GetParam();
    // The listener is added under one mask and removed under another, so a row can take it off
    // some types and leave it on the rest. With both types added and Interstitial removed, a
    // Rewarded event is still heard once.
    Ads::AddStartedCallback(row.addMask, &Listener);
    Ads::RemoveStartedCallback(row.removeMask, &Listener);
    Started(row.raised, "P");
    EXPECT_EQ(static_cast<int>(heard.size()), row.heardTimes);
}

// The row with 1 | 32 | 4 shows that a bit outside the known types does no harm: the valid types
// in the same mask are still registered.
INSTANTIATE_TEST_SUITE_P(
    Table, ListenerTables,
    ::testing::Values(
        TableRow{"RemovedTypeNoLongerHeard", AdType::Interstitial | AdType::Rewarded, AdType::Interstitial, AdType::Interstitial, 0},
        TableRow{"OtherTypeStillHeard", AdType::Interstitial | AdType::Rewarded, AdType::Interstitial, AdType::Rewarded, 1},
        TableRow{"AllCoversBanner", AdTypes::All, static_cast<AdType>(0), AdType::Banner, 1},
        TableRow{"AllCoversAppOpen", AdTypes::All, static_cast<AdType>(0), AdType::AppOpen, 1},
        TableRow{"AllExceptLeavesOneOut", AdTypes::AllExcept(AdType::Banner), static_cast<AdType>(0), AdType::Banner, 0},
        TableRow{"UnknownBitsIgnored", static_cast<AdType>(1 | 32 | 4), static_cast<AdType>(0), AdType::Rewarded, 1},
        TableRow{"RemovingEverything", AdTypes::All, AdTypes::All, AdType::AppOpen, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Registrations are not merged: two adds mean two calls, in the order of adding. One removal takes
// away one registration, so "f B" is heard once after it, still ahead of "g B".
TEST_F(AdsFacade, SameListenerTwiceIsHeardTwiceAndRemovalTakesOneAtATime) {
    Ads::AddCompletedCallback(AdType::Interstitial, &Listener);
    Ads::AddCompletedCallback(AdType::Interstitial, &Listener);
    Ads::AddCompletedCallback(AdType::Interstitial, &Other);
    provider->OnAdCompleted.Invoke(AdType::Interstitial, "A");
    EXPECT_EQ(heard, (std::vector<std::string>{"f A", "f A", "g A"}));
    heard.clear();
    Ads::RemoveCompletedCallback(AdType::Interstitial, &Listener);
    provider->OnAdCompleted.Invoke(AdType::Interstitial, "B");
    EXPECT_EQ(heard, (std::vector<std::string>{"f B", "g B"}));
    Ads::RemoveCompletedCallback(AdType::Interstitial, &Listener);
    Ads::RemoveCompletedCallback(AdType::Interstitial, &Other);
    heard.clear();
    provider->OnAdCompleted.Invoke(AdType::Interstitial, "C");  // empty entry: nothing, no error
    EXPECT_TRUE(heard.empty());
}

TEST_F(AdsFacade, ErrorAndRevenueTablesGetTheirArgumentsAndEachRevenueListenerACopy) {
    std::vector<std::string> errors;
    // The first argument is the owner the closure is filed under; the lambda itself gets the
    // placement and the message.
    Ads::AddErrorCallback(AdType::Rewarded, Ads::ErrorListener::Closure(this, [&](const std::string& p, const std::string& m) {
                              errors.push_back(p + ":" + m);
                          }));
    provider->OnAdError.Invoke(AdType::Rewarded, "P", "boom");
    // The listener was added for Rewarded, so this error must not reach it.
    provider->OnAdError.Invoke(AdType::Interstitial, "Q", "ignored");
    EXPECT_EQ(errors, std::vector<std::string>{"P:boom"});

    std::vector<std::string> placements;
    // Takes the record by value and changes it on purpose. If listeners shared one record, the
    // second would note "changed" instead of "banner".
    Ads::AddRevenueCallback(AdType::Banner, Ads::RevenueListener::Closure(this, [&](quorvel::AdRevenueData r) {
                                placements.push_back(r.Placement);
                                r.Placement = "changed";
                            }));
    // Filed under a different owner than the first closure, so the two stay separate
    // registrations.
    Ads::AddRevenueCallback(AdType::Banner, Ads::RevenueListener::Closure(&placements, [&](quorvel::AdRevenueData r) {
                                placements.push_back(r.Placement);
                            }));
    quorvel::AdRevenueData record(0.01, "USD");
    record.Placement = "banner";
    provider->OnAdRevenue.Invoke(AdType::Banner, record);
    EXPECT_EQ(placements, (std::vector<std::string>{"banner", "banner"}));
}

TEST_F(AdsFacade, SettingAProviderMovesTheFacadesListeners) {
    Ads::AddStartedCallback(AdTypes::All, &Listener);
    auto next = std::make_shared<heli::test::FakeAdsProvider>();
    // The listener table belongs to the facade and survives the change, while the facade's own
    // subscription leaves the old provider. Without that step the old event would be heard too.
    Ads::SetProvider(next);
    provider->OnAdStarted.Invoke(AdType::Interstitial, "old");
    next->OnAdStarted.Invoke(AdType::Interstitial, "new");
    EXPECT_EQ(heard, std::vector<std::string>{"f new"});
}

TEST_F(AdsFacade, BannerStateIsForwarded) {
    std::vector<bool> states;
    Ads::OnBannerState.Add(engine::Delegate<bool>::Closure(this, [&](bool shown) { states.push_back(shown); }));
    provider->OnBannerState.Invoke(true);
    provider->OnBannerState.Invoke(false);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    // OnBannerState is static and the closure refers to the local vector, so it has to be removed
    // before the test ends; otherwise a later event would write to a destroyed object.
    Ads::OnBannerState.RemoveTarget(this);
}

TEST_F(AdsFacade, WithoutInitializeEveryQueryIsFalseAndEveryShowAnswersFalseAtOnce) {
    // Drops the provider that the fixture constructor has set, so the calls below meet a facade
    // nobody started.
    Ads::Reset();
    EXPECT_FALSE(Ads::IsInitialized());
    for (AdType t : AdTypes::Each) EXPECT_FALSE(Ads::IsAdReady(t));
    // Empty at first, so a show that forgot to answer would fail the comparison with false instead
    // of passing by accident.
    std::optional<bool> inter, reward, fallback, noCooldown;
    Ads::ShowInterstitial([&](bool ok) { inter = ok; }, "P");
    Ads::ShowRewarded([&](bool ok) { reward = ok; }, "P");
    Ads::ShowRewardedWithFallback([&](bool ok) { fallback = ok; }, "P");
    Ads::ShowInterstitialWithoutCooldown([&](bool ok) { noCooldown = ok; }, "P");
    EXPECT_EQ(inter, false);
    EXPECT_EQ(reward, false);
    EXPECT_EQ(fallback, false);
    EXPECT_EQ(noCooldown, false);
    Ads::ShowInterstitial(nullptr, "P");  // no callback: nothing to answer, nothing breaks
    // These calls return nothing and have no one to tell; they must simply do nothing without a
    // started provider.
    Ads::ShowBanner();
    Ads::HideBanner();
    Ads::ShowAppOpen();
    Ads::SkipNextAppOpen();
    EXPECT_FALSE(Ads::IsBannerShown());
    // The rectangle has no width, so a layout that reserves room for the banner reserves none.
    EXPECT_EQ(Ads::GetBannerRect(1.0f, 0, 0, 0).width, 0.0f);
    Ads::OnPause(true);
    Ads::OnUpdate(0.1f);
    Step(3);
}

}  // namespace
