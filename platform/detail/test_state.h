// State behind platform/testing.h, read by the layer's implementation.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/testing.h"

namespace platform::detail {

// Each axis rests at 32767, half of the 65535 that TypicalPadCaps reports as the maximum, and the
// hat is centred, so a scripted pad starts with no direction held.
inline JoyInfoEx CentredPad() {
    JoyInfoEx pad;
    pad.dwXpos = pad.dwYpos = pad.dwZpos = pad.dwRpos = pad.dwUpos = pad.dwVpos = 32767;
    pad.dwPOV = JOY_POVCENTERED;
    return pad;
}

inline JoyCaps TypicalPadCaps() {
    JoyCaps caps;
    caps.wXmax = caps.wYmax = caps.wZmax = caps.wRmax = caps.wUmax = caps.wVmax = 65535;
    caps.wNumButtons = caps.wMaxButtons = 16;
    caps.wNumAxes = caps.wMaxAxes = 6;
    caps.wCaps = JOYCAPS_HASZ | JOYCAPS_HASR | JOYCAPS_HASU | JOYCAPS_HASV | JOYCAPS_HASPOV | JOYCAPS_POV4DIR;
    return caps;
}

// By default each override is off and the pad is already centred with matching caps, so a test
// sets just the fields it wants to differ.
struct TestState {
    bool fakeClock = false;
    std::uint32_t fakeNow = 0;
    std::vector<std::uint32_t> sleeps;

    bool fixedOsRandom = false;
    std::uint32_t osRandomValue = 0;

    bool scriptedInput = false;
    std::unordered_map<int, bool> keysDown;
    Point cursor;

    bool scriptedPad = false;
    bool padConnected = false;
    JoyInfoEx padState = CentredPad();
    JoyCaps padCaps = TypicalPadCaps();

    bool captureBoxes = false;
    std::vector<testing::CapturedMessageBox> boxes;

    bool failWindowCreation = false;
};

// Returns a reference, so a write through it changes the state itself and not a copy.
TestState& Test();

}  // namespace platform::detail
