#include "framework/joystick.h"

GqJoystick g_joystick;
