#pragma once
// An editor field that names a prefab file. It converts to the Prefab it stands for, so
// Instantiate(_enemyPrefab, position, rotation) works on it directly.
#include <string>
#include <utility>

#include "engine/core/Prefab.h"

namespace engine {

class PrefabRef {
public:
    PrefabRef() = default;
    PrefabRef(std::string path, Prefab prefab) : _path(std::move(path)), _prefab(std::move(prefab)) {}

    // The prefab file's path under the assets folder ("prefabs/Enemy.json"); empty when unset.
    const std::string& path() const { return _path; }
    const Prefab& prefab() const { return _prefab; }
    operator const Prefab&() const { return _prefab; }  // NOLINT: used wherever a Prefab is
    explicit operator bool() const { return static_cast<bool>(_prefab); }
    void Reset() { *this = PrefabRef(); }

    friend bool operator==(const PrefabRef& a, const PrefabRef& b) { return a._prefab == b._prefab; }

private:
    std::string _path;
    Prefab _prefab;
};

}  // namespace engine
