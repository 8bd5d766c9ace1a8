// The wall sheet a floor is drawn with.
#pragma once

using WallColor = int;
inline constexpr WallColor kWallGreen = 0;
inline constexpr WallColor kWallPink = 1;
inline constexpr WallColor kWallBlue = 2;
inline constexpr WallColor kWallBlack = 3;
inline constexpr WallColor kWallRed = 4;
inline constexpr int kWallColorCount = 5;

// Floors 1 and 2 blue, 3 to 5 pink, 6 red, every other floor green. Black is
// never chosen.
inline WallColor WallColorForFloor(int floor) {
    if (floor == 1 || floor == 2) return kWallBlue;
    if (floor >= 3 && floor <= 5) return kWallPink;
    if (floor == 6) return kWallRed;
    return kWallGreen;
}
