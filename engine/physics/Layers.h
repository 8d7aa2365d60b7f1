#pragma once
// The project's 32 named layers. Layers 0, 1, 2, 4 and 5 are built in ("Default",
// "TransparentFX", "Ignore Raycast", "Water", "UI") and keep their names; the others start
// unnamed and are named by the game's setup. The table is process-wide, like project settings.
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int Count = 32;

    // The layer's name; "" when it has none or the index is out of range.
    static const std::string& Name(int layer);
    // Names a user layer (3 and 6..31). Built-in layers and out-of-range indices are refused (logged).
    static bool SetName(int layer, std::string name);
    // The lowest layer with this name; -1 for an unknown or empty name.
    static int Find(std::string_view name);
    static bool IsBuiltIn(int layer);
    // Back to the built-in names only (tests, tools).
    static void ResetToDefaults();
};

}  // namespace engine
