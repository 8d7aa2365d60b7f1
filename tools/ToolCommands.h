#pragma once
// The design tools as commands of heli: `heli readiness --budget N` and
// `heli scale-prices --by X`, each writing its report to stdout.
#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace game {

class ToolCommands {
public:
    // What the commands accept: a budget a player could save up, and multipliers that keep every
    // rebuilt price within what a price can hold.
    static constexpr long long MaxBudget = 1'000'000;
    static constexpr double MinMultiplier = 0.01;
    static constexpr double MaxMultiplier = 100.0;

    ToolCommands() = default;
    ToolCommands(const ToolCommands&) = delete;
    ToolCommands& operator=(const ToolCommands&) = delete;
    // Adds the commands to the program's command line; the parser may be gone before Run.
    void AddTo(CLI::App& app);
    // The exit code of the command that was given, nothing when none of these was.
    std::optional<int> Run() const;

private:
    int Readiness() const;
    int ScalePrices() const;

    enum class Tool { None, Readiness, ScalePrices };
    Tool _given = Tool::None;  // set while the command line is parsed
    std::string _budgetText, _multiplierText;  // checked as given, converted once parsed
    std::optional<int> _budget;
    float _multiplier = 1.0f;
    std::string _assets;
};

}  // namespace game
