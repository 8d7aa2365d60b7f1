/*
 * Connects the command line to the two design tools. AddTo binds the options to members, and the
 * callbacks note which command was given and convert its number; Run, called after parsing, picks
 * the tool from that note. Either tool first sets the global asset root, then loads its config
 * from a fixed path, applies the values given and prints to stdout. A config that cannot be loaded
 * gives exit code 1, with the reasons on stderr.
 */
#include "tools/ToolCommands.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/CommandLine.h"
#include "engine/data/AssetDatabase.h"
#include "engine/text/CompositeFormat.h"
#include "game/combat/helicopter/HelicopterUpgradeConfig.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "tools/EconomyBalanceController.h"
#include "tools/ReadinessCalculator.h"

namespace game {

namespace {

// Both paths are relative to the asset root that UseAssets sets.
constexpr const char* CalculatorPath = "configs/tools/ReadinessCalculator.json";
constexpr const char* BalancePath = "configs/tools/EconomyBalance.json";

// Must run before LoadTool, which resolves its path against this root. The --assets folder wins,
// then the environment variable, then ./assets in the working directory.
void UseAssets(const std::string& dir) {
    if (!dir.empty()) {
        engine::AssetDatabase::SetRoot(dir);
        return;
    }
    const char* src = std::getenv("HELI_SOURCE_DIR");
    // A variable that is set but empty is treated like one that is not set.
    engine::AssetDatabase::SetRoot(src && *src ? std::filesystem::path(src) / "assets" : std::filesystem::path("assets"));
}

template <class T>
engine::AssetRef<T> LoadTool(const char* path) {
    std::vector<engine::AssetError> problems;
    engine::AssetRef<T> asset = engine::AssetDatabase::Load<T>(path, problems);
    // Problems are printed even when the asset did load, and the tool then carries on with it; a
    // null asset alone stops the command.
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.ToString().c_str());
    if (!asset) std::fprintf(stderr, "cannot load %s\n", path);
    return asset;
}

std::string PriceList(const std::vector<Price>& prices) {
    std::string text;
    for (const Price& p : prices) text += (text.empty() ? "" : " ") + std::to_string(p.Amount);
    return text;
}

}  // namespace

void ToolCommands::AddTo(CLI::App& app) {
    // Plain decimal numbers only, as `heli play` takes them (no NaN, hexadecimal, '+' or spaces).
    CLI::App* readiness = app.add_subcommand("readiness", "Spread of readiness scores a soft-currency budget can buy");
    // Runs once the options have been read and checked, which is why the converted number can be
    // dereferenced without a test. It captures `this`, so the object has to stay in place until
    // parsing ends.
    readiness->callback([this] {
        _given = Tool::Readiness;
        // With no --budget the text is empty and `_budget` stays unset, leaving the asset's own
        // Balance in force. MaxBudget keeps the value well within an int.
        if (!_budgetText.empty()) _budget = static_cast<int>(*heli_app::PlainWholeNumber(_budgetText));
    });
    // Bound to a string so that the check sees the text as typed; bound to a number, a form such
    // as 0x10 could be converted before it was judged.
    readiness->add_option("--budget", _budgetText, "The budget (default: the calculator asset's)")
        ->check(CLI::Validator(
            [](std::string& v) { return heli_app::CheckWholeNumberIn(v, 0, MaxBudget, "a whole budget"); }, "N"));
    readiness->add_option("--assets", _assets, "The assets folder (default: $HELI_SOURCE_DIR/assets, else ./assets)");
    CLI::App* scalePrices = app.add_subcommand("scale-prices", "Scale the upgrade price ranges and print the rebuilt prices");
    scalePrices->callback([this] {
        _given = Tool::ScalePrices;
        // The option is required, so there is text to convert whenever this command was given.
        _multiplier = static_cast<float>(*heli_app::PlainNumber(_multiplierText));
    });
    scalePrices->add_option("--by", _multiplierText, "The multiplier")
        ->required()
        ->check(CLI::Validator(
            [](std::string& v) { return heli_app::CheckNumberIn(v, MinMultiplier, MaxMultiplier, "a multiplier"); }, "X"));
    scalePrices->add_option("--assets", _assets, "The assets folder (default: $HELI_SOURCE_DIR/assets, else ./assets)");
}

std::optional<int> ToolCommands::Run() const {
    if (_given == Tool::Readiness) return Readiness();
    if (_given == Tool::ScalePrices) return ScalePrices();
    return std::nullopt;
}

int ToolCommands::Readiness() const {
    UseAssets(_assets);
    auto calculator = LoadTool<ReadinessCalculator>(CalculatorPath);
    if (!calculator) return 1;
    // The optional keeps a given budget of 0 apart from no budget at all.
    if (_budget) calculator->Balance = *_budget;
    // The line is passed as an argument and not as the format, because the report contains a
    // percent sign.
    calculator->Calculate([](const std::string& line) { std::printf("%s\n", line.c_str()); });
    return 0;
}

int ToolCommands::ScalePrices() const {
    UseAssets(_assets);
    auto balance = LoadTool<EconomyBalanceController>(BalancePath);
    if (!balance) return 1;
    balance->Multiplier = _multiplier;
    // Has to come before the loop, which prints the prices this call rebuilds.
    const int scaled = balance->ScaleAllUpgradePrices();
    for (const auto& asset : balance->PriceConfigs) {
        // The entries are held as plain data assets, so the cast finds out which kind has prices
        // to show. A null entry or another type matches neither cast and prints nothing.
        if (const auto* h = dynamic_cast<const HelicopterUpgradeConfig*>(asset.TryGet()))
            std::printf("%s: %s\n", h->name().c_str(), PriceList(h->UpgradePrices).c_str());
        else if (const auto* w = dynamic_cast<const WeaponSettings*>(asset.TryGet()))
            std::printf("%s: %s\n", w->name().c_str(), PriceList(w->UpgradePrices).c_str());
    }
    std::printf("%s\n", engine::FormatComposite(engine::Culture::Invariant(), "scaled {0} configs by {1}", scaled,
                                                _multiplier).c_str());
    return 0;
}

}  // namespace game
