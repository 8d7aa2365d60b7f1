#pragma once
// The screen canvas that keeps one health bar per enemy: shown while the enemy is damaged but
// alive, moved over it after every frame, hidden when it is far or behind the camera, and
// removed when the enemy dies or is gone.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/conditions/LoseReasonTypes.h"
#include "game/battle/enemies/healthbars/EnemyInfoView.h"

namespace game {

class Enemy;
class IEnemy;
class Helicopter;

class EnemyHealthBarCanvas final : public engine::Behaviour {
public:
    struct Entry {
        engine::Ref<Enemy> enemy;
        engine::Ref<EnemyInfoView> bar;
    };

    // The enemy's bar; nullptr when it has none.
    EnemyInfoView* BarOf(const Enemy& enemy) const;
    size_t BarCount() const { return _bars.size(); }
    bool IsActive() const { return _isActive; }

    void Fields(engine::FieldVisitor& v) override {
        v("_healthBarPrefab", _healthBarPrefab);
        v("_root", _root);
        v("_maxVisibleDistance", _maxVisibleDistance);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void OnEnemyInitialized(Enemy& enemy);
    void OnHealthChanged(Enemy& enemy, float ratio);
    void OnEnemyDied(IEnemy& enemy);
    void OnLoadHelicopter(Helicopter& helicopter);
    void OnMissionCompleted();
    void OnMissionFailed(LoseReasonTypes reason);
    void RemoveAll();
    void HideAll();
    void DropDestroyedEnemies();
    static void DestroyBar(const Entry& e);
    const Entry* Find(const Enemy& enemy) const;

    engine::PrefabRef _healthBarPrefab;
    engine::Ref<engine::RectTransform> _root;
    float _maxVisibleDistance = 150.0f;
    // In the order the enemies started.
    std::vector<Entry> _bars;
    engine::Ref<engine::Transform> _helicopter;
    engine::Ref<engine::Camera> _camera;
    bool _isActive = false;
};

}  // namespace game
