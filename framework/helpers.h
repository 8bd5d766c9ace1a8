// Small helpers the whole game shares: the angle and distance between two
// points, the on-screen test against the camera, and a formatted print to the
// debugger's output.
#pragma once

#include "platform/simple_math.h"

inline constexpr float kPi = 3.14159265f;
// Radians to degrees and back, for every angle the game converts, except the
// turrets, the homing bullets' turn and the gun's homing re-aim, which turn
// radians into degrees with 180 / kAimPi where they aim.
inline constexpr float kRadiansToDegrees = 57.2957763671875f;
inline constexpr float kDegreesToRadians = 0.0174532924f;
// The π of that aiming: 3.14. Their shots go a little off the true direction,
// and that is how they play.
inline constexpr float kAimPi = 3.14f;

// Radians in −π to π from the first point to the second (y up, 0 along +x,
// counter-clockwise positive).
float AngleTo(float x1, float y1, float x2, float y2);
float Distance(float x1, float y1, float x2, float y2);

// Whether a box of the given half size at (x, y) touches the 1280 × 720 view
// around the scene manager's camera (all four comparisons strict).
bool IsOnScreen(float x, float y, int halfWidth, int halfHeight);
// The same test against the view centred on `view`.
bool IsInView(float x, float y, int halfWidth, int halfHeight, Float2 view);

// Formats into a zero-filled buffer of 1024 wide characters and writes the
// text to the debugger's output (standard error here). A longer text is cut
// to the first 1023 characters.
void DebugPrintf(const wchar_t* format, ...);
