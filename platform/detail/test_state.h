// State behind platform/testing.h, read by the layer's implementation.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/testing.h"

namespace platform::detail {

struct TestState {
    bool fakeClock = false;
    std::uint32_t fakeNow = 0;
    std::vector<std::uint32_t> sleeps;

    bool scriptedInput = false;
    std::unordered_map<int, bool> keysDown;
    Point cursor;

    bool captureBoxes = false;
    std::vector<testing::CapturedMessageBox> boxes;

    bool failWindowCreation = false;
};

TestState& Test();

}  // namespace platform::detail
