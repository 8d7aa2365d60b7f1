#pragma once
// A host for the routines of ZeltLibrary, stepped on the simulated clock (frames of 1/60 s).
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "tests/support/EngineTest.h"

namespace heli::test {

class ZeltLibraryFixture : public EngineTest {
protected:
    class Host final : public engine::Behaviour {};

    ZeltLibraryFixture() {
        host = engine::GameObject::Create("Host")->AddComponent<Host>();
        Step();  // a frame has run, so frame time is 1/60 s when a routine starts between frames
    }

    engine::RoutineHandle Start(engine::Routine r) { return host->StartRoutine(std::move(r)); }
    bool Running(const engine::RoutineHandle& h) const { return host->IsRunning(h); }

    // Steps frames until the routine ends, calling `sample` after its start and after every frame.
    template <class F>
    int RunToEnd(const engine::RoutineHandle& h, F sample, int maxFrames = 600) {
        sample();
        int frames = 0;
        while (Running(h) && frames < maxFrames) {
            Step();
            ++frames;
            sample();
        }
        EXPECT_FALSE(Running(h)) << "still running after " << maxFrames << " frames";
        return frames;
    }
    int RunToEnd(const engine::RoutineHandle& h, int maxFrames = 600) {
        return RunToEnd(h, [] {}, maxFrames);
    }

    Host* host = nullptr;
};

}  // namespace heli::test
