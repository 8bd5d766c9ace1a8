// State behind platform/audio/testing.h, read by the engine.
#pragma once

#include <vector>

namespace platform::audio::detail {

struct TestState {
    bool forceLoopback = false;
    bool failEngine = false;
    bool capture = false;
    std::vector<float> rendered;
};

TestState& Test();

// Returns at once unless testing::BlockDeviceOpen holds the opens; any thread.
void WaitWhileDeviceOpenBlocked();

}  // namespace platform::audio::detail
