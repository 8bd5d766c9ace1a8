// Hooks that let a test drive the platform layer deterministically: a clock
// that only Sleep and the test advance, a fixed OS random source, scripted
// key and cursor state, and captured message boxes. Nothing in the game calls
// these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/joystick.h"
#include "platform/win_types.h"

namespace platform::testing {

// Fake clock: timeGetTime returns `now`, Sleep adds to it and records the call.
// The record keeps the latest kKeptSleeps calls, so that a program playing
// millions of frames on the fake clock holds no more memory than a short one.
inline constexpr std::size_t kKeptSleeps = 1024;
void UseFakeClock(std::uint32_t now);
void AdvanceFakeClock(std::uint32_t milliseconds);
const std::vector<std::uint32_t>& Sleeps();
void UseRealClock();

// Fixed OS random source: OsRandom32 returns `value` every time, so that the
// game's start-up seeding (the clock and this source) gives one run only.
void UseFixedOsRandom(std::uint32_t value);

// Scripted input: GetAsyncKeyState and GetCursorPos read these instead of the
// window system.
void UseScriptedInput(bool scripted);
void SetKeyDown(int virtualKey, bool down);
void SetCursorClientPos(int x, int y);

// Scripted pad: JoyGetPosEx and JoyGetDevCaps answer from this record and
// these capabilities instead of SDL (the button count is the layer's own).
// It starts unplugged, centred, with six axes up to 65535 and 16 buttons.
void UseScriptedPad(bool scripted);
void SetPadConnected(bool connected);
JoyInfoEx& ScriptedPadState();
JoyCaps& ScriptedPadCaps();

// A real SDL virtual pad that the joystick layer reads as joystick 0 while
// no other pad is plugged in. As a game controller its buttons are SDL's
// controller buttons (0 south, 1 east, 2 west, 3 north, 4 back, 5 guide,
// 6 start, 7 left stick, 8 right stick, 9 left shoulder, 10 right shoulder,
// 11 to 14 d-pad up, down, left, right) and its axes left x, left y, right x,
// right y, left trigger, right trigger. False when SDL refuses.
bool AttachVirtualPad(bool asGameController, int axes, int buttons, int hats);
void SetVirtualPadAxis(int axis, std::int16_t value);
void SetVirtualPadButton(int button, bool down);
inline constexpr int kHatUp = 0x1;
inline constexpr int kHatRight = 0x2;
inline constexpr int kHatDown = 0x4;
inline constexpr int kHatLeft = 0x8;
void SetVirtualPadHat(int hat, int directions);
void DetachVirtualPad();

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

// Real window-system input for a real window, bypassing the scripted input:
// events pushed into SDL's queue for the window, as the window system would
// deliver them. Keys go by SDL's own key names ("W", "Left Shift", "Return",
// "Escape", "Up"); buttons are 1 left, 2 middle, 3 right; points are window
// pixels. False when the window or the name is unknown.
bool PushKeyEvent(HWND window, const char* keyName, bool down);
bool PushMouseButtonEvent(HWND window, int button, bool down, int x, int y);
bool PushMouseMotionEvent(HWND window, int x, int y);
// Moves the pointer to a point given in the window's pixels, which may lie
// outside it, through a connection of its own to the X display, as another
// program would.
bool WarpPointerFromAnotherClient(HWND window, int x, int y);
// Where the pointer is on the window's screen, as another program asks the X
// display for it.
bool PointerOnScreenFromAnotherClient(HWND window, Point* point);
// Gives the real window another client size, as a tiling window manager or
// `xdotool windowsize` would; the game's picture keeps its own size.
bool ForceWindowSize(HWND window, int width, int height);

// Back to the real clock, real input, the real pad, real message boxes;
// clears the records and detaches a virtual pad.
void ResetAll();

}  // namespace platform::testing
