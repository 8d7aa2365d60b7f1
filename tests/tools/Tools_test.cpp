// The design tools: the budget analysis and the price scaler.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/data/AssetDatabase.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "tools/EconomyBalanceController.h"
#include "tools/ReadinessCalculator.h"

using namespace engine;

namespace {

// `type` applies to the opening price alone. The name built from the model, such as Gun_1, is what
// later appears as the category's id.
AssetRef<game::WeaponSettings> Weapon(int model, game::PriceType type, int open, std::vector<int> upgrades) {
    auto w = MakeAsset<game::WeaponSettings>();
    w->Model = model;
    w->OpenPrice = game::Price(type, open);
    for (int p : upgrades) w->UpgradePrices.push_back(game::Price(p));
    w->SetName("Gun_" + std::to_string(model));
    return w;
}

// A calculator with simple scores: 10 points per model step and 1 per upgrade. The calculator and
// the test share the same gun list, so weapons put into `guns` after construction are seen by the
// next run. The helicopter and rocket lists stay unset and add no categories.
struct Calculator {
    Calculator() {
        scores->MachineGunModelScore = 10.0f;
        scores->MachineGunLevelScore = 1.0f;
        calc.ScoreConfig = scores;
        calc.MachineGuns = guns;
    }
    // Returns the report as written, one entry per call of the writer, and leaves the figures in
    // `result`.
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

// Compares whole entries, so a line that merely contains the text does not count.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    for (const auto& l : lines)
        if (l == line) return true;
    return false;
}

// Gun 0 is free and scores (0 + 1) x 10 = 10; its upgrades add up to costs of 100 and 300. Gun 1
// scores 2 x 10 = 20 at 500 and 21 at 800, with a 0/0 state put in front because nothing in it is
// free. Gun 2 is sold for hard currency and is left out.
TEST(ReadinessCalculator, CategoriesSkipOtherCurrenciesAndGetANotBuyingChoiceWhenNothingIsFree) {
    Calculator c;
    c.guns->Weapons = {Weapon(0, game::PriceType::SoftCurrency, 0, {100, 200}),
                       Weapon(1, game::PriceType::SoftCurrency, 500, {300}),
                       Weapon(2, game::PriceType::HardCurrency, 50, {})};
    const auto categories = c.calc.BuildCategories();
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0].Debug(), "Gun_0\nCost: 0 => Score 10\nCost: 100 => Score 11\nCost: 300 => Score 12\n");
    EXPECT_EQ(categories[1].Debug(), "Gun_1\nCost: 0 => Score 0\nCost: 500 => Score 20\nCost: 800 => Score 21\n");
}

// Gun 1 at 500 plus gun 0's first upgrade at 100 comes to exactly 600 and must count; it also
// gives the best score, 20 + 11 = 31.
TEST(ReadinessCalculator, TheBudgetBoundsTheChoicesAndACostEqualToItIsAllowed) {
    Calculator c;
    c.guns->Weapons = {Weapon(0, game::PriceType::SoftCurrency, 0, {100, 200}),
                       Weapon(1, game::PriceType::SoftCurrency, 500, {300})};
    const auto lines = c.Run(600);
    // 0: {10}; 100: {11}; 300: {12}; with gun 1 (500): only gun 0 at 0 or 100 fit.
    EXPECT_EQ(c.result.ValidScenariosCount, 5);
    // The minimum is 10 and not 0, since gun 0 is owned from the start and has no state of not
    // having it.
    EXPECT_FLOAT_EQ(c.result.MinScore, 10.0f);
    EXPECT_FLOAT_EQ(c.result.MaxScore, 31.0f);
    EXPECT_TRUE(Has(lines, "Валидных сценариев: 5"));
    EXPECT_TRUE(Has(lines, "Максимум: 31.00"));
    EXPECT_TRUE(Has(lines, "Разброс: 21.00"));
}

// The one state that fits is the added choice of not buying gun 1, which is worth 0 points.
TEST(ReadinessCalculator, ABudgetOfZeroKeepsTheFreeStatesOnly) {
    Calculator c;
    c.guns->Weapons = {Weapon(1, game::PriceType::SoftCurrency, 500, {300})};
    c.Run(0);
    EXPECT_EQ(c.result.ValidScenariosCount, 1);
    EXPECT_FLOAT_EQ(c.result.AverageScore, 0.0f);
}

// With a mean of 0 the share of deviation in the mean cannot be divided out, and the report must
// still print a number.
TEST(ReadinessCalculator, AMeanOfZeroPrintsAZeroDeviationShare) {
    Calculator c;
    c.guns->Weapons = {Weapon(1, game::PriceType::SoftCurrency, 500, {300})};
    const auto lines = c.Run(0);
    EXPECT_TRUE(Has(lines, "Среднее отклонение: 0.0%"));
}

// A budget of -1 rules out even states that cost 0, which is the way to reach the empty result
// here; the command line refuses such a value, but the field accepts it.
TEST(ReadinessCalculator, NoAffordableChoiceReportsTheWarning) {
    Calculator c;
    c.guns->Weapons = {Weapon(0, game::PriceType::SoftCurrency, 0, {100})};
    const auto lines = c.Run(-1);
    EXPECT_EQ(c.result.ValidScenariosCount, 0);
    EXPECT_TRUE(Has(lines, "Не найдено валидных сценариев с таким бюджетом!"));
    // Without a choice there are no extremes to print, so the statistics lines must be missing
    // altogether.
    EXPECT_FALSE(Has(lines, "Минимум: 0.00"));
}

// A million choices whose scores sit far above their spread: a running sum in float would
// drift (its mean could even fall below the minimum); the spread is exact to the printed digits.
TEST(ReadinessCalculator, TheSpreadOfAMillionChoicesIsExact) {
    Calculator c;
    c.scores->MachineGunModelScore = 1000.0f;
    c.scores->MachineGunLevelScore = 0.1f;
    // Six free weapons of models 0 to 5, each with nine free upgrades: ten states apiece.
    for (int model = 0; model < 6; ++model)
        c.guns->Weapons.push_back(Weapon(model, game::PriceType::SoftCurrency, 0, std::vector<int>(9, 0)));
    const auto lines = c.Run(0);
    // Ten states for each of six guns give 10^6 combinations, and all of them cost 0, so a budget
    // of 0 cuts none.
    EXPECT_EQ(c.result.ValidScenariosCount, 1'000'000);
    // Mean: 1000 x (1 + ... + 6) + 6 x 0.45; variance: 6 x the variance of 0, 0.1, ..., 0.9.
    EXPECT_NEAR(c.result.AverageScore, 21002.7f, 0.01f);
    // The variance of ten even steps of 0.1 is (100 - 1) / 12 x 0.01 = 0.0825, and the variances
    // of six independent choices add up, giving a deviation of about 0.70.
    EXPECT_NEAR(c.result.StdDeviation, std::sqrt(6 * 0.0825f), 0.001f);
    EXPECT_NEAR(c.result.AverageMinDeviation, 21002.7f - std::sqrt(6 * 0.0825f), 0.01f);
    EXPECT_LE(c.result.MinScore, c.result.AverageScore);
    EXPECT_GE(c.result.MaxScore, c.result.AverageScore);
    EXPECT_TRUE(Has(lines, "Среднее: 21002.70")) << lines.back();
}

// The readiness config in the list has no upgrade prices, so it must be passed over without being
// counted; the gun's upper limit goes from 1000 to 2000.
TEST(EconomyBalanceController, ScalesOnlyUpgradeablePriceConfigs) {
    game::EconomyBalanceController balance;
    auto gun = Weapon(0, game::PriceType::SoftCurrency, 0, {100, 200});
    gun->MinUpgradePrice = 100;
    gun->MaxUpgradePrice = 1000;
    balance.PriceConfigs = {gun, MakeAsset<game::ReadinessConfig>()};
    balance.Multiplier = 2.0f;
    EXPECT_EQ(balance.ScaleAllUpgradePrices(), 1);
    EXPECT_EQ(gun->MaxUpgradePrice, 2000);
}

}  // namespace
