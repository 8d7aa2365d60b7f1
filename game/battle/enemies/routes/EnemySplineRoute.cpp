#include "game/battle/enemies/routes/EnemySplineRoute.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(EnemySplineRoute);

engine::SplineContainer* EnemySplineRoute::Spline() const {
    // Paths are sampled by share of length already, so the one on the object serves as is.
    if (engine::SplineContainer* s = _spline.TryGet()) return s;
    return gameObject()->GetComponent<engine::SplineContainer>();
}

}  // namespace game
