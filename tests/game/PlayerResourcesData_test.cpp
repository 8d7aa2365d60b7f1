/*
 * Checks a wallet of currency balances through three visible effects: the balance itself, the Earn
 * and Spend counters, and the static change event. The fixture creates a live SaveSystem and
 * records each raised event in a list, so a test changes a wallet and then compares all three. The
 * parameterised suites run one call per table row, while the single tests cover saturated
 * counters, a wallet outside the live record, a missing SaveSystem, partly loaded data and an
 * unknown currency. The live system has to exist before a wallet is used if the counters are to
 * move.
 */
#include "game/foundation/save/PlayerResourcesData.h"

#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/store/JsonArchive.h"
#include "game/foundation/save/SaveSystem.h"
#include "tests/support/EngineTest.h"

using namespace game;

namespace {

using Change = std::pair<CurrencyType, int>;

// A live SaveSystem, whose Analytics record takes the counters, and a listener on the event.
class Resources : public heli::test::EngineTest {
protected:
    // Clears any instance left behind by an earlier test before adding a new one. The closure is
    // registered under this fixture's address, which is the key the destructor later removes it
    // by.
    Resources() {
        SaveSystem::ClearInstance();
        system = engine::GameObject::Create("Save")->AddComponent<SaveSystem>();
        PlayerResourcesData::OnChangeResource.Add(
            engine::Delegate<CurrencyType, int>::Closure(this, [this](CurrencyType t, int v) { heard.push_back({t, v}); }));
    }
    ~Resources() override {
        // The event is static and outlives the fixture. Left registered, the closure would push
        // into a destroyed vector when a later test raised the event.
        PlayerResourcesData::OnChangeResource.RemoveTarget(this);
        SaveSystem::ClearInstance();
    }
    AnalyticsData& analytics() { return system->Data().Analytics; }

    SaveSystem* system = nullptr;
    std::vector<Change> heard;
};

// One call of TrySpend: raised tells whether the event is expected, which differs from result when
// nothing had to be paid.
struct SpendCase {
    const char* name;
    int balance;
    int amount;
    bool result;
    int balanceAfter;
    bool raised;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const SpendCase& c, std::ostream* os) { *os << c.name; }

class TrySpend : public Resources, public testing::WithParamInterface<SpendCase> {};

TEST_P(TrySpend, ChangesTheBalanceOnlyWhenItCovers) {
    const SpendCase& c = GetParam();
    PlayerResourcesData& wallet = system->Data().Resources;
    wallet.Resources[CurrencyType::Soft] = c.balance;
    EXPECT_EQ(wallet.TrySpend(CurrencyType::Soft, c.amount), c.result);
    EXPECT_EQ(wallet.SoftCurrency(), c.balanceAfter);
    // The counter starts at zero and must grow by exactly what left the balance: 100 - 70 gives
    // 30, and a refused or empty payment gives 0.
    EXPECT_EQ(analytics().Spend, c.balance - c.balanceAfter);
    if (c.raised) EXPECT_EQ(heard, (std::vector<Change>{{CurrencyType::Soft, c.balanceAfter}}));
    else EXPECT_TRUE(heard.empty());
}

// An amount of zero or less succeeds without touching the balance, the counter or the event, even
// for INT_MIN, which has no positive counterpart in an int. A positive amount needs a balance at
// least as large, so 40 pays 40 and leaves 0.
INSTANTIATE_TEST_SUITE_P(
    Resources, TrySpend,
    testing::Values(SpendCase{"ZeroSucceedsSilently", 40, 0, true, 40, false},
                    SpendCase{"NegativeSucceedsSilently", 40, -5, true, 40, false},
                    SpendCase{"ShortBalanceFails", 40, 50, false, 40, false},
                    SpendCase{"ExactBalance", 40, 40, true, 0, true},
                    SpendCase{"Partial", 100, 30, true, 70, true},
                    SpendCase{"NegativeBalanceNeverCovers", -10, 5, false, -10, false},
                    SpendCase{"LargestAmounts", INT_MAX, INT_MAX, true, 0, true},
                    SpendCase{"IntMinAmount", 5, INT_MIN, true, 5, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct AddCase {
    const char* name;
    int balance;
    int amount;
    int balanceAfter;
    bool raised;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class Add : public Resources, public testing::WithParamInterface<AddCase> {};

TEST_P(Add, RaisesTheBalanceAndSaturates) {
    const AddCase& c = GetParam();
    PlayerResourcesData& wallet = system->Data().Resources;
    wallet.Resources[CurrencyType::Hard] = c.balance;
    wallet.Add(CurrencyType::Hard, c.amount);
    EXPECT_EQ(wallet.HardCurrency(), c.balanceAfter);
    // The counter takes the requested amount, not the growth of the balance. In the saturating row
    // the balance rises by 5 to INT_MAX, yet Earn rises by the full 10.
    EXPECT_EQ(analytics().Earn, c.raised ? c.amount : 0);
    if (c.raised) EXPECT_EQ(heard, (std::vector<Change>{{CurrencyType::Hard, c.balanceAfter}}));
    else EXPECT_TRUE(heard.empty());
}

INSTANTIATE_TEST_SUITE_P(Resources, Add,
                         testing::Values(AddCase{"NegativeIgnored", 7, -5, 7, false},
                                         AddCase{"ZeroIgnored", 7, 0, 7, false},
                                         AddCase{"Adds", 10, 30, 40, true},
                                         AddCase{"SaturatesAtIntMax", INT_MAX - 5, 10, INT_MAX, true},
                                         AddCase{"FromNegative", -3, 5, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Resources, CountersSaturateToo) {
    // One below the limit, so adding 10 would overflow without a clamp. The soft balance starts at
    // 0, so the 10 added below is exactly what the spending needs.
    analytics().Earn = INT_MAX - 1;
    analytics().Spend = INT_MAX - 1;
    PlayerResourcesData& wallet = system->Data().Resources;
    wallet.Add(CurrencyType::Soft, 10);
    EXPECT_TRUE(wallet.TrySpend(CurrencyType::Soft, 10));
    EXPECT_EQ(analytics().Earn, INT_MAX);
    EXPECT_EQ(analytics().Spend, INT_MAX);
}

// A wallet inside another SaveData still reports to the live system's Analytics: its own counters
// stay 0 while the live ones read 30 and 12. The event carries the new balance, 30 and then 30 -
// 12 = 18, not the change.
TEST_F(Resources, CountersGoToTheLiveRecordNotTheOneHoldingTheBalance) {
    SaveData other;
    other.Resources.Add(CurrencyType::Soft, 30);
    EXPECT_TRUE(other.Resources.TrySpend(CurrencyType::Soft, 12));
    EXPECT_EQ(other.Resources.SoftCurrency(), 18);
    EXPECT_EQ(other.Analytics.Earn, 0);
    EXPECT_EQ(other.Analytics.Spend, 0);
    EXPECT_EQ(analytics().Earn, 30);
    EXPECT_EQ(analytics().Spend, 12);
    EXPECT_EQ(heard, (std::vector<Change>{{CurrencyType::Soft, 30}, {CurrencyType::Soft, 18}}));
}

TEST_F(Resources, WithoutALiveSaveSystemOnlyTheBalanceChanges) {
    engine::Object::Destroy(system->gameObject());
    // The step lets the destruction take effect, and the assertion after it confirms that no
    // instance is left before the wallet is used.
    Step();
    ASSERT_EQ(SaveSystem::Instance(), nullptr);
    PlayerResourcesData wallet;
    wallet.Add(CurrencyType::Soft, 30);
    EXPECT_TRUE(wallet.TrySpend(CurrencyType::Soft, 10));
    EXPECT_EQ(wallet.SoftCurrency(), 20);
    EXPECT_EQ(heard, (std::vector<Change>{{CurrencyType::Soft, 30}, {CurrencyType::Soft, 20}}));
}

TEST_F(Resources, ABalanceMissingFromALoadedRecordReadsAsZero) {
    PlayerResourcesData wallet;
    // Loading replaces the default map instead of merging into it, so Hard has no entry at all
    // afterwards.
    engine::FromJson(engine::OrderedJson::parse(R"({"Resources": {"Soft": 5}})"), wallet);
    EXPECT_EQ(wallet.HardCurrency(), 0);
    EXPECT_EQ(wallet.Get(CurrencyType::Hard), 0);
    EXPECT_FALSE(wallet.TrySpend(CurrencyType::Hard, 1));
    EXPECT_FALSE(wallet.Resources.contains(CurrencyType::Hard));  // reading inserted nothing
    // Crediting, unlike reading, creates the missing entry and counts from zero.
    wallet.Add(CurrencyType::Hard, 4);
    EXPECT_EQ(wallet.HardCurrency(), 4);
    EXPECT_EQ(wallet.SoftCurrency(), 5);
}

TEST_F(Resources, AnUnknownCurrencyReadsZeroAndIsNeverCredited) {
    PlayerResourcesData wallet;
    // A value that names no currency, as damaged data might hold. It must leave no entry and raise
    // no event, and the error has to carry the number.
    const auto unknown = static_cast<CurrencyType>(7);
    EXPECT_EQ(wallet.Get(unknown), 0);
    EXPECT_FALSE(wallet.TrySpend(unknown, 1));
    wallet.Add(unknown, 3);
    EXPECT_FALSE(wallet.Resources.contains(unknown));
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "unknown currency 7"));
}

}  // namespace
