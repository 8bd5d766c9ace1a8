/*
 * Implements the test switches as plain writes to one shared TestState, which the platform calls
 * consult each time they run. A switch and its data are separate: setting a key, a cursor position
 * or a pad record has no effect on the game's view until the matching scripted mode is on.
 */
#include "platform/testing.h"

#include "platform/detail/test_state.h"

namespace platform::detail {

TestState& Test() {
    static TestState state;
    return state;
}

}  // namespace platform::detail

namespace platform::testing {

using detail::Test;

void UseFakeClock(std::uint32_t now) {
    Test().fakeClock = true;
    Test().fakeNow = now;
    // Each start of the fake clock begins a new sleep record; going back to the real clock keeps
    // the old one readable.
    Test().sleeps.clear();
}

void AdvanceFakeClock(std::uint32_t milliseconds) { Test().fakeNow += milliseconds; }

const std::vector<std::uint32_t>& Sleeps() { return Test().sleeps; }

void UseRealClock() { Test().fakeClock = false; }

void UseFixedOsRandom(std::uint32_t value) {
    Test().fixedOsRandom = true;
    Test().osRandomValue = value;
}

void UseScriptedInput(bool scripted) { Test().scriptedInput = scripted; }

void SetKeyDown(int virtualKey, bool down) { Test().keysDown[virtualKey] = down; }

void SetCursorClientPos(int x, int y) { Test().cursor = {x, y}; }

void UseScriptedPad(bool scripted) { Test().scriptedPad = scripted; }

void SetPadConnected(bool connected) { Test().padConnected = connected; }

JoyInfoEx& ScriptedPadState() { return Test().padState; }

JoyCaps& ScriptedPadCaps() { return Test().padCaps; }

void CaptureMessageBoxes(bool capture) { Test().captureBoxes = capture; }

const std::vector<CapturedMessageBox>& MessageBoxes() { return Test().boxes; }

void FailWindowCreation(bool fail) { Test().failWindowCreation = fail; }

void ResetAll() {
    DetachVirtualPad();
    // Assigned in place, so references handed out earlier still refer to the live state, now with
    // default contents.
    Test() = detail::TestState{};
}

}  // namespace platform::testing
