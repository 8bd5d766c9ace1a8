// The first pad, read the way the game polls a joystick: a record with six
// axes scaled to 0…65535, a button mask and the hat as a point-of-view angle
// in hundredths of a degree (65535 centred), over SDL's joystick 0. A pad
// that SDL knows as a game controller is laid out as a PlayStation-style pad
// of that interface (X/Y left stick, Z/R right stick, U/V triggers; buttons
// square, cross, circle, triangle, L1, R1, L2, R2, share, options, L3, R3,
// PS, touchpad; the hat from the d-pad); any other pad in SDL's own order.
// A pad plugged in while the game runs answers from the next poll on.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

namespace platform {

// The position record: 52 bytes.
struct JoyInfoEx {
    std::uint32_t dwSize = 0;
    std::uint32_t dwFlags = 0;
    std::uint32_t dwXpos = 0;
    std::uint32_t dwYpos = 0;
    std::uint32_t dwZpos = 0;
    std::uint32_t dwRpos = 0;
    std::uint32_t dwUpos = 0;
    std::uint32_t dwVpos = 0;
    std::uint32_t dwButtons = 0;       // bit i: button i down
    std::uint32_t dwButtonNumber = 0;  // how many buttons are down
    std::uint32_t dwPOV = 0;           // hundredths of a degree clockwise from up
    std::uint32_t dwReserved1 = 0;
    std::uint32_t dwReserved2 = 0;
};
static_assert(sizeof(JoyInfoEx) == 52);

// The capabilities record: 728 bytes.
struct JoyCaps {
    std::uint16_t wMid = 0;
    std::uint16_t wPid = 0;
    char16_t szPname[32] = {};
    std::uint32_t wXmin = 0, wXmax = 0;
    std::uint32_t wYmin = 0, wYmax = 0;
    std::uint32_t wZmin = 0, wZmax = 0;
    std::uint32_t wNumButtons = 0;
    std::uint32_t wPeriodMin = 0, wPeriodMax = 0;
    std::uint32_t wRmin = 0, wRmax = 0;
    std::uint32_t wUmin = 0, wUmax = 0;
    std::uint32_t wVmin = 0, wVmax = 0;
    std::uint32_t wCaps = 0;
    std::uint32_t wMaxAxes = 0;
    std::uint32_t wNumAxes = 0;
    std::uint32_t wMaxButtons = 0;
    char16_t szRegKey[32] = {};
    char16_t szOEMVxD[260] = {};
};
static_assert(sizeof(JoyCaps) == 728);

inline constexpr UINT JOY_RETURNALL = 0xFF;
inline constexpr std::uint32_t JOY_POVCENTERED = 0xFFFF;
inline constexpr UINT JOYERR_NOERROR = 0;
inline constexpr UINT MMSYSERR_INVALPARAM = 11;
inline constexpr UINT JOYERR_PARMS = 165;
inline constexpr UINT JOYERR_UNPLUGGED = 167;

inline constexpr UINT JOYCAPS_HASZ = 0x01;
inline constexpr UINT JOYCAPS_HASR = 0x02;
inline constexpr UINT JOYCAPS_HASU = 0x04;
inline constexpr UINT JOYCAPS_HASV = 0x08;
inline constexpr UINT JOYCAPS_HASPOV = 0x10;
inline constexpr UINT JOYCAPS_POV4DIR = 0x20;

// How many pads answer now.
UINT JoyGetNumDevs();
// Fills everything after the size and flags; JOYERR_UNPLUGGED when no pad
// answers (the record is then left as it was), JOYERR_PARMS for an id other
// than 0 or no record.
UINT JoyGetPosEx(UINT id, JoyInfoEx* info);
// The capabilities of the pad; the record is left as it was on failure.
UINT JoyGetDevCaps(UINT id, JoyCaps* caps, UINT size);

}  // namespace platform
