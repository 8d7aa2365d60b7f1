#pragma once
// The scene's tutorial stage as the runner's players see it: which stage is open (launched and
// not yet completed), since when, and whether it has stayed open too long.
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Scene;
}

namespace game {
class TutorialController;
class TutorialStage;
class TutorialStageConfig;
}  // namespace game

namespace heli_app {

class TutorialStageWatch {
public:
    void OnSceneLoaded(engine::Scene& scene);
    // Once per frame, before the players read it.
    void Update();

    // The open stage; nullptr when none.
    const game::TutorialStageConfig* Open() const;
    // Its index in the scene's list (-1 without a controller).
    int OpenIndex() const { return _index; }
    // Real time at which it was first seen open (players wait a reaction from it).
    double OpenSinceRealtime() const { return _sinceRealtime; }

    // "tutorial <scene> stage <index> <code>: timeout after <T> s" once the open stage has been
    // open longer than `maxSeconds` of unscaled game time; empty otherwise.
    std::string Overdue(double maxSeconds) const;

private:
    engine::Ref<game::TutorialStage> _stage;
    engine::Ref<game::TutorialController> _controller;
    std::string _scene;
    // The stage seen open: its index and code tell a new launch from the same one.
    bool _open = false;
    int _index = -1;
    std::string _code;
    double _since = 0.0;  // unscaled game time
    double _sinceRealtime = 0.0;
};

}  // namespace heli_app
