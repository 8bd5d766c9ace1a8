// Where the game's picture lands in a window of another size: as large as
// fits, its shape kept, centred, with bars on the other two sides. Shared by
// Present and the cursor's mapping back into the picture.
#pragma once

namespace platform::detail {

struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PictureRect&) const = default;
};

// Rows and columns from the window's top-left corner; a window of the
// picture's own size gives the whole window.
inline PictureRect Letterbox(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) {
        return {0, 0, windowWidth, windowHeight};
    }
    const long long across = static_cast<long long>(windowWidth) * pictureHeight;
    const long long down = static_cast<long long>(windowHeight) * pictureWidth;
    PictureRect rect;
    if (across <= down) {  // as wide as the window
        rect.width = windowWidth;
        rect.height = static_cast<int>((2 * across / pictureWidth + 1) / 2);
    } else {  // as high as the window
        rect.height = windowHeight;
        rect.width = static_cast<int>((2 * down / pictureHeight + 1) / 2);
    }
    rect.x = (windowWidth - rect.width) / 2;
    rect.y = (windowHeight - rect.height) / 2;
    return rect;
}

}  // namespace platform::detail
