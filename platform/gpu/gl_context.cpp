// The immediate context. Draws are batched: each Draw copies the vertices it
// reads and records a snapshot of every constant buffer it can see (only when
// a buffer changed since the last draw of the batch), so the batch can be
// sent as one OpenGL draw whose vertex program finds each draw's constants
// through a per-vertex draw index. A draw whose pipeline state differs from
// the batch's ends the batch first.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gpu/gl_core.h"

namespace gpu {

namespace detail {

// Everything a draw depends on apart from its vertices and constants.
struct PipelineState {
    std::shared_ptr<VertexShader> vs;
    std::shared_ptr<PixelShader> ps;
    std::shared_ptr<InputLayout> layout;
    PrimitiveTopology topology = PRIMITIVE_TOPOLOGY_UNDEFINED;
    unsigned stride = 0;
    std::shared_ptr<BlendState> blend;
    std::array<float, 4> blendFactor{1.0f, 1.0f, 1.0f, 1.0f};
    unsigned sampleMask = 0xFFFFFFFFu;
    std::shared_ptr<DepthStencilState> depth;
    unsigned stencilRef = 0;
    std::shared_ptr<RasterizerState> raster;
    std::array<std::shared_ptr<SamplerState>, kSamplerSlots> samplers;
    std::array<std::shared_ptr<ShaderResourceView>, kTextureSlots> views;
    std::shared_ptr<RenderTargetView> target;
    std::shared_ptr<DepthStencilView> depthTarget;
    bool hasViewport = false;
    Viewport viewport;
    ScissorRect scissor;
    // Which constant slots hold a buffer, per stage.
    unsigned vsBufferMask = 0;
    unsigned psBufferMask = 0;
};

// Draws that share one pipeline state, gathered to be sent as one OpenGL draw.
struct Batch {
    bool open = false;
    PipelineState state;
    unsigned slotCount = 0;
    std::vector<std::uint8_t> vertices;
    std::vector<std::int32_t> drawIndices;
    std::vector<std::uint32_t> indices;
    std::vector<std::uint32_t> constantStore;  // 4 words per texel
    std::vector<std::int32_t> drawTable;        // 2 × slotCount entries per row
    // While gathering: the snapshot of each slot's buffer the last draw saw.
    std::array<std::uint64_t, 2 * kConstantBufferSlots> snapshotSerial{};
    std::array<std::int32_t, 2 * kConstantBufferSlots> snapshotOffset{};
    bool rowWritten = false;
};

// A render target's clears and draws since its last clear that the fast
// path keeps back until something needs the target or another target is
// bound in its place: when they are the work last sent for it and nothing
// has changed the target since, the target already holds their result and
// they are left out.
struct TargetWork {
    struct Step {
        bool clear = false;
        std::array<float, 4> colour{};
        bool bounded = false;  // a clear of only `area`
        PixelArea area;        // a draw step's: where its draws may write
        Batch batch;
    };
    std::shared_ptr<Texture2D> target;
    std::vector<Step> steps;
};

}  // namespace detail

namespace {

using detail::PipelineState;

// Batches sent as they come, between two times the GPU is given the work so
// far: fewer and it spends more on starting each piece than it gains, more
// and it waits for the frame's end to begin (measured with the game frame
// benchmark on the software renderer).
constexpr int kImmediateBatchesPerPiece = 16;

template <typename T>
bool SameDesc(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    if (a == b) return true;
    return a && b && a->GetDesc() == b->GetDesc();
}

bool SameState(const PipelineState& a, const PipelineState& b) {
    if (a.vs != b.vs || a.ps != b.ps || a.layout != b.layout || a.topology != b.topology || a.stride != b.stride)
        return false;
    if (!SameDesc(a.blend, b.blend) || a.blendFactor != b.blendFactor || a.sampleMask != b.sampleMask) return false;
    if (!SameDesc(a.depth, b.depth) || a.stencilRef != b.stencilRef || !SameDesc(a.raster, b.raster)) return false;
    for (unsigned i = 0; i < kSamplerSlots; ++i)
        if (!SameDesc(a.samplers[i], b.samplers[i])) return false;
    if (a.views != b.views || a.target != b.target || a.depthTarget != b.depthTarget) return false;
    if (a.hasViewport != b.hasViewport || !(a.viewport == b.viewport) || !(a.scissor == b.scissor)) return false;
    return a.vsBufferMask == b.vsBufferMask && a.psBufferMask == b.psBufferMask;
}

bool IsStrip(PrimitiveTopology topology) {
    return topology == PRIMITIVE_TOPOLOGY_LINESTRIP || topology == PRIMITIVE_TOPOLOGY_TRIANGLESTRIP;
}

GLenum GlTopology(PrimitiveTopology topology) {
    switch (topology) {
        case PRIMITIVE_TOPOLOGY_POINTLIST: return GL_POINTS;
        case PRIMITIVE_TOPOLOGY_LINELIST: return GL_LINES;
        case PRIMITIVE_TOPOLOGY_LINESTRIP: return GL_LINE_STRIP;
        case PRIMITIVE_TOPOLOGY_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
        default: return GL_TRIANGLES;
    }
}

GLenum GlBlend(Blend blend) {
    switch (blend) {
        case BLEND_ZERO: return GL_ZERO;
        case BLEND_ONE: return GL_ONE;
        case BLEND_SRC_COLOR: return GL_SRC_COLOR;
        case BLEND_INV_SRC_COLOR: return GL_ONE_MINUS_SRC_COLOR;
        case BLEND_SRC_ALPHA: return GL_SRC_ALPHA;
        case BLEND_INV_SRC_ALPHA: return GL_ONE_MINUS_SRC_ALPHA;
        case BLEND_DEST_ALPHA: return GL_DST_ALPHA;
        case BLEND_INV_DEST_ALPHA: return GL_ONE_MINUS_DST_ALPHA;
        case BLEND_DEST_COLOR: return GL_DST_COLOR;
        case BLEND_INV_DEST_COLOR: return GL_ONE_MINUS_DST_COLOR;
        case BLEND_BLEND_FACTOR: return GL_CONSTANT_COLOR;
        case BLEND_INV_BLEND_FACTOR: return GL_ONE_MINUS_CONSTANT_COLOR;
    }
    return GL_ONE;
}

GLenum GlBlendOp(BlendOp op) {
    switch (op) {
        case BLEND_OP_SUBTRACT: return GL_FUNC_SUBTRACT;
        case BLEND_OP_REV_SUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
        case BLEND_OP_MIN: return GL_MIN;
        case BLEND_OP_MAX: return GL_MAX;
        default: return GL_FUNC_ADD;
    }
}

GLenum GlDepthFunc(ComparisonFunc func) {
    static constexpr GLenum kFuncs[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL,
                                        GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return kFuncs[func - COMPARISON_NEVER];
}

GLenum DepthAttachment(const Texture2DDesc& desc) {
    return desc.format == FORMAT_R24G8_TYPELESS || desc.format == FORMAT_D24_UNORM_S8_UINT
               ? GL_DEPTH_STENCIL_ATTACHMENT
               : GL_DEPTH_ATTACHMENT;
}

unsigned HighestSlotPlusOne(unsigned mask) {
    unsigned count = 0;
    while (mask >> count) ++count;
    return count;
}

bool IsEmptyRect(const ScissorRect& r) { return r.right <= r.left || r.bottom <= r.top; }

long long AreaOf(const ScissorRect& r) {
    return IsEmptyRect(r) ? 0 : static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
}

bool OverlapOrTouch(const ScissorRect& a, const ScissorRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

ScissorRect Intersection(const ScissorRect& a, const ScissorRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

ScissorRect Union(const ScissorRect& a, const ScissorRect& b) {
    if (IsEmptyRect(a)) return b;
    if (IsEmptyRect(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

ScissorRect WholeOf(const Texture2D& texture) {
    return {0, 0, static_cast<int>(texture.GetDesc().width), static_cast<int>(texture.GetDesc().height)};
}

// The pixels a viewport can reach, rounded outwards.
ScissorRect ReachOf(const Viewport& vp) {
    return {static_cast<int>(std::floor(vp.topLeftX)), static_cast<int>(std::floor(vp.topLeftY)),
            static_cast<int>(std::ceil(vp.topLeftX + vp.width)), static_cast<int>(std::ceil(vp.topLeftY + vp.height))};
}

template <typename T>
void Upload(GLenum target, GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(target, buffer);
    const auto bytes = static_cast<GLsizeiptr>(data.size() * sizeof(T));
    // A fresh store each time: a buffer still read by the previous draw is
    // never waited for.
    glBufferData(target, std::max<GLsizeiptr>(bytes, 16), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(target, 0, bytes, data.data());
}

// Over the old contents, as "update the constant buffer" does: the driver
// waits for every draw still reading the buffer.
template <typename T>
void UploadInPlace(GLenum target, GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(target, buffer);
    const auto bytes = static_cast<GLsizeiptr>(data.size() * sizeof(T));
    GLint size = 0;
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
    if (size < bytes) glBufferData(target, bytes, nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(target, 0, bytes, data.data());
}

// FNV-1a over everything that decides what a target's work draws.
class Fingerprint {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& v) {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
        Bytes(&v, sizeof v);
    }
    template <typename T>
    void AddAll(const std::vector<T>& v) {
        Add(v.size());
        Bytes(v.data(), v.size() * sizeof(T));
    }
    std::uint64_t Value() const { return value; }

private:
    std::uint64_t value = 1469598103934665603ull;
};

void AddState(Fingerprint& f, const PipelineState& s) {
    f.Add(s.vs->Serial());
    f.Add(s.ps->Serial());
    for (const InputLayout::Attribute& a : s.layout->Attributes()) {
        f.Add(a.location);
        f.Add(a.components);
        f.Add(a.offset);
    }
    f.Add(s.topology);
    f.Add(s.stride);
    const RenderTargetBlendDesc b = s.blend ? s.blend->GetDesc().renderTarget : RenderTargetBlendDesc{};
    f.Add(b.blendEnable);
    f.Add(b.srcBlend);
    f.Add(b.destBlend);
    f.Add(b.blendOp);
    f.Add(b.srcBlendAlpha);
    f.Add(b.destBlendAlpha);
    f.Add(b.blendOpAlpha);
    f.Add(b.renderTargetWriteMask);
    for (float v : s.blendFactor) f.Add(v);
    f.Add(s.sampleMask);
    const DepthStencilDesc d = s.depth ? s.depth->GetDesc() : DepthStencilDesc{};
    f.Add(d.depthEnable);
    f.Add(d.depthWriteMask);
    f.Add(d.depthFunc);
    f.Add(s.stencilRef);
    const RasterizerDesc r = s.raster ? s.raster->GetDesc() : RasterizerDesc{};
    f.Add(r.fillMode);
    f.Add(r.cullMode);
    f.Add(r.frontCounterClockwise);
    f.Add(r.depthClipEnable);
    f.Add(r.scissorEnable);
    for (const auto& sampler : s.samplers) {
        f.Add(sampler != nullptr);
        if (!sampler) continue;
        const SamplerDesc& sd = sampler->GetDesc();
        f.Add(sd.filter);
        f.Add(sd.addressU);
        f.Add(sd.addressV);
        f.Add(sd.addressW);
        f.Add(sd.mipLODBias);
        f.Add(sd.maxAnisotropy);
        f.Add(sd.comparisonFunc);
        for (float v : sd.borderColor) f.Add(v);
        f.Add(sd.minLOD);
        f.Add(sd.maxLOD);
    }
    // A texture read counts with the state of its contents.
    for (const auto& view : s.views) {
        f.Add(view != nullptr);
        if (!view) continue;
        f.Add(view->GetResource()->Serial());
        f.Add(view->GetResource()->ContentsVersion());
        f.Add(view->GetDesc().mostDetailedMip);
        f.Add(view->GetDesc().mipLevels);
    }
    f.Add(s.target ? s.target->GetResource()->Serial() : 0);
    f.Add(s.target ? s.target->GetDesc().mipSlice : 0);
    f.Add(s.depthTarget ? s.depthTarget->GetResource()->Serial() : 0);
    f.Add(s.hasViewport);
    f.Add(s.viewport.topLeftX);
    f.Add(s.viewport.topLeftY);
    f.Add(s.viewport.width);
    f.Add(s.viewport.height);
    f.Add(s.viewport.minDepth);
    f.Add(s.viewport.maxDepth);
    f.Add(s.scissor.left);
    f.Add(s.scissor.top);
    f.Add(s.scissor.right);
    f.Add(s.scissor.bottom);
    f.Add(s.vsBufferMask);
    f.Add(s.psBufferMask);
}

// The fingerprint of the work's first 1, 2, … steps.
std::vector<std::uint64_t> StepFingerprintsOf(const detail::TargetWork& work) {
    std::vector<std::uint64_t> prints;
    prints.reserve(work.steps.size());
    Fingerprint f;
    for (const detail::TargetWork::Step& step : work.steps) {
        f.Add(step.clear);
        if (step.clear) {
            // Bounded or not, a clear leaves the whole target its colour.
            for (float v : step.colour) f.Add(v);
        } else {
            const detail::Batch& b = step.batch;
            AddState(f, b.state);
            f.Add(b.slotCount);
            f.AddAll(b.vertices);
            f.AddAll(b.drawIndices);
            f.AddAll(b.indices);
            f.AddAll(b.constantStore);
            f.AddAll(b.drawTable);
        }
        prints.push_back(f.Value());
    }
    return prints;
}

std::size_t CommonLeadingSteps(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
    const auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(left - a.begin());
}

// A copy of the whole of level 0 can stand in for a target's leading work
// when that work begins with a clear: whatever the target held before, the
// clear leaves it one colour, so the same steps always leave the same pixels.
bool PrefixCopyFits(const Texture2D& texture, const detail::TargetWork& work) {
    const Texture2DDesc& d = texture.GetDesc();
    return !work.steps.empty() && work.steps.front().clear && d.mipLevels == 1 && d.arraySize <= 1 &&
           d.sampleDesc.count <= 1 && (d.bindFlags & BIND_DEPTH_STENCIL) == 0;
}

bool Reads(const detail::Batch& batch, const Texture2D& texture) {
    for (const auto& view : batch.state.views)
        if (view && view->GetResource().get() == &texture) return true;
    return false;
}

// A draw the window draws as the back buffer would: it tests neither depth
// nor stencil (the depth buffer belongs to the back buffer), culls no faces
// (the window turns the picture over; culling is left to the back buffer)
// and does not blend with the target's alpha (the window keeps none).
bool WindowTakes(const PipelineState& p) {
    const DepthStencilDesc depth = p.depth ? p.depth->GetDesc() : DepthStencilDesc{};
    if (p.depthTarget && (depth.depthEnable || depth.stencilEnable)) return false;
    const RasterizerDesc raster = p.raster ? p.raster->GetDesc() : RasterizerDesc{};
    if (raster.cullMode != CULL_NONE || p.target->GetDesc().mipSlice != 0) return false;
    const RenderTargetBlendDesc blend = p.blend ? p.blend->GetDesc().renderTarget : RenderTargetBlendDesc{};
    const auto readsTargetAlpha = [](Blend factor) {
        return factor == BLEND_DEST_ALPHA || factor == BLEND_INV_DEST_ALPHA;
    };
    return !blend.blendEnable || (!readsTargetAlpha(blend.srcBlend) && !readsTargetAlpha(blend.destBlend));
}

bool ValidPipeline(const PipelineState& p) {
    return p.vs && p.ps && p.layout && p.topology != PRIMITIVE_TOPOLOGY_UNDEFINED && p.stride != 0;
}

}  // namespace

void PixelArea::Add(const ScissorRect& rect) {
    if (IsEmptyRect(rect)) return;
    const auto at = [this](int i) -> ScissorRect& { return rects[static_cast<std::size_t>(i)]; };
    at(count++) = rect;
    const auto merge = [&](int i, int j) {
        at(i) = Union(at(i), at(j));
        at(j) = at(--count);
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (int i = 0; i < count && !merged; ++i)
            for (int j = i + 1; j < count && !merged; ++j)
                if (OverlapOrTouch(at(i), at(j))) {
                    merge(i, j);
                    merged = true;
                }
    }
    if (count <= kMaxRects) return;
    int bestI = 0, bestJ = 1;
    long long bestGrowth = -1;
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            const long long growth = AreaOf(Union(at(i), at(j))) - AreaOf(at(i)) - AreaOf(at(j));
            if (bestGrowth < 0 || growth < bestGrowth) {
                bestGrowth = growth;
                bestI = i;
                bestJ = j;
            }
        }
    }
    // The two merged, and added again: the union may reach another.
    const ScissorRect both = Union(at(bestI), at(bestJ));
    at(bestJ) = at(--count);
    at(bestI) = at(--count);
    Add(both);
}

ScissorRect PixelArea::Bounds() const {
    ScissorRect bounds;
    for (int i = 0; i < count; ++i) bounds = Union(bounds, rects[static_cast<std::size_t>(i)]);
    return bounds;
}

struct DeviceContext::State {
    PipelineState current;
    std::shared_ptr<Buffer> vertexBuffer;
    unsigned vertexOffset = 0;
    std::array<std::shared_ptr<Buffer>, kConstantBufferSlots> vsBuffers;
    std::array<std::shared_ptr<Buffer>, kConstantBufferSlots> psBuffers;
    std::array<std::shared_ptr<SamplerState>, kSamplerSlots> vsSamplers;
    bool stateChanged = true;
    bool hasDrawArea = false;
    ScissorRect drawArea;

    // The batch being gathered for targets whose work is sent as it comes,
    // and how many such batches were sent since the GPU was last given work.
    detail::Batch immediate;
    int immediateSincePiece = 0;
    // Render targets' work kept back, in the order it began.
    std::vector<std::unique_ptr<detail::TargetWork>> keptBack;

    Submission submission = Submission::Batched;
    DrawPath drawPath = DrawPath::Fast;
    ContextStats stats;
};

DeviceContext::DeviceContext(std::shared_ptr<detail::Core> core) : core(std::move(core)), state(new State) {
    this->core->immediate = this;
}

DeviceContext::~DeviceContext() {
    Flush();
    if (core->immediate == this) core->immediate = nullptr;
}

// ---- input assembler and stages ----

void DeviceContext::IASetInputLayout(std::shared_ptr<InputLayout> layout) {
    state->current.layout = std::move(layout);
    state->stateChanged = true;
}

void DeviceContext::IASetPrimitiveTopology(PrimitiveTopology topology) {
    state->current.topology = topology;
    state->stateChanged = true;
}

void DeviceContext::IASetVertexBuffer(unsigned slot, std::shared_ptr<Buffer> buffer, unsigned stride, unsigned offset) {
    if (slot != 0) return;
    state->vertexBuffer = std::move(buffer);
    state->vertexOffset = offset;
    if (state->current.stride != stride) {
        state->current.stride = stride;
        state->stateChanged = true;
    }
}

void DeviceContext::VSSetShader(std::shared_ptr<VertexShader> shader) {
    state->current.vs = std::move(shader);
    state->stateChanged = true;
}

void DeviceContext::PSSetShader(std::shared_ptr<PixelShader> shader) {
    state->current.ps = std::move(shader);
    state->stateChanged = true;
}

void DeviceContext::VSSetConstantBuffer(unsigned slot, std::shared_ptr<Buffer> buffer) {
    if (slot >= kConstantBufferSlots) return;
    const unsigned bit = 1u << slot;
    state->current.vsBufferMask = buffer ? (state->current.vsBufferMask | bit) : (state->current.vsBufferMask & ~bit);
    state->vsBuffers[slot] = std::move(buffer);
    state->stateChanged = true;
}

void DeviceContext::PSSetConstantBuffer(unsigned slot, std::shared_ptr<Buffer> buffer) {
    if (slot >= kConstantBufferSlots) return;
    const unsigned bit = 1u << slot;
    state->current.psBufferMask = buffer ? (state->current.psBufferMask | bit) : (state->current.psBufferMask & ~bit);
    state->psBuffers[slot] = std::move(buffer);
    state->stateChanged = true;
}

void DeviceContext::PSSetShaderResource(unsigned slot, std::shared_ptr<ShaderResourceView> view) {
    if (slot >= kTextureSlots) return;
    state->current.views[slot] = std::move(view);
    state->stateChanged = true;
}

void DeviceContext::VSSetSampler(unsigned slot, std::shared_ptr<SamplerState> sampler) {
    if (slot < kSamplerSlots) state->vsSamplers[slot] = std::move(sampler);
}

void DeviceContext::PSSetSampler(unsigned slot, std::shared_ptr<SamplerState> sampler) {
    if (slot >= kSamplerSlots) return;
    state->current.samplers[slot] = std::move(sampler);
    state->stateChanged = true;
}

void DeviceContext::OMSetBlendState(std::shared_ptr<BlendState> blend, const float blendFactor[4], unsigned sampleMask) {
    state->current.blend = std::move(blend);
    state->current.blendFactor = blendFactor ? std::array<float, 4>{blendFactor[0], blendFactor[1], blendFactor[2],
                                                                    blendFactor[3]}
                                             : std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f};
    state->current.sampleMask = sampleMask;
    state->stateChanged = true;
}

void DeviceContext::OMSetDepthStencilState(std::shared_ptr<DepthStencilState> depth, unsigned stencilRef) {
    state->current.depth = std::move(depth);
    state->current.stencilRef = stencilRef;
    state->stateChanged = true;
}

void DeviceContext::OMSetRenderTargets(std::shared_ptr<RenderTargetView> target,
                                       std::shared_ptr<DepthStencilView> depth) {
    // A render target left for another has likely been drawn whole for this
    // frame: its work goes now, so that the GPU draws it while the rest of
    // the frame is gathered rather than when something first reads it.
    const std::shared_ptr<RenderTargetView>& left = state->current.target;
    if (left && left != target && left->GetResource()->keptBack) Resolve(*left->GetResource());
    state->current.target = std::move(target);
    state->current.depthTarget = std::move(depth);
    state->stateChanged = true;
}

void DeviceContext::RSSetState(std::shared_ptr<RasterizerState> raster) {
    state->current.raster = std::move(raster);
    state->stateChanged = true;
}

void DeviceContext::RSSetViewport(const Viewport& viewport) {
    state->current.viewport = viewport;
    state->current.hasViewport = true;
    state->stateChanged = true;
}

void DeviceContext::RSSetScissorRect(const ScissorRect& rect) {
    state->current.scissor = rect;
    state->stateChanged = true;
}

std::shared_ptr<BlendState> DeviceContext::OMGetBlendState() const { return state->current.blend; }

std::shared_ptr<DepthStencilState> DeviceContext::OMGetDepthStencilState(unsigned* stencilRef) const {
    if (stencilRef) *stencilRef = state->current.stencilRef;
    return state->current.depth;
}

std::shared_ptr<RenderTargetView> DeviceContext::OMGetRenderTarget() const { return state->current.target; }

std::shared_ptr<DepthStencilView> DeviceContext::OMGetDepthStencil() const { return state->current.depthTarget; }

std::shared_ptr<RasterizerState> DeviceContext::RSGetState() const { return state->current.raster; }

ScissorRect DeviceContext::RSGetScissorRect() const { return state->current.scissor; }

std::shared_ptr<SamplerState> DeviceContext::PSGetSampler(unsigned slot) const {
    return slot < kSamplerSlots ? state->current.samplers[slot] : nullptr;
}

std::shared_ptr<ShaderResourceView> DeviceContext::PSGetShaderResource(unsigned slot) const {
    return slot < kTextureSlots ? state->current.views[slot] : nullptr;
}

std::shared_ptr<Buffer> DeviceContext::VSGetConstantBuffer(unsigned slot) const {
    return slot < kConstantBufferSlots ? state->vsBuffers[slot] : nullptr;
}

unsigned DeviceContext::RSGetViewports(Viewport* viewport) const {
    if (!state->current.hasViewport) return 0;
    if (viewport) *viewport = state->current.viewport;
    return 1;
}

// ---- buffers ----

bool DeviceContext::Map(Buffer* buffer, MapType type, MappedSubresource* mapped) {
    if (buffer == nullptr || mapped == nullptr || buffer->mapped) return false;
    const BufferDesc& desc = buffer->desc;
    const bool allowed = desc.usage == USAGE_STAGING ||
                         (desc.usage == USAGE_DYNAMIC && (type == MAP_WRITE_DISCARD || type == MAP_WRITE));
    if (!allowed) return false;
    buffer->mapped = true;
    mapped->data = buffer->contents.data();
    mapped->rowPitch = desc.byteWidth;
    mapped->depthPitch = desc.byteWidth;
    return true;
}

void DeviceContext::Unmap(Buffer* buffer) {
    if (buffer == nullptr || !buffer->mapped) return;
    buffer->mapped = false;
    buffer->serial = detail::NextBufferSerial();
}

void DeviceContext::UpdateSubresource(Buffer* buffer, const void* data) {
    if (buffer == nullptr || data == nullptr || buffer->desc.usage != USAGE_DEFAULT) return;
    std::memcpy(buffer->contents.data(), data, buffer->contents.size());
    buffer->serial = detail::NextBufferSerial();
}

void DeviceContext::UpdateSubresource(Texture2D* texture, unsigned mipLevel, const void* data, unsigned rowPitch) {
    if (texture == nullptr || data == nullptr || texture->desc.usage != USAGE_DEFAULT) return;
    if (mipLevel >= texture->desc.mipLevels) return;
    ResolveReadersOf(*texture);
    Resolve(*texture);
    FlushImmediate();
    if (mipLevel == 0) texture->contents.known = false;
    texture->version = detail::NextObjectSerial();
    texture->depthCleared = false;
    if (!core->MakeCurrent()) return;
    detail::GlFormat gl;
    if (!detail::ToGlFormat(texture->desc.format, texture->desc.bindFlags, &gl)) return;
    const auto w = static_cast<GLsizei>(std::max(1u, texture->desc.width >> mipLevel));
    const auto h = static_cast<GLsizei>(std::max(1u, texture->desc.height >> mipLevel));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->name);
    if (gl.compressed) {
        const auto size = static_cast<GLsizei>(SlicePitch(texture->desc.format, static_cast<unsigned>(w),
                                                          static_cast<unsigned>(h)));
        glCompressedTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(mipLevel), 0, 0, w, h, gl.internalFormat, size,
                                  data);
    } else {
        const unsigned texel = BytesPerElement(texture->desc.format);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPitch ? static_cast<GLint>(rowPitch / texel) : 0);
        glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(mipLevel), 0, 0, w, h, gl.format, gl.type, data);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
}

// ---- clears ----

// A target cleared to the colour of its last clear holds that colour
// everywhere but where it was drawn into since, so the fast path clears only
// there. On the fast path a render target that is not presented keeps its
// work back from its clear on (see Resolve).
void DeviceContext::ClearRenderTargetView(RenderTargetView* view, const float colour[4]) {
    if (view == nullptr || colour == nullptr) return;
    // Frames a test plays without drawing leave the pixels and what is known
    // of them alike.
    if (detail::RenderingSkipped()) return;
    Texture2D& texture = *view->GetResource();
    const std::array<float, 4> wanted{colour[0], colour[1], colour[2], colour[3]};
    const bool levelZero = view->GetDesc().mipSlice == 0;
    TargetContents& contents = texture.contents;
    const bool fast = state->drawPath == DrawPath::Fast;
    const bool bounded = fast && levelZero && contents.known && contents.clearColour == wanted;
    const PixelArea area = contents.written;
    if (levelZero) contents = {true, wanted, {}};
    // Work kept back that reads the old contents goes first.
    ResolveReadersOf(texture);
    if (fast && levelZero && state->submission == Submission::Batched && !texture.presented) {
        KeepBack(view->GetResource(), wanted, bounded, area);
        return;
    }
    FlushImmediate();
    if (texture.keptBack) Resolve(texture);
    ExecuteClear(texture, view->GetDesc().mipSlice, wanted, bounded, area);
}

void DeviceContext::ExecuteClear(Texture2D& texture, unsigned mipSlice, const std::array<float, 4>& colour,
                                 bool bounded, const PixelArea& area) {
    if (!core->MakeCurrent()) return;
    // A frame begins in the window with its whole clear.
    const bool intoWindow = texture.presented && mipSlice == 0 && state->drawPath == DrawPath::Fast &&
                            core->WindowFits(texture);
    if (intoWindow) {
        bounded = false;
    } else if (core->windowFrame && core->windowTexture == &texture) {
        // Cleared whole, the buffer takes the frame over as it is.
        if (bounded) core->TakeFrameFromWindow();
        else core->windowFrame = false;
    }
    if (bounded && area.IsEmpty()) return;
    const GLuint framebuffer = intoWindow ? 0 : core->Framebuffer(texture.name, mipSlice, 0, 0);
    if (!intoWindow && framebuffer == 0) return;
    texture.version = detail::NextObjectSerial();
    if (intoWindow) {
        core->windowFrame = true;
        core->windowTexture = &texture;
    } else if (texture.presented && !bounded) {
        texture.shownOnly = false;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    if (intoWindow) glDrawBuffer(GL_BACK);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (!bounded) {
        glDisable(GL_SCISSOR_TEST);
        glClearBufferfv(GL_COLOR, 0, colour.data());
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    for (int i = 0; i < area.count; ++i) {
        const ScissorRect& r = area.rects[static_cast<std::size_t>(i)];
        glScissor(r.left, r.top, r.right - r.left, r.bottom - r.top);
        glClearBufferfv(GL_COLOR, 0, colour.data());
    }
    glDisable(GL_SCISSOR_TEST);
}

void DeviceContext::KeepBack(const std::shared_ptr<Texture2D>& texture, const std::array<float, 4>& colour,
                             bool bounded, const PixelArea& area) {
    detail::TargetWork* work = texture->keptBack;
    if (work == nullptr) {
        state->keptBack.push_back(std::make_unique<detail::TargetWork>());
        work = state->keptBack.back().get();
        work->target = texture;
        texture->keptBack = work;
    }
    if (!work->steps.empty()) work->steps.back().batch.open = false;
    detail::TargetWork::Step clear;
    clear.clear = true;
    clear.colour = colour;
    clear.bounded = bounded;
    clear.area = area;
    work->steps.push_back(std::move(clear));
}

// Something needs the target's contents. Work the same as what was last sent
// for it, on the contents that work left, is left out: the target already
// holds its result. Otherwise the work is sent now.
void DeviceContext::Resolve(Texture2D& texture) {
    detail::TargetWork* work = texture.keptBack;
    if (work == nullptr) return;
    texture.keptBack = nullptr;
    std::unique_ptr<detail::TargetWork> taken;
    for (auto it = state->keptBack.begin(); it != state->keptBack.end(); ++it) {
        if (it->get() != work) continue;
        taken = std::move(*it);
        state->keptBack.erase(it);
        break;
    }
    std::vector<std::uint64_t> prints = StepFingerprintsOf(*taken);
    const std::uint64_t fingerprint = prints.empty() ? Fingerprint{}.Value() : prints.back();
    if (texture.holdsSentWork && texture.sentFingerprint == fingerprint && texture.sentVersion == texture.version) {
        ++state->stats.targetsKept;
        return;
    }
    // What was gathered for other targets goes first: this work may read them.
    FlushImmediate();
    const bool prefixes = state->drawPath == DrawPath::Fast && PrefixCopyFits(texture, *taken);
    // Steps the last work began with too are likely to come again: the target
    // as they leave it is kept, to be copied back rather than drawn next time.
    const std::size_t common = prefixes ? CommonLeadingSteps(prints, texture.sentStepFingerprints) : 0;
    std::size_t step = 0;
    const bool copyFits = prefixes && texture.prefixCopy != 0 && texture.prefixSteps > 0 &&
                          texture.prefixSteps < prints.size() &&
                          prints[texture.prefixSteps - 1] == texture.prefixFingerprint;
    if (copyFits && RestorePrefix(texture, *taken)) {
        texture.version = detail::NextObjectSerial();
        step = texture.prefixSteps;
        ++state->stats.prefixesRestored;
    }
    for (; step < taken->steps.size(); ++step) {
        detail::TargetWork::Step& s = taken->steps[step];
        if (s.clear) ExecuteClear(texture, 0, s.colour, s.bounded, s.area);
        else SendBatch(s.batch);
        if (step + 1 == common && common >= 2 && common < prints.size())
            KeepPrefixCopy(texture, *taken, common, prints[step]);
    }
    texture.holdsSentWork = true;
    texture.sentFingerprint = fingerprint;
    texture.sentVersion = texture.version;
    texture.sentStepFingerprints = std::move(prints);
}

void DeviceContext::KeepPrefixCopy(Texture2D& texture, const detail::TargetWork& work, std::size_t steps,
                                   std::uint64_t fingerprint) {
    if (texture.prefixCopy == 0) {
        detail::GlFormat gl;
        const Texture2DDesc& d = texture.desc;
        if (!detail::ToGlFormat(d.format, d.bindFlags, &gl) || gl.compressed) return;
        GLuint name = 0;
        glGenTextures(1, &name);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(gl.internalFormat), static_cast<GLsizei>(d.width),
                     static_cast<GLsizei>(d.height), 0, gl.format, gl.type, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        texture.prefixCopy = name;
    }
    texture.prefixSteps = 0;
    if (!CopyWhole(texture, texture.name, texture.prefixCopy)) return;
    texture.prefixSteps = steps;
    texture.prefixFingerprint = fingerprint;
    // Beyond what the steps after the first clear may have written, the copy
    // holds that clear's colour.
    texture.prefixArea = {};
    for (std::size_t i = 1; i < steps; ++i) {
        const detail::TargetWork::Step& s = work.steps[i];
        if (s.clear) texture.prefixArea.Add(s.bounded ? s.area.Bounds() : WholeOf(texture));
        else for (int r = 0; r < s.area.count; ++r) texture.prefixArea.Add(s.area.rects[static_cast<std::size_t>(r)]);
    }
}

// The target as its leading steps left it: their clear, then the kept copy
// where the other steps may have written. The copy goes back as a draw, as
// a copy would first wait for all the work sent before it, in every target.
bool DeviceContext::RestorePrefix(Texture2D& texture, const detail::TargetWork& work) {
    // A drawn sRGB texel would come back decoded.
    if (texture.desc.format == FORMAT_R8G8B8A8_UNORM_SRGB)
        return CopyWhole(texture, texture.prefixCopy, texture.name);
    const GLuint framebuffer = core->Framebuffer(texture.name, 0, 0, 0);
    if (framebuffer == 0) return false;
    const detail::TargetWork::Step& clear = work.steps.front();
    ExecuteClear(texture, 0, clear.colour, clear.bounded, clear.area);
    const PixelArea& area = texture.prefixArea;
    for (int i = 0; i < area.count; ++i)
        if (!core->DrawCopy(texture.prefixCopy, framebuffer, area.rects[static_cast<std::size_t>(i)])) return false;
    return true;
}

bool DeviceContext::CopyWhole(const Texture2D& texture, unsigned from, unsigned to) {
    const GLuint source = core->Framebuffer(from, 0, 0, 0);
    const GLuint destination = core->Framebuffer(to, 0, 0, 0);
    if (source == 0 || destination == 0) return false;
    const auto w = static_cast<GLint>(texture.desc.width);
    const auto h = static_cast<GLint>(texture.desc.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

void DeviceContext::ResolveReadersOf(const Texture2D& texture) {
    for (std::size_t i = 0; i < state->keptBack.size();) {
        detail::TargetWork& work = *state->keptBack[i];
        const bool reads = std::any_of(work.steps.begin(), work.steps.end(), [&](const detail::TargetWork::Step& s) {
            return !s.clear && Reads(s.batch, texture);
        });
        if (reads) {
            Resolve(*work.target);  // removes it; the rest may have moved
            i = 0;
        } else {
            ++i;
        }
    }
}

void DeviceContext::ResolveAll() {
    while (!state->keptBack.empty()) Resolve(*state->keptBack.front()->target);
}

void DeviceContext::SetDrawArea(const ScissorRect* area) {
    state->hasDrawArea = area != nullptr;
    if (area) state->drawArea = *area;
}

bool DeviceContext::GetTargetContents(const Texture2D& texture, TargetContents* contents) const {
    if (!texture.contents.known) return false;
    if (contents) *contents = texture.contents;
    return true;
}

// What a draw may change of its target, as far as its promise, the viewport
// and the scissor tell.
ScissorRect DeviceContext::NoteWritten(const PipelineState& pipeline) {
    // Depth is written only while it is tested.
    if (pipeline.depthTarget && pipeline.depth && pipeline.depth->GetDesc().depthEnable &&
        pipeline.depth->GetDesc().depthWriteMask == DEPTH_WRITE_MASK_ALL)
        pipeline.depthTarget->GetResource()->depthCleared = false;
    else if (pipeline.depthTarget && !pipeline.depth)
        pipeline.depthTarget->GetResource()->depthCleared = false;  // the default state tests and writes
    if (!pipeline.target || pipeline.target->GetDesc().mipSlice != 0) return {};
    Texture2D& texture = *pipeline.target->GetResource();
    ScissorRect area = state->hasDrawArea ? state->drawArea : WholeOf(texture);
    area = Intersection(area, Intersection(WholeOf(texture), ReachOf(pipeline.viewport)));
    if (pipeline.raster && pipeline.raster->GetDesc().scissorEnable) area = Intersection(area, pipeline.scissor);
    if (texture.contents.known) texture.contents.written.Add(area);
    return area;
}

void DeviceContext::ClearDepthStencilView(DepthStencilView* view, unsigned clearFlags, float depth,
                                          std::uint8_t stencil) {
    if (view == nullptr || (clearFlags & (CLEAR_DEPTH | CLEAR_STENCIL)) == 0) return;
    if (detail::RenderingSkipped()) return;
    Texture2D& texture = *view->GetResource();
    // Cleared to the same values and not written since, it holds them already.
    const bool again = texture.depthCleared && texture.depthClearFlags == clearFlags &&
                       texture.depthClearValue == depth && texture.stencilClearValue == stencil;
    texture.depthCleared = true;
    texture.depthClearFlags = clearFlags;
    texture.depthClearValue = depth;
    texture.stencilClearValue = stencil;
    if (again && state->drawPath == DrawPath::Fast) return;
    Flush();  // kept-back work may test against the depth it clears
    if (!core->MakeCurrent()) return;
    const GLenum attachment = DepthAttachment(texture.desc);
    const GLuint framebuffer = core->Framebuffer(0, 0, texture.name, attachment);
    if (framebuffer == 0) return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    const bool hasStencil = attachment == GL_DEPTH_STENCIL_ATTACHMENT;
    const bool clearDepth = (clearFlags & CLEAR_DEPTH) != 0;
    const bool clearStencil = hasStencil && (clearFlags & CLEAR_STENCIL) != 0;
    const GLint stencilValue = stencil;
    if (clearDepth && clearStencil) glClearBufferfi(GL_DEPTH_STENCIL, 0, depth, stencilValue);
    else if (clearDepth) glClearBufferfv(GL_DEPTH, 0, &depth);
    else if (clearStencil) glClearBufferiv(GL_STENCIL, 0, &stencilValue);
}

// ---- drawing ----

namespace {

void BeginBatch(detail::Batch& b, const PipelineState& pipeline) {
    b.open = true;
    b.state = pipeline;
    b.slotCount = HighestSlotPlusOne(pipeline.vsBufferMask | pipeline.psBufferMask);
    b.vertices.clear();
    b.drawIndices.clear();
    b.indices.clear();
    b.constantStore.clear();
    b.drawTable.clear();
    b.snapshotSerial.fill(0);
    b.snapshotOffset.fill(-1);
    b.rowWritten = false;
}

}  // namespace

void DeviceContext::Draw(unsigned vertexCount, unsigned startVertex) {
    State& s = *state;
    ++s.stats.draws;
    if (detail::RenderingSkipped()) return;
    const PipelineState& cur = s.current;
    if (vertexCount == 0 || !ValidPipeline(cur)) return;

    // Work kept back for a texture this draw reads is needed now.
    for (const auto& view : cur.views) {
        if (view && view->GetResource()->keptBack) Resolve(*view->GetResource());
        if (view && core->windowFrame && view->GetResource().get() == core->windowTexture) {
            FlushImmediate();
            if (core->MakeCurrent()) core->TakeFrameFromWindow();
        }
    }
    const ScissorRect written = NoteWritten(cur);
    Texture2D* target = cur.target ? cur.target->GetResource().get() : nullptr;
    if (target != nullptr && target->keptBack != nullptr && cur.target->GetDesc().mipSlice == 0) {
        std::vector<detail::TargetWork::Step>& steps = target->keptBack->steps;
        const auto gathering = [&] {
            return !steps.empty() && !steps.back().clear && steps.back().batch.open &&
                   SameState(cur, steps.back().batch.state);
        };
        const auto begin = [&] {
            if (!steps.empty()) steps.back().batch.open = false;
            steps.emplace_back();
            BeginBatch(steps.back().batch, cur);
        };
        if (!gathering()) begin();
        if (!AddDraw(steps.back().batch, vertexCount, startVertex)) {
            begin();
            AddDraw(steps.back().batch, vertexCount, startVertex);
        }
        steps.back().area.Add(written);
        s.stateChanged = true;  // the next draw elsewhere compares its state afresh
        return;
    }

    // Work kept back that reads this target goes before the target changes.
    if (target != nullptr) ResolveReadersOf(*target);
    if (!s.immediate.open || (s.stateChanged && !SameState(cur, s.immediate.state))) {
        FlushImmediate();
        BeginBatch(s.immediate, cur);
    }
    s.stateChanged = false;
    if (!AddDraw(s.immediate, vertexCount, startVertex)) {
        FlushImmediate();
        BeginBatch(s.immediate, cur);
        s.stateChanged = false;
        AddDraw(s.immediate, vertexCount, startVertex);
    }
    if (s.submission != Submission::Batched) FlushImmediate();
}

// False, with nothing added, when the batch's tables cannot hold the draw.
bool DeviceContext::AddDraw(detail::Batch& b, unsigned vertexCount, unsigned startVertex) {
    State& s = *state;
    const PipelineState& cur = s.current;
    // Keep the batch's tables within what a texture buffer can hold.
    std::size_t constantBytes = 0;
    for (unsigned slot = 0; slot < b.slotCount; ++slot) {
        if (s.vsBuffers[slot]) constantBytes += s.vsBuffers[slot]->contents.size() + 16;
        if (s.psBuffers[slot]) constantBytes += s.psBuffers[slot]->contents.size() + 16;
    }
    const auto limit = static_cast<std::size_t>(core->maxTextureBufferTexels);
    if (!b.indices.empty() &&
        (b.constantStore.size() / 4 + constantBytes / 16 > limit || b.drawTable.size() + 2 * b.slotCount > limit))
        return false;

    // Constants: a new snapshot of each buffer written since the last draw,
    // and a new table row when any slot now points elsewhere.
    bool rowChanged = !b.rowWritten;
    for (unsigned stage = 0; stage < 2; ++stage) {
        const auto& buffers = stage == 0 ? s.vsBuffers : s.psBuffers;
        for (unsigned slot = 0; slot < b.slotCount; ++slot) {
            const unsigned index = stage * kConstantBufferSlots + slot;
            const Buffer* buffer = buffers[slot].get();
            std::int32_t offset = -1;
            if (buffer != nullptr) {
                if (buffer->serial != b.snapshotSerial[index] || b.snapshotOffset[index] < 0) {
                    offset = static_cast<std::int32_t>(b.constantStore.size() / 4);
                    const std::size_t words = (buffer->contents.size() + 15) / 16 * 4;
                    const std::size_t at = b.constantStore.size();
                    b.constantStore.resize(at + words, 0);
                    std::memcpy(b.constantStore.data() + at, buffer->contents.data(), buffer->contents.size());
                    b.snapshotSerial[index] = buffer->serial;
                } else {
                    offset = b.snapshotOffset[index];
                }
            }
            if (offset != b.snapshotOffset[index]) {
                b.snapshotOffset[index] = offset;
                rowChanged = true;
            }
        }
    }
    if (rowChanged) {
        for (unsigned stage = 0; stage < 2; ++stage)
            for (unsigned slot = 0; slot < b.slotCount; ++slot)
                b.drawTable.push_back(b.snapshotOffset[stage * kConstantBufferSlots + slot]);
        b.rowWritten = true;
    }
    const auto drawIndex = static_cast<std::int32_t>(b.slotCount ? b.drawTable.size() / (2 * b.slotCount) - 1 : 0);

    // Vertices as the draw reads them now; reads past the buffer give zeros.
    const std::size_t stride = cur.stride;
    const std::size_t bytes = std::size_t{vertexCount} * stride;
    const std::size_t from = s.vertexOffset + std::size_t{startVertex} * stride;
    const std::size_t at = b.vertices.size();
    const auto firstVertex = static_cast<std::uint32_t>(at / stride);
    b.vertices.resize(at + bytes, 0);
    if (s.vertexBuffer) {
        const auto& source = s.vertexBuffer->contents;
        if (from < source.size())
            std::memcpy(b.vertices.data() + at, source.data() + from, std::min(bytes, source.size() - from));
    }
    b.drawIndices.insert(b.drawIndices.end(), vertexCount, drawIndex);
    if (IsStrip(cur.topology) && !b.indices.empty()) b.indices.push_back(0xFFFFFFFFu);
    for (std::uint32_t i = 0; i < vertexCount; ++i) b.indices.push_back(firstVertex + i);
    return true;
}

void DeviceContext::Flush() {
    ResolveAll();
    FlushImmediate();
}

void DeviceContext::FlushImmediate() {
    if (!state->immediate.open) return;
    SendBatch(state->immediate);
    state->stateChanged = true;
    // Work sent as it comes goes to the GPU in pieces, so that the GPU draws
    // one while the next is gathered rather than all of it at the end.
    if (state->drawPath == DrawPath::Fast && ++state->immediateSincePiece >= kImmediateBatchesPerPiece &&
        core->MakeCurrent()) {
        glFlush();
        state->immediateSincePiece = 0;
    }
}

void DeviceContext::SendBatch(detail::Batch& batch) {
    State& s = *state;
    batch.open = false;
    struct Clear {
        detail::Batch& b;
        ~Clear() {
            b.vertices.clear();
            b.drawIndices.clear();
            b.indices.clear();
            b.constantStore.clear();
            b.drawTable.clear();
            b.state = PipelineState{};
        }
    } clear{batch};
    const PipelineState& b = batch.state;
    if (batch.indices.empty() || !b.hasViewport || (!b.target && !b.depthTarget)) return;
    if (!core->MakeCurrent()) return;
    detail::LinkedProgram* program = core->Program(*b.vs, *b.ps);
    if (program == nullptr) return;

    Texture2D* colour = b.target ? b.target->GetResource().get() : nullptr;
    bool intoWindow = colour != nullptr && core->windowFrame && colour == core->windowTexture;
    if (intoWindow && !WindowTakes(b)) {
        core->TakeFrameFromWindow();
        intoWindow = false;
    }
    const Texture2D* depth = b.depthTarget && !intoWindow ? b.depthTarget->GetResource().get() : nullptr;
    const GLuint framebuffer =
        intoWindow ? 0
                   : core->Framebuffer(colour ? colour->name : 0, b.target ? b.target->GetDesc().mipSlice : 0,
                                       depth ? depth->name : 0, depth ? DepthAttachment(depth->desc) : 0);
    if (!intoWindow && framebuffer == 0) return;
    ++s.stats.flushes;
    if (colour != nullptr) colour->version = detail::NextObjectSerial();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    core->SetClipUpperLeft(intoWindow);

    // Row 0 of a target is its top, so Direct3D's viewport and scissor rows
    // are OpenGL's rows as they stand; the window's run from the bottom, and
    // the upper-left clip origin turns the picture with them.
    const GLint windowRows = intoWindow ? static_cast<GLint>(colour->desc.height) : 0;
    const auto rowOf = [&](GLint top, GLint height) { return intoWindow ? windowRows - top - height : top; };
    const Viewport& vp = b.viewport;
    const auto viewportHeight = static_cast<GLsizei>(std::lround(vp.height));
    glViewport(static_cast<GLint>(std::lround(vp.topLeftX)),
               rowOf(static_cast<GLint>(std::lround(vp.topLeftY)), viewportHeight),
               static_cast<GLsizei>(std::lround(vp.width)), viewportHeight);
    glDepthRange(vp.minDepth, vp.maxDepth);

    const RasterizerDesc raster = b.raster ? b.raster->GetDesc() : RasterizerDesc{};
    if (raster.cullMode == CULL_NONE) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(raster.cullMode == CULL_FRONT ? GL_FRONT : GL_BACK);
    }
    // Mirroring y turns Direct3D's clockwise into OpenGL's counter-clockwise.
    glFrontFace(raster.frontCounterClockwise ? GL_CW : GL_CCW);
    glPolygonMode(GL_FRONT_AND_BACK, raster.fillMode == FILL_WIREFRAME ? GL_LINE : GL_FILL);
    if (raster.depthClipEnable) glDisable(GL_DEPTH_CLAMP);
    else glEnable(GL_DEPTH_CLAMP);
    if (raster.scissorEnable) {
        glEnable(GL_SCISSOR_TEST);
        const GLint scissorHeight = std::max(0, b.scissor.bottom - b.scissor.top);
        glScissor(b.scissor.left, rowOf(b.scissor.top, scissorHeight), std::max(0, b.scissor.right - b.scissor.left),
                  scissorHeight);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }

    const DepthStencilDesc depthDesc = b.depth ? b.depth->GetDesc() : DepthStencilDesc{};
    if (depthDesc.depthEnable) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GlDepthFunc(depthDesc.depthFunc));
        glDepthMask(depthDesc.depthWriteMask == DEPTH_WRITE_MASK_ALL ? GL_TRUE : GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDisable(GL_STENCIL_TEST);

    const RenderTargetBlendDesc blend = b.blend ? b.blend->GetDesc().renderTarget : RenderTargetBlendDesc{};
    if (blend.blendEnable) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GlBlend(blend.srcBlend), GlBlend(blend.destBlend), GlBlend(blend.srcBlendAlpha),
                            GlBlend(blend.destBlendAlpha));
        glBlendEquationSeparate(GlBlendOp(blend.blendOp), GlBlendOp(blend.blendOpAlpha));
        glBlendColor(b.blendFactor[0], b.blendFactor[1], b.blendFactor[2], b.blendFactor[3]);
    } else {
        glDisable(GL_BLEND);
    }
    const std::uint8_t mask = blend.renderTargetWriteMask;
    glColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);

    for (const TextureBinding& binding : b.ps->textures) {
        const ShaderResourceView* view = b.views[binding.textureSlot].get();
        glActiveTexture(GL_TEXTURE0 + binding.textureSlot);
        if (view != nullptr) {
            Texture2D& texture = *view->GetResource();
            glBindTexture(GL_TEXTURE_2D, texture.name);
            const unsigned base = view->GetDesc().mostDetailedMip;
            const unsigned top = base + view->GetDesc().mipLevels - 1;
            if (texture.baseLevel != base || texture.maxLevel != top) {
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, static_cast<GLint>(base));
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(top));
                texture.baseLevel = base;
                texture.maxLevel = top;
            }
        } else {
            glBindTexture(GL_TEXTURE_2D, core->transparentTexture);
        }
        const SamplerState* sampler = b.samplers[binding.samplerSlot].get();
        glBindSampler(binding.textureSlot, sampler ? sampler->name : core->defaultSampler);
    }

    glUseProgram(program->program);
    const auto slots = static_cast<int>(batch.slotCount);
    if (program->slotCount != slots) {
        glUniform1i(program->slotCountLocation, slots);
        program->slotCount = slots;
    }
    if (program->flipRowsLocation >= 0 && program->flipRows != windowRows) {
        glUniform1i(program->flipRowsLocation, windowRows);
        program->flipRows = windowRows;
    }

    glBindVertexArray(core->vertexArray);
    Upload(GL_ARRAY_BUFFER, core->vertexStream, batch.vertices);
    GLuint enabled = 0;
    for (const InputLayout::Attribute& a : b.layout->Attributes()) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, static_cast<GLint>(a.components), GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(b.stride), reinterpret_cast<const void*>(std::uintptr_t{a.offset}));
        enabled |= 1u << a.location;
    }
    for (GLuint location = 0; location < detail::kDrawIndexLocation; ++location)
        if (!(enabled & (1u << location))) glDisableVertexAttribArray(location);
    Upload(GL_ARRAY_BUFFER, core->drawIndexStream, batch.drawIndices);
    glEnableVertexAttribArray(detail::kDrawIndexLocation);
    glVertexAttribIPointer(detail::kDrawIndexLocation, 1, GL_INT, 4, nullptr);
    Upload(GL_ELEMENT_ARRAY_BUFFER, core->indexStream, batch.indices);

    if (s.submission == Submission::EachDrawUpdatingInPlace)
        UploadInPlace(GL_TEXTURE_BUFFER, core->constantStore, batch.constantStore);
    else
        Upload(GL_TEXTURE_BUFFER, core->constantStore, batch.constantStore);
    Upload(GL_TEXTURE_BUFFER, core->drawTable, batch.drawTable);
    glActiveTexture(GL_TEXTURE0 + detail::kConstantStoreUnit);
    glBindTexture(GL_TEXTURE_BUFFER, core->constantStoreTexture);
    glActiveTexture(GL_TEXTURE0 + detail::kDrawTableUnit);
    glBindTexture(GL_TEXTURE_BUFFER, core->drawTableTexture);

    glDrawElements(GlTopology(b.topology), static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT, nullptr);
    ++s.stats.glDraws;
}

bool DeviceContext::ReadPixels(const Texture2D& texture, int x, int y, int width, int height,
                               std::vector<std::uint8_t>* rgba) {
    if (texture.desc.format != FORMAT_R8G8B8A8_UNORM || width <= 0 || height <= 0) return false;
    Flush();
    if (!core->MakeCurrent()) return false;
    if (core->windowFrame && core->windowTexture == &texture) core->TakeFrameFromWindow();
    if (texture.shownOnly) return false;  // its frame went to the window
    glBindFramebuffer(GL_READ_FRAMEBUFFER, core->readFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.name, 0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    rgba->assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    // Row 0 is the top: OpenGL's row order is the picture's.
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba->data());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    return glGetError() == GL_NO_ERROR;
}

void DeviceContext::SetSubmission(Submission submission) {
    Flush();
    state->submission = submission;
}

const ContextStats& DeviceContext::Stats() const { return state->stats; }

void DeviceContext::CountWindowFrame() { ++state->stats.windowFrames; }

void DeviceContext::SetDrawPath(DrawPath path) {
    Flush();
    state->drawPath = path;
}

DrawPath DeviceContext::GetDrawPath() const { return state->drawPath; }

void DeviceContext::Finish() {
    Flush();
    if (core->MakeCurrent()) glFinish();
}

}  // namespace gpu
