// Every test program speaks only to this machine: a libcurl request to any other host fails at
// once, so a test that forgets to bind its simulated internet cannot reach out by accident.
#include "engine/net/HttpClient.h"

namespace {

[[maybe_unused]] const bool loopbackOnly = [] {
    engine::HttpClient::SetLoopbackOnly(true);
    return true;
}();

}  // namespace
