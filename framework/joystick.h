// The first pad: 16 buttons and the four directions of the hat as per-frame
// states, and its axes as percentages of their range.
#pragma once

#include <array>

#include "framework/input_state.h"
#include "platform/joystick.h"

// Entries 0 to 15 are pad buttons, 16 to 19 the hat's up, down, left and
// right; 20 means no button wherever a button index is stored.
inline constexpr int kPadHatUp = 16;
inline constexpr int kPadHatDown = 17;
inline constexpr int kPadHatLeft = 18;
inline constexpr int kPadHatRight = 19;
inline constexpr int kPadNoButton = 20;

// Axes 0 to 5: X, Y, Z, R, U, V; 6 means none.
inline constexpr int kPadNoAxis = 6;

struct StickInput {
    float x = 0.0f;      // percent, right positive
    float y = 0.0f;      // percent, up positive
    float angle = 0.0f;  // radians
    int length = 0;      // percent, at most 100; 0 inside the dead zone
};

class GqJoystick {
public:
    // Always true.
    bool Init();
    // New states of the 20 entries from this frame's polls.
    void Update();

    // A poll of joystick 0 answers.
    bool IsConnected();
    // False for 20 (no button) and anything else outside 0 to 19.
    bool ButtonDown(int index) const;
    InputState ButtonState(int index) const;
    // Percent of the axis's half range from its centre (the capabilities'
    // maximum / 2); 0 for an axis without a range.
    float AxisPercent(int axis) const;
    StickInput StickVector(int axisX, int axisY) const;
    // The entry pressed this frame when it is the only button or hat
    // direction down, else 20.
    int FindPressedButton() const;
    // The one axis beyond +90 %, else 6.
    int FindAxisOver90() const;
    // One poll and four stick readings, for a developers' scene.
    void DebugPoll();

private:
    struct Button {
        int id;
        InputState state;
    };

    // Polls joystick 0 into the record; true when it answered.
    bool Poll();

    platform::JoyInfoEx position{};
    platform::JoyCaps capabilities{};
    unsigned int joystickId = 0;
    std::array<Button, 20> buttons{};
};

// The pad state is one plain global object.
extern GqJoystick g_joystick;
