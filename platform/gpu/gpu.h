// A small Direct3D-11-shaped GPU interface over an OpenGL 3.3 core context.
//
// The game is written against a device, an immediate context, a swap chain,
// 2D textures with their views, state objects made from descriptions, buffers
// with usages, and vertex and pixel programs. This header gives exactly that
// much; platform/gpu/*.cpp implements it with OpenGL through libepoxy on the
// SDL window. Every Create call can fail: it then returns null.
//
// What the OpenGL backend keeps as Direct3D has it:
// - Orientation: row 0 of every texture is at v = 0, and row 0 of a render
//   target (the back buffer included) is the top of what is drawn into it.
//   Programs write a Direct3D clip position through gq_SetPosition, which
//   mirrors y and maps z from 0…1; Present shows the back buffer upright.
// - Constants: each draw sees the constant-buffer contents in force when it
//   was issued, while draws are batched. The context records each draw's
//   constants and vertices and issues one OpenGL draw per run of draws that
//   share the same pipeline state (programs, layout, topology, blend, depth,
//   rasterizer, samplers, textures, targets, viewport, bound buffer slots).
//   Writing a buffer between draws does not end a batch; a state change, a
//   clear, a texture update and Present do.
// - Render targets (fast drawing path): a target's clears and draws are kept
//   back from its clear until something reads the target; work that is the
//   same as the work last sent for it, on the contents that work left, is
//   left out, since the target already holds its result. A target cleared
//   again in the colour of its last clear is cleared only where it was drawn
//   into since, as far as the draws' promises (SetDrawArea) tell.
// - Unbound textures sample as (0, 0, 0, 0); unbound constant buffers read 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace gpu {

namespace detail {
struct Core;
struct PipelineState;
struct Batch;
struct TargetWork;
}

// Formats, numbered as DXGI numbers them (DDS files carry these values).
enum Format : unsigned {
    FORMAT_UNKNOWN = 0,
    FORMAT_R32G32B32A32_FLOAT = 2,
    FORMAT_R32G32B32_FLOAT = 6,
    FORMAT_R16G16B16A16_FLOAT = 10,
    FORMAT_R32G32_FLOAT = 16,
    FORMAT_R8G8B8A8_UNORM = 28,
    FORMAT_R8G8B8A8_UNORM_SRGB = 29,
    FORMAT_R32_TYPELESS = 39,
    FORMAT_D32_FLOAT = 40,
    FORMAT_R32_FLOAT = 41,
    FORMAT_R24G8_TYPELESS = 44,
    FORMAT_D24_UNORM_S8_UINT = 45,
    FORMAT_R24_UNORM_X8_TYPELESS = 46,
    FORMAT_R16_TYPELESS = 53,
    FORMAT_D16_UNORM = 55,
    FORMAT_R16_UNORM = 56,
    FORMAT_R8_UNORM = 61,
    FORMAT_BC1_UNORM = 71,
    FORMAT_BC2_UNORM = 74,
    FORMAT_BC3_UNORM = 77,
    FORMAT_B8G8R8A8_UNORM = 87,
    FORMAT_B8G8R8X8_UNORM = 88,
};

bool IsCompressed(Format format);
// Bytes per texel; for block-compressed formats the bytes of one 4 × 4 block.
unsigned BytesPerElement(Format format);
// Row pitch and size of one tightly packed level.
std::size_t RowPitch(Format format, unsigned width);
std::size_t SlicePitch(Format format, unsigned width, unsigned height);

enum Usage : int { USAGE_DEFAULT = 0, USAGE_IMMUTABLE = 1, USAGE_DYNAMIC = 2, USAGE_STAGING = 3 };

inline constexpr unsigned BIND_VERTEX_BUFFER = 0x1;
inline constexpr unsigned BIND_INDEX_BUFFER = 0x2;
inline constexpr unsigned BIND_CONSTANT_BUFFER = 0x4;
inline constexpr unsigned BIND_SHADER_RESOURCE = 0x8;
inline constexpr unsigned BIND_RENDER_TARGET = 0x20;
inline constexpr unsigned BIND_DEPTH_STENCIL = 0x40;

inline constexpr unsigned CPU_ACCESS_WRITE = 0x10000;
inline constexpr unsigned CPU_ACCESS_READ = 0x20000;

enum MapType : int { MAP_READ = 1, MAP_WRITE = 2, MAP_READ_WRITE = 3, MAP_WRITE_DISCARD = 4 };

inline constexpr unsigned CLEAR_DEPTH = 0x1;
inline constexpr unsigned CLEAR_STENCIL = 0x2;

// Slots per stage that the backend offers.
inline constexpr unsigned kConstantBufferSlots = 14;
inline constexpr unsigned kTextureSlots = 8;
inline constexpr unsigned kSamplerSlots = 8;

struct SubresourceData {
    const void* sysMem = nullptr;
    unsigned sysMemPitch = 0;
    unsigned sysMemSlicePitch = 0;
};

struct MappedSubresource {
    void* data = nullptr;
    unsigned rowPitch = 0;
    unsigned depthPitch = 0;
};

struct BufferDesc {
    unsigned byteWidth = 0;
    Usage usage = USAGE_DEFAULT;
    unsigned bindFlags = 0;
    unsigned cpuAccessFlags = 0;
    unsigned miscFlags = 0;
    unsigned structureByteStride = 0;
};

struct SampleDesc {
    unsigned count = 0;
    unsigned quality = 0;

    bool operator==(const SampleDesc&) const = default;
};

struct Texture2DDesc {
    unsigned width = 0;
    unsigned height = 0;
    unsigned mipLevels = 0;  // 0 in a creation description: the full chain
    unsigned arraySize = 0;
    Format format = FORMAT_UNKNOWN;
    SampleDesc sampleDesc;
    Usage usage = USAGE_DEFAULT;
    unsigned bindFlags = 0;
    unsigned cpuAccessFlags = 0;
    unsigned miscFlags = 0;

    bool operator==(const Texture2DDesc&) const = default;
};

// Views see a texture as one 2D texture.
struct ShaderResourceViewDesc {
    Format format = FORMAT_UNKNOWN;
    unsigned mostDetailedMip = 0;
    unsigned mipLevels = 0xFFFFFFFFu;  // all levels from mostDetailedMip
};

struct RenderTargetViewDesc {
    Format format = FORMAT_UNKNOWN;
    unsigned mipSlice = 0;
};

struct DepthStencilViewDesc {
    Format format = FORMAT_UNKNOWN;
    unsigned mipSlice = 0;
    unsigned flags = 0;
};

enum Blend : int {
    BLEND_ZERO = 1,
    BLEND_ONE = 2,
    BLEND_SRC_COLOR = 3,
    BLEND_INV_SRC_COLOR = 4,
    BLEND_SRC_ALPHA = 5,
    BLEND_INV_SRC_ALPHA = 6,
    BLEND_DEST_ALPHA = 7,
    BLEND_INV_DEST_ALPHA = 8,
    BLEND_DEST_COLOR = 9,
    BLEND_INV_DEST_COLOR = 10,
    BLEND_BLEND_FACTOR = 14,
    BLEND_INV_BLEND_FACTOR = 15,
};

enum BlendOp : int {
    BLEND_OP_ADD = 1,
    BLEND_OP_SUBTRACT = 2,
    BLEND_OP_REV_SUBTRACT = 3,
    BLEND_OP_MIN = 4,
    BLEND_OP_MAX = 5,
};

inline constexpr std::uint8_t COLOR_WRITE_ENABLE_ALL = 0xF;

struct RenderTargetBlendDesc {
    bool blendEnable = false;
    Blend srcBlend = BLEND_ONE;
    Blend destBlend = BLEND_ZERO;
    BlendOp blendOp = BLEND_OP_ADD;
    Blend srcBlendAlpha = BLEND_ONE;
    Blend destBlendAlpha = BLEND_ZERO;
    BlendOp blendOpAlpha = BLEND_OP_ADD;
    std::uint8_t renderTargetWriteMask = COLOR_WRITE_ENABLE_ALL;

    bool operator==(const RenderTargetBlendDesc&) const = default;
};

// One render target is all the backend draws into; alpha to coverage and
// independent blending are refused.
struct BlendDesc {
    bool alphaToCoverageEnable = false;
    bool independentBlendEnable = false;
    RenderTargetBlendDesc renderTarget;

    bool operator==(const BlendDesc&) const = default;
};

enum ComparisonFunc : int {
    COMPARISON_NEVER = 1,
    COMPARISON_LESS = 2,
    COMPARISON_EQUAL = 3,
    COMPARISON_LESS_EQUAL = 4,
    COMPARISON_GREATER = 5,
    COMPARISON_NOT_EQUAL = 6,
    COMPARISON_GREATER_EQUAL = 7,
    COMPARISON_ALWAYS = 8,
};

enum DepthWriteMask : int { DEPTH_WRITE_MASK_ZERO = 0, DEPTH_WRITE_MASK_ALL = 1 };

// Stencil testing is refused (nothing uses it); the masks are kept.
struct DepthStencilDesc {
    bool depthEnable = true;
    DepthWriteMask depthWriteMask = DEPTH_WRITE_MASK_ALL;
    ComparisonFunc depthFunc = COMPARISON_LESS;
    bool stencilEnable = false;
    std::uint8_t stencilReadMask = 0xFF;
    std::uint8_t stencilWriteMask = 0xFF;

    bool operator==(const DepthStencilDesc&) const = default;
};

enum FillMode : int { FILL_WIREFRAME = 2, FILL_SOLID = 3 };
enum CullMode : int { CULL_NONE = 1, CULL_FRONT = 2, CULL_BACK = 3 };

// No depth bias, one sample, no line antialiasing.
struct RasterizerDesc {
    FillMode fillMode = FILL_SOLID;
    CullMode cullMode = CULL_BACK;
    bool frontCounterClockwise = false;
    bool depthClipEnable = true;
    bool scissorEnable = false;

    bool operator==(const RasterizerDesc&) const = default;
};

enum Filter : int {
    FILTER_MIN_MAG_MIP_POINT = 0,
    FILTER_MIN_MAG_MIP_LINEAR = 0x15,
    FILTER_ANISOTROPIC = 0x55,
    FILTER_COMPARISON_MIN_MAG_MIP_POINT = 0x80,
    FILTER_COMPARISON_MIN_MAG_MIP_LINEAR = 0x95,
    FILTER_COMPARISON_ANISOTROPIC = 0xD5,
};

enum TextureAddressMode : int {
    TEXTURE_ADDRESS_WRAP = 1,
    TEXTURE_ADDRESS_MIRROR = 2,
    TEXTURE_ADDRESS_CLAMP = 3,
    TEXTURE_ADDRESS_BORDER = 4,
};

struct SamplerDesc {
    Filter filter = FILTER_MIN_MAG_MIP_LINEAR;
    TextureAddressMode addressU = TEXTURE_ADDRESS_CLAMP;
    TextureAddressMode addressV = TEXTURE_ADDRESS_CLAMP;
    TextureAddressMode addressW = TEXTURE_ADDRESS_CLAMP;
    float mipLODBias = 0.0f;
    unsigned maxAnisotropy = 1;
    ComparisonFunc comparisonFunc = COMPARISON_NEVER;
    std::array<float, 4> borderColor{1.0f, 1.0f, 1.0f, 1.0f};
    float minLOD = -3.402823466e+38f;
    float maxLOD = 3.402823466e+38f;

    bool operator==(const SamplerDesc&) const = default;
};

enum PrimitiveTopology : int {
    PRIMITIVE_TOPOLOGY_UNDEFINED = 0,
    PRIMITIVE_TOPOLOGY_POINTLIST = 1,
    PRIMITIVE_TOPOLOGY_LINELIST = 2,
    PRIMITIVE_TOPOLOGY_LINESTRIP = 3,
    PRIMITIVE_TOPOLOGY_TRIANGLELIST = 4,
    PRIMITIVE_TOPOLOGY_TRIANGLESTRIP = 5,
};

// Per-vertex data from input slot 0; the vertex program declares its inputs
// at global scope as `in <type> <SEMANTIC>;`, named after the semantics
// ("POSITION", "TEXCOORD", "TEXCOORD1" for index 1 …).
struct InputElementDesc {
    const char* semanticName = nullptr;
    unsigned semanticIndex = 0;
    Format format = FORMAT_UNKNOWN;  // R32…_FLOAT formats of one to four floats
    unsigned inputSlot = 0;
    unsigned alignedByteOffset = 0;
};

// A sampler uniform of a program and the slots it reads: the texture of
// textureSlot through the sampler of samplerSlot (t and s registers).
struct TextureBinding {
    std::string name;
    unsigned textureSlot = 0;
    unsigned samplerSlot = 0;
};

// A program's GLSL source, without the #version line. The layer puts its own
// prelude in front: `vec4 gq_Constant(int slot, int index)` reads the index-th
// float4 of the constant buffer bound at slot (also gq_ConstantMatrix for a
// row-major float4x4 and gq_ConstantInt for an int), and a vertex program ends
// with `gq_SetPosition(clipPosition)` with the Direct3D clip position.
struct ShaderSource {
    std::string_view glsl;
    std::vector<TextureBinding> textures;
};

struct Viewport {
    float topLeftX = 0.0f;
    float topLeftY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float minDepth = 0.0f;
    float maxDepth = 1.0f;

    bool operator==(const Viewport&) const = default;
};

struct ScissorRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const ScissorRect&) const = default;
};

class Buffer {
public:
    Buffer(std::shared_ptr<detail::Core> core, const BufferDesc& desc);
    const BufferDesc& GetDesc() const { return desc; }
    // The bytes as the next draw will see them (the backend keeps buffers in
    // system memory and copies what each draw reads).
    const std::vector<std::uint8_t>& Contents() const { return contents; }

private:
    friend class DeviceContext;
    friend class Device;
    std::shared_ptr<detail::Core> core;
    BufferDesc desc;
    std::vector<std::uint8_t> contents;
    // Changes with every write; unique across buffers.
    std::uint64_t serial = 0;
    bool mapped = false;
};

// An area of a target as a few rectangles (pixels, rows from the top; a
// rectangle is empty while right <= left or bottom <= top). Rectangles that
// overlap or touch are merged into one; beyond four, the two whose merging
// adds least are merged.
struct PixelArea {
    static constexpr int kMaxRects = 4;
    std::array<ScissorRect, kMaxRects + 1> rects{};
    int count = 0;

    void Add(const ScissorRect& rect);
    ScissorRect Bounds() const;
    bool IsEmpty() const { return count == 0; }
};

// What a context knows of a render target's contents: since it was last
// cleared to clearColour, draws have changed at most the written area.
struct TargetContents {
    bool known = false;
    std::array<float, 4> clearColour{};
    PixelArea written;
};

class Texture2D {
public:
    Texture2D(std::shared_ptr<detail::Core> core, const Texture2DDesc& desc, unsigned name);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;
    const Texture2DDesc& GetDesc() const { return desc; }
    // Unique to this texture; and changed by all work the GPU does on its contents.
    std::uint64_t Serial() const { return serial; }
    std::uint64_t ContentsVersion() const { return version; }

private:
    friend class DeviceContext;
    friend class Device;
    friend class SwapChain;
    friend class Factory;
    friend class RawQuadReference;
    friend struct detail::Core;
    std::shared_ptr<detail::Core> core;
    Texture2DDesc desc;
    unsigned name = 0;  // the OpenGL texture
    // The levels sampling sees, as the last view bound set them.
    unsigned baseLevel = 0;
    unsigned maxLevel = 0;
    // Level 0's, as the immediate context has drawn into it.
    TargetContents contents;
    // A depth texture's: cleared with these flags and values, and not
    // written since.
    bool depthCleared = false;
    unsigned depthClearFlags = 0;
    float depthClearValue = 0.0f;
    std::uint8_t stencilClearValue = 0;
    // Unique to this texture; and a new value of `version` whenever work
    // sent to the GPU changes its contents.
    std::uint64_t serial = 0;
    std::uint64_t version = 0;
    bool presented = false;  // a swap chain's buffer
    bool shownOnly = false;  // its last frame was drawn in the window itself, not in it
    // The work since its last clear that the context keeps back (fast path),
    // and what the last work it sent left behind: a fingerprint of that work
    // and the version it made.
    detail::TargetWork* keptBack = nullptr;
    bool holdsSentWork = false;
    std::uint64_t sentFingerprint = 0;
    std::uint64_t sentVersion = 0;
    // The running fingerprints of that work, step by step; and a copy of the
    // target as the first `prefixSteps` of some work sent earlier left it
    // (the OpenGL texture `prefixCopy`, 0 while there is none).
    std::vector<std::uint64_t> sentStepFingerprints;
    unsigned prefixCopy = 0;
    std::size_t prefixSteps = 0;
    std::uint64_t prefixFingerprint = 0;
    PixelArea prefixArea;  // where those steps after their clear may have written
};

// What every view has: the texture it sees.
class View {
public:
    const std::shared_ptr<Texture2D>& GetResource() const { return resource; }

protected:
    std::shared_ptr<Texture2D> resource;
};

class ShaderResourceView : public View {
public:
    ShaderResourceView(std::shared_ptr<Texture2D> texture, const ShaderResourceViewDesc& desc);
    const ShaderResourceViewDesc& GetDesc() const { return desc; }

private:
    ShaderResourceViewDesc desc;
};

class RenderTargetView : public View {
public:
    RenderTargetView(std::shared_ptr<Texture2D> texture, const RenderTargetViewDesc& desc);
    const RenderTargetViewDesc& GetDesc() const { return desc; }

private:
    RenderTargetViewDesc desc;
};

class DepthStencilView : public View {
public:
    DepthStencilView(std::shared_ptr<Texture2D> texture, const DepthStencilViewDesc& desc);
    const DepthStencilViewDesc& GetDesc() const { return desc; }

private:
    DepthStencilViewDesc desc;
};

class BlendState {
public:
    explicit BlendState(const BlendDesc& desc) : desc(desc) {}
    const BlendDesc& GetDesc() const { return desc; }

private:
    BlendDesc desc;
};

class DepthStencilState {
public:
    explicit DepthStencilState(const DepthStencilDesc& desc) : desc(desc) {}
    const DepthStencilDesc& GetDesc() const { return desc; }

private:
    DepthStencilDesc desc;
};

class RasterizerState {
public:
    explicit RasterizerState(const RasterizerDesc& desc) : desc(desc) {}
    const RasterizerDesc& GetDesc() const { return desc; }

private:
    RasterizerDesc desc;
};

class SamplerState {
public:
    SamplerState(std::shared_ptr<detail::Core> core, const SamplerDesc& desc, unsigned name);
    ~SamplerState();
    SamplerState(const SamplerState&) = delete;
    SamplerState& operator=(const SamplerState&) = delete;
    const SamplerDesc& GetDesc() const { return desc; }

private:
    friend class DeviceContext;
    std::shared_ptr<detail::Core> core;
    SamplerDesc desc;
    unsigned name = 0;
};

class VertexShader {
public:
    VertexShader(std::shared_ptr<detail::Core> core, unsigned name, std::vector<std::string> inputs);
    ~VertexShader();
    VertexShader(const VertexShader&) = delete;
    VertexShader& operator=(const VertexShader&) = delete;
    // The program's inputs by name, in the order of their attribute locations.
    const std::vector<std::string>& Inputs() const { return inputs; }
    std::uint64_t Serial() const { return serial; }  // unique to this shader

private:
    friend class DeviceContext;
    friend struct detail::Core;
    std::shared_ptr<detail::Core> core;
    unsigned name = 0;  // the compiled OpenGL shader
    std::vector<std::string> inputs;
    std::uint64_t serial = 0;  // unique to this shader
};

class PixelShader {
public:
    PixelShader(std::shared_ptr<detail::Core> core, unsigned name, std::vector<TextureBinding> textures);
    ~PixelShader();
    PixelShader(const PixelShader&) = delete;
    PixelShader& operator=(const PixelShader&) = delete;
    const std::vector<TextureBinding>& Textures() const { return textures; }
    std::uint64_t Serial() const { return serial; }  // unique to this shader

private:
    friend class DeviceContext;
    friend struct detail::Core;
    std::shared_ptr<detail::Core> core;
    unsigned name = 0;
    std::vector<TextureBinding> textures;
    std::uint64_t serial = 0;  // unique to this shader
};

class InputLayout {
public:
    struct Attribute {
        unsigned location = 0;
        unsigned components = 0;
        unsigned offset = 0;
    };
    explicit InputLayout(std::vector<Attribute> attributes) : attributes(std::move(attributes)) {}
    const std::vector<Attribute>& Attributes() const { return attributes; }

private:
    std::vector<Attribute> attributes;
};

class SwapChain;

struct SwapChainDesc {
    unsigned width = 0;
    unsigned height = 0;
    Format format = FORMAT_R8G8B8A8_UNORM;
    SampleDesc sampleDesc{1, 0};
    unsigned bufferUsage = BIND_SHADER_RESOURCE | BIND_RENDER_TARGET;
    unsigned bufferCount = 2;
    platform::HWND outputWindow = nullptr;
    bool windowed = true;
};

// Counts the context keeps for tests and benchmarks.
struct ContextStats {
    std::uint64_t draws = 0;      // Draw calls issued to the context
    std::uint64_t glDraws = 0;    // OpenGL draws the batches became
    std::uint64_t flushes = 0;    // batches sent
    std::uint64_t targetsKept = 0;  // render targets whose work was left out, as they held its result
    std::uint64_t prefixesRestored = 0;  // times a target's leading work was copied back instead of drawn
    std::uint64_t windowFrames = 0;      // frames presented as drawn straight into the window
};

// Batched is how the game draws. The other two send every draw on its own,
// for measuring what batching saves: with fresh buffer storage per draw, or
// with the constants written over the old ones in place, as a literal
// "update the constant buffer, draw" does (the driver then waits for the
// draws still reading them).
enum class Submission { Batched, EachDraw, EachDrawUpdatingInPlace };

// How the layer and the sprite shader carry out the game's drawing. Fast is
// how the game draws. Reference draws every clear and every draw whole, as
// the game's calls literally ask; the frame benchmark and the pixel test
// measure and prove Fast against it, frame by frame.
enum class DrawPath { Fast, Reference };

class Device;

class DeviceContext {
public:
    explicit DeviceContext(std::shared_ptr<detail::Core> core);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    void IASetInputLayout(std::shared_ptr<InputLayout> layout);
    void IASetPrimitiveTopology(PrimitiveTopology topology);
    void IASetVertexBuffer(unsigned slot, std::shared_ptr<Buffer> buffer, unsigned stride, unsigned offset);

    void VSSetShader(std::shared_ptr<VertexShader> shader);
    void PSSetShader(std::shared_ptr<PixelShader> shader);
    void VSSetConstantBuffer(unsigned slot, std::shared_ptr<Buffer> buffer);
    void PSSetConstantBuffer(unsigned slot, std::shared_ptr<Buffer> buffer);
    void PSSetShaderResource(unsigned slot, std::shared_ptr<ShaderResourceView> view);
    // Vertex programs here sample nothing; the vertex-stage samplers are kept
    // for what the game reads back.
    void VSSetSampler(unsigned slot, std::shared_ptr<SamplerState> sampler);
    void PSSetSampler(unsigned slot, std::shared_ptr<SamplerState> sampler);

    void OMSetBlendState(std::shared_ptr<BlendState> state, const float blendFactor[4], unsigned sampleMask);
    void OMSetDepthStencilState(std::shared_ptr<DepthStencilState> state, unsigned stencilRef);
    void OMSetRenderTargets(std::shared_ptr<RenderTargetView> target, std::shared_ptr<DepthStencilView> depth);
    void RSSetState(std::shared_ptr<RasterizerState> state);
    void RSSetViewport(const Viewport& viewport);
    void RSSetScissorRect(const ScissorRect& rect);

    std::shared_ptr<BlendState> OMGetBlendState() const;
    std::shared_ptr<DepthStencilState> OMGetDepthStencilState(unsigned* stencilRef) const;
    std::shared_ptr<RenderTargetView> OMGetRenderTarget() const;
    std::shared_ptr<DepthStencilView> OMGetDepthStencil() const;
    std::shared_ptr<RasterizerState> RSGetState() const;
    ScissorRect RSGetScissorRect() const;
    std::shared_ptr<SamplerState> PSGetSampler(unsigned slot) const;
    std::shared_ptr<ShaderResourceView> PSGetShaderResource(unsigned slot) const;
    std::shared_ptr<Buffer> VSGetConstantBuffer(unsigned slot) const;
    // The bound viewports: 0 or 1.
    unsigned RSGetViewports(Viewport* viewport) const;

    void Draw(unsigned vertexCount, unsigned startVertex);
    // The caller's promise for the draws that follow, until the next call:
    // they change no pixel of the target outside the area (pixels, rows from
    // the top); null makes no promise. With it the context knows how much of
    // a render target holds more than its clear colour, and the fast path
    // clears a target again only where it was drawn into.
    void SetDrawArea(const ScissorRect* area);
    // What is known of a render target's level 0; false while unknown (never
    // cleared, or written by an upload).
    bool GetTargetContents(const Texture2D& texture, TargetContents* contents) const;
    void ClearRenderTargetView(RenderTargetView* view, const float colour[4]);
    void ClearDepthStencilView(DepthStencilView* view, unsigned clearFlags, float depth, std::uint8_t stencil);

    // Dynamic buffers take MAP_WRITE_DISCARD (and MAP_WRITE), staging buffers
    // any map type; default and immutable buffers cannot be mapped.
    bool Map(Buffer* buffer, MapType type, MappedSubresource* mapped);
    void Unmap(Buffer* buffer);
    // Default-usage buffers (the whole buffer) and textures (one mip level).
    void UpdateSubresource(Buffer* buffer, const void* data);
    void UpdateSubresource(Texture2D* texture, unsigned mipLevel, const void* data, unsigned rowPitch);

    // Sends everything pending: the work kept back for render targets (or
    // leaves it out, see above), then the batch being gathered.
    void Flush();
    // Sends the pending batch and waits until the GPU has done all the work
    // given to it (benchmarks time whole frames with it).
    void Finish();

    // Tests: the texels of an RGBA8 texture (a render target, the back
    // buffer), rows from the top.
    bool ReadPixels(const Texture2D& texture, int x, int y, int width, int height,
                    std::vector<std::uint8_t>* rgba);

    // Benchmarks: how draws are sent, and the counts.
    void SetSubmission(Submission submission);
    const ContextStats& Stats() const;
    void SetDrawPath(DrawPath path);
    DrawPath GetDrawPath() const;

private:
    friend class SwapChain;
    struct State;
    void CountWindowFrame();
    ScissorRect NoteWritten(const detail::PipelineState& pipeline);
    bool AddDraw(detail::Batch& batch, unsigned vertexCount, unsigned startVertex);
    void SendBatch(detail::Batch& batch);
    void FlushImmediate();
    void ExecuteClear(Texture2D& texture, unsigned mipSlice, const std::array<float, 4>& colour, bool bounded,
                      const PixelArea& area);
    void KeepBack(const std::shared_ptr<Texture2D>& texture, const std::array<float, 4>& colour, bool bounded,
                  const PixelArea& area);
    void Resolve(Texture2D& texture);
    void KeepPrefixCopy(Texture2D& texture, const detail::TargetWork& work, std::size_t steps,
                        std::uint64_t fingerprint);
    bool RestorePrefix(Texture2D& texture, const detail::TargetWork& work);
    bool CopyWhole(const Texture2D& texture, unsigned from, unsigned to);
    void ResolveReadersOf(const Texture2D& texture);
    void ResolveAll();
    std::shared_ptr<detail::Core> core;
    std::unique_ptr<State> state;
};

class Device {
public:
    explicit Device(std::shared_ptr<detail::Core> core);

    std::shared_ptr<Buffer> CreateBuffer(const BufferDesc& desc, const SubresourceData* initialData);
    // initialData: one entry per mip level when given.
    std::shared_ptr<Texture2D> CreateTexture2D(const Texture2DDesc& desc, const SubresourceData* initialData);
    // A null description: a view of the whole texture in its own format.
    std::shared_ptr<ShaderResourceView> CreateShaderResourceView(std::shared_ptr<Texture2D> texture,
                                                                 const ShaderResourceViewDesc* desc);
    std::shared_ptr<RenderTargetView> CreateRenderTargetView(std::shared_ptr<Texture2D> texture,
                                                             const RenderTargetViewDesc* desc);
    std::shared_ptr<DepthStencilView> CreateDepthStencilView(std::shared_ptr<Texture2D> texture,
                                                             const DepthStencilViewDesc* desc);
    std::shared_ptr<BlendState> CreateBlendState(const BlendDesc& desc);
    std::shared_ptr<DepthStencilState> CreateDepthStencilState(const DepthStencilDesc& desc);
    std::shared_ptr<RasterizerState> CreateRasterizerState(const RasterizerDesc& desc);
    std::shared_ptr<SamplerState> CreateSamplerState(const SamplerDesc& desc);
    std::shared_ptr<VertexShader> CreateVertexShader(const ShaderSource& source);
    std::shared_ptr<PixelShader> CreatePixelShader(const ShaderSource& source);
    // Fails when an input of the vertex program has no element, or an element
    // is not a float format of input slot 0.
    std::shared_ptr<InputLayout> CreateInputLayout(const InputElementDesc* elements, unsigned count,
                                                   const VertexShader& shader);

    // The compiler's messages of the last program that failed to build.
    const std::string& LastShaderLog() const;

private:
    friend class Factory;
    std::shared_ptr<Texture2D> MakeTexture2D(const Texture2DDesc& desc, const SubresourceData* initialData);
    std::shared_ptr<detail::Core> core;
};

// Swap chains made from now on draw each frame of the fast path straight
// into their window where the window can take it (its own size, eight bits
// a channel), rather than into the back buffer and then copying it there;
// a draw the window cannot take (depth or stencil tested, faces culled,
// blending with the target's alpha) and a read of the back buffer move the
// frame into the back buffer first. The back buffer then holds no frame
// once it is presented, so a program that reads it after Present (tests)
// leaves this off, as it is at first.
void DrawFramesIntoWindow(bool on);

class SwapChain {
public:
    SwapChain(std::shared_ptr<detail::Core> core, std::shared_ptr<Texture2D> backBuffer, void* window);
    ~SwapChain();
    SwapChain(const SwapChain&) = delete;
    SwapChain& operator=(const SwapChain&) = delete;

    // Buffer 0 is the only buffer that can be drawn into.
    std::shared_ptr<Texture2D> GetBuffer(unsigned index) const;
    // Sends what is pending and shows the back buffer; syncInterval 0 does not
    // wait for vertical sync.
    bool Present(unsigned syncInterval, unsigned flags);
    // Tests: what the window shows on screen (read from the window system),
    // rows from the top, RGBA8.
    bool ReadShownPixels(int x, int y, int width, int height, std::vector<std::uint8_t>* rgba);

private:
    std::shared_ptr<detail::Core> core;
    std::shared_ptr<Texture2D> backBuffer;
    void* window = nullptr;  // SDL_Window*
    int swapInterval = -1;
};

// Stands in for the adapter factory: the window system's video driver.
class Factory {
public:
    std::shared_ptr<SwapChain> CreateSwapChain(Device& device, const SwapChainDesc& desc);
};

inline constexpr unsigned CREATE_DEVICE_DEBUG = 0x2;

std::shared_ptr<Factory> CreateFactory();
// The device and its immediate context share one OpenGL 3.3 core context.
// debug asks for a debug context that reports errors on standard error.
bool CreateDevice(unsigned flags, std::shared_ptr<Device>* device, std::shared_ptr<DeviceContext>* context);

}  // namespace gpu
