#include "tests/support/EngineTest.h"

#include <cstdlib>

namespace heli::test {

EngineTest::EngineTest() {
    // HELI_TEST_LOG=1 shows the engine log while debugging a test.
    const char* show = std::getenv("HELI_TEST_LOG");
    engine::Log::SetStderr(show && *show == '1');
    engine::Log::SetEnabled(true);
    _log = std::make_unique<engine::LogCapture>();
    engine::RuntimeOptions options;
    options.seed = 12345;
    _runtime = std::make_unique<engine::Runtime>(options);
}

EngineTest::~EngineTest() {
    _runtime.reset();
    _log.reset();
}

}  // namespace heli::test
