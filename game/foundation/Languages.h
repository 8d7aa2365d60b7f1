#pragma once
// Languages of the localisation sheets; a value's name is the language name the lookup expects.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(Languages, int, Russian = 0, German = 1, English = 2, Spanish = 3, Turkish = 4, Portuguese = 5, French = 6,
                Polish = 7, Italian = 8, Romanian = 9, Indonesian = 10, Chinese = 11, Korean = 12, Japanese = 13);

}  // namespace game
