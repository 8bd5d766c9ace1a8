// The real-input hooks of platform/testing.h.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "platform/testing.h"
#include "platform/window.h"

namespace platform::testing {

namespace {

SDL_Window* Sdl(HWND window) { return static_cast<SDL_Window*>(NativeWindow(window)); }

// Stamps the event and queues it. SDL copies the event, so callers may pass a local. SDL_PushEvent
// returns 0 when an event filter drops the event and a negative value on error, so both come back
// as false.
bool Push(SDL_Event& event) {
    event.common.timestamp = SDL_GetTicks();
    return SDL_PushEvent(&event) == 1;
}

// A connection of the caller's own to the display of the window's X server;
// null when the window is not an X11 window.
Display* ConnectAsAnotherClient(HWND window, SDL_SysWMinfo* info) {
    // On success info also holds the X11 window id, which is valid on the new connection because
    // ids belong to the server. The caller must close the returned display.
    SDL_Window* sdl = Sdl(window);
    if (sdl == nullptr) return nullptr;
    // SDL_GetWindowWMInfo reads the version first and fails if it is not filled in.
    SDL_VERSION(&info->version);
    if (!SDL_GetWindowWMInfo(sdl, info) || info->subsystem != SDL_SYSWM_X11) return nullptr;
    return XOpenDisplay(DisplayString(info->info.x11.display));
}

}  // namespace

bool PushKeyEvent(HWND window, const char* keyName, bool down) {
    SDL_Window* sdl = Sdl(window);
    // Takes SDL's scancode names, such as "Space"; an unknown name queues nothing.
    const SDL_Scancode scancode = SDL_GetScancodeFromName(keyName);
    if (sdl == nullptr || scancode == SDL_SCANCODE_UNKNOWN) return false;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(sdl);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    // The key code follows the current keyboard layout, while the scancode names the physical key.
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    return Push(event);
}

bool PushMouseButtonEvent(HWND window, int button, bool down, int x, int y) {
    SDL_Window* sdl = Sdl(window);
    // SDL numbers the buttons 1 left, 2 middle, 3 right, 4 and 5 the extra ones.
    if (sdl == nullptr || button < 1 || button > 5) return false;
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(sdl);
    event.button.button = static_cast<Uint8>(button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return Push(event);
}

bool PushMouseMotionEvent(HWND window, int x, int y) {
    SDL_Window* sdl = Sdl(window);
    if (sdl == nullptr) return false;
    SDL_Event event{};
    // The relative motion and button state stay zero, so only the position carries information.
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(sdl);
    event.motion.x = x;
    event.motion.y = y;
    return Push(event);
}

bool WarpPointerFromAnotherClient(HWND window, int x, int y) {
    SDL_SysWMinfo info;
    Display* other = ConnectAsAnotherClient(window, &info);
    if (other == nullptr) return false;
    // With None as the source window the move is unconditional, and x, y count from the window's
    // top left corner.
    XWarpPointer(other, None, info.info.x11.window, 0, 0, 0, 0, x, y);
    // Waits until the server has handled the warp, so the pointer has moved before this returns.
    XSync(other, False);
    XCloseDisplay(other);
    return true;
}

bool PointerOnScreenFromAnotherClient(HWND window, Point* point) {
    SDL_SysWMinfo info;
    Display* other = point != nullptr ? ConnectAsAnotherClient(window, &info) : nullptr;
    if (other == nullptr) return false;
    ::Window root = 0, child = 0;
    int windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    // Root coordinates go into point; the result is false when the pointer is on another X screen
    // than the window.
    const bool onScreen = XQueryPointer(other, info.info.x11.window, &root, &child, &point->x, &point->y, &windowX,
                                        &windowY, &buttons);
    XCloseDisplay(other);
    return onScreen;
}

bool ForceWindowSize(HWND window, int width, int height) {
    SDL_Window* sdl = Sdl(window);
    if (sdl == nullptr || width <= 0 || height <= 0) return false;
    // SDL reports no result here, so true means only that the size was requested.
    SDL_SetWindowSize(sdl, width, height);
    return true;
}

}  // namespace platform::testing
