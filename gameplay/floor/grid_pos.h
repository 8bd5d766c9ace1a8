// A cell of the floor grid: column x grows to the right, row y downward on
// screen. Row 0 is the top row of the floor, so world y falls as y grows.
#pragma once

#include "platform/simple_math.h"

// A floor is kGridSize × kGridSize cells of kCellSize world units.
inline constexpr int kGridSize = 80;
inline constexpr int kCellSize = 52;

struct GridPos {
    int x = 0;
    int y = 0;

    GridPos() = default;
    GridPos(int column, int row) : x(column), y(row) {}

    void Set(int column, int row) {
        x = column;
        y = row;
    }

    // The centre of the cell in world units; the products are whole numbers.
    Float2 ToWorld() const {
        return {static_cast<float>(kCellSize * x), static_cast<float>(-kCellSize * y)};
    }
};
