/*
 * Keeps a state for each key of a fixed list and advances it from the window system. Init fills
 * the list, Update moves the states on once a frame, and the queries look a key up by its code.
 * Before Init and after Clear the list is empty, so every key reads 0.
 */
#include "framework/keyboard.h"

#include "framework/application.h"
#include "platform/system.h"

namespace {

using namespace platform;

constexpr int kWatchedKeys[] = {
    '1', '2', '3', '4', '5', '6', '7', '8', '9', '0',
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M',
    'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z',
    VK_LWIN, VK_RWIN,
    VK_ESCAPE, VK_TAB,
    VK_SHIFT, VK_LSHIFT, VK_RSHIFT,
    VK_CONTROL, VK_LCONTROL, VK_RCONTROL,
    VK_MENU, VK_LMENU, VK_RMENU,
    VK_APPS, VK_BACK, VK_DELETE, VK_RETURN, VK_SPACE,
    VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT,
    kKeyWheelUp, kKeyWheelDown,
    VK_LBUTTON, VK_RBUTTON, VK_MBUTTON,
    VK_F1, VK_F1 + 1, VK_F1 + 2, VK_F1 + 3, VK_F1 + 4, VK_F1 + 5,
    VK_F1 + 6, VK_F1 + 7, VK_F1 + 8, VK_F1 + 9, VK_F1 + 10, VK_F12,
};
static_assert(sizeof(kWatchedKeys) / sizeof(kWatchedKeys[0]) == 75);

}  // namespace

GqKeyboard* GqKeyboard::GetInstance() {
    static GqKeyboard instance;
    return &instance;
}

void GqKeyboard::Init() {
    // This appends, so a second call without Clear would list the keys twice.
    for (int key : kWatchedKeys) keys.push_back({key, 0});
}

// The wheel's pseudo keys follow this frame's wheel delta, which the message
// pump resets every frame; everything else is the key's state right now.
void GqKeyboard::Update() {
    const int wheel = Application::GetInstance()->wheelDelta;
    for (Key& k : keys) {
        bool down = false;
        if (k.key == kKeyWheelUp) {
            down = wheel > 0;
        } else if (k.key == kKeyWheelDown) {
            down = wheel < 0;
        } else {
            // The top bit means down now; the mask drops the low bit, which tells of earlier
            // presses.
            down = (static_cast<std::uint16_t>(GetAsyncKeyState(k.key)) & 0x8000u) != 0;
        }
        // A single wheel notch gives 3 in its frame, 12 in the next if the wheel rests, then 8.
        k.state = NextInputState(k.state, down);
    }
}

bool GqKeyboard::AnyInput() const { return Application::GetInstance()->inputMessageFlag; }

InputState GqKeyboard::StateOf(int key) const {
    for (const Key& k : keys) {
        if (k.key == key) return k.state;
    }
    return 0;
}
