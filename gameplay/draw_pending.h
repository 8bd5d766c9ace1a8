// Interim stand-in until the sprite shader can draw textures: the source
// rectangle type and a textured draw that does nothing. Removed with the GPU
// layer's merge.
#pragma once

#include "platform/simple_math.h"

class GqTexture;

struct SpriteRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

inline void PendingDrawTex(GqTexture*, int, int, int, int, const SpriteRect*, const Float4*, const Float2*) {}
