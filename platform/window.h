// Window, window class, window properties and the message queue, over SDL.
// SDL events become the messages a window procedure handles: the close box is
// WM_CLOSE, keys WM_KEYDOWN/WM_KEYUP, text WM_CHAR, mouse buttons
// WM_[LRM]BUTTON(DOWN|UP), the wheel WM_MOUSEWHEEL with 120 per notch in the
// high word of wParam.
#pragma once

#include <string>

#include "platform/win_types.h"

namespace platform {

struct WindowClass {
    WindowProcedure procedure = nullptr;
    std::u16string className;
};

// False when the window system cannot be started or the name is taken.
bool RegisterClass(const WindowClass& windowClass);
bool UnregisterClass(const std::u16string& className);

// Creates a hidden window whose outer size is width × height (the window
// procedure gets WM_NCCREATE then WM_CREATE before this returns). Null when the
// class is unknown or no window can be opened (no display).
HWND CreateWindow(const std::u16string& className, const std::u16string& caption, int x, int y,
                  int width, int height, void* createParams);
// Sends WM_DESTROY to the window procedure, then closes the window.
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);
bool ShowWindow(HWND window);
bool UpdateWindow(HWND window);
std::u16string GetWindowText(HWND window);

bool SetProp(HWND window, const std::u16string& name, void* value);
void* GetProp(HWND window, const std::u16string& name);
void* RemoveProp(HWND window, const std::u16string& name);

// Takes the next message (window-system events are gathered first). False
// when the queue is empty.
bool PeekMessage(Msg* message, bool remove);
void TranslateMessage(const Msg* message);
LRESULT DispatchMessage(const Msg* message);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

bool GetWindowRect(HWND window, Rect* rect);
bool GetClientRect(HWND window, Rect* rect);
bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint);

// The pointer in screen coordinates: while it is over a game window, where
// that window's own events put it; elsewhere, where the window system has it.
bool GetCursorPos(Point* point);
// Into the window's picture: the client size the game gave the window, even
// when the window manager forced another size on it and the picture is shown
// letterboxed.
bool ScreenToClient(HWND window, Point* point);
// Shows or hides the system cursor over the game's windows; returns the
// display counter as the window system keeps it (≥ 0 shown).
int ShowCursor(bool show);

// Hands the window-system event behind the message being dispatched to the
// debug UI when a debug-UI context exists; true when the debug UI took it.
bool OfferToDebugUi(HWND window, UINT message);

// The SDL window behind a handle, for the GPU layer (SDL_Window*).
void* NativeWindow(HWND window);

}  // namespace platform
