// An X server of the test process's own, for tests whose window must not share
// the display with the other test programs' windows (the pointer, the
// stacking, a forced window size).
#pragma once

#include <string>

namespace test_support {

// Starts Xvfb on a free display once per process and points DISPLAY at it,
// before anything opens the display; the server ends with the process. False
// (with the reason) when no server could be started.
bool UsePrivateDisplay(std::string* failure);

}  // namespace test_support
