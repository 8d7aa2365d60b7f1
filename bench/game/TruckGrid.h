#pragma once
// The battlefield of the game benchmarks: N pickup trucks on a square grid centred on the
// origin, each turned its own way.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/PrefabRef.h"
#include "engine/math/Quaternion.h"

namespace {

// Spacing at most `maxSpacing`, closer when the grid would be wider than `maxWidth`.
inline std::vector<engine::GameObject*> PlaceTruckGrid(const engine::PrefabRef& truck, int count, float maxSpacing,
                                                      float maxWidth) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float spacing = std::min(maxSpacing, maxWidth / static_cast<float>(std::max(side, 1)));
    std::vector<engine::GameObject*> placed;
    placed.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const engine::Vector3 at((static_cast<float>(i % side) - side / 2.0f) * spacing, 0.0f,
                                 (static_cast<float>(i / side) - side / 2.0f) * spacing);
        placed.push_back(engine::Instantiate(truck, at, engine::Euler(0.0f, static_cast<float>(i * 37 % 360), 0.0f)));
    }
    return placed;
}

}  // namespace
