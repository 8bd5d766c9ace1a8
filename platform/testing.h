// Hooks that let a test drive the platform layer deterministically: a clock
// that only Sleep and the test advance, scripted key and cursor state, and
// captured message boxes. Nothing in the game calls these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace platform::testing {

// Fake clock: timeGetTime returns `now`, Sleep adds to it and records the call.
void UseFakeClock(std::uint32_t now);
void AdvanceFakeClock(std::uint32_t milliseconds);
const std::vector<std::uint32_t>& Sleeps();
void UseRealClock();

// Scripted input: GetAsyncKeyState and GetCursorPos read these instead of the
// window system.
void UseScriptedInput(bool scripted);
void SetKeyDown(int virtualKey, bool down);
void SetCursorClientPos(int x, int y);

struct CapturedMessageBox {
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT type = 0;
};
// While capturing, MessageBoxA records the box and returns IDOK at once.
void CaptureMessageBoxes(bool capture);
const std::vector<CapturedMessageBox>& MessageBoxes();

// Makes CreateWindow fail as it does without a display.
void FailWindowCreation(bool fail);

// Back to the real clock, real input, real message boxes; clears the records.
void ResetAll();

}  // namespace platform::testing
