/*
 * Keeps a list that pairs each enemy with its bar, driven by static events and a pass after every
 * frame. An enemy's start adds an entry, a health change updates its bar, and a death removes it.
 * Loading the helicopter switches placement on and supplies the point distances are measured from;
 * the end of the mission switches it off and empties the list. The frame pass first drops entries
 * whose enemy is gone, then moves or hides the remaining bars.
 */
#include "game/battle/enemies/healthbars/EnemyHealthBarCanvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/math/Vector.h"
#include "game/battle/MissionController.h"
#include "game/battle/enemies/Enemy.h"
#include "game/combat/helicopter/Helicopter.h"

namespace game {

ENGINE_COMPONENT(EnemyHealthBarCanvas);

// The events are static and outlive this canvas, so every Add here needs its matching Remove in
// OnDisable; otherwise an event could call a canvas that is gone.
void EnemyHealthBarCanvas::OnEnable() {
    Enemy::OnInitialized.Add(this, &EnemyHealthBarCanvas::OnEnemyInitialized);
    Enemy::OnHealthChanged.Add(this, &EnemyHealthBarCanvas::OnHealthChanged);
    Enemy::OnEnemyDied.Add(this, &EnemyHealthBarCanvas::OnEnemyDied);
    Helicopter::OnLoadHelicopter.Add(this, &EnemyHealthBarCanvas::OnLoadHelicopter);
    MissionController::OnMissionCompleted.Add(this, &EnemyHealthBarCanvas::OnMissionCompleted);
    MissionController::OnMissionFailed.Add(this, &EnemyHealthBarCanvas::OnMissionFailed);
}

void EnemyHealthBarCanvas::OnDisable() {
    Enemy::OnInitialized.Remove(this, &EnemyHealthBarCanvas::OnEnemyInitialized);
    Enemy::OnHealthChanged.Remove(this, &EnemyHealthBarCanvas::OnHealthChanged);
    Enemy::OnEnemyDied.Remove(this, &EnemyHealthBarCanvas::OnEnemyDied);
    Helicopter::OnLoadHelicopter.Remove(this, &EnemyHealthBarCanvas::OnLoadHelicopter);
    MissionController::OnMissionCompleted.Remove(this, &EnemyHealthBarCanvas::OnMissionCompleted);
    MissionController::OnMissionFailed.Remove(this, &EnemyHealthBarCanvas::OnMissionFailed);
}

// A linear search by identity; the returned pointer goes stale as soon as _bars grows or shrinks,
// so use it at once and don't store it.
const EnemyHealthBarCanvas::Entry* EnemyHealthBarCanvas::Find(const Enemy& enemy) const {
    for (const Entry& e : _bars)
        if (e.enemy.Is(&enemy)) return &e;
    return nullptr;
}

EnemyInfoView* EnemyHealthBarCanvas::BarOf(const Enemy& enemy) const {
    const Entry* e = Find(enemy);
    return e ? e->bar.TryGet() : nullptr;
}

void EnemyHealthBarCanvas::OnEnemyInitialized(Enemy& enemy) {
    // The Find check keeps one bar per enemy even if the event is raised twice for it.
    if (!_healthBarPrefab || Find(enemy)) return;
    engine::GameObject* go = engine::Instantiate(_healthBarPrefab, _root.TryGet());
    EnemyInfoView* bar = go ? go->GetComponent<EnemyInfoView>() : nullptr;
    if (!bar) {
        // A template without the view would leave a stray object under the root, so the instance
        // is removed again.
        if (go) Destroy(go);
        return;
    }
    bar->UpdateHealth(1.0f);
    // An enemy without a config gets one icon, the same as the lowest rank.
    bar->ArrangeRankIcons(enemy.Config() ? enemy.Config()->GetRankNumber() : 1);
    go->SetName(enemy.name() + " HP bar");
    _bars.push_back({engine::Ref<Enemy>(&enemy), engine::Ref<EnemyInfoView>(bar)});
    bar->Hide();
}

void EnemyHealthBarCanvas::OnHealthChanged(Enemy& enemy, float ratio) {
    if (EnemyInfoView* bar = BarOf(enemy)) bar->UpdateHealth(ratio);
}

void EnemyHealthBarCanvas::OnEnemyDied(IEnemy& dead) {
    // The event carries the interface, while entries are keyed by Enemy, so another kind of IEnemy
    // is ignored.
    auto* enemy = dynamic_cast<Enemy*>(&dead);
    if (!enemy) return;
    const auto it = std::find_if(_bars.begin(), _bars.end(), [&](const Entry& e) { return e.enemy.Is(enemy); });
    if (it == _bars.end()) return;
    // The bar goes before the erase, because erasing invalidates the iterator that leads to it.
    DestroyBar(*it);
    _bars.erase(it);
}

// Enemies may start before or after this: their bars are created either way, but are not placed
// until it has run.
void EnemyHealthBarCanvas::OnLoadHelicopter(Helicopter& helicopter) {
    _isActive = true;
    _camera = engine::Ref<engine::Camera>(engine::Camera::main());
    _helicopter = engine::Ref<engine::Transform>(helicopter.transform());
}

void EnemyHealthBarCanvas::OnMissionCompleted() { RemoveAll(); }

void EnemyHealthBarCanvas::OnMissionFailed(LoseReasonTypes) { RemoveAll(); }

// Serves both mission outcomes. Clearing _isActive stops placement until a helicopter loads again.
void EnemyHealthBarCanvas::RemoveAll() {
    _isActive = false;
    for (const Entry& e : _bars) DestroyBar(e);
    _bars.clear();
}

void EnemyHealthBarCanvas::HideAll() {
    for (const Entry& e : _bars)
        if (EnemyInfoView* bar = e.bar.TryGet()) bar->Hide();
}

void EnemyHealthBarCanvas::DestroyBar(const Entry& e) {
    // Hidden now: the object itself goes only at the end of the frame.
    if (EnemyInfoView* bar = e.bar.TryGet()) {
        bar->Hide();
        Destroy(bar->gameObject());
    }
}

// Removes the entry together with its bar, so the list holds no dead references when the placing
// loop runs.
void EnemyHealthBarCanvas::DropDestroyedEnemies() {
    // An enemy destroyed without dying raised no death: its bar would stay where it was shown.
    std::erase_if(_bars, [](const Entry& e) {
        if (e.enemy) return false;
        DestroyBar(e);
        return true;
    });
}

void EnemyHealthBarCanvas::LateUpdate() {
    // Runs before the _isActive check, so bars of vanished enemies are removed even while no
    // helicopter is loaded.
    DropDestroyedEnemies();
    if (!_isActive) return;
    engine::Transform* helicopter = _helicopter.TryGet();
    engine::Camera* camera = _camera.TryGet();
    if (!camera) {
        // A camera may have come since the helicopter loaded; without one no bar has a place.
        camera = engine::Camera::main();
        _camera = engine::Ref<engine::Camera>(camera);
    }
    if (!camera || !helicopter) {
        HideAll();
        return;
    }
    for (const Entry& e : _bars) {
        Enemy* enemy = e.enemy.TryGet();
        EnemyInfoView* bar = e.bar.TryGet();
        // A bar whose enemy is no longer alive is left as it is; the death event removes it.
        if (!enemy || !bar || !enemy->IsAlive()) continue;
        const engine::Vector3 position = enemy->transform()->position();
        // Measured from the helicopter, not the camera, and to the enemy's own position without
        // the bar offset. With the default limit of 150, an enemy at exactly 150 still passes and
        // one at 151 has its bar hidden.
        if (engine::Distance(helicopter->position(), position) <= _maxVisibleDistance) {
            const engine::Vector3 offset = enemy->Config() ? enemy->Config()->HealthBarOffset : engine::Vec3::zero;
            const engine::Vector3 screen = camera->WorldToScreenPoint(position + offset);
            // A point behind the camera can still project to plausible x and y, so depth decides;
            // zero or less falls through to Hide.
            if (screen.z > 0.0f) {
                // Depth has done its job in the check above and is dropped, keeping the bar flat
                // on the canvas at z 0.
                bar->transform()->SetPosition({screen.x, screen.y, 0.0f});
                continue;
            }
        }
        bar->Hide();
    }
}

}  // namespace game
