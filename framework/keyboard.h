// Per-frame states of the 75 watched keys, mouse buttons and the two wheel
// pseudo keys, updated once a frame from the key states of the window system.
#pragma once

#include <vector>

#include "framework/input_state.h"

// Pseudo keys of the mouse wheel: turned away from the user, toward the user.
inline constexpr int kKeyWheelUp = 0xFF01;
inline constexpr int kKeyWheelDown = 0xFF02;

class GqKeyboard {
public:
    static GqKeyboard* GetInstance();
    GqKeyboard() = default;

    // Appends the watched keys, all with state 0.
    void Init();
    void Update();
    // Empties the list of watched keys (shutdown).
    void Clear() { keys.clear(); }

    bool IsDown(int key) const { return (StateOf(key) & kMaskDown) != 0; }
    bool IsPressed(int key) const { return (StateOf(key) & kMaskPressed) != 0; }
    bool IsReleased(int key) const { return (StateOf(key) & kMaskReleased) != 0; }
    // The last message the window handled was a key-down, character or
    // left or right button-down message.
    bool AnyInput() const;

    // The state of a watched key; a key that is not watched reads 0, never
    // down, pressed or released.
    InputState StateOf(int key) const;

private:
    struct Key {
        int key;
        InputState state;
    };
    std::vector<Key> keys;
};
