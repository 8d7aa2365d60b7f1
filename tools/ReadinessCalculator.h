#pragma once
// Design tool: every way of spending a soft-currency budget on helicopters, weapons and their
// upgrades, and the spread of readiness scores those choices buy.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/combat/helicopter/HelicoptersList.h"
#include "game/combat/readiness/ReadinessConfig.h"
#include "game/foundation/WeaponsListSO.h"

namespace game {

struct UpgradeStateModel {
    // Soft currency spent to reach this state, and the readiness points it is worth.
    float TotalCost = 0.0f;
    float TotalScore = 0.0f;

    UpgradeStateModel(float cost, float score) : TotalCost(cost), TotalScore(score) {}
    std::string Debug() const;
};

struct UpgradeCategoryModel {
    std::string CategoryId;
    std::vector<UpgradeStateModel> States;

    std::string Debug() const;
};

struct ReadinessResult {
    float MinScore = std::numeric_limits<float>::max();
    float MaxScore = std::numeric_limits<float>::lowest();
    float AverageScore = 0.0f;
    float StdDeviation = 0.0f;
    float AverageMinDeviation = 0.0f;
    int64_t ValidScenariosCount = 0;  // large budgets allow more choices than an int counts
};

class ReadinessCalculator : public engine::DataAsset {
public:
    using Writer = std::function<void(const std::string&)>;

    int Balance = 0;
    engine::AssetRef<ReadinessConfig> ScoreConfig;
    engine::AssetRef<HelicoptersList> Helicopters;
    engine::AssetRef<WeaponsListSO> MachineGuns;
    engine::AssetRef<WeaponsListSO> Rockets;
    engine::AssetRef<WeaponsListSO> AutoAimRockets;

    // Runs the analysis and writes its report line by line (to the log by default).
    ReadinessResult Calculate();
    ReadinessResult Calculate(const Writer& write);

    // The categories the analysis chooses from, in order (items not sold for soft currency are
    // left out; a category without a free state gets the choice of not buying).
    std::vector<UpgradeCategoryModel> BuildCategories() const;

    void Fields(engine::FieldVisitor& v) override {
        v("Balance", Balance);
        v("ScoreConfig", ScoreConfig);
        v("Helicopters", Helicopters);
        v("MachineGuns", MachineGuns);
        v("Rockets", Rockets);
        v("AutoAimRockets", AutoAimRockets);
    }
};

}  // namespace game
