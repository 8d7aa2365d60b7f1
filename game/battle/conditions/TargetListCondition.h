#pragma once
// A goal over a designer-filled list of targets: complete when none remains. Each target gets
// a radar marker and an arrow from templates, index-aligned with the list.
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/Ref.h"
#include "game/battle/conditions/MissionCondition.h"

namespace game {

template <class T>
class TargetListCondition : public MissionCondition {
public:
    float Current() const override { return static_cast<float>(_targetAmount - static_cast<int>(_targets.size())); }
    float Total() const override { return static_cast<float>(_targetAmount); }
    // An empty list has nothing left to do: full progress, never 0 / 0.
    float Progress() const override {
        if (_targetAmount == 0) return _isInitialized ? 1.0f : 0.0f;
        return Current() / Total();
    }

    int RemainingTargets() const { return static_cast<int>(_targets.size()); }
    // The targets still to do, in list order.
    const std::vector<engine::Ref<T>>& Targets() const { return _targets; }
    const std::vector<engine::Ref<engine::GameObject>>& Markers() const { return _markers; }
    const std::vector<engine::Ref<engine::GameObject>>& Arrows() const { return _arrows; }

    void Fields(engine::FieldVisitor& v) override {
        MissionCondition::Fields(v);
        v("_targets", _targets);
        v("_markerPrefab", _markerPrefab);
        v("_arrowPrefab", _arrowPrefab);
    }

protected:
    // Where the target's arrow hangs.
    virtual engine::Transform* ArrowAnchor(T& target) const = 0;

    void Start() override {
        _isInitialized = true;
        const size_t listed = _targets.size();
        std::erase_if(_targets, [](const engine::Ref<T>& t) { return !t; });
        if (_targets.size() != listed)
            engine::Log::Error(fmt::format("{} '{}': {} missing target(s) dropped from the list", TypeName(), name(),
                                           listed - _targets.size()));
        _targetAmount = static_cast<int>(_targets.size());
        for (const engine::Ref<T>& target : _targets) {
            _markers.push_back(Create(_markerPrefab, target->transform()));
            _arrows.push_back(Create(_arrowPrefab, ArrowAnchor(*target)));
        }
        Check();
    }

    // A target of this goal is gone (destroyed, picked up); others are ignored.
    void OnTargetDone(T& target) {
        auto it = std::find_if(_targets.begin(), _targets.end(), [&](const engine::Ref<T>& t) { return t.Is(&target); });
        if (it == _targets.end()) return;
        const size_t index = static_cast<size_t>(it - _targets.begin());
        _targets.erase(it);
        if (index < _arrows.size()) {
            if (engine::GameObject* arrow = _arrows[index].TryGet()) engine::Object::Destroy(arrow);
            _arrows.erase(_arrows.begin() + static_cast<std::ptrdiff_t>(index));
        }
        if (index < _markers.size()) {
            if (engine::GameObject* marker = _markers[index].TryGet()) engine::Object::Destroy(marker);
            _markers.erase(_markers.begin() + static_cast<std::ptrdiff_t>(index));
        }
        Check();
    }

private:
    // Without a template the slot stays empty, so markers and arrows keep the targets' indices.
    static engine::Ref<engine::GameObject> Create(const engine::PrefabRef& prefab, engine::Transform* parent) {
        if (!prefab || !parent) return {};
        return engine::Ref<engine::GameObject>(engine::Instantiate(prefab, parent));
    }

    void Check() {
        if (!_isInitialized) return;
        if (_targets.empty()) Complete();
        RaiseProgressChanged();
    }

    std::vector<engine::Ref<T>> _targets;
    engine::PrefabRef _markerPrefab;
    engine::PrefabRef _arrowPrefab;
    std::vector<engine::Ref<engine::GameObject>> _markers;
    std::vector<engine::Ref<engine::GameObject>> _arrows;
    int _targetAmount = 0;
    bool _isInitialized = false;
};

}  // namespace game
