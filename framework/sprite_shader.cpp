/*
 * Draws textured quads, rectangles, circles and mapped quads in units whose origin is the view's
 * centre, with y up. A draw opens a pass if none is open, binds its texture, uploads matrix and
 * colour when they are dirty, builds vertices and hands them to Send, which leaves out pixels it
 * can show to be unaffected. worldMatrix, color and spriteDirty carry over from one draw to the
 * next, so code that changes the matrix must also raise the flag. While the draw log records,
 * texture, rectangle and circle draws add a record of what was sent.
 */
#include "framework/sprite_shader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "framework/direct3d.h"
#include "framework/draw_log.h"
#include "framework/helpers.h"
#include "framework/shader_manager.h"
#include "framework/texture.h"
#include "shaders/embedded_shaders.h"

namespace {

// cbSprite as the programs read it.
struct SpriteConstants {
    Matrix transform;
    Float4 color;
};
// The struct is copied into the constant buffer byte for byte, 64 for the matrix and 16 for the
// colour, so a change in its layout would shift what the programs read.
static_assert(sizeof(SpriteConstants) == 80);
static_assert(sizeof(Matrix) == 64);

constexpr int kMaxCirclePoints = 300;
// A cleared texel at or below this alpha fails the pixel program's alpha test.
constexpr float kDroppedAlpha = 0.09f;
// Pixels of a picture's dropped middle, at the least, for drawing around it.
constexpr int kSmallestHole = 128 * 128;

// Zero times a NaN or an infinity is not zero, so Send's shortcuts for alpha 0 and alpha 1 hold
// only when every channel is finite.
bool IsFinite(const Float4& c) {
    return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z) && std::isfinite(c.w);
}

// Both sets of programs read the same 20-byte vertex.
std::shared_ptr<gpu::InputLayout> SpriteLayout(gpu::Device& device, const gpu::VertexShader& shader) {
    // The position fills bytes 0 to 11 and the texture coordinates bytes 12 to 19, matching the
    // order of SpriteVertex's values.
    const gpu::InputElementDesc layout[] = {
        {"POSITION", 0, gpu::FORMAT_R32G32B32_FLOAT, 0, 0},
        {"TEXCOORD", 0, gpu::FORMAT_R32G32_FLOAT, 0, 12},
    };
    return device.CreateInputLayout(layout, 2, shader);
}

gpu::DeviceContext* Context() { return GqDirect3D::GetInstance()->context.get(); }

bool Logging() { return DrawLog::GetInstance()->IsRecording(); }

DrawRecord NewRecord(DrawKind kind, const GqTexture* texture, const Matrix& world, int x, int y, int width,
                     int height, const Float4* colour) {
    DrawRecord record;
    record.kind = kind;
    record.texture = texture;
    record.world = world;
    record.x = x;
    record.y = y;
    record.width = width;
    record.height = height;
    // Only notes whether a colour was passed. The caller fills in record.colour itself, because a
    // null colour means the one left from an earlier draw.
    record.colourGiven = colour != nullptr;
    record.blendMode = GqDirect3D::GetInstance()->GetBlendMode();
    return record;
}

// Ends the pass at scope exit when the draw had to open its own.
class OwnPass {
public:
    // opened has to be worked out before Begin runs, since Begin makes IsBegun true. A draw inside
    // a caller's pass leaves that pass and its settings alone; a lone draw gets point sampling
    // with depth off.
    explicit OwnPass(GqSpriteShader& shader) : shader(shader), opened(!shader.IsBegun()) {
        if (opened) shader.Begin(false, true);
    }
    ~OwnPass() {
        if (opened) shader.End();
    }
    OwnPass(const OwnPass&) = delete;
    OwnPass& operator=(const OwnPass&) = delete;

private:
    GqSpriteShader& shader;
    bool opened;
};

}  // namespace

GqSpriteShader::~GqSpriteShader() {
    Release();
    // Release leaves the projection buffer in place, so it is freed here.
    projectionBuffer.Release();
}

bool GqSpriteShader::Init() {
    // Lets Init run again on a shader that is already set up, without mixing old and new objects.
    Release();
    gpu::Device* device = GqDirect3D::GetInstance()->device.get();
    if (device == nullptr) return false;
    vertexShader = device->CreateVertexShader({kShader_sprite_vs, {}});
    if (vertexShader) inputLayout = SpriteLayout(*device, *vertexShader);
    pixelShader = device->CreatePixelShader({kShader_sprite_ps, {{"g_inputTex", 0, 0}}});
    referenceVertexShader = device->CreateVertexShader({kShader_sprite_reference_vs, {}});
    if (referenceVertexShader) referenceInputLayout = SpriteLayout(*device, *referenceVertexShader);
    referencePixelShader = device->CreatePixelShader({kShader_sprite_reference_ps, {{"g_inputTex", 0, 0}}});
    mappedPixelShader =
        device->CreatePixelShader({kShader_sprite_mapped_ps, {{"g_inputTex", 0, 0}, {"g_texelMap", 1, 0}}});
    // All or nothing: if one program or layout is missing, the rest are dropped too, so no
    // half-built set remains.
    if (!vertexShader || !inputLayout || !pixelShader || !referenceVertexShader || !referenceInputLayout ||
        !referencePixelShader || !mappedPixelShader) {
        Release();
        return false;
    }

    const SpriteConstants constants{worldMatrix, color};
    const gpu::SubresourceData spriteData{&constants, 0, 0};
    spriteBuffer.Create(gpu::BIND_CONSTANT_BUFFER, sizeof constants, gpu::USAGE_DYNAMIC, &spriteData);
    const gpu::SubresourceData projectionData{&projection, 0, 0};
    projectionBuffer.Create(gpu::BIND_CONSTANT_BUFFER, sizeof projection, gpu::USAGE_DYNAMIC, &projectionData);

    pointSampler = CreateSamplerState(device, 0, 0, 0, false);
    linearSampler = CreateSamplerState(device, 1, 0, 0, false);
    depthOffState = CreateDepthStencilState(device, false, false);
    // Without culling, a world matrix that mirrors a quad, and so reverses its winding, does not
    // make it disappear.
    rasterizer = CreateRasterizerState(device, gpu::CULL_NONE, gpu::FILL_SOLID, true, false);
    // The same state with the scissor on; SendAround switches to it to confine its bands.
    scissorRasterizer = CreateRasterizerState(device, gpu::CULL_NONE, gpu::FILL_SOLID, true, true);
    gpu::BlendDesc unblendedDesc;
    unblendedDesc.renderTarget.blendEnable = false;
    unblendedDesc.renderTarget.renderTargetWriteMask = gpu::COLOR_WRITE_ENABLE_ALL;
    // Used by Send in place of the current blend state for opaque pictures. Send checks it for
    // null, so a refusal here costs only that shortcut.
    unblended = device->CreateBlendState(unblendedDesc);

    batch = std::make_unique<gpu::SpriteBatch>(Context());
    return true;
}

void GqSpriteShader::Release() {
    vertexShader.reset();
    inputLayout.reset();
    pixelShader.reset();
    referenceVertexShader.reset();
    referenceInputLayout.reset();
    referencePixelShader.reset();
    mappedPixelShader.reset();
    spriteBuffer.Release();
    spriteDirty = true;
    depthOffState.reset();
    rasterizer.reset();
    scissorRasterizer.reset();
    unblended.reset();
    pointSampler.reset();
    linearSampler.reset();
    savedDepthState.reset();
    savedRasterizer.reset();
    savedSampler.reset();
    batch.reset();
}

void GqSpriteShader::Begin(bool useLinearSampler, bool depthOff) {
    // A nested Begin is ignored: the sampler and depth choice of the first call stay in force
    // until End.
    if (begun) return;
    begun = true;
    gpu::DeviceContext* context = Context();
    if (context == nullptr) return;

    gpu::Viewport viewport;
    // Scales view units to the range −1 to 1: at 1280 × 720, x = 640 becomes 1 and y = −360
    // becomes −1. Without a usable viewport the last matrix stays in use, which also avoids a
    // division by zero.
    if (context->RSGetViewports(&viewport) == 1 && viewport.width > 0 && viewport.height > 0) {
        orthoMatrix = Matrix::Identity();
        orthoMatrix.m[0][0] = 2.0f / viewport.width;
        orthoMatrix.m[1][1] = 2.0f / viewport.height;
    }
    projection = orthoMatrix;
    projectionBuffer.Write(&projection, sizeof projection);
    projectionDirty = false;

    // Taken before anything is replaced below, because End puts these three back. Shaders, input
    // layout and constant buffers are not saved and stay bound after the pass.
    savedDepthState = context->OMGetDepthStencilState(&savedStencilRef);
    savedRasterizer = context->RSGetState();
    savedSampler = context->PSGetSampler(0);

    if (depthOff) context->OMSetDepthStencilState(depthOffState, 0);
    context->PSSetSampler(0, useLinearSampler ? linearSampler : pointSampler);
    context->RSSetState(rasterizer);
    // The draw path is read once here for the whole pass; vertex program, pixel program and layout
    // must come from the same set.
    const bool reference = context->GetDrawPath() == gpu::DrawPath::Reference;
    context->VSSetShader(reference ? referenceVertexShader : vertexShader);
    context->PSSetShader(reference ? referencePixelShader : pixelShader);
    context->IASetInputLayout(reference ? referenceInputLayout : inputLayout);
    context->VSSetConstantBuffer(0, spriteBuffer.buffer);
    context->VSSetConstantBuffer(1, projectionBuffer.buffer);
    context->PSSetConstantBuffer(0, spriteBuffer.buffer);
    context->PSSetConstantBuffer(1, projectionBuffer.buffer);
}

void GqSpriteShader::End() {
    if (!begun) return;
    begun = false;
    if (gpu::DeviceContext* context = Context()) {
        context->OMSetDepthStencilState(savedDepthState, savedStencilRef);
        context->RSSetState(savedRasterizer);
        context->PSSetSampler(0, savedSampler);
    }
    // Lets go of the saved states so that this shader does not keep them alive between passes.
    savedDepthState.reset();
    savedRasterizer.reset();
    savedSampler.reset();
}

// A null colour reuses the last one. Matrix and colour share one buffer, so a new colour uploads
// the matrix as well, while a changed matrix goes up only if spriteDirty was raised or a colour is
// passed.
void GqSpriteShader::ApplyColour(const Float4* colour) {
    if (colour != nullptr) {
        color = *colour;
        spriteDirty = true;
    }
    if (spriteDirty) {
        const SpriteConstants constants{worldMatrix, color};
        spriteBuffer.Write(&constants, sizeof constants);
        spriteDirty = false;
    }
}

void GqSpriteShader::BindTexture(const GqTexture* texture) {
    if (gpu::DeviceContext* context = Context())
        context->PSSetShaderResource(0, texture ? texture->shaderResourceView : nullptr);
}

// For a texture that was itself drawn into: true when everything outside the written area still
// holds a clear colour too transparent to show, with that area in written. Send then skips the
// parts of a quad that would sample only cleared texels. More than one mip level rules this out,
// since a smaller level mixes distant texels.
bool GqSpriteShader::DrawnPartOf(const GqTexture& texture, gpu::PixelArea* written) const {
    gpu::DeviceContext* context = Context();
    if (!texture.texture || texture.description.mipLevels != 1) return false;
    // The pass's own samplers wrap; a sample never lands beyond the texels
    // next to the ones the quad spans.
    const std::shared_ptr<gpu::SamplerState> sampler = context->PSGetSampler(0);
    if (sampler != pointSampler && sampler != linearSampler) return false;
    gpu::TargetContents contents;
    // Written as a negated comparison so that a NaN alpha is turned away as well.
    if (!context->GetTargetContents(*texture.texture, &contents) || !(contents.clearColour[3] <= kDroppedAlpha))
        return false;
    *written = contents.written;
    return true;
}

// Every draw ends here. It finds the pixels the shape can reach, then on the Fast path tries to
// drop the draw, narrow its area, do without blending or leave out a transparent middle. The
// Reference path skips those steps and only gets the draw area. quad is null for shapes without a
// picture to reason about, which rules out the steps that depend on texels.
void GqSpriteShader::Send(gpu::PrimitiveTopology topology, const SpriteVertex* vertices, int count,
                          const TexturedQuad* quad) {
    gpu::DeviceContext* context = Context();
    if (context == nullptr) return;
    // Quads and rectangles fit the small array; only circles need the heap.
    std::array<Float2, 8> few;
    std::vector<Float2> many;
    Float2* points = few.data();
    if (count > static_cast<int>(few.size())) {
        many.resize(static_cast<std::size_t>(count));
        points = many.data();
    }
    for (int i = 0; i < count; ++i) points[i] = {vertices[i].x, vertices[i].y};
    gpu::Viewport viewport;
    PixelRect area;
    // When this is false, area has no meaning: the draw goes out unrestricted and the steps that
    // need an area are passed over.
    const bool placed = context->RSGetViewports(&viewport) == 1 &&
                        PixelsReached(points, count, worldMatrix, projection, viewport, &area);
    if (context->GetDrawPath() == gpu::DrawPath::Fast) {
        // Texel times a colour of alpha 0 blends to what the target holds.
        if (color.w == 0.0f && IsFinite(color) && BlendKeepsTargetAtZeroAlpha(context->OMGetBlendState().get()))
            return;
        // Turns the written texels into the part of the quad that samples them, then that part
        // into pixels. If this second placement fails, the area simply stays as wide as before.
        gpu::PixelArea drawn;
        if (placed && quad != nullptr && DrawnPartOf(*quad->texture, &drawn)) {
            const PixelRect written = drawn.Bounds();
            const SpriteRect& s = quad->source;
            LocalRect part;
            if (!PartSamplingWritten(quad->corners, s.x, s.y, s.x + s.width, s.y + s.height,
                                     static_cast<int>(quad->texture->GetWidth()),
                                     static_cast<int>(quad->texture->GetHeight()), written, &part))
                return;  // every texel it samples is dropped
            const Float2 corners[4] = {
                {part.left, part.top}, {part.right, part.top}, {part.left, part.bottom}, {part.right, part.bottom}};
            // Only where it samples written texels can it change a pixel.
            PixelRect reached;
            if (PixelsReached(corners, 4, worldMatrix, projection, viewport, &reached)) {
                area = Intersection(area, reached);
                if (IsEmpty(area)) return;
            }
        }
    }
    // An opaque picture at full alpha blends to itself: drawn without
    // blending it gives the same pixels without reading the target.
    struct BlendSwap {
        gpu::DeviceContext* context;
        std::shared_ptr<gpu::BlendState> saved;
        // Restores the blend state on every way out of Send, including the early return after
        // SendAround.
        ~BlendSwap() {
            if (!saved) return;
            const float factor[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // the only factor the game sets
            context->OMSetBlendState(saved, factor, 0xFFFFFFFFu);
        }
    } swap{context, nullptr};
    if (quad != nullptr && quad->texture->opaque && color.w == 1.0f && IsFinite(color) && unblended &&
        context->GetDrawPath() == gpu::DrawPath::Fast && BlendCoversAtFullAlpha(context->OMGetBlendState().get())) {
        // saved must be filled before the state is replaced; while it is null the destructor does
        // nothing.
        swap.saved = context->OMGetBlendState();
        const float factor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        context->OMSetBlendState(unblended, factor, 0xFFFFFFFFu);
    }
    PixelRect hole;
    if (placed && quad != nullptr && context->GetDrawPath() == gpu::DrawPath::Fast && HoleOf(*quad, viewport, &hole)) {
        // Three more draws pay only for a large hole.
        const PixelRect inner = Intersection(hole, area);
        if (!IsEmpty(inner) && (inner.right - inner.left) * (inner.bottom - inner.top) >= kSmallestHole) {
            SendAround(topology, vertices, count, area, inner);
            return;
        }
    }
    context->SetDrawArea(placed ? &area : nullptr);
    GqDirect3D::GetInstance()->DrawVertices(topology, count, vertices, sizeof(SpriteVertex));
    // The area belongs to this draw alone; left set, it would carry over to whatever the context
    // draws next.
    context->SetDrawArea(nullptr);
}

// The pixels of a quad that sample only its picture's dropped texels: a
// texel of the picture's dropped rectangle's edge is left to spare, so that
// neither rounding nor the linear filter's neighbours reach a drawn one.
bool GqSpriteShader::HoleOf(const TexturedQuad& quad, const gpu::Viewport& viewport, PixelRect* hole) const {
    const PixelRect& dropped = quad.texture->droppedRect;
    if (IsEmpty(dropped) || quad.texture->description.mipLevels != 1) return false;
    gpu::DeviceContext* context = Context();
    const std::shared_ptr<gpu::SamplerState> sampler = context->PSGetSampler(0);
    // The rasterizer has to be the pass's own because SendAround swaps it for the scissor version
    // and afterwards puts rasterizer back, not whatever was bound.
    if ((sampler != pointSampler && sampler != linearSampler) || context->RSGetState() != rasterizer) return false;
    const SpriteRect& s = quad.source;
    const auto width = static_cast<int>(quad.texture->GetWidth());
    const auto height = static_cast<int>(quad.texture->GetHeight());
    // Within the picture, so that no sample wraps.
    if (s.width <= 0 || s.height <= 0 || s.x < 0 || s.y < 0 || s.x + s.width > width || s.y + s.height > height)
        return false;
    const LocalRect& q = quad.corners;
    // Maps a texel column to the quad's own x. With a source at x 10 of width 100 on a quad from
    // −50 to 50, column 35 lies a quarter across, at −25.
    const auto across = [&](int texel) {
        return q.left + (static_cast<float>(texel - s.x) / static_cast<float>(s.width)) * (q.right - q.left);
    };
    // The same for rows, going from top to bottom: top is the larger y, so later rows lie lower.
    const auto down = [&](int texel) {
        return q.top + (static_cast<float>(texel - s.y) / static_cast<float>(s.height)) * (q.bottom - q.top);
    };
    // One texel comes off each side, so a rectangle two texels wide or high has nothing left
    // inside.
    if (dropped.right - dropped.left <= 2 || dropped.bottom - dropped.top <= 2) return false;
    const LocalRect inside{across(dropped.left + 1), down(dropped.top + 1), across(dropped.right - 1),
                           down(dropped.bottom - 1)};
    return PixelsSurelyWithin(inside, worldMatrix, projection, viewport, hole);
}

// The quad drawn in up to four bands around its hole, each held to its band
// by the scissor: the bands do not overlap, so every pixel is drawn once.
void GqSpriteShader::SendAround(gpu::PrimitiveTopology topology, const SpriteVertex* vertices, int count,
                                const PixelRect& area, const PixelRect& inner) {
    gpu::DeviceContext* context = Context();
    // Above and below at full width, then left and right at the hole's height. For an area of 1000
    // × 800 with a hole from (200, 100) to (700, 600) the bands hold 100000 + 200000 + 100000 +
    // 150000 = 550000 pixels, which is 800000 less the hole's 250000.
    const PixelRect bands[4] = {
        {area.left, area.top, area.right, inner.top},
        {area.left, inner.bottom, area.right, area.bottom},
        {area.left, inner.top, inner.left, inner.bottom},
        {inner.right, inner.top, area.right, inner.bottom},
    };
    const gpu::ScissorRect savedScissor = context->RSGetScissorRect();
    context->RSSetState(scissorRasterizer);
    for (const PixelRect& band : bands) {
        // A band is empty where the hole reaches the edge of the area.
        if (IsEmpty(band)) continue;
        context->RSSetScissorRect(band);
        context->SetDrawArea(&band);
        // Each band sends the same full vertices, so texture coordinates run on unchanged across
        // the band edges; only the scissor differs.
        GqDirect3D::GetInstance()->DrawVertices(topology, count, vertices, sizeof(SpriteVertex));
    }
    context->SetDrawArea(nullptr);
    context->RSSetState(rasterizer);
    context->RSSetScissorRect(savedScissor);
}

// Places the quad so that its pivot, given as a fraction of the size from the left and bottom
// edges, lies on (x, y) before worldMatrix applies. A null source means the whole picture, and a
// null colour keeps the current one.
void GqSpriteShader::DrawTex(GqTexture* texture, int x, int y, int width, int height, const SpriteRect* source,
                             const Float4* colour, const Float2* pivot) {
    const Float2 anchor = pivot ? *pivot : Float2{0.5f, 0.5f};  // every caller passes one
    DrawRecord record;
    if (Logging()) {
        record = NewRecord(DrawKind::Texture, texture, worldMatrix, x, y, width, height, colour);
        record.hasSource = source != nullptr;
        if (source) record.source = *source;
        record.pivot = anchor;
    }
    if (texture == nullptr) {
        // The record shows the colour the draw would have used, because ApplyColour has not run
        // and color is unchanged.
        if (Logging()) {
            record.drawn = false;
            record.colour = colour ? *colour : color;
            DrawLog::GetInstance()->Add(std::move(record));
        }
        return;
    }
    OwnPass pass(*this);
    BindTexture(texture);
    ApplyColour(colour);

    float uMin = 0.0f, vMin = 0.0f, uMax = 1.0f, vMax = 1.0f;
    // Texels become fractions of the picture: a source at x 32 of width 32 in a picture 128 wide
    // gives 0.25 to 0.5.
    if (source != nullptr) {
        const auto w = static_cast<float>(texture->description.width);
        const auto h = static_cast<float>(texture->description.height);
        // An empty texture has no size and draws nothing; its coordinates stay 0.
        uMin = w > 0 ? static_cast<float>(source->x) / w : 0.0f;
        vMin = h > 0 ? static_cast<float>(source->y) / h : 0.0f;
        uMax = w > 0 ? static_cast<float>(source->x + source->width) / w : 0.0f;
        vMax = h > 0 ? static_cast<float>(source->y + source->height) / h : 0.0f;
    }
    // With x = 100 and width = 40, a pivot of 0.5 spans 80 to 120 and a pivot of 0 spans 100 to
    // 140.
    const float left = static_cast<float>(x) - static_cast<float>(width) * anchor.x;
    const float right = static_cast<float>(x + width) - static_cast<float>(width) * anchor.x;
    const float bottom = static_cast<float>(y) - static_cast<float>(height) * anchor.y;
    const float top = static_cast<float>(y + height) - static_cast<float>(height) * anchor.y;
    // The texture's first row (vMin) lies at the top of the quad.
    const SpriteVertex vertices[4] = {
        {left, bottom, 0.0f, uMin, vMax},
        {left, top, 0.0f, uMin, vMin},
        {right, bottom, 0.0f, uMax, vMax},
        {right, top, 0.0f, uMax, vMin},
    };
    // Tells Send which texels lie on which part of the quad. Corners and source must describe the
    // same quad as the vertices above, or Send would leave out pixels that should be drawn.
    TexturedQuad quad;
    quad.texture = texture;
    quad.corners = {left, top, right, bottom};
    quad.source = source ? *source : SpriteRect{0, 0, static_cast<int>(texture->GetWidth()),
                                                static_cast<int>(texture->GetHeight())};
    Send(gpu::PRIMITIVE_TOPOLOGY_TRIANGLESTRIP, vertices, 4, &quad);
    // A texture may also serve as a render target, and it cannot be read and drawn into at once,
    // so it is not left bound.
    BindTexture(nullptr);

    if (Logging()) {
        record.colour = color;
        record.topology = gpu::PRIMITIVE_TOPOLOGY_TRIANGLESTRIP;
        record.vertices.assign(std::begin(vertices), std::end(vertices));
        DrawLog::GetInstance()->Add(std::move(record));
    }
}

// The sizes are half extents around the centre: 10 and 5 give a rectangle of 20 × 10. It goes
// through the same programs as pictures, with a white texture so that the colour alone decides the
// result.
void GqSpriteShader::DrawRect(int x, int y, int halfWidth, int halfHeight, const Float4* colour, bool filled) {
    OwnPass pass(*this);
    const GqTexture* white = GqDirect3D::GetInstance()->whiteTexture.get();
    BindTexture(white);
    ApplyColour(colour);

    const auto left = static_cast<float>(x - halfWidth);
    const auto right = static_cast<float>(x + halfWidth);
    const auto bottom = static_cast<float>(y - halfHeight);
    const auto top = static_cast<float>(y + halfHeight);
    SpriteVertex vertices[5];
    int count = 0;
    gpu::PrimitiveTopology topology;
    if (filled) {
        // Strip order: the first three corners form one triangle, and the last three the other.
        vertices[count++] = {left, bottom};
        vertices[count++] = {left, top};
        vertices[count++] = {right, bottom};
        vertices[count++] = {right, top};
        topology = gpu::PRIMITIVE_TOPOLOGY_TRIANGLESTRIP;
    } else {
        // Walks round the edge and repeats the first corner, since a line strip does not close
        // itself; hence room for five vertices.
        vertices[count++] = {left, bottom};
        vertices[count++] = {left, top};
        vertices[count++] = {right, top};
        vertices[count++] = {right, bottom};
        vertices[count++] = {left, bottom};
        topology = gpu::PRIMITIVE_TOPOLOGY_LINESTRIP;
    }
    Send(topology, vertices, count, nullptr);

    if (Logging()) {
        DrawRecord record = NewRecord(DrawKind::Rect, white, worldMatrix, x, y, halfWidth, halfHeight, colour);
        record.colour = color;
        record.filled = filled;
        record.topology = topology;
        record.vertices.assign(vertices, vertices + count);
        DrawLog::GetInstance()->Add(std::move(record));
    }
}

void GqSpriteShader::DrawCircle(int x, int y, int radius, const Float4* colour, bool filled) {
    const GqTexture* white = GqDirect3D::GetInstance()->whiteTexture.get();
    // Radius 0 would give a single point below and a division by count − 1 = 0.
    if (radius < 1) {
        if (Logging()) {
            DrawRecord record = NewRecord(DrawKind::Circle, white, worldMatrix, x, y, radius, radius, colour);
            record.colour = colour ? *colour : color;
            record.filled = filled;
            record.drawn = false;
            DrawLog::GetInstance()->Add(std::move(record));
        }
        return;
    }
    OwnPass pass(*this);
    BindTexture(white);
    ApplyColour(colour);

    // Larger circles get more points. Radius 10 gives 11 points 36° apart, the last at 360° to
    // close the ring; from radius 299 on the count stays at 300, with steps of about 1.2°.
    const int count = std::min(radius + 1, kMaxCirclePoints);
    const float step = 360.0f / static_cast<float>(count - 1);
    const auto point = [&](int i) {
        const float angle = static_cast<float>(i) * step * kDegreesToRadians;
        return SpriteVertex{std::cos(angle) * static_cast<float>(radius) + static_cast<float>(x),
                            std::sin(angle) * static_cast<float>(radius) + static_cast<float>(y), 0.0f, 0.0f, 0.0f};
    };
    std::vector<SpriteVertex> vertices;
    gpu::PrimitiveTopology topology;
    if (filled) {
        // The last triangle reaches one step past the closing point, over the first.
        const SpriteVertex centre{static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f, 0.0f};
        // Separate triangles take three vertices each, so radius 10 needs 33.
        vertices.reserve(static_cast<std::size_t>(3 * count));
        for (int i = 0; i < count; ++i) {
            vertices.push_back(centre);
            vertices.push_back(point(i));
            vertices.push_back(point(i + 1));
        }
        topology = gpu::PRIMITIVE_TOPOLOGY_TRIANGLELIST;
    } else {
        for (int i = 0; i < count; ++i) vertices.push_back(point(i));
        topology = gpu::PRIMITIVE_TOPOLOGY_LINESTRIP;
    }
    Send(topology, vertices.data(), static_cast<int>(vertices.size()), nullptr);

    if (Logging()) {
        DrawRecord record = NewRecord(DrawKind::Circle, white, worldMatrix, x, y, radius, radius, colour);
        record.colour = color;
        record.filled = filled;
        record.topology = topology;
        // The vertices are moved into the record, so this has to follow Send, which reads them.
        record.vertices = std::move(vertices);
        DrawLog::GetInstance()->Add(std::move(record));
    }
}

// Covers a rectangle of target pixels using two textures, the picture in slot 0 and the map in
// slot 1, as mappedPixelShader declares them. The rectangle is given in pixels with rows counted
// downwards, unlike the other draws. It swaps matrix, programs and layout for one draw and then
// puts them back, so it can run inside an open pass.
void GqSpriteShader::DrawMapped(GqTexture* texture, GqTexture* map, const PixelRect& pixels, const Float4* colour) {
    gpu::DeviceContext* context = Context();
    if (texture == nullptr || map == nullptr || context == nullptr || !mappedPixelShader || IsEmpty(pixels)) return;
    OwnPass pass(*this);
    gpu::Viewport vp;
    // Leaves before the matrix and the programs are touched; the pass, if opened here, closes by
    // itself.
    if (context->RSGetViewports(&vp) != 1) return;
    const Matrix kept = worldMatrix;
    // The corners are worked out in view units already, so the caller's matrix must not move them.
    worldMatrix = Matrix::Identity();
    spriteDirty = true;
    BindTexture(texture);
    context->PSSetShaderResource(1, map->shaderResourceView);
    ApplyColour(colour);

    // The corners on pixel edges, in the view's units (origin at the centre, y up).
    const auto viewX = [&](int column) { return static_cast<float>(column) - vp.topLeftX - vp.width * 0.5f; };
    const auto viewY = [&](int row) { return vp.topLeftY + vp.height * 0.5f - static_cast<float>(row); };
    const float left = viewX(pixels.left), right = viewX(pixels.right);
    const float top = viewY(pixels.top), bottom = viewY(pixels.bottom);
    const SpriteVertex vertices[4] = {
        {left, bottom, 0.0f, 0.0f, 0.0f}, {left, top, 0.0f, 0.0f, 0.0f},
        {right, bottom, 0.0f, 0.0f, 0.0f}, {right, top, 0.0f, 0.0f, 0.0f}};
    // The flat colour of the game's own sprite programs feeds the mapped one.
    const bool reference = context->GetDrawPath() == gpu::DrawPath::Reference;
    context->VSSetShader(vertexShader);
    context->IASetInputLayout(inputLayout);
    context->PSSetShader(mappedPixelShader);
    // No quad is passed: the vertices' texture coordinates are all 0 and say nothing about which
    // texels get read.
    Send(gpu::PRIMITIVE_TOPOLOGY_TRIANGLESTRIP, vertices, 4, nullptr);
    // Puts back what Begin bound for this draw path, since later draws in the same pass do not
    // bind programs themselves.
    context->VSSetShader(reference ? referenceVertexShader : vertexShader);
    context->IASetInputLayout(reference ? referenceInputLayout : inputLayout);
    context->PSSetShader(reference ? referencePixelShader : pixelShader);

    context->PSSetShaderResource(1, nullptr);
    BindTexture(nullptr);
    worldMatrix = kept;
    // The buffer still holds the identity matrix, so the next draw has to upload the restored one.
    spriteDirty = true;
}

// Packs two 11-bit coordinates into three bytes: the low 8 bits of x, then the high 3 bits of x
// below the low 5 of y, then the high 6 bits of y. (1000, 700) gives 232, 227, 21, and back again
// 232 + 3 × 256 = 1000 and 28 + 21 × 32 = 700. Values above 2047 lose their upper bits, so 2048
// reads as 0.
std::array<std::uint8_t, 4> TexelMapCode(int x, int y) {
    return {static_cast<std::uint8_t>(x & 255), static_cast<std::uint8_t>(((x >> 8) & 7) | ((y & 31) << 3)),
            static_cast<std::uint8_t>((y >> 5) & 63), 255};
}

// Draws part of a picture centred on the origin of world, which alone decides position, turn and
// scale. The matrix stays set on the shared sprite shader afterwards, so a later draw that wants
// another one must set it and raise spriteDirty.
void DrawCentred(GqTexture* texture, const Matrix& world, int width, int height, const SpriteRect& source,
                 const Float4& colour) {
    GqSpriteShader& sprite = GqShaderManager::GetInstance()->GetSpriteShader();
    sprite.worldMatrix = world;
    sprite.spriteDirty = true;
    const Float2 pivot{0.5f, 0.5f};
    sprite.DrawTex(texture, 0, 0, width, height, &source, &colour, &pivot);
}
