// Shared between the window and system parts of the layer.
#pragma once

namespace platform::detail {

// Real key or mouse-button state by virtual-key code.
bool IsVirtualKeyDown(int virtualKey);

// Starts SDL's video and event subsystems once; false without a display.
bool EnsureVideo();

// The pointer in the pixels of an SDL window (SDL_Window*), asked of the X
// server: a round trip, which sees the pointer wherever it is on the window's
// screen, however it got there. False off that screen or off X11.
bool QueryPointerInWindow(void* sdlWindow, int* x, int* y);

// From now on a broken connection to the X display ends the process at once
// with status 1.
void EndProcessWhenDisplayIsLost();

}  // namespace platform::detail
