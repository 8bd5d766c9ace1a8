// A source rectangle in texels: top-left corner, width and height.
#pragma once

struct SpriteRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const SpriteRect&) const = default;
};
