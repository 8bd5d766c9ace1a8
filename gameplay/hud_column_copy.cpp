/*
 * Copies a HUD layer onto the screen either column by column or in one draw through a texel map.
 * Draw chooses the way: the first fast copy calls MakeMap, which runs DrawColumns over a texture
 * of texel names and lets ReadMap check and index the result. The spans ReadMap collects let
 * PixelsSampling turn the drawn part of a layer into the screen area to redraw. Whenever the map
 * is missing or was made under another sampler or viewport, DrawColumns does the work instead.
 */
#include "gameplay/hud_column_copy.h"

#include <algorithm>

#include "framework/direct3d.h"
#include "framework/shader_manager.h"
#include "framework/sprite_shader.h"

namespace {

constexpr int kPixels = CHudColumnCopy::kLayerWidth * CHudColumnCopy::kLayerHeight;
// A map is drawn at half alpha, adding up: a pixel that two columns cover
// comes out above this, and the copy then keeps drawing columns.
constexpr float kMapAlpha = 0.5f;
// One column leaves an alpha of about 128 (0.5 of 255) and two leave about 255, so 192 lies midway
// and rounding cannot confuse them.
constexpr std::uint8_t kCoveredTwice = 192;

GqSpriteShader& Sprite() { return GqShaderManager::GetInstance()->GetSpriteShader(); }

}  // namespace

// Column k is 720 * 0.99987^k high: the first has the full 720, the last left-hand one (k = 639)
// about 663. The right-hand side counts down from column 1280 at x = 640 to column 501 at x =
// -139, so it reaches past the middle.
void CHudColumnCopy::DrawColumns(GqTexture* source, const Float4& colour) const {
    const int count = leftHand ? kLeftColumns : kRightColumns;
    float scale = 1.0f;
    for (int k = 0; k < count; ++k) {
        const int column = leftHand ? k : kRightFirstColumn - k;
        const Matrix world =
            Matrix::CreateScale(1.0f, scale, 1.0f) * Matrix::CreateTranslation(static_cast<float>(column - 640), 0.0f);
        DrawCentred(source, world, 1, kLayerHeight, {column, 0, 1, kLayerHeight}, colour);
        scale *= kColumnShrink;
    }
}

void CHudColumnCopy::Draw(GqTexture& layer, const Float4& colour) {
    gpu::DeviceContext* context = GqDirect3D::GetInstance()->context.get();
    if (context == nullptr || context->GetDrawPath() != gpu::DrawPath::Fast) {
        DrawColumns(&layer, colour);
        return;
    }
    // One attempt only: after a failure mapTried stays set, and each later copy draws columns
    // until Release clears it.
    if (!mapTried) {
        mapTried = true;
        mapReady = MakeMap();
        if (!mapReady) map.Release();
    }
    gpu::Viewport viewport;
    // A mismatch affects this copy only; the map is kept and serves again once the old sampler and
    // viewport are back.
    const bool sameSampling = context->PSGetSampler(0).get() == mapSampler && context->RSGetViewports(&viewport) == 1 &&
                              viewport == mapViewport;
    if (!mapReady || !sameSampling) {
        DrawColumns(&layer, colour);
        return;
    }
    // Only pixels that sample the part of the layer drawn into can draw; the
    // pieces are kept apart, so that no pixel is drawn twice.
    gpu::PixelArea pieces;
    gpu::PixelArea written;
    if (Sprite().DrawnPartOf(layer, &written)) {
        for (int i = 0; i < written.count; ++i) pieces.Add(Intersection(mapped, PixelsSampling(written.rects[i])));
    } else {
        // The drawn part is not known, so the whole mapped area is copied.
        pieces.Add(mapped);
    }
    for (int i = 0; i < pieces.count; ++i) Sprite().DrawMapped(&layer, &map, pieces.rects[i], &colour);
}

// The sampler, viewport and mapped area keep their old values; with mapReady false they are not
// relied on.
void CHudColumnCopy::Release() {
    map.Release();
    mapTried = false;
    mapReady = false;
    screenColumnsOf.clear();
    screenRowsOf.clear();
}

// The columns, drawn over a texture that names its own texels, into the map;
// the names replace what is there, the alpha adds up.
bool CHudColumnCopy::MakeMap() {
    GqDirect3D* d3d = GqDirect3D::GetInstance();
    gpu::DeviceContext* context = d3d->context.get();
    std::vector<std::uint8_t> names(static_cast<std::size_t>(kPixels) * 4);
    for (int y = 0; y < kLayerHeight; ++y) {
        for (int x = 0; x < kLayerWidth; ++x) {
            const std::array<std::uint8_t, 4> code = TexelMapCode(x, y);
            std::copy(code.begin(), code.end(), names.begin() + (static_cast<std::ptrdiff_t>(y) * kLayerWidth + x) * 4);
        }
    }
    GqTexture named;
    const gpu::SubresourceData data{names.data(), kLayerWidth * 4, 0};
    if (!named.Create(kLayerWidth, kLayerHeight, gpu::FORMAT_R8G8B8A8_UNORM, 1, &data)) return false;
    if (!map.CreateRenderTarget(kLayerWidth, kLayerHeight, gpu::FORMAT_R8G8B8A8_UNORM, 1, nullptr)) return false;

    gpu::BlendDesc desc;
    desc.renderTarget = {true, gpu::BLEND_ONE, gpu::BLEND_ZERO, gpu::BLEND_OP_ADD, gpu::BLEND_ONE, gpu::BLEND_ONE,
                         gpu::BLEND_OP_ADD, gpu::COLOR_WRITE_ENABLE_ALL};
    const std::shared_ptr<gpu::BlendState> blend = d3d->device->CreateBlendState(desc);
    // The failures up to here return before output or blend state is touched, so there is nothing
    // to put back.
    if (!blend || context->RSGetViewports(&mapViewport) != 1) return false;
    // Kept as a bare address for comparison and not as an owner.
    mapSampler = context->PSGetSampler(0).get();

    // Remembered because the map is made in the middle of a copy, which still has to land on the
    // target bound now.
    const std::shared_ptr<gpu::RenderTargetView> target = context->OMGetRenderTarget();
    const std::shared_ptr<gpu::DepthStencilView> depth = context->OMGetDepthStencil();
    const float nothing[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    map.ClearRenderTarget(nothing);
    context->OMSetRenderTargets(map.renderTargetView, d3d->depthView);
    const float factor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    context->OMSetBlendState(blend, factor, 0xFFFFFFFFu);
    DrawColumns(&named, {1.0f, 1.0f, 1.0f, kMapAlpha});
    context->OMSetRenderTargets(target, depth);
    // The map's blend state went straight to the context, so the mode d3d reports is set again for
    // the copy that follows.
    d3d->SetBlendState(d3d->GetBlendMode());
    return ReadMap();
}

// Returns false for a map that cannot stand in for the columns: unreadable, empty, covered twice
// somewhere, or naming a texel outside the layer.
bool CHudColumnCopy::ReadMap() {
    std::vector<std::uint8_t> rgba;
    if (!GqDirect3D::GetInstance()->context->ReadPixels(*map.texture, 0, 0, kLayerWidth, kLayerHeight, &rgba))
        return false;
    screenColumnsOf.assign(kLayerWidth, Span{});
    screenRowsOf.assign(kLayerHeight, Span{});
    mapped = {};
    // An empty span takes the new position as its first; std::min alone would keep the initial 0.
    const auto widen = [](Span& span, int at) {
        span.first = span.last < span.first ? at : std::min(span.first, at);
        span.last = std::max(span.last, at);
    };
    Span columns, rows;
    for (int row = 0; row < kLayerHeight; ++row) {
        for (int column = 0; column < kLayerWidth; ++column) {
            const std::uint8_t* code = &rgba[(static_cast<std::size_t>(row) * kLayerWidth + column) * 4];
            // No column reached this pixel, as above and below the shortened columns.
            if (code[3] == 0) continue;
            if (code[3] > kCoveredTwice) return false;
            // x has 11 bits, 8 in the first byte and 3 at the bottom of the second; y has its low
            // 5 bits above those and the rest in the third. Bytes 188, 98, 9 give x = 188 + 2 *
            // 256 = 700 and y = 12 + 9 * 32 = 300.
            const int x = code[0] | ((code[1] & 7) << 8);
            const int y = (code[1] >> 3) | (code[2] << 5);
            if (x >= kLayerWidth || y >= kLayerHeight) return false;
            widen(screenColumnsOf[static_cast<std::size_t>(x)], column);
            widen(screenRowsOf[static_cast<std::size_t>(y)], row);
            widen(columns, column);
            widen(rows, row);
        }
    }
    if (columns.last < columns.first) return false;
    // Spans include their last pixel while rectangles end one past it, hence the + 1.
    mapped = {columns.first, rows.first, columns.last + 1, rows.last + 1};
    return true;
}

// Joins the column spans and the row spans separately into one bounding box. The box can take in
// pixels that sample other texels, but leaves out none that sample these.
PixelRect CHudColumnCopy::PixelsSampling(const PixelRect& texels) const {
    Span columns, rows;
    const auto join = [](Span& into, const Span& span) {
        if (span.last < span.first) return;
        into.first = into.last < into.first ? span.first : std::min(into.first, span.first);
        into.last = std::max(into.last, span.last);
    };
    // Clamped to the layer, since the texel numbers index the span tables directly.
    for (int x = std::max(texels.left, 0); x < std::min(texels.right, kLayerWidth); ++x)
        join(columns, screenColumnsOf[static_cast<std::size_t>(x)]);
    for (int y = std::max(texels.top, 0); y < std::min(texels.bottom, kLayerHeight); ++y)
        join(rows, screenRowsOf[static_cast<std::size_t>(y)]);
    if (columns.last < columns.first || rows.last < rows.first) return {};
    return {columns.first, rows.first, columns.last + 1, rows.last + 1};
}
