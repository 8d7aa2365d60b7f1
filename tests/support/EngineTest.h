#pragma once
// A fresh engine runtime per test, seeded, with the log captured (and kept off stderr).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace heli::test {

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    engine::Runtime& rt() { return *_runtime; }
    engine::LogCapture& log() { return *_log; }
    void Step(int frames = 1) { _runtime->StepFrames(frames); }

private:
    std::unique_ptr<engine::LogCapture> _log;
    std::unique_ptr<engine::Runtime> _runtime;
};

}  // namespace heli::test
