// Shared between the window and system parts of the layer.
#pragma once

namespace platform::detail {

// Real key or mouse-button state by virtual-key code.
bool IsVirtualKeyDown(int virtualKey);

// Starts SDL's video and event subsystems once; false without a display.
bool EnsureVideo();

// From now on a broken connection to the X display ends the process at once
// with status 1.
void EndProcessWhenDisplayIsLost();

}  // namespace platform::detail
