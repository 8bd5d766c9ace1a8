// Device: objects made from descriptions, validated as Direct3D validates them
// where the game could get it wrong, refused where the backend has no support.
#include <algorithm>
#include <cstring>
#include <regex>
#include <string>

#include "platform/gpu/gl_core.h"

namespace gpu {

namespace {

// Turns descriptions of buffers, textures, views, pipeline states, samplers, shaders and input
// layouts into shared objects, giving null when a description breaks a rule or OpenGL rejects the
// work. Textures, samplers and shaders need the core's context: their Create calls make it
// current, build an OpenGL object and hand its name to a wrapper, whose destructor deletes it in
// that same context. Buffers, views, the other state objects and layouts are plain memory and make
// no OpenGL call. A vertex shader must exist before its input layout, because the shader's sorted
// input names fix the attribute locations that the layout records.
unsigned FullMipCount(unsigned width, unsigned height) {
    unsigned levels = 1;
    // Halves the larger side, rounding down, until it reaches 1: 256 × 64 takes eight halvings and
    // so has 9 levels, while 5 × 3 goes 5, 2, 1 and has 3. A size of 0 would give 1, but
    // MakeTexture2D refuses it earlier.
    for (unsigned size = std::max(width, height); size > 1; size /= 2) ++levels;
    return levels;
}

bool ValidBlend(Blend blend) {
    // The accepted values are 1 to 10, 14 and 15; the gap from 11 to 13 is why one range test is
    // not enough.
    return (blend >= BLEND_ZERO && blend <= BLEND_INV_DEST_COLOR) || blend == BLEND_BLEND_FACTOR ||
           blend == BLEND_INV_BLEND_FACTOR;
}

bool ValidBlendOp(BlendOp op) { return op >= BLEND_OP_ADD && op <= BLEND_OP_MAX; }

bool ValidComparison(ComparisonFunc func) { return func >= COMPARISON_NEVER && func <= COMPARISON_ALWAYS; }

bool ValidAddress(TextureAddressMode mode) {
    return mode >= TEXTURE_ADDRESS_WRAP && mode <= TEXTURE_ADDRESS_BORDER;
}

GLint GlAddress(TextureAddressMode mode) {
    switch (mode) {
        case TEXTURE_ADDRESS_WRAP: return GL_REPEAT;
        case TEXTURE_ADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
        case TEXTURE_ADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
        // Clamp lands here. CreateSamplerState has already refused modes outside the enum, so the
        // default hides no bad value.
        default: return GL_CLAMP_TO_EDGE;
    }
}

GLint GlComparison(ComparisonFunc func) {
    static constexpr GLint kFuncs[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL,
                                       GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    // The table follows the enum's order from 1, so COMPARISON_LESS_EQUAL (4) reads entry 3,
    // GL_LEQUAL. The index is unchecked here: callers must pass ValidComparison first.
    return kFuncs[func - COMPARISON_NEVER];
}

// The SRV format a texture format may be read as.
bool ShaderFormatFits(Format texture, Format view) {
    // Equal formats fit even when both are typeless, which is why CreateShaderResourceView tests
    // the view's format with IsTypeless as well.
    if (texture == view) return true;
    switch (texture) {
        case FORMAT_R32_TYPELESS: return view == FORMAT_R32_FLOAT;
        case FORMAT_R24G8_TYPELESS: return view == FORMAT_R24_UNORM_X8_TYPELESS;
        case FORMAT_R16_TYPELESS: return view == FORMAT_R16_UNORM;
        default: return false;
    }
}

bool IsTypeless(Format format) {
    // FORMAT_R24_UNORM_X8_TYPELESS is left out on purpose of its use: despite the name, it is the
    // format through which a shader reads R24G8 depth.
    return format == FORMAT_R32_TYPELESS || format == FORMAT_R24G8_TYPELESS || format == FORMAT_R16_TYPELESS;
}

// Maps a depth texture's storage format to the one format its depth view may have. FORMAT_UNKNOWN
// marks a texture that can have no depth view, so callers must test for it before comparing.
Format DepthViewFormat(Format texture) {
    switch (texture) {
        case FORMAT_R32_TYPELESS:
        case FORMAT_D32_FLOAT: return FORMAT_D32_FLOAT;
        case FORMAT_R24G8_TYPELESS:
        case FORMAT_D24_UNORM_S8_UINT: return FORMAT_D24_UNORM_S8_UINT;
        case FORMAT_R16_TYPELESS:
        case FORMAT_D16_UNORM: return FORMAT_D16_UNORM;
        default: return FORMAT_UNKNOWN;
    }
}

// Float components of a vertex input format; 0 for formats the backend does not take.
unsigned FloatComponents(Format format) {
    switch (format) {
        case FORMAT_R32_FLOAT: return 1;
        case FORMAT_R32G32_FLOAT: return 2;
        case FORMAT_R32G32B32_FLOAT: return 3;
        case FORMAT_R32G32B32A32_FLOAT: return 4;
        default: return 0;
    }
}

// The vertex inputs a source declares, `in <type> <NAME>;` at global scope,
// sorted by name (their attribute locations follow that order).
std::vector<std::string> DeclaredInputs(std::string_view glsl) {
    // Comments go first, so that a declaration inside one is not taken for an input and a brace or
    // semicolon inside one does not upset the statement scan.
    std::string text;  // without comments
    for (std::size_t i = 0; i < glsl.size(); ++i) {
        if (glsl.compare(i, 2, "//") == 0) {
            i = glsl.find('\n', i);
            if (i == std::string_view::npos) break;
            // The newline stays in place of the comment, so that the words on either side do not
            // run together.
            text += '\n';
        } else if (glsl.compare(i, 2, "/*") == 0) {
            i = glsl.find("*/", i + 2);
            if (i == std::string_view::npos) break;
            // Steps onto the closing slash; the loop's own increment then passes it. The space
            // below keeps the neighbouring tokens apart.
            ++i;
            text += ' ';
        } else {
            text += glsl[i];
        }
    }
    // Group 2 is the input's name. The word `in` must follow a statement boundary, so a parameter
    // such as `(in vec3 p)` does not match. Being static, the pattern is compiled once.
    static const std::regex declaration(R"((^|[;}])\s*in\s+(?:(?:highp|mediump|lowp)\s+)?\w+\s+(\w+)\s*;)");
    std::vector<std::string> inputs;
    int depth = 0;
    std::size_t statementStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{') ++depth;
        if (c == '}') --depth;
        // A statement ends at a semicolon outside braces or at the brace that closes a body. In
        // `in vec3 POSITION; void main() { int a; } in vec2 TEXCOORD;` the inner semicolon is
        // passed over at depth 1, the closing brace starts a new statement, and both inputs are
        // found.
        if ((c == ';' || c == '}') && depth == 0) {
            std::smatch match;
            // The leading semicolon gives the pattern the boundary it looks for, since the one
            // that ended the previous statement is not part of this slice.
            std::string statement(1, ';');
            statement.append(text, statementStart, i - statementStart + 1);
            if (std::regex_search(statement, match, declaration)) inputs.push_back(match[2]);
            statementStart = i + 1;
        }
    }
    // The index in this order becomes the attribute location, so COLOR, POSITION and TEXCOORD get
    // 0, 1 and 2 however the source orders them. CreateInputLayout relies on it.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

}  // namespace

// ---- objects ----

Buffer::Buffer(std::shared_ptr<detail::Core> core, const BufferDesc& desc)
    : core(std::move(core)), desc(desc), contents(desc.byteWidth, 0), serial(detail::NextBufferSerial()) {}

// Takes ownership of an existing OpenGL texture. The description must hold the resolved level
// count, at least 1, or the subtraction for maxLevel would wrap. The serial stays with the object,
// while the version starts a series that moves on with its contents.
Texture2D::Texture2D(std::shared_ptr<detail::Core> core, const Texture2DDesc& desc, unsigned name)
    : core(std::move(core)), desc(desc), name(name), maxLevel(desc.mipLevels - 1),
      serial(detail::NextObjectSerial()), version(detail::NextObjectSerial()) {}

Texture2D::~Texture2D() {
    if (name != 0 && core->MakeCurrent()) {
        // The core caches framebuffers by texture name, and OpenGL may give a deleted name to a
        // new texture. The core is therefore told before the name is freed, or a stale entry could
        // be found for the new texture.
        core->ForgetTexture(name);
        glDeleteTextures(1, &name);
    }
    // The copy of the target's earlier work is a second texture with its own name, present only
    // once such a copy was made, so it is released separately.
    if (prefixCopy != 0 && core->MakeCurrent()) {
        core->ForgetTexture(prefixCopy);
        glDeleteTextures(1, &prefixCopy);
    }
}

ShaderResourceView::ShaderResourceView(std::shared_ptr<Texture2D> texture, const ShaderResourceViewDesc& desc)
    : desc(desc) {
    // Set in the body because the member belongs to the View base, which a derived initializer
    // list cannot name. Holding the pointer keeps the texture alive as long as the view.
    resource = std::move(texture);
}

RenderTargetView::RenderTargetView(std::shared_ptr<Texture2D> texture, const RenderTargetViewDesc& desc)
    : desc(desc) {
    resource = std::move(texture);
}

DepthStencilView::DepthStencilView(std::shared_ptr<Texture2D> texture, const DepthStencilViewDesc& desc)
    : desc(desc) {
    resource = std::move(texture);
}

SamplerState::SamplerState(std::shared_ptr<detail::Core> core, const SamplerDesc& desc, unsigned name)
    : core(std::move(core)), desc(desc), name(name) {}

SamplerState::~SamplerState() {
    // The core's maps have no sampler names in their keys, so there is nothing to forget before
    // the deletion.
    if (core->MakeCurrent()) glDeleteSamplers(1, &name);
}

VertexShader::VertexShader(std::shared_ptr<detail::Core> core, unsigned name, std::vector<std::string> inputs)
    : core(std::move(core)), name(name), inputs(std::move(inputs)), serial(detail::NextObjectSerial()) {}

VertexShader::~VertexShader() {
    if (core->MakeCurrent()) {
        // Linked programs are cached by the pair of shader names. As with textures, a name can be
        // reused after deletion, so the entries must go first.
        core->ForgetShader(name);
        glDeleteShader(name);
    }
}

PixelShader::PixelShader(std::shared_ptr<detail::Core> core, unsigned name, std::vector<TextureBinding> textures)
    : core(std::move(core)), name(name), textures(std::move(textures)), serial(detail::NextObjectSerial()) {}

PixelShader::~PixelShader() {
    if (core->MakeCurrent()) {
        // The pixel shader's name is the other half of the program cache's key, so the same order
        // applies.
        core->ForgetShader(name);
        glDeleteShader(name);
    }
}

// ---- device ----

Device::Device(std::shared_ptr<detail::Core> core) : core(std::move(core)) {}

// The reference points into the shared core: a later failed build changes the text behind it, so
// copy it to keep it.
const std::string& Device::LastShaderLog() const { return core->lastShaderLog; }

std::shared_ptr<Buffer> Device::CreateBuffer(const BufferDesc& desc, const SubresourceData* initialData) {
    if (desc.byteWidth == 0) return nullptr;
    if (desc.bindFlags & BIND_CONSTANT_BUFFER) {
        // A constant buffer can serve no other binding and must be whole 16-byte float4s, up to
        // 4096 of them: 112 bytes pass, 100 do not.
        if (desc.bindFlags != BIND_CONSTANT_BUFFER || desc.byteWidth % 16 != 0 || desc.byteWidth > 65536)
            return nullptr;
    }
    if (desc.bindFlags & ~(BIND_VERTEX_BUFFER | BIND_INDEX_BUFFER | BIND_CONSTANT_BUFFER | BIND_SHADER_RESOURCE))
        return nullptr;
    // Usage decides who may touch the bytes: default and immutable buffers give the CPU no access,
    // dynamic ones must be writable only and bound somewhere, and staging ones need CPU access but
    // no binding. Immutable data must come now, as it cannot be supplied later.
    switch (desc.usage) {
        case USAGE_DEFAULT:
            if (desc.cpuAccessFlags != 0) return nullptr;
            break;
        case USAGE_IMMUTABLE:
            if (desc.cpuAccessFlags != 0 || initialData == nullptr || initialData->sysMem == nullptr) return nullptr;
            break;
        case USAGE_DYNAMIC:
            if (desc.cpuAccessFlags != CPU_ACCESS_WRITE || desc.bindFlags == 0) return nullptr;
            break;
        case USAGE_STAGING:
            if (desc.bindFlags != 0 || desc.cpuAccessFlags == 0) return nullptr;
            break;
        default: return nullptr;
    }
    auto buffer = std::make_shared<Buffer>(core, desc);
    if (initialData != nullptr && initialData->sysMem != nullptr) {
        // Copies byteWidth bytes, so the caller's memory must be at least that long; the pitches
        // are ignored. Without initial data the contents stay zero from the constructor.
        std::memcpy(buffer->contents.data(), initialData->sysMem, desc.byteWidth);
    }
    return buffer;
}

std::shared_ptr<Texture2D> Device::CreateTexture2D(const Texture2DDesc& desc, const SubresourceData* initialData) {
    // The test hook sits here rather than in MakeTexture2D, so a friend calling that directly does
    // not use up the requested failure.
    if (detail::ShouldFail(testing::FailPoint::CreateTexture2D)) return nullptr;
    return MakeTexture2D(desc, initialData);
}

std::shared_ptr<Texture2D> Device::MakeTexture2D(const Texture2DDesc& requested, const SubresourceData* initialData) {
    // A copy, because a level count of 0 is replaced below and the texture must report the real
    // count.
    Texture2DDesc desc = requested;
    // arraySize and the sample count default to 0 in the description, so a caller has to set both
    // to 1.
    if (desc.width == 0 || desc.height == 0 || desc.arraySize != 1 || desc.sampleDesc.count != 1) return nullptr;
    if (desc.usage != USAGE_DEFAULT && desc.usage != USAGE_IMMUTABLE) return nullptr;
    if (desc.usage == USAGE_IMMUTABLE && initialData == nullptr) return nullptr;
    if (desc.cpuAccessFlags != 0) return nullptr;
    if (desc.bindFlags & ~(BIND_SHADER_RESOURCE | BIND_RENDER_TARGET | BIND_DEPTH_STENCIL)) return nullptr;
    if ((desc.bindFlags & BIND_RENDER_TARGET) && (desc.bindFlags & BIND_DEPTH_STENCIL)) return nullptr;
    detail::GlFormat gl;
    if (!detail::ToGlFormat(desc.format, desc.bindFlags, &gl)) return nullptr;
    // Compressed textures need the S3TC extension and can only be sampled, not drawn into.
    if (gl.compressed && (!core->hasS3tc || (desc.bindFlags & (BIND_RENDER_TARGET | BIND_DEPTH_STENCIL))))
        return nullptr;
    // Typeless formats are accepted purely as depth storage, to be given a concrete format by
    // their views.
    if (IsTypeless(desc.format) && !(desc.bindFlags & BIND_DEPTH_STENCIL)) return nullptr;
    const unsigned fullChain = FullMipCount(desc.width, desc.height);
    if (desc.mipLevels == 0) desc.mipLevels = fullChain;
    if (desc.mipLevels > fullChain) return nullptr;
    // The context is made current only after the checks that need no OpenGL; the size limit below
    // has to be asked of the driver.
    if (!core->MakeCurrent()) return nullptr;

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (desc.width > static_cast<unsigned>(maxSize) || desc.height > static_cast<unsigned>(maxSize)) return nullptr;

    // Errors left by earlier calls are drained, so that the check after the upload speaks for this
    // texture alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    const unsigned texelBytes = BytesPerElement(desc.format);
    bool ok = true;
    for (unsigned level = 0; level < desc.mipLevels && ok; ++level) {
        // The smaller side reaches 0 before the larger reaches 1, hence the floor: level 2 of an 8
        // × 2 texture is 2 × 1.
        const auto w = static_cast<GLsizei>(std::max(1u, desc.width >> level));
        const auto h = static_cast<GLsizei>(std::max(1u, desc.height >> level));
        // When given, initialData must have one entry for each level of the resolved count,
        // including when the caller asked for 0 levels.
        const SubresourceData* data = initialData ? &initialData[level] : nullptr;
        // Null pixels still allocate the level, with undefined contents.
        const void* pixels = data ? data->sysMem : nullptr;
        if (gl.compressed) {
            const auto size = static_cast<GLsizei>(SlicePitch(desc.format, static_cast<unsigned>(w),
                                                              static_cast<unsigned>(h)));
            glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), gl.internalFormat, w, h, 0, size, pixels);
        } else {
            GLint rowLength = 0;
            // OpenGL takes the row stride in texels, not bytes. For RGBA8 at width 100 a pitch of
            // 512 gives 512 / 4 = 128. A pitch of 0 leaves the row length at 0, which means rows
            // of exactly the level's width.
            if (pixels != nullptr && data->sysMemPitch != 0) {
                if (data->sysMemPitch % texelBytes != 0 || data->sysMemPitch < texelBytes * static_cast<unsigned>(w))
                    ok = false;
                rowLength = static_cast<GLint>(data->sysMemPitch / texelBytes);
            }
            glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(gl.internalFormat), w, h, 0,
                         gl.format, gl.type, pixels);
            // Unpack state belongs to the context, so a row length left behind would skew later
            // uploads.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        }
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // OpenGL's default maximum level is 1000. With a shorter chain than the full one, mipmapped
    // sampling would then find the texture incomplete. These limits also match the levels the
    // Texture2D constructor records.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(desc.mipLevels - 1));
    // One exit for a bad pitch and for OpenGL failures such as running out of memory; no wrapper
    // owns the name yet, so it is deleted here.
    if (!ok || glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return nullptr;
    }
    return std::make_shared<Texture2D>(core, desc, name);
}

std::shared_ptr<ShaderResourceView> Device::CreateShaderResourceView(std::shared_ptr<Texture2D> texture,
                                                                     const ShaderResourceViewDesc* requested) {
    if (!texture || !(texture->desc.bindFlags & BIND_SHADER_RESOURCE)) return nullptr;
    ShaderResourceViewDesc desc;
    if (requested) desc = *requested;
    else desc.format = texture->desc.format;
    // With no description the texture's own format is used, so a typeless texture fails here:
    // R24G8_TYPELESS needs an explicit R24_UNORM_X8_TYPELESS view.
    if (!ShaderFormatFits(texture->desc.format, desc.format) || IsTypeless(desc.format)) return nullptr;
    const unsigned levels = texture->desc.mipLevels;
    if (desc.mostDetailedMip >= levels) return nullptr;
    // All ones means the rest of the chain: 9 levels seen from level 2 leave 7. The check above
    // must come first, or this subtraction could wrap.
    if (desc.mipLevels == 0xFFFFFFFFu) desc.mipLevels = levels - desc.mostDetailedMip;
    if (desc.mipLevels == 0 || desc.mostDetailedMip + desc.mipLevels > levels) return nullptr;
    return std::make_shared<ShaderResourceView>(std::move(texture), desc);
}

std::shared_ptr<RenderTargetView> Device::CreateRenderTargetView(std::shared_ptr<Texture2D> texture,
                                                                 const RenderTargetViewDesc* requested) {
    // The requested failure is consumed before the arguments are looked at, so an invalid call
    // uses it up too.
    if (detail::ShouldFail(testing::FailPoint::CreateRenderTargetView)) return nullptr;
    if (!texture || !(texture->desc.bindFlags & BIND_RENDER_TARGET)) return nullptr;
    RenderTargetViewDesc desc;
    if (requested) desc = *requested;
    else desc.format = texture->desc.format;
    if (desc.format != texture->desc.format || desc.mipSlice >= texture->desc.mipLevels) return nullptr;
    return std::make_shared<RenderTargetView>(std::move(texture), desc);
}

std::shared_ptr<DepthStencilView> Device::CreateDepthStencilView(std::shared_ptr<Texture2D> texture,
                                                                 const DepthStencilViewDesc* requested) {
    if (detail::ShouldFail(testing::FailPoint::CreateDepthStencilView)) return nullptr;
    if (!texture || !(texture->desc.bindFlags & BIND_DEPTH_STENCIL)) return nullptr;
    DepthStencilViewDesc desc;
    if (requested) desc = *requested;
    else desc.format = texture->desc.format;
    // A typeless depth texture has to be given a description naming its depth format, since its
    // own format never equals the one expected here. The FORMAT_UNKNOWN test stops a match with a
    // texture that has no depth format.
    if (desc.format == FORMAT_UNKNOWN || desc.format != DepthViewFormat(texture->desc.format)) return nullptr;
    if (desc.mipSlice != 0 || desc.flags != 0) return nullptr;
    return std::make_shared<DepthStencilView>(std::move(texture), desc);
}

std::shared_ptr<BlendState> Device::CreateBlendState(const BlendDesc& desc) {
    if (desc.alphaToCoverageEnable) return nullptr;
    const RenderTargetBlendDesc& rt = desc.renderTarget;
    // Factors and operations matter only while blending is on, so a disabled description may leave
    // them at any value.
    if (rt.blendEnable) {
        if (!ValidBlend(rt.srcBlend) || !ValidBlend(rt.destBlend) || !ValidBlend(rt.srcBlendAlpha) ||
            !ValidBlend(rt.destBlendAlpha) || !ValidBlendOp(rt.blendOp) || !ValidBlendOp(rt.blendOpAlpha))
            return nullptr;
    }
    if (rt.renderTargetWriteMask > COLOR_WRITE_ENABLE_ALL) return nullptr;
    return std::make_shared<BlendState>(desc);
}

std::shared_ptr<DepthStencilState> Device::CreateDepthStencilState(const DepthStencilDesc& desc) {
    // The comparison must be valid even when depth testing is disabled.
    if (desc.stencilEnable || !ValidComparison(desc.depthFunc)) return nullptr;
    if (desc.depthWriteMask != DEPTH_WRITE_MASK_ZERO && desc.depthWriteMask != DEPTH_WRITE_MASK_ALL) return nullptr;
    return std::make_shared<DepthStencilState>(desc);
}

std::shared_ptr<RasterizerState> Device::CreateRasterizerState(const RasterizerDesc& desc) {
    if (desc.fillMode != FILL_SOLID && desc.fillMode != FILL_WIREFRAME) return nullptr;
    if (desc.cullMode < CULL_NONE || desc.cullMode > CULL_BACK) return nullptr;
    return std::make_shared<RasterizerState>(desc);
}

std::shared_ptr<SamplerState> Device::CreateSamplerState(const SamplerDesc& desc) {
    const Filter f = desc.filter;
    const bool comparison = f == FILTER_COMPARISON_MIN_MAG_MIP_POINT || f == FILTER_COMPARISON_MIN_MAG_MIP_LINEAR ||
                            f == FILTER_COMPARISON_ANISOTROPIC;
    // Anisotropic filters are not point filters, so they take the linear settings below and add
    // the anisotropy on top.
    const bool anisotropic = f == FILTER_ANISOTROPIC || f == FILTER_COMPARISON_ANISOTROPIC;
    const bool point = f == FILTER_MIN_MAG_MIP_POINT || f == FILTER_COMPARISON_MIN_MAG_MIP_POINT;
    if (!point && !anisotropic && f != FILTER_MIN_MAG_MIP_LINEAR && f != FILTER_COMPARISON_MIN_MAG_MIP_LINEAR)
        return nullptr;
    if (!ValidAddress(desc.addressU) || !ValidAddress(desc.addressV) || !ValidAddress(desc.addressW)) return nullptr;
    // The comparison function is checked for ordinary filters as well; the description's default,
    // COMPARISON_NEVER, passes.
    if (!ValidComparison(desc.comparisonFunc) || desc.maxAnisotropy > 16) return nullptr;
    if (anisotropic && desc.maxAnisotropy < 1) return nullptr;
    if (!core->MakeCurrent()) return nullptr;

    GLuint name = 0;
    glGenSamplers(1, &name);
    glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glSamplerParameteri(name, GL_TEXTURE_WRAP_S, GlAddress(desc.addressU));
    glSamplerParameteri(name, GL_TEXTURE_WRAP_T, GlAddress(desc.addressV));
    glSamplerParameteri(name, GL_TEXTURE_WRAP_R, GlAddress(desc.addressW));
    glSamplerParameterf(name, GL_TEXTURE_LOD_BIAS, desc.mipLODBias);
    glSamplerParameterf(name, GL_TEXTURE_MIN_LOD, desc.minLOD);
    glSamplerParameterf(name, GL_TEXTURE_MAX_LOD, desc.maxLOD);
    glSamplerParameterfv(name, GL_TEXTURE_BORDER_COLOR, desc.borderColor.data());
    // Without the extension the sampler stays trilinear instead of failing.
    if (anisotropic && core->hasAnisotropy)
        glSamplerParameterf(name, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<float>(desc.maxAnisotropy));
    // Comparison filters return the result of testing the stored depth against a reference. Other
    // samplers keep OpenGL's default, which returns the texel itself.
    if (comparison) {
        glSamplerParameteri(name, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glSamplerParameteri(name, GL_TEXTURE_COMPARE_FUNC, GlComparison(desc.comparisonFunc));
    }
    return std::make_shared<SamplerState>(core, desc, name);
}

std::shared_ptr<VertexShader> Device::CreateVertexShader(const ShaderSource& source) {
    if (!core->MakeCurrent()) return nullptr;
    const GLuint shader = detail::CompileShader(*core, GL_VERTEX_SHADER, source.glsl);
    if (shader == 0) return nullptr;
    // Linking the stage alone finds errors a compile does not (undefined
    // functions); its active inputs are no guide, since outputs nothing reads
    // are dropped together with the inputs that feed them.
    const GLuint probe = glCreateProgram();
    glAttachShader(probe, shader);
    glLinkProgram(probe);
    GLint ok = GL_FALSE;
    glGetProgramiv(probe, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(probe, GL_INFO_LOG_LENGTH, &length);
        // At least one character is allocated, so the pointer is valid even when the driver
        // reports an empty log. The reported length counts the terminating zero.
        core->lastShaderLog.assign(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(probe, length, nullptr, core->lastShaderLog.data());
    }
    // Deleting the probe detaches the shader without deleting it, so it can be linked again with a
    // pixel shader.
    glDeleteProgram(probe);
    std::vector<std::string> inputs = DeclaredInputs(source.glsl);
    // Location 15 carries the per-vertex draw index. At most 14 inputs pass, taking locations 0 to
    // 13, so none can collide with it.
    if (ok != GL_TRUE || inputs.size() >= detail::kDrawIndexLocation) {
        glDeleteShader(shader);
        return nullptr;
    }
    return std::make_shared<VertexShader>(core, shader, std::move(inputs));
}

std::shared_ptr<PixelShader> Device::CreatePixelShader(const ShaderSource& source) {
    // Slots are checked before any OpenGL work, so a bad binding leaves no shader to clean up.
    for (const TextureBinding& binding : source.textures)
        if (binding.textureSlot >= kTextureSlots || binding.samplerSlot >= kSamplerSlots) return nullptr;
    if (!core->MakeCurrent()) return nullptr;
    const GLuint shader = detail::CompileShader(*core, GL_FRAGMENT_SHADER, source.glsl);
    if (shader == 0) return nullptr;
    return std::make_shared<PixelShader>(core, shader, source.textures);
}

std::shared_ptr<InputLayout> Device::CreateInputLayout(const InputElementDesc* elements, unsigned count,
                                                       const VertexShader& shader) {
    std::vector<InputLayout::Attribute> attributes;
    // One flag per shader input, indexed by location, which catches both duplicates and gaps.
    std::vector<bool> supplied(shader.Inputs().size(), false);
    for (unsigned i = 0; i < count; ++i) {
        const InputElementDesc& e = elements[i];
        const unsigned components = FloatComponents(e.format);
        // These rules hold for elements the shader does not read too, since they are tested before
        // the name is looked up.
        if (e.semanticName == nullptr || components == 0 || e.inputSlot != 0 || e.alignedByteOffset % 4 != 0)
            return nullptr;
        std::string name = e.semanticName;
        // Index 0 adds nothing: TEXCOORD with index 0 stays TEXCOORD and with index 1 becomes
        // TEXCOORD1, matching the names in the source.
        if (e.semanticIndex != 0) name += std::to_string(e.semanticIndex);
        const auto& inputs = shader.Inputs();
        const auto it = std::find(inputs.begin(), inputs.end(), name);
        if (it == inputs.end()) continue;  // the program does not read it
        const auto location = static_cast<unsigned>(it - inputs.begin());
        // Two elements for the same input would leave its data ambiguous, so the layout is
        // refused.
        if (supplied[location]) return nullptr;
        supplied[location] = true;
        attributes.push_back({location, components, e.alignedByteOffset});
    }
    // An input without an element would read no vertex data. A shader with no inputs passes and
    // gets an empty layout, even with a count of 0.
    if (std::find(supplied.begin(), supplied.end(), false) != supplied.end()) return nullptr;
    return std::make_shared<InputLayout>(std::move(attributes));
}

}  // namespace gpu
