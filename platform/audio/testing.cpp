/*
 * Holds the one process-wide TestState that the hooks write and the engine reads: the device flags
 * take effect at the next Engine::Create, the capture flag at the next Update.
 */
#include "platform/audio/testing.h"

#include "platform/audio/detail/test_state.h"

namespace platform::audio::detail {

TestState& Test() {
    static TestState state;
    return state;
}

}  // namespace platform::audio::detail

namespace platform::audio::testing {

using detail::Test;

void ForceLoopbackDevice(bool force) { Test().forceLoopback = force; }

void FailEngineCreation(bool fail) { Test().failEngine = fail; }

void CaptureRenderedSamples(bool capture) { Test().capture = capture; }

// Refers to the live vector, so later renders, clearing and Reset change what the caller sees.
const std::vector<float>& RenderedSamples() { return Test().rendered; }

void ClearRenderedSamples() { Test().rendered.clear(); }

void Reset() { Test() = detail::TestState{}; }

}  // namespace platform::audio::testing
