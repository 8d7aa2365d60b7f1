#pragma once
// The design tools as commands of heli: `heli readiness --budget N` and
// `heli scale-prices --by X`, each writing its report to stdout.
#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace game {

class ToolCommands {
public:
    // Adds the commands to the program's command line.
    explicit ToolCommands(CLI::App& app);
    // The exit code of the command that was given, nothing when none of these was.
    std::optional<int> Run() const;

private:
    int Readiness() const;
    int ScalePrices() const;

    CLI::App* _readiness = nullptr;
    CLI::App* _scalePrices = nullptr;
    std::optional<int> _budget;
    float _multiplier = 1.0f;
    std::string _assets;
};

}  // namespace game
