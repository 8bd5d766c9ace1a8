// The single application object: the game window, start-up of every
// framework service, the fixed-pace main loop and shutdown.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

class Application {
public:
    static Application* GetInstance();
    ~Application();

    void Run();
    bool Init(int width, int height);
    bool InitWindow(int width, int height, const char* caption, const char* className);
    void SetClientSize(int width, int height);
    bool ProcessMessages();
    void Release();
    // What start-up loads last, after the key bindings: handed over once before
    // the start by the one place that knows the game (the weapon-parts inventory).
    void SetLoadAtStart(void (*load)()) { loadAtStart = load; }

    // One pass of the main loop; false when the window was closed during the
    // message pump and the loop is to end.
    bool RunFrame();
    // The end of Run: the scene, the collision list, the keyboard, the
    // shaders, the device, the audio and the window, in this order.
    void Shutdown();

    platform::HWND window = nullptr;
    // Rotation of the last wheel message of this frame's pump, 120 per notch.
    int wheelDelta = 0;
    // The last message handled was a key-down, character or button-down message.
    bool inputMessageFlag = false;
    int targetFrameRate = 60;
    bool quitRequested = false;

private:
    Application() = default;
    void LimitFrameRate();

    std::uint32_t frameStart = 0;
    void (*loadAtStart)() = nullptr;
};

platform::LRESULT WindowProc(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                             platform::LPARAM lParam);

// The program's entry: runs the application; always 0.
int WinMain();
