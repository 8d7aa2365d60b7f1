// The design tools: the budget analysis and the price scaler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/data/AssetDatabase.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "tools/EconomyBalanceController.h"
#include "tools/ReadinessCalculator.h"

using namespace engine;

namespace {

// The type applies to the opening price only; BuildCategories reads just the Amount of upgrade
// prices, so their currency plays no part here.
AssetRef<game::WeaponSettings> Weapon(int model, game::PriceType type, int open, std::vector<int> upgrades) {
    auto w = MakeAsset<game::WeaponSettings>();
    w->Model = model;
    w->OpenPrice = game::Price(type, open);
    for (int p : upgrades) w->UpgradePrices.push_back(game::Price(p));
    w->SetName("Gun_" + std::to_string(model));
    return w;
}

// Holds a calculator wired to a score config and one weapon list. The list is shared by reference,
// so a test can fill guns->Weapons after construction. With 10 points per model and 1 per level,
// model 1 with one upgrade scores 2 * 10 + 1 = 21.
struct Calculator {
    Calculator() {
        scores->MachineGunModelScore = 10.0f;
        scores->MachineGunLevelScore = 1.0f;
        calc.ScoreConfig = scores;
        calc.MachineGuns = guns;
    }
    // Returns each string passed to the writer as one entry and keeps the statistics in result. A
    // category's text is a single entry with line breaks inside, so Has must be given the whole
    // entry to match it.
    std::vector<std::string> Run(int budget) {
        calc.Balance = budget;
        std::vector<std::string> lines;
        result = calc.Calculate([&](const std::string& l) { lines.push_back(l); });
        return lines;
    }
    AssetRef<game::ReadinessConfig> scores = MakeAsset<game::ReadinessConfig>();
    AssetRef<game::WeaponsListSO> guns = MakeAsset<game::WeaponsListSO>();
    game::ReadinessCalculator calc;
    game::ReadinessResult result;
};

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    for (const auto& l : lines)
        if (l == line) return true;
    return false;
}

TEST(ReadinessCalculator, CategoriesSkipOtherCurrenciesAndGetANotBuyingChoiceWhenNothingIsFree) {
    Calculator c;
    c.guns->Weapons = {Weapon(0, game::PriceType::SoftCurrency, 0, {100, 200}),
                       Weapon(1, game::PriceType::SoftCurrency, 500, {300}),
                       Weapon(2, game::PriceType::HardCurrency, 50, {})};
    // Gun 2 is priced in hard currency and drops out, leaving two categories. Gun 0 is free as
    // model 0, so it needs no extra state; gun 1 starts at 500 and therefore gets the 0-cost,
    // 0-score state in front.
    const auto categories = c.calc.BuildCategories();
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0].Debug(), "Gun_0\nCost: 0 => Score 10\nCost: 100 => Score 11\nCost: 300 => Score 12\n");
    EXPECT_EQ(categories[1].Debug(), "Gun_1\nCost: 0 => Score 0\nCost: 500 => Score 20\nCost: 800 => Score 21\n");
}

TEST(ReadinessCalculator, TheBudgetBoundsTheChoicesAndACostEqualToItIsAllowed) {
    Calculator c;
    c.guns->Weapons = {Weapon(0, game::PriceType::SoftCurrency, 0, {100, 200}),
                       Weapon(1, game::PriceType::SoftCurrency, 500, {300})};
    // The scores are 10, 30, 11, 31 and 12. Spending 100 + 500 meets the budget exactly and gives
    // the maximum of 11 + 20 = 31, while 300 + 500 = 800 is cut.
    const auto lines = c.Run(600);
    // 0: {10}; 100: {11}; 300: {12}; with gun 1 (500): only gun 0 at 0 or 100 fit.
    EXPECT_EQ(c.result.ValidScenariosCount, 5);
    EXPECT_FLOAT_EQ(c.result.MinScore, 10.0f);
    EXPECT_FLOAT_EQ(c.result.MaxScore, 31.0f);
    EXPECT_TRUE(Has(lines, "Валидных сценариев: 5"));
    EXPECT_TRUE(Has(lines, "Максимум: 31.00"));
    EXPECT_TRUE(Has(lines, "Разброс: 21.00"));
}

TEST(ReadinessCalculator, ABudgetOfZeroKeepsTheFreeStatesOnly) {
    Calculator c;
    c.guns->Weapons = {Weapon(1, game::PriceType::SoftCurrency, 500, {300})};
    // Only the added state of not buying fits, so the single combination scores 0 and the mean is
    // 0 as well.
    c.Run(0);
    EXPECT_EQ(c.result.ValidScenariosCount, 1);
    EXPECT_FLOAT_EQ(c.result.AverageScore, 0.0f);
}

TEST(ReadinessCalculator, AMeanOfZeroPrintsAZeroDeviationShare) {
    Calculator c;
    c.guns->Weapons = {Weapon(1, game::PriceType::SoftCurrency, 500, {300})};
    const auto lines = c.Run(0);
    EXPECT_TRUE(Has(lines, "Среднее отклонение: 0.0%"));
}

TEST(ReadinessCalculator, NoAffordableChoiceReportsTheWarning) {
    Calculator c;
    c.guns->Weapons = {Weapon(0, game::PriceType::SoftCurrency, 0, {100})};
    // Even the free state costs more than -1, so no combination is recorded and the report
    // replaces its statistics with the warning.
    const auto lines = c.Run(-1);
    EXPECT_EQ(c.result.ValidScenariosCount, 0);
    EXPECT_TRUE(Has(lines, "Не найдено валидных сценариев с таким бюджетом!"));
    EXPECT_FALSE(Has(lines, "Минимум: 0.00"));
}

TEST(EconomyBalanceController, ScalesOnlyUpgradeablePriceConfigs) {
    game::EconomyBalanceController balance;
    auto gun = Weapon(0, game::PriceType::SoftCurrency, 0, {100, 200});
    gun->MinUpgradePrice = 100;
    gun->MaxUpgradePrice = 1000;
    // The second asset has no upgradeable prices; it must be passed over without being counted,
    // hence the expected 1.
    balance.PriceConfigs = {gun, MakeAsset<game::ReadinessConfig>()};
    balance.Multiplier = 2.0f;
    EXPECT_EQ(balance.ScaleAllUpgradePrices(), 1);
    EXPECT_EQ(gun->MaxUpgradePrice, 2000);
}

}  // namespace
