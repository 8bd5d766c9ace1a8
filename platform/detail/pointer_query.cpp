/*
 * Asks the X server for the pointer's place in an SDL window, through the native display and
 * window handles SDL reports.
 */
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "platform/detail/window_internal.h"

namespace platform::detail {

bool QueryPointerInWindow(void* sdlWindow, int* x, int* y) {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct, and the call fails if it is left unset.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0;
    unsigned int buttons = 0;
    return XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY, x, y,
                         &buttons);
}

}  // namespace platform::detail
