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

// Marks a device open under way for its whole life, so that a test can wait
// until the opens it let go of have ended.
class DeviceOpenInProgress {
public:
    DeviceOpenInProgress();
    ~DeviceOpenInProgress();
    DeviceOpenInProgress(const DeviceOpenInProgress&) = delete;
    DeviceOpenInProgress& operator=(const DeviceOpenInProgress&) = delete;
};

}  // namespace platform::audio::detail
