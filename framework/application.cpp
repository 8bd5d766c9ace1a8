/*
 * Runs the program from window creation to shutdown. Init brings up window, device, audio and
 * input and then calls the load hook; Run repeats RunFrame until the window is gone, and Shutdown
 * takes everything down. Window messages reach the single Application through a property stored on
 * the window, and WindowProc writes the wheel and input state while ProcessMessages dispatches.
 * The window pointer ties these together: closing clears it, and RunFrame stops on null.
 */
#include "framework/application.h"

#include "framework/audio_manager.h"
#include "framework/collision_manager.h"
#include "framework/direct3d.h"
#include "framework/joystick.h"
#include "framework/key_config.h"
#include "framework/keyboard.h"
#include "framework/scene_manager.h"
#include "framework/shader_manager.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

constexpr char16_t kInstanceProperty[] = u"GameWindowInstance";

bool IsInputMessage(platform::UINT message) {
    return message == platform::WM_KEYDOWN || message == platform::WM_CHAR ||
           message == platform::WM_LBUTTONDOWN || message == platform::WM_RBUTTONDOWN;
}

}  // namespace

int WinMain() {
    // No apartment to enter and no locale to switch to on this platform.
    Application::GetInstance()->Run();
    return 0;
}

Application* Application::GetInstance() {
    static Application instance;
    return &instance;
}

Application::~Application() { Release(); }

void Application::Run() {
    if (!Init(1280, 720)) return;
    SceneManager::GetInstance()->Start();
    // Taken after the first scene has started, so its loading time is not charged to the first
    // frame.
    frameStart = platform::timeGetTime();
    while (!quitRequested) {
        if (!RunFrame()) break;
    }
    Shutdown();
}

bool Application::RunFrame() {
    ProcessMessages();
    // Dispatching WM_CLOSE clears window, so this test must come before anything draws to it.
    if (window == nullptr) return false;

    g_joystick.Update();
    KeyConfig::GetInstance()->Update();
    GqAudioManager::GetInstance()->Update();
    GqDirect3D::GetInstance()->ClearFrame();
    GqKeyboard::GetInstance()->Update();
    SceneManager::GetInstance()->Update();
    // The scene's Update above still sees the hits of the previous frame. They are dropped only
    // now, before the new pass records its own.
    CCollisionManager::GetInstance()->ClearHits();
    CCollisionManager::GetInstance()->Update(SceneManager::GetInstance()->GetCameraPos());
    // Comes after the collision pass, which can push bodies out of walls, so the matrices follow
    // the corrected positions.
    SceneManager::GetInstance()->UpdateMatrix();

    GqSpriteShader& sprite = GqShaderManager::GetInstance()->GetSpriteShader();
    sprite.Begin(false, true);
    SceneManager::GetInstance()->Draw();
    sprite.End();

    GqDirect3D::GetInstance()->Present();
    LimitFrameRate();
    // Measured after the wait, so oversleeping does not shorten the next frame's budget.
    frameStart = platform::timeGetTime();
    return true;
}

// Unsigned arithmetic keeps the elapsed time right when the clock wraps.
void Application::LimitFrameRate() {
    const std::uint32_t now = platform::timeGetTime();
    const std::uint32_t elapsed = now - frameStart;
    // Fractions are dropped: a target of 60 gives 16 ms, and a frame that took 10 ms sleeps for 6.
    // The comparison below also keeps the unsigned subtraction from wrapping on slow frames.
    const std::uint32_t budget = static_cast<std::uint32_t>(1000 / targetFrameRate);
    if (elapsed < budget) platform::Sleep(budget - elapsed);
}

void Application::Shutdown() {
    // Scenes go first, while the managers and the device still exist. The window goes last because
    // the device was created on it.
    SceneManager::GetInstance()->Release();
    CCollisionManager::GetInstance()->Clear();
    GqKeyboard::GetInstance()->Clear();
    GqShaderManager::GetInstance()->Release();
    GqDirect3D::GetInstance()->Release();
    GqAudioManager::GetInstance()->Release();
    Release();
}

bool Application::Init(int width, int height) {
    if (!InitWindow(width, height, "QUORVANT ver_2.04", "Window")) {
        platform::MessageBoxA(nullptr, "ウィンドウ作成に失敗", "エラー", platform::MB_OK);
        return false;
    }
    std::string errorText;
    if (!GqDirect3D::GetInstance()->Init(window, width, height, false, errorText)) {
        platform::MessageBoxA(window, errorText.c_str(), "Direct3D初期化失敗", platform::MB_ICONERROR);
        return false;
    }
    GqShaderManager::GetInstance()->Init();
    if (!GqAudioManager::GetInstance()->Init()) {
        platform::MessageBoxA(window, errorText.c_str(), "サウンド初期化失敗", platform::MB_ICONERROR);
        return false;
    }
    GqKeyboard::GetInstance()->Init();
    g_joystick.Init();
    KeyConfig::GetInstance()->Init();
    // Runs last so that the hook finds the device, audio and input ready. The hook is optional.
    if (loadAtStart != nullptr) loadAtStart();
    return true;
}

bool Application::InitWindow(int width, int height, const char* caption, const char* className) {
    const std::u16string wideClass = platform::MultiByteToWide(className, platform::CP_SHIFT_JIS);
    if (!platform::RegisterClass({&WindowProc, wideClass})) return false;
    const std::u16string wideCaption = platform::MultiByteToWide(caption, platform::CP_SHIFT_JIS);
    // The last argument comes back in WM_CREATE, where WindowProc stores it as the window's
    // property.
    window = platform::CreateWindow(wideClass, wideCaption, 0, 0, width, height, this);
    if (window == nullptr) return false;
    SetClientSize(width, height);
    platform::ShowWindow(window);
    platform::UpdateWindow(window);
    platform::timeBeginPeriod(1);
    return true;
}

// Adds the border, outer size minus client size, to the wanted client size. An outer width of 1280
// with a client width of 1264 has 16 of border, so the window becomes 1296 wide.
void Application::SetClientSize(int width, int height) {
    platform::Rect outer;
    platform::Rect client;
    platform::GetWindowRect(window, &outer);
    platform::GetClientRect(window, &client);
    const int newWidth = (outer.right - outer.left) - (client.right - client.left) + width;
    const int newHeight = (outer.bottom - outer.top) - (client.bottom - client.top) + height;
    platform::MoveWindow(window, outer.left, outer.top, newWidth, newHeight, true);
}

bool Application::ProcessMessages() {
    // Reset before the queue is read, so a wheel movement lasts for one frame only.
    wheelDelta = 0;
    platform::Msg msg;
    while (platform::PeekMessage(&msg, true)) {
        if (msg.message == platform::WM_QUIT) return false;
        platform::TranslateMessage(&msg);
        platform::DispatchMessage(&msg);
    }
    return true;
}

void Application::Release() {
    // Shutdown and the destructor both come here; the null test makes the second call do nothing.
    if (window != nullptr) {
        platform::DestroyWindow(window);
        window = nullptr;
    }
}

platform::LRESULT WindowProc(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                             platform::LPARAM lParam) {
    using namespace platform;
    auto* app = static_cast<Application*>(GetProp(window, kInstanceProperty));
    // The property is absent until WM_CREATE has stored it and again after WM_DESTROY, so messages
    // outside that span get default handling.
    if (app == nullptr) {
        if (message == WM_CREATE) {
            const auto* create = reinterpret_cast<const CreateStruct*>(lParam);
            SetProp(window, kInstanceProperty, create->createParams);
            return 0;
        }
        return DefWindowProc(window, message, wParam, lParam);
    }

    app->inputMessageFlag = IsInputMessage(message);

    // A message taken by the debug UI ends here and does not reach the cases below.
    if (OfferToDebugUi(window, message)) return 1;

    switch (message) {
        case WM_DESTROY:
            RemoveProp(window, kInstanceProperty);
            PostQuitMessage(0);
            return 0;
        case WM_CLOSE:
            if (app->window != nullptr) {
                DestroyWindow(app->window);
                app->window = nullptr;
            }
            return 0;
        case WM_KEYDOWN:
            return 0;
        case WM_MOUSEWHEEL:
            // The high word is read as signed because the wheel turns both ways.
            app->wheelDelta = HighWordSigned(wParam);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}
