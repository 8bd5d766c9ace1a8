// The wall of its room that a door sits in, which also sets its rotation.
#pragma once

using DoorSide = int;
inline constexpr DoorSide kDoorTop = 0;
inline constexpr DoorSide kDoorBottom = 1;
inline constexpr DoorSide kDoorLeft = 2;
inline constexpr DoorSide kDoorRight = 3;
