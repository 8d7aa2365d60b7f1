// Rewarded requests: the gate and its notice, the reward paid once to a live owner, skip-ad
// tokens paying instead of an ad and saved with what they paid.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/foundation/payments/AdsPaymentHandler.h"
#include "game/foundation/payments/IapPaymentHandler.h"
#include "game/foundation/payments/PriceService.h"
#include "tests/game/monetization/AdsScene.h"

using game::RewardedPlacementTypes;
using game::RewardedResultTypes;
using heli::test::AdsScene;

namespace {

// Global because a plain function has no captures to count into. The owner test uses it for its
// three kinds of action and sets it to 0 first.
int freeFunctionRuns = 0;
void FreeFunctionReward() { ++freeFunctionRuns; }

// A component whose member pays the reward.
class RewardOwner final : public engine::Behaviour {
public:
    int paid = 0;
    void Pay() { ++paid; }
};

class Rewarded : public AdsScene {
protected:
    // Every test of this fixture starts on a booted scene, so `ads` and `save` can be used at
    // once.
    void SetUp() override { Boot(); }
    // A press, then the 0.2 s before the kit is asked.
    void Press(RewardedPlacementTypes type = RewardedPlacementTypes::X2) {
        game::IRewardedAdsSeam::Current()->TryToShowRewarded(type, engine::Action([this] { ++paid; }));
        // Has to be longer than the 0.2 s delay. When Press returns, the provider has been asked
        // for the ad, or the request was refused or paid by a token.
        Seconds(0.25);
    }
    int paid = 0;
};

using Ended = std::vector<std::pair<RewardedPlacementTypes, RewardedResultTypes>>;

TEST_F(Rewarded, AnEarnedRewardPaysOnceAndIsCounted) {
    ASSERT_TRUE(ads->IsReadyToShowRewarded());
    game::IRewardedAdsSeam::Current()->TryToShowRewarded(RewardedPlacementTypes::X2, engine::Action([this] { ++paid; }));
    // The shown event comes with the press itself, before the kit has been asked for anything.
    EXPECT_EQ(rewardedShown, std::vector<RewardedPlacementTypes>{RewardedPlacementTypes::X2});
    // 0.15 s is still inside the delay; with the 0.1 s below it makes 0.25 s, which is past it.
    Seconds(0.15);
    EXPECT_TRUE(kit.Shows().empty()) << "the kit is asked 0.2 s later";
    Seconds(0.1);
    ASSERT_EQ(kit.Shows(), std::vector<std::string>{"ShowRewarded X2"});

    // `rewarded` is the callback of the latest show: true reports an earned reward, false an ad
    // closed without one.
    kit.provider->rewarded(true);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Analytics().GetRewarded(RewardedPlacementTypes::X2), 1);
    EXPECT_EQ(rewardsFinished, std::vector<RewardedPlacementTypes>{RewardedPlacementTypes::X2});
    EXPECT_EQ(rewardedEnded, (Ended{{RewardedPlacementTypes::X2, RewardedResultTypes::Earned}}));

    kit.provider->rewarded(true);  // the network reports the same reward again
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Analytics().GetRewarded(RewardedPlacementTypes::X2), 1);
    EXPECT_EQ(rewardsFinished.size(), 1u);
}

TEST_F(Rewarded, AnAdClosedBeforeItsRewardPaysCountsAndRaisesNothing) {
    Press();
    // The first answer ends the request for good, so a reward reported after the close must change
    // neither the count nor the events.
    kit.provider->rewarded(false);
    kit.provider->rewarded(true);  // too late: the request has ended
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(Analytics().RewardedCount(), 0);
    EXPECT_TRUE(rewardsFinished.empty());
    EXPECT_EQ(rewardedEnded, (Ended{{RewardedPlacementTypes::X2, RewardedResultTypes::Closed}}));
}

TEST_F(Rewarded, EachRequestPaysItsOwnAction) {
    int first = 0, second = 0;
    game::IRewardedAdsSeam::Current()->TryToShowRewarded(RewardedPlacementTypes::FreeMoney, engine::Action([&] { ++first; }));
    Seconds(0.25);
    // Copied, because the second show puts its own callback in the same field.
    const auto answerFirst = kit.provider->rewarded;
    game::IRewardedAdsSeam::Current()->TryToShowRewarded(RewardedPlacementTypes::X2, engine::Action([&] { ++second; }));
    Seconds(0.25);
    // The first ad answers after the second request was made. If the pending action were kept in
    // one shared place, this would pay the second action.
    answerFirst(true);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    kit.provider->rewarded(true);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
}

TEST_F(Rewarded, AnAdPriceOfTwoWatchesTwoAdsAtTheFreeMoneyPlacementThenPays) {
    game::PriceService prices(std::make_unique<game::AdsPaymentHandler>(), std::make_unique<game::IapPaymentHandler>());
    const game::Price price(game::PriceType::Ads, 2);
    ASSERT_TRUE(prices.CanPay(price));
    int paidResults = 0;
    // Pay is called once, and the handler asks for the second ad by itself after the first reward.
    prices.Pay(price, [&paidResults](const game::PriceResult& r) { paidResults += r.IsSuccess() ? 1 : 0; });
    Seconds(0.25);
    kit.provider->rewarded(true);
    EXPECT_EQ(paidResults, 0) << "one ad of two";
    // The second ad has its own 0.2 s delay. Answering sooner would call the callback of the first
    // ad, whose request is over.
    Seconds(0.25);
    kit.provider->rewarded(true);
    EXPECT_EQ(paidResults, 1);
    EXPECT_EQ(kit.Shows(), (std::vector<std::string>{"ShowRewarded FreeMoney", "ShowRewarded FreeMoney"}));
    EXPECT_EQ(Analytics().GetRewarded(RewardedPlacementTypes::FreeMoney), 2);
}

// Who the action belongs to decides whether it still runs.
enum class Bound { Owner, Free, Lambda };
// `expectedRuns` counts the runs of the action alone; the ad is counted in every row.
struct OwnerCase {
    const char* name;
    Bound bound;
    bool destroyBefore;  // the owner's object goes before the reward comes
    int expectedRuns;
};
[[maybe_unused]] static void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class RewardedOwner : public AdsScene, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(RewardedOwner, AnActionRunsUnlessItsOwnerIsGone) {
    const OwnerCase& c = GetParam();
    Boot();
    freeFunctionRuns = 0;
    // The object is made in all the cases, but the action is bound to it in the Owner case alone.
    engine::GameObject* go = engine::GameObject::Create("Owner");
    RewardOwner* owner = go->AddComponent<RewardOwner>();
    engine::Action action;
    switch (c.bound) {
        // The lambda does not touch the owner, so it is the binding and nothing else that stops it
        // once the owner is gone.
        case Bound::Owner: action = engine::Action::Closure(owner, [] { ++freeFunctionRuns; }); break;
        case Bound::Free: action = engine::Action(&FreeFunctionReward); break;
        case Bound::Lambda: action = engine::Action([] { ++freeFunctionRuns; }); break;
    }
    ads->TryToShowRewarded(RewardedPlacementTypes::X2, action);
    Seconds(0.25);
    ASSERT_EQ(kit.Shows().size(), 1u);
    if (c.destroyBefore) {
        // The ad is already on show here, so the owner goes between the show and the reward. The
        // frame after it lets the destruction take effect.
        engine::Object::Destroy(go);
        Step();
    }
    kit.provider->rewarded(true);
    EXPECT_EQ(freeFunctionRuns, c.expectedRuns);
    EXPECT_EQ(rewardsFinished.size(), 1u) << "the watched ad is counted either way";
}

// GoneOwner and PlainLambda both lose the object. Only the bound action is dropped; a lambda
// without an owner has nothing to outlive and still runs.
INSTANTIATE_TEST_SUITE_P(Owners, RewardedOwner,
                         ::testing::Values(OwnerCase{"LiveOwner", Bound::Owner, false, 1},
                                           OwnerCase{"GoneOwner", Bound::Owner, true, 0},
                                           OwnerCase{"FreeFunction", Bound::Free, false, 1},
                                           OwnerCase{"PlainLambda", Bound::Lambda, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rewarded, AnOwnerGoneWithinTheFirstMomentCostsNeitherAnAdNorAToken) {
    // With a token at hand a request would be paid without an ad, so the test can show that
    // neither means is used up.
    save->Data().SkipAds.SkipAdsAmount = 1;
    engine::GameObject* go = engine::GameObject::Create("Owner");
    RewardOwner* owner = go->AddComponent<RewardOwner>();
    ads->TryToShowRewarded(RewardedPlacementTypes::X2, engine::Action(owner, &RewardOwner::Pay));
    // The owner goes inside the 0.2 s delay, earlier than in the owner table above. The request
    // ends there, so no ad is shown and no reward is counted.
    engine::Object::Destroy(go);
    Seconds(0.25);
    EXPECT_TRUE(kit.Shows().empty());
    EXPECT_EQ(save->Data().SkipAds.SkipAdsAmount, 1);
    EXPECT_TRUE(rewardsFinished.empty());
}

// The gate.

struct RewardedGateCase {
    // `passes` is the expected answer of the gate, and the ad, the notice and the payment all have
    // to follow it.
    const char* name;
    bool battleDone, hubDone, adsEnabled, kitReady;
    bool passes;
};
[[maybe_unused]] static void PrintTo(const RewardedGateCase& c, std::ostream* os) { *os << c.name; }

class RewardedGate : public AdsScene, public ::testing::WithParamInterface<RewardedGateCase> {};

TEST_P(RewardedGate, PassesAfterTheTutorialsWithAnAdReadyAdsRemovedOrNot) {
    const RewardedGateCase& c = GetParam();
    Boot();
    save->Data().Tutorial.IsBattleTutorialCompleted = c.battleDone;
    save->Data().Tutorial.IsHubTutorialCompleted = c.hubDone;
    save->Data().Ads.IsAdsEnabled = c.adsEnabled;
    kit.provider->ready[quorvel::AdType::Rewarded] = c.kitReady;
    EXPECT_EQ(ads->IsReadyToShowRewarded(), c.passes);

    int paid = 0;
    // Called whatever the gate said, since a refused request has to be turned down by the call
    // itself and not just by the question before it.
    ads->TryToShowRewarded(RewardedPlacementTypes::FreeMoney, engine::Action([&paid] { ++paid; }));
    Seconds(0.25);
    EXPECT_EQ(kit.Shows(), c.passes ? std::vector<std::string>{"ShowRewarded FreeMoney"} : std::vector<std::string>{});
    EXPECT_EQ(ads->CurrentNotReadyUI() != nullptr, !c.passes) << "a refusal tells the player";
    // A refused request put no ad on show, so there is no answer to give.
    if (c.passes) kit.provider->rewarded(true);
    EXPECT_EQ(paid, c.passes ? 1 : 0);
}

// Each refusing row switches off a single condition, so a failure names the one that was ignored.
// AdsRemoved still passes: turning ads off does not close the rewarded ones.
INSTANTIATE_TEST_SUITE_P(Gate, RewardedGate,
                         ::testing::Values(RewardedGateCase{"Open", true, true, true, true, true},
                                           RewardedGateCase{"AdsRemoved", true, true, false, true, true},
                                           RewardedGateCase{"BattleTutorial", false, true, true, true, false},
                                           RewardedGateCase{"HubTutorial", true, false, true, true, false},
                                           RewardedGateCase{"KitNotReady", true, true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rewarded, TheNotReadyNoticeShowsOnceForTwoSecondsWithItsText) {
    save->Data().Tutorial.IsBattleTutorialCompleted = false;
    Press();
    engine::GameObject* notice = ads->CurrentNotReadyUI();
    ASSERT_NE(notice, nullptr);
    const auto* text = notice->GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "The ad is not ready yet. Try again later");
    // The raw pointer cannot tell that its object was destroyed; the Ref turns false when that
    // happens.
    const engine::Ref<engine::GameObject> first(notice);

    Press();  // within the two seconds: no second notice
    EXPECT_EQ(ads->CurrentNotReadyUI(), notice);
    // The notice came at 0 s and the two presses took 0.5 s, so this is 2.2 s. Had the second
    // press, at 0.25 s, restarted the two seconds, the notice would stay until 2.25 s and the
    // check below would fail.
    Seconds(1.7);
    EXPECT_FALSE(first) << "gone two seconds after it came";
    EXPECT_EQ(ads->CurrentNotReadyUI(), nullptr);
    Press();
    EXPECT_NE(ads->CurrentNotReadyUI(), nullptr) << "a later press tells again";
    EXPECT_EQ(paid, 0) << "a refused action never runs";
}

// Skip-ad tokens.

TEST_F(Rewarded, ATokenPaysAfterAMomentWithoutAnAdAndIsSavedWithWhatItPaid) {
    save->Data().SkipAds.SkipAdsAmount = 1;
    int updates = 0;
    game::SkipAdsSaveData::OnUpdateSkipAdsAmount.Add(engine::Delegate<int>::Closure(this, [&updates](int) { ++updates; }));
    // Starts at -1 so that an action that did not run differs from one that found no tokens left.
    int paidAtGrant = -1;
    ads->TryToShowRewarded(RewardedPlacementTypes::X2, engine::Action([&] {
                               // Reads the amount from inside the reward. The 0 expected below
                               // means that the token is taken before the action runs.
                               paidAtGrant = save->Data().SkipAds.SkipAdsAmount;
                               save->Data().Resources.Add(game::CurrencyType::Soft, 100);
                           }));
    Seconds(0.15);
    EXPECT_EQ(save->Data().SkipAds.SkipAdsAmount, 1) << "nothing is spent before the moment";
    Seconds(0.1);
    // The event is static and the handler writes to a local of this test, so it is removed before
    // the test ends.
    game::SkipAdsSaveData::OnUpdateSkipAdsAmount.RemoveTarget(this);
    EXPECT_TRUE(kit.Shows().empty()) << "no ad";
    EXPECT_EQ(paidAtGrant, 0);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(rewardsFinished, std::vector<RewardedPlacementTypes>{RewardedPlacementTypes::X2});
    EXPECT_EQ(rewardedEnded, (Ended{{RewardedPlacementTypes::X2, RewardedResultTypes::SkipAdToken}}));
    EXPECT_EQ(Analytics().GetRewarded(RewardedPlacementTypes::X2), 1);
    // The reward added 100 soft currency after the token was taken. A save made between the two
    // steps would hold the spent token without that money, and the second comparison would fail.
    const game::SaveData stored = Stored();
    EXPECT_EQ(stored.SkipAds.SkipAdsAmount, 0) << "the spent token is on disk";
    EXPECT_EQ(stored.Resources.SoftCurrency(), save->Data().Resources.SoftCurrency()) << "with what it paid";

    // The same request now takes the other way, as the amount is 0.
    Press();
    EXPECT_EQ(kit.Shows(), std::vector<std::string>{"ShowRewarded X2"}) << "no token left: an ad";
}

TEST_F(Rewarded, InfiniteTokensPayWithoutAnAdAndNeverRunOut) {
    save->Data().SkipAds.IsInfiniteSkipAds = true;
    int updates = 0;
    game::SkipAdsSaveData::OnUpdateSkipAdsAmount.Add(engine::Delegate<int>::Closure(this, [&updates](int) { ++updates; }));
    Press();
    Press();
    game::SkipAdsSaveData::OnUpdateSkipAdsAmount.RemoveTarget(this);
    EXPECT_EQ(paid, 2);
    EXPECT_TRUE(kit.Shows().empty());
    // The amount was 0 from the start and nothing is subtracted from it, so it does not go
    // negative and the update event is not raised.
    EXPECT_EQ(save->Data().SkipAds.SkipAdsAmount, 0);
    EXPECT_TRUE(save->Data().SkipAds.IsInfiniteSkipAds);
    EXPECT_EQ(updates, 0);
}

}  // namespace
