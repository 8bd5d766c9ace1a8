#include "platform/window.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/detail/letterbox.h"
#include "platform/detail/test_state.h"
#include "platform/detail/window_internal.h"
#include "platform/system.h"

namespace platform {

// An HWND is the address of this record. The list holds it by unique_ptr, so the address stays the
// same while other windows come and go.
struct Window {
    SDL_Window* sdl = nullptr;
    WindowProcedure procedure = nullptr;
    std::u16string caption;
    // The values are the callers' pointers; they are neither owned nor freed here.
    std::map<std::u16string, void*> properties;
    // The client size the game asked for, which its picture has: a size the
    // window manager forces on the window letterboxes the picture instead.
    int pictureWidth = 0;
    int pictureHeight = 0;
    // The pointer where the window's own motion events last put it.
    int pointerX = 0;
    int pointerY = 0;
};

namespace {

// Enqueue copies the event byte for byte into the message, so an SDL release with a larger event
// has to fail here and not overrun the array.
static_assert(sizeof(SDL_Event) <= sizeof(Msg::native), "SDL_Event must fit a message");

// Keys, buttons and the pointer as the gathered events left them: what
// GetAsyncKeyState and GetCursorPos report. SDL's own keyboard and mouse state
// sees neither events pushed into the queue nor, in its global pointer state,
// a pointer that another program warped until it moves again.
struct InputState {
    std::bitset<SDL_NUM_SCANCODES> keys;
    Uint32 buttons = 0;
    Window* pointerWindow = nullptr;  // the window that last saw the pointer
    bool pointerInside = false;       // false once it has left that window
};

struct WindowSystem {
    std::map<std::u16string, WindowClass> classes;
    std::vector<std::unique_ptr<Window>> windows;
    std::deque<Msg> queue;
    // The cursor shows while this is zero or more; see ShowCursor.
    int cursorCounter = 0;
    InputState input;
};

// Never destroyed: windows may still be closed by other objects' destructors at exit.
// The message DispatchMessage is handing to a window procedure right now.
const Msg* g_dispatching = nullptr;

WindowSystem& System() {
    static WindowSystem* system = new WindowSystem;
    return *system;
}

// Compares addresses and does not read through the handle, so a null or already closed handle
// gives nullptr. The public calls rely on this to reject such handles.
Window* FindWindow(HWND handle) {
    for (auto& w : System().windows)
        if (w.get() == handle) return w.get();
    return nullptr;
}

Window* FindWindowBySdlId(Uint32 id) {
    for (auto& w : System().windows)
        if (w->sdl && SDL_GetWindowID(w->sdl) == id) return w.get();
    // An event that names a window already closed ends up here, and the callers then drop it.
    return nullptr;
}

// The window whose pixels the cursor is read in: the last one that saw the
// pointer, or the first one until any has.
const Window* PointerWindow() {
    if (System().input.pointerWindow) return System().input.pointerWindow;
    return System().windows.empty() ? nullptr : System().windows.front().get();
}

// Over the window its own events say where the pointer is, also when another
// program warped it there; SDL's global pointer state would not have seen that.
// Outside, the window hears nothing more (its last motion is clamped to its
// edge), so the window system is asked, only then, since that is a round trip.
bool PointerInWindow(const Window& w, int* x, int* y) {
    const InputState& input = System().input;
    if (input.pointerInside && input.pointerWindow == &w) {
        *x = w.pointerX;
        *y = w.pointerY;
        return true;
    }
    return detail::QueryPointerInWindow(w.sdl, x, y);
}

// Virtual-key codes against SDL scancodes. A generic key (Shift) matches both
// of its sides.
struct KeyMapping {
    int vk;
    SDL_Scancode scancode;
};

// The order of the rows matters: VirtualKeyForScancode takes the first row with a matching
// scancode, so the generic VK_SHIFT row has to stand before VK_LSHIFT. A code may fill several
// rows, as VK_RETURN does for the main and the keypad key.
constexpr KeyMapping kKeyMappings[] = {
    {VK_BACK, SDL_SCANCODE_BACKSPACE}, {VK_TAB, SDL_SCANCODE_TAB},
    {VK_RETURN, SDL_SCANCODE_RETURN}, {VK_RETURN, SDL_SCANCODE_KP_ENTER},
    {VK_SHIFT, SDL_SCANCODE_LSHIFT}, {VK_SHIFT, SDL_SCANCODE_RSHIFT},
    {VK_CONTROL, SDL_SCANCODE_LCTRL}, {VK_CONTROL, SDL_SCANCODE_RCTRL},
    {VK_MENU, SDL_SCANCODE_LALT}, {VK_MENU, SDL_SCANCODE_RALT},
    {VK_PAUSE, SDL_SCANCODE_PAUSE}, {VK_CAPITAL, SDL_SCANCODE_CAPSLOCK},
    {VK_ESCAPE, SDL_SCANCODE_ESCAPE}, {VK_SPACE, SDL_SCANCODE_SPACE},
    {VK_PRIOR, SDL_SCANCODE_PAGEUP}, {VK_NEXT, SDL_SCANCODE_PAGEDOWN},
    {VK_END, SDL_SCANCODE_END}, {VK_HOME, SDL_SCANCODE_HOME},
    {VK_LEFT, SDL_SCANCODE_LEFT}, {VK_UP, SDL_SCANCODE_UP},
    {VK_RIGHT, SDL_SCANCODE_RIGHT}, {VK_DOWN, SDL_SCANCODE_DOWN},
    {VK_INSERT, SDL_SCANCODE_INSERT}, {VK_DELETE, SDL_SCANCODE_DELETE},
    {VK_LWIN, SDL_SCANCODE_LGUI}, {VK_RWIN, SDL_SCANCODE_RGUI},
    {VK_APPS, SDL_SCANCODE_APPLICATION},
    {VK_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY}, {VK_ADD, SDL_SCANCODE_KP_PLUS},
    {VK_SUBTRACT, SDL_SCANCODE_KP_MINUS}, {VK_DECIMAL, SDL_SCANCODE_KP_PERIOD},
    {VK_DIVIDE, SDL_SCANCODE_KP_DIVIDE},
    {VK_LSHIFT, SDL_SCANCODE_LSHIFT}, {VK_RSHIFT, SDL_SCANCODE_RSHIFT},
    {VK_LCONTROL, SDL_SCANCODE_LCTRL}, {VK_RCONTROL, SDL_SCANCODE_RCTRL},
    {VK_LMENU, SDL_SCANCODE_LALT}, {VK_RMENU, SDL_SCANCODE_RALT},
};

// Letters, digits, numpad digits and function keys run in order in both sets.
bool ForEachScancode(int vk, bool (*test)(SDL_Scancode)) {
    if (vk >= 'A' && vk <= 'Z') return test(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (vk - 'A')));
    if (vk >= '1' && vk <= '9') return test(static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (vk - '1')));
    // Zero stands apart because SDL numbers the digits 1 to 9 and then 0, while the virtual-key
    // codes start at 0. The numpad digits need the same split.
    if (vk == '0') return test(SDL_SCANCODE_0);
    if (vk >= VK_NUMPAD0 + 1 && vk <= VK_NUMPAD0 + 9)
        return test(static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + (vk - VK_NUMPAD0 - 1)));
    if (vk == VK_NUMPAD0) return test(SDL_SCANCODE_KP_0);
    if (vk >= VK_F1 && vk <= VK_F12)
        return test(static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + (vk - VK_F1)));
    // Goes on past a row whose test fails: for VK_SHIFT the left key is tried first, then the
    // right one.
    for (const auto& m : kKeyMappings)
        if (m.vk == vk && test(m.scancode)) return true;
    return false;
}

// The generic code a key-down message carries for a scancode (Shift, not left
// Shift), as the window system reports keys to a window procedure.
int VirtualKeyForScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0) return '0';
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return VK_NUMPAD0 + 1 + (sc - SDL_SCANCODE_KP_1);
    if (sc == SDL_SCANCODE_KP_0) return VK_NUMPAD0;
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return VK_F1 + (sc - SDL_SCANCODE_F1);
    for (const auto& m : kKeyMappings)
        if (m.scancode == sc) return m.vk;  // generic codes come first in the table
    // A scancode without a code yields 0; the key message is still queued, with a wParam of 0.
    return 0;
}

LPARAM PointLParam(int x, int y) {
    // x goes into the low word and y into the high word, each cut to 16 bits: (-5, 10) packs to
    // 0x000AFFFB. Coordinates can be negative, so a reader has to sign-extend each word.
    return static_cast<LPARAM>((static_cast<unsigned>(x) & 0xFFFFu) |
                               ((static_cast<unsigned>(y) & 0xFFFFu) << 16));
}

void Enqueue(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const SDL_Event* event) {
    Msg msg;
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    if (event) {
        msg.hasNative = true;
        // The whole event is copied because the caller's SDL_Event is overwritten by the next
        // poll, while the message may wait in the queue.
        std::memcpy(msg.native.data(), event, sizeof(SDL_Event));
    }
    System().queue.push_back(msg);
}

void AppendUtf16(std::u16string& out, const char* utf8) {
    const std::u16string wide = MultiByteToWide(utf8, CP_UTF8);
    out += wide;
}

void TrackInput(const SDL_Event& e) {
    InputState& input = System().input;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.keysym.scancode >= 0 && e.key.keysym.scancode < SDL_NUM_SCANCODES)
                input.keys[e.key.keysym.scancode] = e.type == SDL_KEYDOWN;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button >= 1 && e.button.button <= 32) {
                if (e.type == SDL_MOUSEBUTTONDOWN) input.buttons |= SDL_BUTTON(e.button.button);
                else input.buttons &= ~SDL_BUTTON(e.button.button);
            }
            break;
        case SDL_MOUSEMOTION:
            if (Window* w = FindWindowBySdlId(e.motion.windowID)) {
                w->pointerX = e.motion.x;
                w->pointerY = e.motion.y;
                input.pointerWindow = w;
                input.pointerInside = true;
            }
            break;
        case SDL_WINDOWEVENT:
            // Keys and buttons let go elsewhere are never seen here.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.keys.reset();
                input.buttons = 0;
            }
            // Until the pointer moves over the window again, the cursor is
            // asked of the window system.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE && input.pointerWindow &&
                input.pointerWindow == FindWindowBySdlId(e.window.windowID)) {
                input.pointerInside = false;
            }
            break;
        default:
            break;
    }
}

void TranslateEvent(const SDL_Event& e) {
    // Comes before any message is queued, and also covers events that make no message. Since a
    // poll drains all waiting events, the key state can run ahead of the queue: a quick press and
    // release leaves the key up while both messages still wait.
    TrackInput(e);
    switch (e.type) {
        case SDL_QUIT:
            // The session asks the program to end: the first window gets its close box.
            if (!System().windows.empty()) Enqueue(System().windows.front().get(), WM_CLOSE, 0, 0, &e);
            break;
        case SDL_WINDOWEVENT:
            // Close is the one window event that becomes a message here; a resize queues no
            // WM_SIZE.
            if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                if (Window* w = FindWindowBySdlId(e.window.windowID)) Enqueue(w, WM_CLOSE, 0, 0, &e);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (Window* w = FindWindowBySdlId(e.key.windowID)) {
                const int vk = VirtualKeyForScancode(e.key.keysym.scancode);
                // The low word is a repeat count of 1, and bits 16 to 23 hold SDL's scancode. For
                // A, scancode 4, a first press gives 0x00040001, a held repeat 0x40040001 and a
                // release 0xC0040001.
                LPARAM l = 1 | (static_cast<LPARAM>(e.key.keysym.scancode & 0xFF) << 16);
                if (e.type == SDL_KEYUP) l |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
                else if (e.key.repeat) l |= LPARAM{1} << 30;
                Enqueue(w, e.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(vk), l, &e);
            }
            break;
        case SDL_TEXTINPUT:
            if (Window* w = FindWindowBySdlId(e.text.windowID)) {
                std::u16string units;
                AppendUtf16(units, e.text.text);
                // One message per UTF-16 unit, so a character beyond U+FFFF arrives as two WM_CHAR
                // messages, high surrogate first.
                for (char16_t u : units) Enqueue(w, WM_CHAR, u, 1, &e);
            }
            break;
        case SDL_MOUSEMOTION:
            if (Window* w = FindWindowBySdlId(e.motion.windowID))
                Enqueue(w, WM_MOUSEMOVE, 0, PointLParam(e.motion.x, e.motion.y), &e);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (Window* w = FindWindowBySdlId(e.button.windowID)) {
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // Stays 0 for the side buttons, which are tracked in the input state but queue no
                // message.
                UINT message = 0;
                if (e.button.button == SDL_BUTTON_LEFT) message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
                if (e.button.button == SDL_BUTTON_RIGHT) message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
                if (e.button.button == SDL_BUTTON_MIDDLE) message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
                if (message) Enqueue(w, message, 0, PointLParam(e.button.x, e.button.y), &e);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (Window* w = FindWindowBySdlId(e.wheel.windowID)) {
                int notches = e.wheel.y;
                // SDL marks reversed scrolling this way; negating gives the usual sense, positive
                // away from the user.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                if (notches != 0) {
                    // One notch towards the user is -120, stored as 0xFF88 in the high word;
                    // HighWordSigned turns it back into -120.
                    const int delta = notches * WHEEL_DELTA;
                    Enqueue(w, WM_MOUSEWHEEL, MakeWParam(0, static_cast<unsigned>(delta)), 0, &e);
                }
            }
            break;
        default:
            break;
    }
}

void GatherEvents() {
    // With no event system running there is nothing to poll, yet messages posted by the program
    // itself are still delivered by PeekMessage.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) TranslateEvent(e);
}

}  // namespace

namespace detail {

// Starts video and events once and reports whether a usable window system is there. Later calls
// return at once while video is up.
bool EnsureVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    // Without a display SDL falls back to drivers that show nothing; a player
    // would get an invisible game, so that counts as no window system unless
    // someone asked for such a driver by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        // Undoes the start-up above, so SDL_WasInit reports no video and a later call tries
        // afresh.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    if (driver && SDL_strcmp(driver, "x11") == 0) EndProcessWhenDisplayIsLost();
    return true;
}

bool IsVirtualKeyDown(int vk) {
    // Before video is up no event has been gathered, so every key reads as up.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    if (vk == VK_LBUTTON || vk == VK_RBUTTON || vk == VK_MBUTTON) {
        const int button = vk == VK_LBUTTON ? SDL_BUTTON_LEFT : vk == VK_RBUTTON ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE;
        return (System().input.buttons & SDL_BUTTON(button)) != 0;
    }
    // The parameter is a plain function pointer, so the lambda can capture nothing and reaches the
    // key bits through System().
    return ForEachScancode(vk, [](SDL_Scancode sc) { return System().input.keys.test(sc); });
}

}  // namespace detail

bool RegisterClass(const WindowClass& windowClass) {
    if (!windowClass.procedure || windowClass.className.empty()) return false;
    // A second registration under the same name is refused and the first one stays.
    if (System().classes.count(windowClass.className)) return false;
    // The class name is what the window system shows as the application's class.
    SDL_SetHint("SDL_VIDEO_X11_WMCLASS", WideToUtf8(windowClass.className).c_str());
    // The hint above has to be set by now, because SDL reads it while starting X11 video. The
    // class is stored after this check, so a failure leaves nothing registered and CreateWindow
    // finds no class.
    if (detail::Test().failWindowCreation || !detail::EnsureVideo()) return false;
    System().classes[windowClass.className] = windowClass;
    return true;
}

// Windows already open are unaffected: each holds its own copy of the procedure pointer.
bool UnregisterClass(const std::u16string& className) { return System().classes.erase(className) > 0; }

HWND CreateWindow(const std::u16string& className, const std::u16string& caption, int x, int y,
                  int width, int height, void* createParams) {
    const auto cls = System().classes.find(className);
    if (cls == System().classes.end() || detail::Test().failWindowCreation) return nullptr;
    // Created hidden, so the procedure can finish its set-up before ShowWindow makes anything
    // visible.
    SDL_Window* sdl = SDL_CreateWindow(WideToUtf8(caption).c_str(), x, y, width, height,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!sdl) return nullptr;
    auto window = std::make_unique<Window>();
    window->sdl = sdl;
    window->procedure = cls->second.procedure;
    window->caption = caption;
    window->pictureWidth = width;
    window->pictureHeight = height;
    HWND handle = window.get();
    // Listed before the procedure first runs, because calls it makes on its own handle, such as
    // SetProp, look the window up here.
    System().windows.push_back(std::move(window));

    // Lives on this stack frame: the procedure may read it during the two calls below but must not
    // keep its address.
    CreateStruct create{createParams};
    const LPARAM createLParam = reinterpret_cast<LPARAM>(&create);
    handle->procedure(handle, WM_NCCREATE, 0, createLParam);
    // A result of -1 refuses the window. It is then taken down the normal way, so the procedure
    // also gets WM_DESTROY.
    if (handle->procedure(handle, WM_CREATE, 0, createLParam) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    return handle;
}

bool DestroyWindow(HWND window) {
    Window* w = FindWindow(window);
    if (!w) return false;
    // Sent while the window is still listed and its SDL window exists, so the procedure can still
    // read its properties or use the handle.
    w->procedure(w, WM_DESTROY, 0, 0);
    SDL_DestroyWindow(w->sdl);
    // Cleared before the record is freed, since GetCursorPos reads through this pointer.
    if (System().input.pointerWindow == w) System().input.pointerWindow = nullptr;
    auto& windows = System().windows;
    // Erasing the entry frees the record, so w must not be used after this. Messages still queued
    // for the window are dropped by DispatchMessage, which no longer finds it.
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [w](const std::unique_ptr<Window>& p) { return p.get() == w; }),
                  windows.end());
    return true;
}

bool IsWindow(HWND window) { return FindWindow(window) != nullptr; }

bool ShowWindow(HWND window) {
    Window* w = FindWindow(window);
    if (!w) return false;
    SDL_ShowWindow(w->sdl);
    return true;
}

// No paint message exists here; the call just tells whether the handle is open.
bool UpdateWindow(HWND window) { return IsWindow(window); }

std::u16string GetWindowText(HWND window) {
    Window* w = FindWindow(window);
    return w ? w->caption : std::u16string{};
}

bool SetProp(HWND window, const std::u16string& name, void* value) {
    Window* w = FindWindow(window);
    if (!w) return false;
    // Replaces any earlier value under the name without freeing it.
    w->properties[name] = value;
    return true;
}

void* GetProp(HWND window, const std::u16string& name) {
    Window* w = FindWindow(window);
    if (!w) return nullptr;
    const auto it = w->properties.find(name);
    // A missing name and a stored null pointer look the same to the caller.
    return it == w->properties.end() ? nullptr : it->second;
}

void* RemoveProp(HWND window, const std::u16string& name) {
    Window* w = FindWindow(window);
    if (!w) return nullptr;
    const auto it = w->properties.find(name);
    if (it == w->properties.end()) return nullptr;
    // Handed back so that the caller can release what it points to; closing the window does not.
    void* value = it->second;
    w->properties.erase(it);
    return value;
}

bool PeekMessage(Msg* message, bool remove) {
    // Runs on each call, even with messages waiting, which keeps GetAsyncKeyState and GetCursorPos
    // current.
    GatherEvents();
    auto& queue = System().queue;
    if (queue.empty()) return false;
    *message = queue.front();
    // Without removal the message stays at the front and the next call returns it again.
    if (remove) queue.pop_front();
    return true;
}

// Characters already arrive as their own text events.
void TranslateMessage(const Msg*) {}

LRESULT DispatchMessage(const Msg* message) {
    Window* w = FindWindow(message->hwnd);
    // Messages without a window, WM_QUIT among them, end here and reach no procedure; the message
    // loop has to recognise them itself.
    if (!w) return 0;
    // A procedure may run a message loop of its own, so the outer message is put back afterwards.
    // OfferToDebugUi depends on this pointer.
    const Msg* outer = g_dispatching;
    g_dispatching = message;
    const LRESULT result = w->procedure(w, message->message, message->wParam, message->lParam);
    g_dispatching = outer;
    return result;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = FindWindow(window);
    if (!w) return 0;
    // Calls the procedure directly, ahead of anything queued, and leaves g_dispatching as it was.
    return w->procedure(w, message, wParam, lParam);
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window is accepted and makes a message for the loop itself; a handle that is not open
    // is refused.
    if (window && !IsWindow(window)) return false;
    Enqueue(window, message, wParam, lParam, nullptr);
    return true;
}

// Joins the end of the queue, so messages already waiting are handled first.
void PostQuitMessage(int exitCode) { Enqueue(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, nullptr); }

LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_NCCREATE: return 1;
        // A procedure that wants to keep its window open has to handle WM_CLOSE itself and not
        // pass it on to here.
        case WM_CLOSE: DestroyWindow(window); return 0;
        default: return 0;
    }
}

bool GetWindowRect(HWND window, Rect* rect) {
    Window* w = FindWindow(window);
    if (!w || !rect) return false;
    int x = 0, y = 0, width = 0, height = 0;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowPosition(w->sdl, &x, &y);
    SDL_GetWindowSize(w->sdl, &width, &height);
    // SDL sets the sizes to 0 when it can't tell them, and the result is then the client area.
    // With a client of 640x480 at (100, 100), a top border of 30 and 5 on the other sides, the
    // rectangle is (95, 70) to (745, 585).
    SDL_GetWindowBordersSize(w->sdl, &top, &left, &bottom, &right);
    *rect = {x - left, y - top, x + width + right, y + height + bottom};
    return true;
}

bool GetClientRect(HWND window, Rect* rect) {
    Window* w = FindWindow(window);
    if (!w || !rect) return false;
    int width = 0, height = 0;
    // The window's real size, which differs from the picture size once something else has resized
    // the window.
    SDL_GetWindowSize(w->sdl, &width, &height);
    *rect = {0, 0, width, height};
    return true;
}

bool MoveWindow(HWND window, int x, int y, int width, int height, bool) {
    Window* w = FindWindow(window);
    if (!w) return false;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(w->sdl, &top, &left, &bottom, &right);
    // Takes outer sizes, the reverse of GetWindowRect: 650x515 with borders of 30 on top and 5
    // elsewhere gives a 640x480 picture. The lower bound of 1 keeps the sizes positive for
    // ScreenToClient. Unlike a resize from outside, this changes the picture size as well.
    w->pictureWidth = std::max(1, width - left - right);
    w->pictureHeight = std::max(1, height - top - bottom);
    SDL_SetWindowSize(w->sdl, w->pictureWidth, w->pictureHeight);
    SDL_SetWindowPosition(w->sdl, x + left, y + top);
    return true;
}

bool GetCursorPos(Point* point) {
    if (!point) return false;
    if (detail::Test().scriptedInput) {
        *point = detail::Test().cursor;
        return true;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    int x = 0, y = 0;
    if (const Window* w = PointerWindow(); w && PointerInWindow(*w, &x, &y)) {
        int left = 0, top = 0;
        SDL_GetWindowPosition(w->sdl, &left, &top);
        *point = {left + x, top + y};
        return true;
    }
    // No window of ours, or a window system that cannot be asked.
    SDL_GetGlobalMouseState(&point->x, &point->y);
    return true;
}

bool ScreenToClient(HWND window, Point* point) {
    Window* w = FindWindow(window);
    if (!w || !point) return false;
    if (detail::Test().scriptedInput) return true;  // scripted positions are client positions
    int x = 0, y = 0;
    SDL_GetWindowPosition(w->sdl, &x, &y);
    int width = 0, height = 0;
    SDL_GetWindowSize(w->sdl, &width, &height);
    // Window pixels to the picture's own: the window may have been forced to
    // another size and show the picture letterboxed.
    const detail::PictureRect shown = detail::Letterbox(w->pictureWidth, w->pictureHeight, width, height);
    // Guards the division below when no part of the picture is shown.
    if (shown.width <= 0 || shown.height <= 0) return false;
    const auto toPicture = [](int at, int offset, int shownSize, int pictureSize) {
        // Floor keeps points just outside the picture negative: one pixel left of a 100-wide
        // picture shown 200 wide gives -0.5 and so -1, where truncation would give 0, inside the
        // picture. Results are not clamped, so callers must expect values outside it.
        return static_cast<int>(std::floor(static_cast<double>(at - offset) * pictureSize / shownSize));
    };
    point->x = toPicture(point->x - x, shown.x, shown.width, w->pictureWidth);
    point->y = toPicture(point->y - y, shown.y, shown.height, w->pictureHeight);
    return true;
}

int ShowCursor(bool show) {
    int& counter = System().cursorCounter;
    // Calls add up: after two hides it takes two shows to bring the cursor back. The count is kept
    // even while video is down, when SDL isn't told.
    counter += show ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(counter >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return counter;
}

bool OfferToDebugUi(HWND window, UINT message) {
    // The SDL backend of the debug UI needs both a context and its own
    // initialisation; the game never creates either, so it declines.
    if (ImGui::GetCurrentContext() == nullptr) return false;
    if (ImGui::GetIO().BackendPlatformUserData == nullptr) return false;
    const Msg* current = g_dispatching;
    // Accepts only the message being dispatched right now, and only if it came from an SDL event.
    // Posted messages carry none, and a message sent from inside a procedure has to match both
    // window and number.
    if (!current || !current->hasNative || current->hwnd != window || current->message != message) return false;
    SDL_Event event;
    // Copied into a real SDL_Event because the message holds raw bytes.
    std::memcpy(&event, current->native.data(), sizeof event);
    return ImGui_ImplSDL2_ProcessEvent(&event);
}

void* NativeWindow(HWND window) {
    Window* w = FindWindow(window);
    // Returned untyped so that callers need no SDL types; MessageBoxA casts it back, and null
    // there means a box without a parent.
    return w ? w->sdl : nullptr;
}

}  // namespace platform
