/*
 * Reads joystick 0 through SDL and reports it in the layout of the Windows joystick calls:
 * positions, buttons, hat angle and capabilities. Queries answer from the scripted pad of the test
 * state if one is set; otherwise position and capability queries go through CurrentPad, which
 * starts SDL on demand, refreshes it and keeps one pad open between calls in a static Pad. A pad
 * SDL knows as a game controller gets a fixed layout of axes and buttons, any other is read as it
 * numbers itself. The testing functions at the end attach a virtual SDL pad that is read along the
 * same path as a real one.
 */
#include "platform/joystick.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <string>

#include "platform/detail/test_state.h"
#include "platform/system.h"
#include "platform/testing.h"

namespace platform {

namespace {

// Joystick 0 as the layer holds it open.
struct Pad {
    // With a controller open, this is the controller's own handle and must not be closed
    // separately.
    SDL_Joystick* joystick = nullptr;
    SDL_GameController* controller = nullptr;
};

Pad& OpenPad() {
    static Pad pad;
    return pad;
}

// Started on the first poll. The pad is read whether or not the window has
// the focus, as the game's joystick interface does, and polled rather than
// queued as events.
bool EnsureJoystickSystem() {
    // A failed start is not remembered, so the next poll tries again.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) return true;
    // The hint has to be set before the subsystem starts to be sure of taking effect.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) return false;
    // With events ignored SDL no longer refreshes pads by itself, so callers must run
    // SDL_JoystickUpdate before they read.
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_GameControllerEventState(SDL_IGNORE);
    return true;
}

void ClosePad() {
    Pad& pad = OpenPad();
    // Closing the controller also releases the joystick that belongs to it, hence one close or the
    // other. Resetting both pointers lets CurrentPad open a pad afresh.
    if (pad.controller != nullptr) {
        SDL_GameControllerClose(pad.controller);
    } else if (pad.joystick != nullptr) {
        SDL_JoystickClose(pad.joystick);
    }
    pad = Pad{};
}

// Joystick 0 after SDL has looked for pads plugged in or pulled out; null
// when none answers.
Pad* CurrentPad() {
    if (!EnsureJoystickSystem()) return nullptr;
    SDL_JoystickUpdate();
    Pad& pad = OpenPad();
    // A pad pulled out is closed first, so that the same call can already open its successor. The
    // result points to the static Pad, whose contents a later call may change.
    if (pad.joystick != nullptr && !SDL_JoystickGetAttached(pad.joystick)) ClosePad();
    if (pad.joystick == nullptr && SDL_NumJoysticks() > 0) {
        if (SDL_IsGameController(0)) {
            pad.controller = SDL_GameControllerOpen(0);
            pad.joystick = pad.controller ? SDL_GameControllerGetJoystick(pad.controller) : nullptr;
        }
        // Reached for pads without a controller mapping and for controllers that failed to open.
        if (pad.joystick == nullptr) pad.joystick = SDL_JoystickOpen(0);
    }
    return pad.joystick != nullptr ? &pad : nullptr;
}

// Shifts the signed range to 0..65535: -32768 gives 0, the centre 0 gives 32768 and 32767 gives
// 65535. The sum is done in int, so it cannot overflow.
std::uint32_t StickAxis(Sint16 value) { return static_cast<std::uint32_t>(value + 32768); }

// Stretches 0..32767 to 0..65535, with negative values taken as 0. Multiplying first keeps the
// precision, and the largest product, 32767 × 65535, still fits in 32 bits. A half-pulled 16384
// gives 32768.
std::uint32_t TriggerAxis(Sint16 value) {
    return static_cast<std::uint32_t>(std::max<int>(0, value)) * 65535u / 32767u;
}

// The angle is in hundredths of a degree clockwise from up. Opposite directions cancel out: up
// with left gives 31500, but up, down and right together give 9000.
std::uint32_t PovOf(bool up, bool right, bool down, bool left) {
    const bool u = up && !down;
    const bool d = down && !up;
    const bool r = right && !left;
    const bool l = left && !right;
    if (u) return r ? 4500 : l ? 31500 : 0;
    if (d) return r ? 13500 : l ? 22500 : 18000;
    if (r) return 9000;
    if (l) return 27000;
    return JOY_POVCENTERED;
}

// The controller's buttons in the order of the pad the game was made for.
constexpr int kControllerButtonCount = 14;

std::uint32_t ControllerButtons(SDL_GameController* c) {
    const auto down = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
    // A trigger counts as a button beyond about a quarter of its travel.
    const auto triggerDown = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(c, a) > 8192; };
    // The place in this list is the bit number in the mask, so reordering changes what each button
    // means to the game. A and Start held together set bits 1 and 9, giving 0x202.
    const bool pressed[kControllerButtonCount] = {
        down(SDL_CONTROLLER_BUTTON_X),          down(SDL_CONTROLLER_BUTTON_A),
        down(SDL_CONTROLLER_BUTTON_B),          down(SDL_CONTROLLER_BUTTON_Y),
        down(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), down(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
        triggerDown(SDL_CONTROLLER_AXIS_TRIGGERLEFT), triggerDown(SDL_CONTROLLER_AXIS_TRIGGERRIGHT),
        down(SDL_CONTROLLER_BUTTON_BACK),       down(SDL_CONTROLLER_BUTTON_START),
        down(SDL_CONTROLLER_BUTTON_LEFTSTICK),  down(SDL_CONTROLLER_BUTTON_RIGHTSTICK),
        down(SDL_CONTROLLER_BUTTON_GUIDE),      down(SDL_CONTROLLER_BUTTON_TOUCHPAD),
    };
    std::uint32_t mask = 0;
    for (int i = 0; i < kControllerButtonCount; ++i) {
        if (pressed[i]) mask |= 1u << i;
    }
    return mask;
}

// The right stick goes to Z and R, the triggers to U and V. The triggers also appear as buttons in
// the mask. FillCaps announces this same layout.
void ReadController(SDL_GameController* c, JoyInfoEx* info) {
    info->dwXpos = StickAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
    info->dwYpos = StickAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    info->dwZpos = StickAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX));
    info->dwRpos = StickAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
    info->dwUpos = TriggerAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    info->dwVpos = TriggerAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    info->dwButtons = ControllerButtons(c);
    info->dwPOV = PovOf(SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP) != 0,
                        SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0,
                        SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0,
                        SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0);
}

// Axes a pad does not have read 0, as do their maxima in the capabilities.
void ReadJoystick(SDL_Joystick* j, JoyInfoEx* info) {
    const int axes = SDL_JoystickNumAxes(j);
    std::uint32_t* positions[6] = {&info->dwXpos, &info->dwYpos, &info->dwZpos,
                                   &info->dwRpos, &info->dwUpos, &info->dwVpos};
    for (int i = 0; i < 6; ++i) *positions[i] = i < axes ? StickAxis(SDL_JoystickGetAxis(j, i)) : 0;
    info->dwButtons = 0;
    // The mask has 32 bits; a shift by 32 or more would be undefined.
    const int buttons = std::min(SDL_JoystickNumButtons(j), 32);
    for (int i = 0; i < buttons; ++i) {
        if (SDL_JoystickGetButton(j, i) != 0) info->dwButtons |= 1u << i;
    }
    const Uint8 hat = SDL_JoystickNumHats(j) > 0 ? SDL_JoystickGetHat(j, 0) : SDL_HAT_CENTERED;
    info->dwPOV = PovOf((hat & SDL_HAT_UP) != 0, (hat & SDL_HAT_RIGHT) != 0, (hat & SDL_HAT_DOWN) != 0,
                        (hat & SDL_HAT_LEFT) != 0);
}

void FillCaps(const Pad& pad, JoyCaps* caps) {
    *caps = JoyCaps{};
    caps->wMid = SDL_JoystickGetVendor(pad.joystick);
    caps->wPid = SDL_JoystickGetProduct(pad.joystick);
    const char* name = SDL_JoystickName(pad.joystick);
    const std::u16string wide = MultiByteToWide(name ? name : "", CP_UTF8);
    // Copies at most 31 units, leaving room for the terminator.
    std::copy_n(wide.begin(), std::min<std::size_t>(wide.size(), 31), caps->szPname);

    // These defaults describe what ReadController fills in. A plain joystick replaces them with
    // its own counts, under the same limits as in ReadJoystick.
    int axes = 6;
    int buttons = kControllerButtonCount;
    bool hasHat = true;
    if (pad.controller == nullptr) {
        axes = std::min(SDL_JoystickNumAxes(pad.joystick), 6);
        buttons = std::min(SDL_JoystickNumButtons(pad.joystick), 32);
        hasHat = SDL_JoystickNumHats(pad.joystick) > 0;
    }
    std::uint32_t* maxima[6] = {&caps->wXmax, &caps->wYmax, &caps->wZmax, &caps->wRmax, &caps->wUmax, &caps->wVmax};
    for (int i = 0; i < axes; ++i) *maxima[i] = 65535;
    const UINT axisFlags[4] = {JOYCAPS_HASZ, JOYCAPS_HASR, JOYCAPS_HASU, JOYCAPS_HASV};
    // X and Y have no flag of their own, so the flags begin with the third axis: a pad with four
    // axes gets HASZ and HASR.
    for (int i = 2; i < axes; ++i) caps->wCaps |= axisFlags[i - 2];
    if (hasHat) caps->wCaps |= JOYCAPS_HASPOV | JOYCAPS_POV4DIR;
    caps->wNumAxes = static_cast<std::uint32_t>(axes);
    caps->wMaxAxes = 6;
    caps->wNumButtons = static_cast<std::uint32_t>(buttons);
    caps->wMaxButtons = static_cast<std::uint32_t>(buttons);
    caps->wPeriodMin = 10;
    caps->wPeriodMax = 1000;
}

// Size and flags belong to the caller and survive the copy. The flags do not select fields:
// everything else is overwritten.
void FillPosition(const JoyInfoEx& from, JoyInfoEx* info) {
    const std::uint32_t size = info->dwSize;
    const std::uint32_t flags = info->dwFlags;
    *info = from;
    info->dwSize = size;
    info->dwFlags = flags;
}

}  // namespace

// Counts all the pads SDL sees, though the two queries below accept only id 0. An SDL error, a
// negative count, becomes 0.
UINT JoyGetNumDevs() {
    if (detail::Test().scriptedPad) return detail::Test().padConnected ? 1 : 0;
    if (!EnsureJoystickSystem()) return 0;
    SDL_JoystickUpdate();
    return static_cast<UINT>(std::max(SDL_NumJoysticks(), 0));
}

UINT JoyGetPosEx(UINT id, JoyInfoEx* info) {
    if (info == nullptr || id != 0) return JOYERR_PARMS;
    // Filled aside first, so the caller's struct stays untouched when the pad is unplugged.
    JoyInfoEx read;
    const auto& test = detail::Test();
    if (test.scriptedPad) {
        if (!test.padConnected) return JOYERR_UNPLUGGED;
        read = test.padState;
    } else {
        Pad* pad = CurrentPad();
        if (pad == nullptr) return JOYERR_UNPLUGGED;
        if (pad->controller != nullptr) {
            ReadController(pad->controller, &read);
        } else {
            ReadJoystick(pad->joystick, &read);
        }
    }
    // The number of buttons held, not an index: a mask of 0x202 gives 2. It is worked out for the
    // scripted pad too, replacing the value set there.
    read.dwButtonNumber = static_cast<std::uint32_t>(std::popcount(read.dwButtons));
    FillPosition(read, info);
    return JOYERR_NOERROR;
}

UINT JoyGetDevCaps(UINT id, JoyCaps* caps, UINT size) {
    // A larger size is accepted, but only sizeof(JoyCaps) bytes are written.
    if (caps == nullptr || size < sizeof(JoyCaps)) return MMSYSERR_INVALPARAM;
    if (id != 0) return JOYERR_PARMS;
    const auto& test = detail::Test();
    if (test.scriptedPad) {
        if (!test.padConnected) return JOYERR_UNPLUGGED;
        *caps = test.padCaps;
        return JOYERR_NOERROR;
    }
    Pad* pad = CurrentPad();
    if (pad == nullptr) return JOYERR_UNPLUGGED;
    FillCaps(*pad, caps);
    return JOYERR_NOERROR;
}

namespace testing {

namespace {

// The tests' own handle, apart from the one in OpenPad. SDL counts opens, so closing one leaves
// the other valid.
SDL_Joystick*& VirtualPad() {
    static SDL_Joystick* pad = nullptr;
    return pad;
}

}  // namespace

// Replaces any earlier virtual pad, so at most one is attached through here.
bool AttachVirtualPad(bool asGameController, int axes, int buttons, int hats) {
    DetachVirtualPad();
    if (!EnsureJoystickSystem()) return false;
    const int index = SDL_JoystickAttachVirtual(
        asGameController ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN, axes, buttons, hats);
    if (index < 0) return false;
    VirtualPad() = SDL_JoystickOpen(index);
    return VirtualPad() != nullptr;
}

// Does nothing without a virtual pad. The value shows in readings after the next
// SDL_JoystickUpdate, which CurrentPad runs.
void SetVirtualPadAxis(int axis, std::int16_t value) {
    if (VirtualPad() != nullptr) SDL_JoystickSetVirtualAxis(VirtualPad(), axis, value);
}

void SetVirtualPadButton(int button, bool down) {
    if (VirtualPad() != nullptr) SDL_JoystickSetVirtualButton(VirtualPad(), button, down ? 1 : 0);
}

// The directions are a combination of SDL_HAT_ bits, as ReadJoystick tests them.
void SetVirtualPadHat(int hat, int directions) {
    if (VirtualPad() != nullptr) SDL_JoystickSetVirtualHat(VirtualPad(), hat, static_cast<Uint8>(directions));
}

void DetachVirtualPad() {
    SDL_Joystick*& pad = VirtualPad();
    if (pad == nullptr) return;
    // The id must be taken while the handle is open. Detaching wants a device index, which can
    // shift as pads come and go, so the pad is looked up again by its id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
    SDL_JoystickClose(pad);
    pad = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            // Detaching changes the device list, so the loop must not go on.
            break;
        }
    }
}

}  // namespace testing

}  // namespace platform
