// The first pad's buttons, hat and axes. (Filled in with the input layer.)
#pragma once

class GqJoystick {
public:
    bool Init() { return true; }
    void Update() {}
};

// The pad state is one plain global object.
extern GqJoystick g_joystick;
