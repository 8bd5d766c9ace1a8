// The per-frame state of a key, a pad button or a game action, read through
// bit masks: 3 went down this frame, 2 held, 12 went up this frame, 8 up.
// A state is 0 until its first update.
#pragma once

using InputState = int;

inline constexpr InputState kInputPressed = 3;
inline constexpr InputState kInputHeld = 2;
inline constexpr InputState kInputReleased = 12;
inline constexpr InputState kInputUp = 8;

inline constexpr int kMaskPressed = 1;
inline constexpr int kMaskDown = 2;
inline constexpr int kMaskReleased = 4;
inline constexpr int kMaskUp = 8;

// The state that follows `previous` when the input is (or is not) down now.
constexpr InputState NextInputState(InputState previous, bool down) {
    const bool wasDown = (previous & kMaskDown) != 0;
    if (down) return wasDown ? kInputHeld : kInputPressed;
    return wasDown ? kInputReleased : kInputUp;
}
