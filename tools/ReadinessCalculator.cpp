/*
 * Turns the priced items of the configured lists into categories of states, each state a total
 * cost with its score, then walks every combination of one state per category that stays within
 * Balance. BuildCategories makes the categories, Search walks them, and ScoreSpread gathers the
 * statistics on the way, so no combination is stored. Calculate ties these together: it lists the
 * categories, runs the search, fills the result and writes the report through the given writer.
 * The time taken grows with the product of the state counts, so one more item can multiply the
 * work.
 */
#include "tools/ReadinessCalculator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/text/CompositeFormat.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/combat/weapons/WeaponSettings.h"

namespace game {

ENGINE_ASSET(ReadinessCalculator);

namespace {

const engine::Culture& Invariant() { return engine::Culture::Invariant(); }

// The first state, then one per upgrade with the prices summed up to it.
UpgradeCategoryModel Category(std::string id, float firstCost, float firstScore, const std::vector<Price>& upgrades,
                              float levelScore) {
    UpgradeCategoryModel category{std::move(id), {}};
    category.States.emplace_back(firstCost, firstScore);
    float cost = firstCost;
    for (size_t i = 0; i < upgrades.size(); ++i) {
        // Prices accumulate because an upgrade needs the ones before it: 100 and 200 become states
        // at 100 and 300. Whole amounts are exact in a float up to 16,777,216, which the
        // comparisons with zero and with the budget rely on.
        cost += static_cast<float>(upgrades[i].Amount);
        category.States.emplace_back(cost, firstScore + static_cast<float>(i + 1) * levelScore);
    }
    // A category must have a state costing nothing, or Search would be forced to buy the item. The
    // check comes after the loop so that the 0/0 state never serves as a base for the sums: a
    // first cost of 500 with an upgrade of 300 gives 0, 500, 800.
    bool hasFree = false;
    for (const UpgradeStateModel& s : category.States) hasFree = hasFree || s.TotalCost == 0.0f;
    if (!hasFree) category.States.insert(category.States.begin(), UpgradeStateModel(0.0f, 0.0f));
    return category;
}

// The spread of the scores seen so far, without keeping them: count, extremes, and the mean and
// sum of squared differences updated one score at a time (Welford), in double so that hundreds
// of millions of scores do not drift.
struct ScoreSpread {
    int64_t count = 0;
    // Both extremes start at the far end of the range so that the first score replaces them;
    // lowest() is needed because min() of a float is a small positive number.
    float min = std::numeric_limits<float>::max();
    float max = std::numeric_limits<float>::lowest();
    double mean = 0.0;
    double squares = 0.0;

    void Add(float score) {
        ++count;
        min = std::min(min, score);
        max = std::max(max, score);
        // The order matters: `delta` uses the mean before this score, while the second factor of
        // `squares` uses the mean after it. For scores 10 and 20 the mean goes 10, 15 and squares
        // goes 0, then 10 x 5 = 50, so the variance is 50 / 2 = 25.
        const double delta = score - mean;
        mean += delta / static_cast<double>(count);
        squares += delta * (score - mean);
    }
};

// Depth-first over the categories, one state from each. Cost and score are passed by value, so
// going back to try the next state needs no undoing. The recursion is as deep as there are
// categories.
void Search(const std::vector<UpgradeCategoryModel>& categories, size_t index, float cost, float score, float budget,
            ScoreSpread& spread) {
    // A full combination has been chosen. An empty category list gets here at once and counts as a
    // single choice worth 0.
    if (index == categories.size()) {
        spread.Add(score);
        return;
    }
    for (const UpgradeStateModel& state : categories[index].States) {
        const float total = cost + state.TotalCost;
        // Strictly greater, so spending the exact budget is allowed. Skipping here drops all
        // combinations built on this state, which is right as long as later states cannot have a
        // negative cost.
        if (total > budget) continue;
        Search(categories, index + 1, total, score + state.TotalScore, budget, spread);
    }
}

}  // namespace

std::string UpgradeStateModel::Debug() const {
    return engine::FormatComposite(Invariant(), "Cost: {0} => Score {1}", TotalCost, TotalScore);
}

std::string UpgradeCategoryModel::Debug() const {
    // The text ends with a newline of its own, so a writer that adds another leaves a blank line
    // between categories.
    std::string text = CategoryId + "\n";
    for (const UpgradeStateModel& s : States) text += s.Debug() + "\n";
    return text;
}

std::vector<UpgradeCategoryModel> ReadinessCalculator::BuildCategories() const {
    std::vector<UpgradeCategoryModel> categories;
    const ReadinessConfig* scores = ScoreConfig.TryGet();
    // Without scores there is nothing to rate, so no categories are made.
    if (!scores) return categories;
    if (const HelicoptersList* list = Helicopters.TryGet()) {
        for (const auto& setting : list->Helicopters) {
            // An empty list entry and a setting without an upgrade config end up as the same null
            // and are skipped together.
            const HelicopterUpgradeConfig* upgrades = setting ? setting->UpgradeConfig.TryGet() : nullptr;
            if (!upgrades || upgrades->PurchasePrice.Type != PriceType::SoftCurrency) continue;
            const float cost = upgrades->IsOpenFromStart ? 0.0f : static_cast<float>(upgrades->PurchasePrice.Amount);
            // The score follows the numeric value of the type plus one, so value 0 is worth one
            // model score and value 2 is worth three; reordering the enum would change the
            // results.
            const float score = static_cast<float>(static_cast<int>(setting->Type) + 1) * scores->HelicopterModelScore;
            categories.push_back(Category(setting->name(), cost, score, upgrades->UpgradePrices, scores->HelicopterLevelScore));
        }
    }
    auto weapons = [&](const engine::AssetRef<WeaponsListSO>& list, float modelScore, float levelScore) {
        if (!list) return;
        for (const auto& weapon : list->Weapons) {
            if (!weapon || weapon->OpenPrice.Type != PriceType::SoftCurrency) continue;
            // Model 0 counts as owned and its opening amount is ignored, but its currency has
            // already been tested above, so a model 0 priced in another currency is still left
            // out.
            const float cost = weapon->Model == 0 ? 0.0f : static_cast<float>(weapon->OpenPrice.Amount);
            const float score = static_cast<float>(weapon->Model + 1) * modelScore;
            categories.push_back(Category(weapon->name(), cost, score, weapon->UpgradePrices, levelScore));
        }
    };
    // The order of these calls sets the order of the categories in the report; it does not change
    // which combinations fit.
    weapons(MachineGuns, scores->MachineGunModelScore, scores->MachineGunLevelScore);
    weapons(Rockets, scores->RocketModelScore, scores->RocketLevelScore);
    weapons(AutoAimRockets, scores->AutoAimRocketModelScore, scores->AutoAimRocketLevelScore);
    return categories;
}

ReadinessResult ReadinessCalculator::Calculate() {
    return Calculate([](const std::string& line) { engine::Log::Info(line); });
}

ReadinessResult ReadinessCalculator::Calculate(const Writer& write) {
    const std::vector<UpgradeCategoryModel> categories = BuildCategories();
    // Written before the search, so the categories are listed even when no combination fits the
    // budget.
    for (const UpgradeCategoryModel& c : categories) write(c.Debug());

    ScoreSpread spread;
    Search(categories, 0, 0.0f, 0.0f, static_cast<float>(Balance), spread);

    ReadinessResult result;
    result.ValidScenariosCount = spread.count;
    if (spread.count > 0) {
        // Divides by the full count, not count - 1, since these are all the choices and not a
        // sample; a single choice gives 0.
        const double deviation = std::sqrt(spread.squares / static_cast<double>(spread.count));
        result.MinScore = spread.min;
        result.MaxScore = spread.max;
        result.AverageScore = static_cast<float>(spread.mean);
        result.StdDeviation = static_cast<float>(deviation);
        // One standard deviation below the mean: a mean of 15 with a deviation of 5 gives 10.
        result.AverageMinDeviation = static_cast<float>(spread.mean - deviation);
    }

    const std::string rule = "====================================================";
    const std::string dashes = "----------------------------------------------------";
    write(rule);
    write(" РЕЗУЛЬТАТ РАСЧЁТА");
    write(dashes);
    write(engine::FormatComposite(Invariant(), "Баланс: {0}", Balance));
    write(engine::FormatComposite(Invariant(), "Категорий: {0}", categories.size()));
    write(engine::FormatComposite(Invariant(), "Валидных сценариев: {0}", result.ValidScenariosCount));
    if (result.ValidScenariosCount != 0) {
        write(dashes);
        write(engine::FormatComposite(Invariant(), "Минимум: {0:F2}", result.MinScore));
        write(engine::FormatComposite(Invariant(), "Максимум: {0:F2}", result.MaxScore));
        write(engine::FormatComposite(Invariant(), "Среднее: {0:F2}", result.AverageScore));
        write(engine::FormatComposite(Invariant(), "Отклонение: {0:F2}", result.StdDeviation));
        write(engine::FormatComposite(Invariant(), "Нижнее среднее: {0:F2}", result.AverageMinDeviation));
        write(engine::FormatComposite(Invariant(), "Разброс: {0:F2}", result.MaxScore - result.MinScore));
        // Every choice worth 0 points: no spread to speak of, rather than a division by zero.
        const float spread = result.AverageScore != 0.0f ? result.StdDeviation / result.AverageScore * 100.0f : 0.0f;
        write(engine::FormatComposite(Invariant(), "Среднее отклонение: {0:F1}%", spread));
    } else {
        write("Не найдено валидных сценариев с таким бюджетом!");
    }
    write(rule);
    return result;
}

}  // namespace game
