/*
 * Reads one pad through the platform's joystick calls and turns it into per-frame states and
 * percentages. Update polls and advances the 20 entries; the const readers then work from those
 * states and the last polled record without touching the device. Update should run once a frame,
 * because each run moves a pressed entry on to held. KeyConfig reads the buttons and the aiming
 * stick from here.
 */
#include "framework/joystick.h"

#include <algorithm>
#include <cmath>

GqJoystick g_joystick;

namespace {

// Every error result of the poll shares a bit with the unplugged error.
bool Failed(platform::UINT result) { return (result & platform::JOYERR_UNPLUGGED) != 0; }

}  // namespace

bool GqJoystick::Poll() {
    // Size and flags are set before every poll because joyGetPosEx needs them and Update may have
    // reset the whole record to zeros.
    position.dwSize = sizeof(platform::JoyInfoEx);
    position.dwFlags = platform::JOY_RETURNALL;
    return !Failed(platform::JoyGetPosEx(joystickId, &position));
}

bool GqJoystick::Init() {
    joystickId = 0;
    position.dwSize = sizeof(platform::JoyInfoEx);
    position.dwFlags = platform::JOY_RETURNALL;
    const platform::UINT devices = platform::JoyGetNumDevs();
    for (platform::UINT id = 0; id < devices; ++id) platform::JoyGetPosEx(id, &position);
    // FindPressedButton returns this id, so it must equal the entry's index.
    for (int i = 0; i < 20; ++i) buttons[static_cast<std::size_t>(i)].id = i;
    return true;
}

void GqJoystick::Update() {
    const bool answered = Poll();
    platform::JoyGetDevCaps(joystickId, &capabilities, sizeof capabilities);

    for (unsigned int i = 0; i < 16; ++i) {
        bool down = false;
        // A failed poll counts as up, so a button held while the pad is unplugged goes through
        // released to up instead of sticking.
        if (Poll()) {
            platform::JoyGetDevCaps(joystickId, &capabilities, sizeof capabilities);
            down = i <= capabilities.wMaxButtons && ((position.dwButtons >> i) & 1u) != 0;
        }
        buttons[i].state = NextInputState(buttons[i].state, down);
    }

    // The hat's angle in degrees; an exact diagonal holds both neighbours,
    // the centred hat (655.35°) none.
    const float degrees = static_cast<float>(position.dwPOV) / 100.0f;
    bool up = false, right = false, down = false, left = false;
    if (Poll()) {
        // Up lies across 0° and so needs two ranges. A raw 31500 gives 315°, which is inside both
        // left and up.
        up = (degrees >= 0.0f && degrees <= 45.0f) || (degrees >= 315.0f && degrees < 360.0f);
        right = degrees >= 45.0f && degrees <= 135.0f;
        down = degrees >= 135.0f && degrees <= 225.0f;
        left = degrees >= 225.0f && degrees <= 315.0f;
    }
    buttons[kPadHatUp].state = NextInputState(buttons[kPadHatUp].state, up);
    buttons[kPadHatDown].state = NextInputState(buttons[kPadHatDown].state, down);
    buttons[kPadHatLeft].state = NextInputState(buttons[kPadHatLeft].state, left);
    buttons[kPadHatRight].state = NextInputState(buttons[kPadHatRight].state, right);

    if (!answered) {
        position = platform::JoyInfoEx{};
    }
}

// This also overwrites the position record, so axis readings after the call use newer values.
bool GqJoystick::IsConnected() { return Poll(); }

InputState GqJoystick::ButtonState(int index) const {
    // The stored value for no button, 20, ends here and reads as 0 instead of running past the
    // array.
    if (index < 0 || index >= 20) return 0;
    return buttons[static_cast<std::size_t>(index)].state;
}

bool GqJoystick::ButtonDown(int index) const { return (ButtonState(index) & kMaskDown) != 0; }

float GqJoystick::AxisPercent(int axis) const {
    std::uint32_t maximum = 0;
    std::uint32_t value = 0;
    switch (axis) {
        case 0: maximum = capabilities.wXmax; value = position.dwXpos; break;
        case 1: maximum = capabilities.wYmax; value = position.dwYpos; break;
        case 2: maximum = capabilities.wZmax; value = position.dwZpos; break;
        case 3: maximum = capabilities.wRmax; value = position.dwRpos; break;
        case 4: maximum = capabilities.wUmax; value = position.dwUpos; break;
        case 5: maximum = capabilities.wVmax; value = position.dwVpos; break;
        default: return 0.0f;
    }
    // With a maximum of 65535 the half is 32767: a value of 0 gives -100 %, 32767 gives 0 and
    // 49150 about +50 %. A maximum of 0 or 1 would divide by zero, hence the early return.
    const std::uint32_t half = maximum / 2;
    if (half == 0) return 0.0f;
    // The values are unsigned, so the larger one must come first in the subtraction or it would
    // wrap.
    if (value > half) return static_cast<float>(value - half) / static_cast<float>(half) * 100.0f;
    return -(static_cast<float>(half - value) / static_cast<float>(half)) * 100.0f;
}

StickInput GqJoystick::StickVector(int axisX, int axisY) const {
    StickInput stick;
    stick.x = AxisPercent(axisX);
    // The device's Y grows downward; the minus makes up positive.
    stick.y = -AxisPercent(axisY);
    stick.angle = std::atan2(stick.y, stick.x);
    // A corner at 100 and 100 has length 141 and is capped to 100. The fraction is dropped first,
    // so 39.9 becomes 39 and falls in the dead zone, which also zeroes the angle.
    stick.length = std::min(static_cast<int>(std::sqrt(stick.x * stick.x + stick.y * stick.y)), 100);
    if (stick.length < 40) stick = StickInput{};
    return stick;
}

int GqJoystick::FindPressedButton() const {
    int hatDown = 0;
    for (int i = kPadHatUp; i <= kPadHatRight; ++i) hatDown += ButtonDown(i) ? 1 : 0;
    // The device's count of held buttons leaves out the hat, so its directions are added. A button
    // plus a direction makes 2, as does a diagonal hat, and neither is accepted.
    if (position.dwButtonNumber + static_cast<unsigned>(hatDown) != 1) return kPadNoButton;
    int found = kPadNoButton;
    for (const Button& b : buttons) {
        // Only the frame of the press has this bit, so a lone button that stays held gives no
        // result later.
        if ((b.state & kMaskPressed) != 0) found = b.id;
    }
    return found;
}

int GqJoystick::FindAxisOver90() const {
    int count = 0;
    int found = kPadNoAxis;
    for (int axis = 0; axis < 6; ++axis) {
        // Only the positive end counts; an axis at -100 % is passed over.
        if (AxisPercent(axis) > 90.0f) {
            ++count;
            found = axis;
        }
    }
    return count == 1 ? found : kPadNoAxis;
}

void GqJoystick::DebugPoll() {
    Poll();
    StickVector(0, 1);
    StickVector(2, 3);
    StickVector(5, 4);
    StickVector(4, 3);
}
