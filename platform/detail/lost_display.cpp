#include <X11/Xlib.h>
#include <unistd.h>

#include "platform/detail/window_internal.h"

namespace platform::detail {

namespace {

// Xlib's own handler ends the process with exit(), whose handlers then close
// the game's window over the dead connection and spin there for ever. The
// connection is gone for good (a logout, a lost remote session, a stopped X
// server), so the process ends at once, without those handlers; nothing is
// saved, as when the window is closed.
int EndOnLostDisplay(Display*) {
    static const char kMessage[] = "QUORVANT: the connection to the display was lost\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    _exit(1);
}

}  // namespace

void EndProcessWhenDisplayIsLost() { XSetIOErrorHandler(&EndOnLostDisplay); }

}  // namespace platform::detail
