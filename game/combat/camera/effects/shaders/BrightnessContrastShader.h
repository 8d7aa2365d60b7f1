#pragma once
// The shader the brightness/contrast material uses (its properties are whole numbers:
// _Brightness and _Contrast, each -255..255).
#include <string_view>

namespace game {

inline constexpr std::string_view BrightnessContrastShaderName = "Hidden/BrightnessContrast";

}  // namespace game
