// Draws every sprite and shape of the game: textured quads placed by a world
// matrix that the caller stores here first, rectangles and circles in the
// white texture. The main loop opens one pass a frame with Begin and closes it
// with End; a draw outside a pass opens and closes its own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/buffer.h"
#include "framework/draw_area.h"
#include "framework/sprite_rect.h"
#include "platform/gpu/gpu.h"
#include "platform/gpu/sprite_batch.h"
#include "platform/simple_math.h"

class GqTexture;

// The sprite programs' 20-byte vertex.
struct SpriteVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(SpriteVertex) == 20);

class GqSpriteShader {
public:
    GqSpriteShader() = default;
    ~GqSpriteShader();
    GqSpriteShader(const GqSpriteShader&) = delete;
    GqSpriteShader& operator=(const GqSpriteShader&) = delete;

    bool Init();
    void Release();

    // A second Begin is ignored; End puts back what the first Begin found.
    void Begin(bool linearSampler, bool depthOff);
    void End();

    // A width × height quad placed on (x, y) by the pivot ((0.5, 0.5) centres
    // it), texture coordinates from the source rectangle in texels (null: the
    // whole texture), the texel times the colour (null: the colour of the
    // last draw). A null texture draws nothing.
    void DrawTex(GqTexture* texture, int x, int y, int width, int height, const SpriteRect* source,
                 const Float4* colour, const Float2* pivot);
    void DrawRect(int x, int y, int halfWidth, int halfHeight, const Float4* colour, bool filled);
    // A radius below 1 draws nothing.
    void DrawCircle(int x, int y, int radius, const Float4* colour, bool filled);
    // A copy through a texel map, for draws that always land on the same
    // pixels and sample the same texels whatever the texture holds: on each
    // pixel of `pixels` (target pixels, rows from the top) the texel of the
    // texture that the map names for that pixel (see TexelMapCode), times the
    // colour, as DrawTex draws it; pixels the map leaves empty are not drawn.
    // The world matrix is left as it was.
    void DrawMapped(GqTexture* texture, GqTexture* map, const PixelRect& pixels, const Float4* colour);

    bool IsBegun() const { return begun; }

    // A render target whose texels beyond `written` (texels, rows from the
    // top) are all cleared ones that the alpha test drops, as the pass
    // samples them now: only the written part can draw anything.
    bool DrawnPartOf(const GqTexture& texture, gpu::PixelArea* written) const;

    // Callers store their world matrix here and set spriteDirty before drawing.
    Matrix worldMatrix;
    Float4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool spriteDirty = true;

private:
    // A quad of DrawTex: its local corners and the texels it samples.
    struct TexturedQuad {
        const GqTexture* texture = nullptr;
        LocalRect corners;
        SpriteRect source;
    };

    void ApplyColour(const Float4* colour);
    void BindTexture(const GqTexture* texture);
    // Draws the vertices, telling the context which pixels they can change.
    // On the fast path a draw that cannot change a pixel is left out: one of
    // colour alpha 0 under blending that keeps the target, a quad that
    // samples only the cleared, dropped texels of a render target.
    void Send(gpu::PrimitiveTopology topology, const SpriteVertex* vertices, int count, const TexturedQuad* quad);
    // A quad over a picture with a large dropped rectangle is drawn around
    // the pixels that sample only that rectangle (fast path): `inner`, within
    // the `area` the quad can reach.
    bool HoleOf(const TexturedQuad& quad, const gpu::Viewport& viewport, PixelRect* hole) const;
    void SendAround(gpu::PrimitiveTopology topology, const SpriteVertex* vertices, int count, const PixelRect& area,
                    const PixelRect& inner);

    std::shared_ptr<gpu::VertexShader> vertexShader;
    std::shared_ptr<gpu::InputLayout> inputLayout;
    std::shared_ptr<gpu::PixelShader> pixelShader;
    std::shared_ptr<gpu::PixelShader> mappedPixelShader;  // DrawMapped's
    // The programs of the reference drawing path: the colour read per pixel.
    std::shared_ptr<gpu::VertexShader> referenceVertexShader;
    std::shared_ptr<gpu::InputLayout> referenceInputLayout;
    std::shared_ptr<gpu::PixelShader> referencePixelShader;
    GqBuffer spriteBuffer;  // cbSprite: world matrix and colour, 80 bytes
    GqBuffer projectionBuffer;  // cbProjection, 64 bytes
    Matrix projection;
    bool projectionDirty = true;
    bool begun = false;
    Matrix orthoMatrix;
    std::shared_ptr<gpu::DepthStencilState> depthOffState;
    std::shared_ptr<gpu::RasterizerState> rasterizer;
    std::shared_ptr<gpu::RasterizerState> scissorRasterizer;  // the same, held to the scissor
    std::shared_ptr<gpu::BlendState> unblended;  // for opaque pictures under alpha blending
    std::shared_ptr<gpu::SamplerState> pointSampler;
    std::shared_ptr<gpu::SamplerState> linearSampler;
    std::shared_ptr<gpu::DepthStencilState> savedDepthState;
    std::shared_ptr<gpu::RasterizerState> savedRasterizer;
    unsigned savedStencilRef = 0;
    std::shared_ptr<gpu::SamplerState> savedSampler;
    std::unique_ptr<gpu::SpriteBatch> batch;
};

// The texel of a texel map that names texel (x, y) of the texture a mapped
// copy samples (x and y below 2048); alpha 255. A texel of alpha 0 names none.
std::array<std::uint8_t, 4> TexelMapCode(int x, int y);

// Stores `world` in the sprite shader and draws the texture as a width × height
// quad centred on the matrix's origin: how widgets and game objects draw a sprite.
void DrawCentred(GqTexture* texture, const Matrix& world, int width, int height, const SpriteRect& source,
                 const Float4& colour = {1.0f, 1.0f, 1.0f, 1.0f});
