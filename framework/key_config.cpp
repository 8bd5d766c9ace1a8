#include "framework/key_config.h"

#include <cmath>

#include "framework/application.h"
#include "framework/joystick.h"
#include "framework/keyboard.h"
#include "framework/resource_manager.h"
#include "framework/texture.h"
#include "platform/window.h"

KeyConfig* KeyConfig::GetInstance() {
    static KeyConfig instance;
    return &instance;
}

KeyConfig::KeyConfig() {
    for (int i = 0; i < 20; ++i) iconRects[static_cast<std::size_t>(i)] = {64 * (i % 4), 64 * (i / 4), 64, 64};
    using namespace platform;
    defaultKeys = {'W', 'S', 'A', 'D', VK_LBUTTON, 'R', VK_SPACE, kKeyWheelUp, kKeyWheelDown, VK_RETURN, VK_ESCAPE};
    defaultPadButtons = {kPadHatUp, kPadHatDown, kPadHatLeft, kPadHatRight, 5, 0, 4, 3, kPadNoButton, 2, 1};
    aimRadius = 200.0f;
}

void KeyConfig::Init() {
    iconSheet = GqResourceManager::GetInstance()->GetTexture("Data/Texture/Controller/Button_PS.png");
    bindings = GetDefaultBindings();
    stickAxisX = 2;
    stickAxisY = 3;
    padActive = false;
}

ActionBindings KeyConfig::GetDefaultBindings() const {
    ActionBindings defaults{};
    for (int i = 0; i < kActionCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        defaults[k] = {i + 1, 0, defaultPadButtons[k], defaultKeys[k]};
    }
    return defaults;
}

void KeyConfig::SetBindings(const ActionBindings& records) {
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        bindings[i].key = records[i].key;
        bindings[i].padButton = records[i].padButton;
    }
}

void KeyConfig::Update() {
    // Within one frame the last binding with any input decides which was
    // used, and a key beats a pad button in the same binding.
    const GqKeyboard* keyboard = GqKeyboard::GetInstance();
    for (ActionBinding& b : bindings) {
        const bool keyDown = keyboard->IsDown(b.key);
        const bool padDown = g_joystick.ButtonDown(b.padButton);
        if (padDown) padActive = true;
        if (keyDown) padActive = false;
        b.state = NextInputState(b.state, keyDown || padDown);
    }
    padActiveThisFrame = padActive;
    // A cursor moved by a pixel or more hands the aim to the mouse, a stick
    // out of its dead zone takes it back, and without a pad the mouse aims.
    const Float2 previousMouse = mousePosition;
    platform::GetCursorPos(&cursor);
    platform::ScreenToClient(Application::GetInstance()->window, &cursor);
    mousePosition = {static_cast<float>(cursor.x) - 640.0f, 360.0f - static_cast<float>(cursor.y)};
    if (std::fabs(mousePosition.x - previousMouse.x) >= 0.95f || std::fabs(mousePosition.y - previousMouse.y) >= 0.95f) {
        padActiveThisFrame = false;
    }
    const StickInput stick = g_joystick.StickVector(stickAxisX, stickAxisY);
    if (stick.length > 40) padActiveThisFrame = true;
    if (!g_joystick.IsConnected()) padActiveThisFrame = false;
    // The stick aims at a point on a circle around the view's centre; at rest
    // it keeps the last direction.
    if (padActiveThisFrame) {
        if (stick.length > 40) aimPoint = {std::cos(stick.angle) * aimRadius, std::sin(stick.angle) * aimRadius};
    } else {
        aimPoint = mousePosition;
    }
    padActive = padActiveThisFrame;
}

InputState KeyConfig::StateOf(GameAction action) const {
    if (action < 1 || action > kActionCount) return 0;
    return bindings[static_cast<std::size_t>(action - 1)].state;
}

SpriteRect KeyConfig::GetIconRect(int index) const {
    if (index < 0 || index >= 20) return {};
    return iconRects[static_cast<std::size_t>(index)];
}

SpriteRect KeyConfig::GetPadIconRect(GameAction action) const {
    if (action < 1 || action > kActionCount) return {};
    return GetIconRect(bindings[static_cast<std::size_t>(action - 1)].padButton);
}
