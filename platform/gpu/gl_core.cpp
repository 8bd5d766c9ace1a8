/*
 * Runs the rendering layer's OpenGL 3.3 context: it creates the context behind a hidden window,
 * wraps shader source in a common prelude, caches linked programs and framebuffers, and puts
 * finished frames on screen. CreateDevice opens one Core and hands it to both the device and its
 * context; CreateSwapChain then registers a window with that Core, and Present flushes pending
 * draws, copies the back buffer into the window and swaps. With clip control, a frame may instead
 * be drawn straight into the window, tracked by windowFrame and windowTexture. GL calls need the
 * context current, so Core must be opened first, and the caches must be told when a texture or
 * shader name dies.
 */
#include "platform/gpu/gl_core.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "platform/detail/letterbox.h"
#include "platform/detail/window_internal.h"
#include "platform/gpu/testing.h"
#include "platform/window.h"

namespace gpu {

namespace {

// One armed flag per fail point. FailNext sets a flag and ShouldFail clears it on reading, so an
// armed failure happens once, however often it was armed before.
std::array<bool, static_cast<int>(testing::FailPoint::Count)> g_failNext{};
// Read in CreateSwapChain only, so it must be set before the swap chain is made.
bool g_keepWindowContents = false;
// Copied into Core::windowAllowed by CreateSwapChain; a later change leaves an existing swap chain
// as it was.
bool g_drawIntoWindow = false;
// Read at each Present, so it can be switched between frames. When on, a frame drawn in the window
// is copied back into the texture before the swap.
bool g_keepPresentedFrames = false;
bool g_skipRendering = false;

}  // namespace

void DrawFramesIntoWindow(bool on) { g_drawIntoWindow = on; }

namespace testing {

void FailNext(FailPoint point) { g_failNext[static_cast<int>(point)] = true; }

void ClearFailures() { g_failNext.fill(false); }

void KeepWindowContents(bool keep) { g_keepWindowContents = keep; }

void KeepPresentedFrames(bool keep) { g_keepPresentedFrames = keep; }

void SkipRendering(bool skip) { g_skipRendering = skip; }

}  // namespace testing

namespace detail {

// Counts from 1. The sequence is separate from NextObjectSerial's, so the same number can come
// from both and the two must not be compared with each other.
std::uint64_t NextBufferSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

std::uint64_t NextObjectSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

bool RenderingSkipped() { return g_skipRendering; }

// Asking consumes the failure: the reference lets the flag be reset in place, and a second call
// for the same point returns false until FailNext arms it again. Call it once per operation.
bool ShouldFail(testing::FailPoint point) {
    bool& fail = g_failNext[static_cast<int>(point)];
    const bool result = fail;
    fail = false;
    return result;
}

namespace {

// Put in front of every program. Constants: for each draw the batch keeps a
// row of the draw table with, per stage and slot, the offset (in uvec4 texels)
// of that buffer's snapshot in the constant store, or -1 for an unbound slot.
constexpr char kPreludeCommon[] = R"glsl(
uniform usamplerBuffer gq_constantStore;
uniform isamplerBuffer gq_drawTable;
uniform int gq_slotCount;

int gq_TableOffset(int draw, int stage, int slot) {
    if (slot < 0 || slot >= gq_slotCount) return -1;
    return texelFetch(gq_drawTable, (draw * 2 + stage) * gq_slotCount + slot).r;
}
uvec4 gq_ConstantBits(int slot, int index) {
    int offset = gq_Offset(slot);
    if (offset < 0) return uvec4(0u);
    return texelFetch(gq_constantStore, offset + index);
}
vec4 gq_Constant(int slot, int index) { return uintBitsToFloat(gq_ConstantBits(slot, index)); }
int gq_ConstantInt(int slot, int index, int component) { return int(gq_ConstantBits(slot, index)[component]); }
// A row-major float4x4 of four float4s, for `rowVector * M` written as `M * v`.
mat4 gq_ConstantMatrix(int slot, int index) {
    return mat4(gq_Constant(slot, index), gq_Constant(slot, index + 1),
                gq_Constant(slot, index + 2), gq_Constant(slot, index + 3));
}
)glsl";

// The pixel stage gets the offsets of its first four slots from the vertex
// stage, so that a constant read there is one fetch.
constexpr char kPreludeVertex[] = R"glsl(#version 330 core
layout(location = 15) in int gq_drawIndex;
flat out int gq_drawIndexForPixel;
flat out ivec4 gq_pixelOffsets;
int gq_TableOffset(int draw, int stage, int slot);
int gq_Offset(int slot) { return gq_TableOffset(gq_drawIndex, 0, slot); }
)glsl";

// Closes the vertex prelude, after the common part has defined gq_TableOffset. A vertex shader has
// to set its position through gq_SetPosition: writing gl_Position directly would also leave the
// draw index and the pixel stage's offsets unset. For w = 2, a clip z of 0 becomes -2 and a z of 2
// becomes 2, the two ends of OpenGL's range.
constexpr char kPreludeVertexEnd[] = R"glsl(
// Direct3D clip space to OpenGL's: y mirrored so that row 0 of every target is
// the top of the picture, and z from 0…w to −w…w.
void gq_SetPosition(vec4 clip) {
    gl_Position = vec4(clip.x, -clip.y, 2.0 * clip.z - clip.w, clip.w);
    gq_drawIndexForPixel = gq_drawIndex;
    gq_pixelOffsets = ivec4(gq_TableOffset(gq_drawIndex, 1, 0), gq_TableOffset(gq_drawIndex, 1, 1),
                            gq_TableOffset(gq_drawIndex, 1, 2), gq_TableOffset(gq_drawIndex, 1, 3));
}
#line 1
)glsl";

// Slots 0 to 3 come from the flat input; slot 5, say, is looked up in the draw table with stage 1.
// gq_TableOffset is only declared here because its body follows in the common prelude, which in
// turn calls the gq_Offset defined here.
constexpr char kPreludePixel[] = R"glsl(#version 330 core
flat in int gq_drawIndexForPixel;
flat in ivec4 gq_pixelOffsets;
int gq_TableOffset(int draw, int stage, int slot);
int gq_Offset(int slot) {
    return slot >= 0 && slot < 4 ? gq_pixelOffsets[slot] : gq_TableOffset(gq_drawIndexForPixel, 1, slot);
}
)glsl";

// Restarts line numbering, so that compiler messages count from the start of the caller's source
// and not from the prelude.
constexpr char kPreludePixelEnd[] = "\n#line 1\n";

// Fetches the info log of a program or a shader, which GL reads through different calls. The
// length GL reports includes the terminating zero, so the returned string carries it too; an empty
// log still yields one zero character. Test the text through c_str(), not through size().
std::string ShaderLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (program) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

// Called by the driver, hence the GLAPIENTRY calling convention. Notifications are dropped, as
// drivers send them in normal operation and they would bury the real messages.
void GLAPIENTRY ReportGlMessage(GLenum, GLenum type, GLuint, GLenum severity, GLsizei, const GLchar* message,
                                const void*) {
    if (severity == GL_DEBUG_SEVERITY_NOTIFICATION) return;
    std::fprintf(stderr, "GL%s: %s\n", type == GL_DEBUG_TYPE_ERROR ? " error" : "", message);
}

}  // namespace

// Returns 0 on failure and leaves the log in core.lastShaderLog; a success does not clear an older
// log. A stage other than GL_VERTEX_SHADER gets the pixel prelude.
GLuint CompileShader(Core& core, GLenum stage, std::string_view source) {
    // The order matters: the #version line must come first, the stage's gq_Offset must precede the
    // common functions that call it, and the #line reset must stand directly before the caller's
    // text. The source must therefore not bring a #version line of its own.
    const std::string text = std::string(stage == GL_VERTEX_SHADER ? kPreludeVertex : kPreludePixel) +
                             kPreludeCommon +
                             (stage == GL_VERTEX_SHADER ? kPreludeVertexEnd : kPreludePixelEnd) +
                             std::string(source);
    const GLuint shader = glCreateShader(stage);
    const char* pointer = text.c_str();
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        core.lastShaderLog = ShaderLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Translates a format to GL's internal format, transfer format and component type. The bind flags
// decide with it, because typeless formats are accepted here only as depth textures. On false,
// *out may already have been written and must not be used.
bool ToGlFormat(Format format, unsigned bindFlags, GlFormat* out) {
    const bool depth = (bindFlags & BIND_DEPTH_STENCIL) != 0;
    switch (format) {
        case FORMAT_R32G32B32A32_FLOAT: *out = {GL_RGBA32F, GL_RGBA, GL_FLOAT}; break;
        case FORMAT_R32G32B32_FLOAT: *out = {GL_RGB32F, GL_RGB, GL_FLOAT}; break;
        case FORMAT_R16G16B16A16_FLOAT: *out = {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT}; break;
        case FORMAT_R32G32_FLOAT: *out = {GL_RG32F, GL_RG, GL_FLOAT}; break;
        case FORMAT_R8G8B8A8_UNORM: *out = {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE}; break;
        case FORMAT_R8G8B8A8_UNORM_SRGB: *out = {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE}; break;
        // Stored like RGBA8; only the order of the bytes on upload and readback differs, which
        // GL_BGRA describes.
        case FORMAT_B8G8R8A8_UNORM: *out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE}; break;
        // The fourth byte is skipped on upload, and the RGB8 store has no alpha, so sampling
        // returns 1 there.
        case FORMAT_B8G8R8X8_UNORM: *out = {GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE}; break;
        case FORMAT_R32_FLOAT: *out = {GL_R32F, GL_RED, GL_FLOAT}; break;
        case FORMAT_R16_UNORM: *out = {GL_R16, GL_RED, GL_UNSIGNED_SHORT}; break;
        case FORMAT_R8_UNORM: *out = {GL_R8, GL_RED, GL_UNSIGNED_BYTE}; break;
        // The depth families are refused without the depth-stencil flag, so R32_TYPELESS cannot
        // stand in for a colour R32_FLOAT texture.
        case FORMAT_R32_TYPELESS:
        case FORMAT_D32_FLOAT:
            if (!depth) return false;
            *out = {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT};
            break;
        case FORMAT_R24G8_TYPELESS:
        case FORMAT_D24_UNORM_S8_UINT:
            if (!depth) return false;
            *out = {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};
            break;
        case FORMAT_R16_TYPELESS:
        case FORMAT_D16_UNORM:
            if (!depth) return false;
            *out = {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT};
            break;
        // Compressed data has no transfer format or type, so both are 0 and the last member marks
        // the entry as compressed. Whether the driver takes these formats is a separate question,
        // answered by Core::hasS3tc.
        case FORMAT_BC1_UNORM: *out = {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, true}; break;
        case FORMAT_BC2_UNORM: *out = {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, true}; break;
        case FORMAT_BC3_UNORM: *out = {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, true}; break;
        default: return false;
    }
    // The flag and the format must agree both ways. R8_UNORM bound as depth-stencil gets through
    // the switch but fails here, since depth is true and depthFormat false.
    const bool depthFormat = out->format == GL_DEPTH_COMPONENT || out->format == GL_DEPTH_STENCIL;
    return depth == depthFormat;
}

// Also cleans up after an Open that stopped halfway, so each stage is tested. GL names can be
// deleted only with the context current; if that cannot be had, they go with the context itself.
// The context is deleted before the window it was created on.
Core::~Core() {
    if (context != nullptr && MakeCurrent()) {
        // A pair that failed to link is cached with program 0, which glDeleteProgram ignores.
        for (auto& [key, program] : programs) glDeleteProgram(program.program);
        for (auto& [key, framebuffer] : framebuffers) glDeleteFramebuffers(1, &framebuffer);
        const GLuint buffers[] = {vertexStream, drawIndexStream, indexStream, constantStore, drawTable};
        glDeleteBuffers(5, buffers);
        const GLuint textures[] = {constantStoreTexture, drawTableTexture, transparentTexture};
        glDeleteTextures(3, textures);
        glDeleteFramebuffers(1, &readFramebuffer);
        glDeleteSamplers(1, &defaultSampler);
        glDeleteVertexArrays(1, &vertexArray);
        if (copyProgram != 0) glDeleteProgram(copyProgram);
        if (copyVertexArray != 0) glDeleteVertexArrays(1, &copyVertexArray);
    }
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (ownWindow != nullptr) SDL_DestroyWindow(ownWindow);
}

// Returns false at the first step that fails and leaves what was made so far to the destructor. On
// success the context is current, with the shared vertex array bound.
bool Core::Open(bool debug) {
    if (!platform::detail::EnsureVideo()) return false;
    // SDL applies these attributes when a window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG |
                                                  (debug ? SDL_GL_CONTEXT_DEBUG_FLAG : 0));
    // A context needs a window to be made current on, and a device can exist before any swap
    // chain. This hidden one serves until a present window is registered, and again once that is
    // gone.
    ownWindow = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (ownWindow == nullptr) return false;
    context = SDL_GL_CreateContext(ownWindow);
    if (context == nullptr) return false;
    // epoxy_gl_version reads the current context, so MakeCurrent has to come first. It gives major
    // times ten plus minor: 33 is OpenGL 3.3.
    if (!MakeCurrent() || epoxy_gl_version() < 33) return false;

    if (debug && epoxy_has_gl_extension("GL_KHR_debug")) {
        glEnable(GL_DEBUG_OUTPUT);
        glDebugMessageCallback(ReportGlMessage, nullptr);
    }
    hasAnisotropy = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                    epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
    hasS3tc = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    hasClipControl = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
    glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &maxTextureBufferTexels);

    // The core profile draws only with a vertex array bound. This one stays bound between
    // operations; DrawCopy puts it back after using its own.
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    GLuint buffers[5];
    glGenBuffers(5, buffers);
    vertexStream = buffers[0];
    drawIndexStream = buffers[1];
    indexStream = buffers[2];
    constantStore = buffers[3];
    drawTable = buffers[4];
    // The index buffer binding belongs to the vertex array, so it must be made after the array is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexStream);

    GLuint textures[3];
    glGenTextures(3, textures);
    constantStoreTexture = textures[0];
    drawTableTexture = textures[1];
    transparentTexture = textures[2];
    // Sixteen zero bytes serve three purposes: one uvec4 texel in the constant store, four entries
    // in the draw table, and, by its first four bytes, the transparent pixel.
    const std::uint32_t zero[4] = {0, 0, 0, 0};
    glBindBuffer(GL_TEXTURE_BUFFER, constantStore);
    glBufferData(GL_TEXTURE_BUFFER, sizeof zero, zero, GL_STREAM_DRAW);
    // The two buffer textures have units of their own, the same numbers that Program writes into
    // the sampler uniforms. glTexBuffer ties the texture to the buffer object, so data given to
    // the buffer later is seen without attaching it again.
    glActiveTexture(GL_TEXTURE0 + kConstantStoreUnit);
    glBindTexture(GL_TEXTURE_BUFFER, constantStoreTexture);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32UI, constantStore);
    glBindBuffer(GL_TEXTURE_BUFFER, drawTable);
    glBufferData(GL_TEXTURE_BUFFER, sizeof zero, zero, GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0 + kDrawTableUnit);
    glBindTexture(GL_TEXTURE_BUFFER, drawTableTexture);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_R32I, drawTable);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, transparentTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, zero);
    // Without this limit the texture would lack the smaller levels that a mipmapping filter asks
    // for. It would then count as incomplete and sample as opaque black instead of transparent.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

    // What an empty sampler slot samples with: linear, clamped.
    glGenSamplers(1, &defaultSampler);
    glSamplerParameteri(defaultSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(defaultSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(defaultSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(defaultSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(defaultSampler, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);

    glGenFramebuffers(1, &readFramebuffer);
    // The restart value is the largest 32-bit index. A 16-bit 0xFFFF does not equal it and stays
    // an ordinary vertex.
    glEnable(GL_PRIMITIVE_RESTART);
    glPrimitiveRestartIndex(0xFFFFFFFFu);
    // Rows are tightly packed in memory. With GL's default alignment of 4, a one-byte format 3
    // pixels wide would be read as 4 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // An error left by any of the setup calls above makes opening fail, so a half-working context
    // is not handed out.
    return glGetError() == GL_NO_ERROR;
}

// The application may destroy its window while the Core still holds the pointer. Looking the
// window up by its id and comparing addresses answers the question without touching a window that
// may be gone.
bool Core::PresentWindowExists() const {
    return presentWindow != nullptr && SDL_GetWindowFromID(presentWindowId) == presentWindow;
}

// Enough for work on textures and framebuffers: whichever window the context is current on will
// do. Code that touches framebuffer 0 needs MakeCurrentOnPresentWindow, since framebuffer 0 is
// that of the current window.
bool Core::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() == context) return true;
    SDL_Window* window = PresentWindowExists() ? presentWindow : ownWindow;
    return SDL_GL_MakeCurrent(window, context) == 0;
}

bool Core::MakeCurrentOnPresentWindow() {
    if (!PresentWindowExists()) return false;
    // Both parts must match: the context can be current on the hidden window, and drawing to
    // framebuffer 0 would then miss the visible one.
    if (SDL_GL_GetCurrentContext() == context && SDL_GL_GetCurrentWindow() == presentWindow) return true;
    return SDL_GL_MakeCurrent(presentWindow, context) == 0;
}

namespace {

// Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3), computed from the vertex number
// alone, so no vertex buffer is needed. The parts outside the clip square are cut off.
constexpr char kCopyVertex[] = R"glsl(#version 330 core
// One triangle over the whole viewport.
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    gl_Position = vec4(corner, 0.0, 1.0);
}
)glsl";

// The target pixel picks the source texel of the same coordinates: at gl_FragCoord (10.5, 5.5)
// texel (10, 5) is read. The copy therefore neither moves, scales nor filters the picture.
constexpr char kCopyPixel[] = R"glsl(#version 330 core
uniform sampler2D source;
out vec4 colour;
void main() { colour = texelFetch(source, ivec2(gl_FragCoord.xy), 0); }
)glsl";

// Compile results are not checked one by one, because a stage that did not compile makes the link
// fail. Leaves the new program in use.
GLuint LinkCopyProgram() {
    const GLuint stages[2] = {glCreateShader(GL_VERTEX_SHADER), glCreateShader(GL_FRAGMENT_SHADER)};
    const char* sources[2] = {kCopyVertex, kCopyPixel};
    const GLuint program = glCreateProgram();
    for (int i = 0; i < 2; ++i) {
        glShaderSource(stages[i], 1, &sources[i], nullptr);
        glCompileShader(stages[i]);
        glAttachShader(program, stages[i]);
    }
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL keeps it until the program is gone.
    for (GLuint stage : stages) glDeleteShader(stage);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        glDeleteProgram(program);
        return 0;
    }
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "source"), 0);
    return program;
}

}  // namespace

// Copies rect from level 0 of a texture to the same place in a framebuffer. An empty rectangle
// counts as success; false means the copy program could not be built. Viewport, scissor, blending,
// depth, stencil, culling, program and texture unit 0 are left as set here, so the next draw must
// set its own. The source texture must not be attached to the target, as GL leaves reading and
// writing the same image undefined.
bool Core::DrawCopy(GLuint from, GLuint framebuffer, const ScissorRect& rect) {
    if (copyProgram == 0) {
        copyProgram = LinkCopyProgram();
        if (copyProgram == 0) return false;
        // Holds no attributes, but the core profile refuses to draw without a vertex array.
        glGenVertexArrays(1, &copyVertexArray);
    }
    if (rect.right <= rect.left || rect.bottom <= rect.top) return true;
    SetClipUpperLeft(false);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // The triangle spans the viewport; the scissor keeps it to the rectangle.
    glViewport(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // State left by the previous draw would otherwise blend, reject or mask pixels of what has to
    // be an exact copy.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(copyProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from);
    glBindVertexArray(copyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Later draws expect the shared array with its index buffer and attributes.
    glBindVertexArray(vertexArray);
    return true;
}

// Links a pair of shaders once and returns the cached entry afterwards. Null means the pair does
// not link. The pointer leads into the cache and is good only until ForgetShader removes the
// entry.
LinkedProgram* Core::Program(const VertexShader& vs, const PixelShader& ps) {
    const auto key = std::make_pair(vs.name, ps.name);
    if (auto it = programs.find(key); it != programs.end()) return it->second.program ? &it->second : nullptr;

    // Inserted before linking, so that a failure leaves an entry without a program; the lookup
    // above then returns null at once instead of linking and reporting again on every draw.
    LinkedProgram& linked = programs[key];
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs.name);
    glAttachShader(program, ps.name);
    // An input's position in the list becomes its attribute location: inputs[2] is read from
    // location 2. This takes effect only if done before linking. Location 15 belongs to
    // gq_drawIndex in the prelude, so the inputs have to stay below it.
    for (std::size_t i = 0; i < vs.inputs.size(); ++i)
        glBindAttribLocation(program, static_cast<GLuint>(i), vs.inputs[i].c_str());
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        lastShaderLog = ShaderLog(program, true);
        std::fprintf(stderr, "GPU program link failed: %s\n", lastShaderLog.c_str());
        glDeleteProgram(program);
        return nullptr;  // remembered as failed: the pair draws nothing
    }
    linked.program = program;
    // glUniform acts on the program in use. The program keeps these values, so they are set just
    // once. A name the linker dropped has location -1, which glUniform1i ignores.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "gq_constantStore"), kConstantStoreUnit);
    glUniform1i(glGetUniformLocation(program, "gq_drawTable"), kDrawTableUnit);
    // A texture slot's number is also its texture unit. The slots must keep clear of the two
    // buffer-texture units, as samplers of different types on one unit make a draw invalid.
    for (const TextureBinding& binding : ps.textures)
        glUniform1i(glGetUniformLocation(program, binding.name.c_str()), static_cast<GLint>(binding.textureSlot));
    // Kept for values that change between draws. gq_flipRows is not part of the prelude, so its
    // location is -1 unless a shader itself declares and uses it.
    linked.slotCountLocation = glGetUniformLocation(program, "gq_slotCount");
    linked.flipRowsLocation = glGetUniformLocation(program, "gq_flipRows");
    return &linked;
}

// Remembers the last setting to avoid needless state changes, so glClipControl must not be called
// around it. Without clip control the request has no effect and clipUpperLeft keeps its value. The
// depth range stays at -1 to 1, which the vertex prelude's z conversion relies on.
void Core::SetClipUpperLeft(bool upperLeft) {
    if (upperLeft == clipUpperLeft || !hasClipControl) return;
    glClipControl(upperLeft ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    clipUpperLeft = upperLeft;
}

// Tells whether drawing into the window would give the same picture as drawing into the back
// buffer and copying it: same size, one level, 8-bit colour, no multisampling. The size is asked
// each time because the window can be resized. The present window must already be current; it is
// not made so here.
bool Core::WindowFits(const Texture2D& presented) {
    if (!windowAllowed || !hasClipControl || !presented.presented || !PresentWindowExists()) return false;
    if (presented.desc.format != FORMAT_R8G8B8A8_UNORM || presented.desc.mipLevels != 1) return false;
    if (SDL_GL_GetCurrentWindow() != presentWindow) return false;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(presentWindow, &width, &height);
    if (width != static_cast<int>(presented.desc.width) || height != static_cast<int>(presented.desc.height))
        return false;
    // The window's own buffer, asked once: it does not change with the window.
    // Its encoding does not matter, as the layer never turns sRGB writing on.
    if (windowBufferFits < 0) {
        // The queries work on the bound draw framebuffer, so framebuffer 0 is bound for them and
        // the caller's binding restored. windowBufferFits is -1 while unknown, then 0 or 1 until
        // the next swap chain.
        GLint previous = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        GLint red = 0, green = 0, blue = 0, samples = 0;
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &red);
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                                              &green);
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE,
                                              &blue);
        glGetIntegerv(GL_SAMPLES, &samples);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
        windowBufferFits = red == 8 && green == 8 && blue == 8 && samples == 0 ? 1 : 0;
    }
    return windowBufferFits == 1;
}

// Moves a frame drawn in the window back into the texture it stands for, and does nothing when
// there is none. It has to run before the swap, after which the window's back buffer is undefined,
// and with the present window current.
void Core::TakeFrameFromWindow() {
    if (!windowFrame || windowTexture == nullptr) return;
    windowFrame = false;
    Texture2D& texture = *windowTexture;
    const GLuint framebuffer = Framebuffer(texture.name, 0, 0, 0);
    if (framebuffer == 0) return;
    const auto w = static_cast<GLint>(texture.desc.width);
    const auto h = static_cast<GLint>(texture.desc.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Bound explicitly, since Framebuffer binds only what it creates and not what it finds in the
    // cache.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // The scissor test applies to blits too and would cut the copy short.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The window's rows run from the bottom.
    glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The texture holds its picture again, and the new version sets it apart from what it held
    // before.
    texture.shownOnly = false;
    texture.version = NextObjectSerial();
}

// Caches framebuffers by colour texture, level and depth texture; 0 stands for no attachment. The
// attachment point is not part of the key, so a given depth texture must always come with the same
// one. A new framebuffer is left bound for drawing, a cached one is not. Incomplete combinations
// return 0 and are not remembered, so they are tried again on the next call.
GLuint Core::Framebuffer(GLuint colour, GLuint colourLevel, GLuint depth, GLenum depthAttachment) {
    const auto key = std::make_tuple(colour, colourLevel, depth);
    if (auto it = framebuffers.find(key); it != framebuffers.end()) return it->second;
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    if (colour) glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour,
                                       static_cast<GLint>(colourLevel));
    if (depth) glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, depthAttachment, GL_TEXTURE_2D, depth, 0);
    // Without a colour texture the draw buffer must be none, or a depth-only framebuffer could
    // count as incomplete for naming an attachment it lacks.
    glDrawBuffer(colour ? GL_COLOR_ATTACHMENT0 : GL_NONE);
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &framebuffer);
        return 0;
    }
    framebuffers[key] = framebuffer;
    return framebuffer;
}

// To be called when a texture is deleted: GL hands out freed names again, and a new texture would
// otherwise be given a framebuffer made for the old one. The name must not be 0, which would match
// the entries that lack a colour or depth texture.
void Core::ForgetTexture(GLuint name) {
    for (auto it = framebuffers.begin(); it != framebuffers.end();) {
        if (std::get<0>(it->first) == name || std::get<2>(it->first) == name) {
            glDeleteFramebuffers(1, &it->second);
            it = framebuffers.erase(it);
        } else {
            ++it;
        }
    }
}

// Drops each program the shader took part in, as vertex or pixel stage. Failed pairs go as well,
// so a new shader that gets a reused name is linked afresh.
void Core::ForgetShader(GLuint name) {
    for (auto it = programs.begin(); it != programs.end();) {
        if (it->first.first == name || it->first.second == name) {
            if (it->second.program) glDeleteProgram(it->second.program);
            it = programs.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace detail

// ---- factory, device creation, swap chain ----

std::shared_ptr<Factory> CreateFactory() {
    if (detail::ShouldFail(testing::FailPoint::CreateFactory)) return nullptr;
    if (!platform::detail::EnsureVideo()) return nullptr;
    return std::make_shared<Factory>();
}

// Fills both outputs only on success. If Open fails, releasing the Core here undoes whatever it
// had set up.
bool CreateDevice(unsigned flags, std::shared_ptr<Device>* device, std::shared_ptr<DeviceContext>* context) {
    if (detail::ShouldFail(testing::FailPoint::CreateDevice)) return false;
    auto core = std::make_shared<detail::Core>();
    if (!core->Open((flags & CREATE_DEVICE_DEBUG) != 0)) return false;
    *device = std::make_shared<Device>(core);
    *context = std::make_shared<DeviceContext>(core);
    return true;
}

// Makes window the Core's present window in place of an earlier one. A Core serves one window at a
// time, so an older swap chain's Present returns false from then on. Null is returned for a
// description it cannot serve, such as a multisampled buffer or another format.
std::shared_ptr<SwapChain> Factory::CreateSwapChain(Device& device, const SwapChainDesc& desc) {
    if (detail::ShouldFail(testing::FailPoint::CreateSwapChain)) return nullptr;
    auto* window = static_cast<SDL_Window*>(platform::NativeWindow(desc.outputWindow));
    // The GL context can be made current only on a window created for OpenGL.
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) return nullptr;
    if (desc.width == 0 || desc.height == 0 || desc.bufferCount < 1 || desc.sampleDesc.count != 1) return nullptr;
    if (desc.format != FORMAT_R8G8B8A8_UNORM) return nullptr;

    Texture2DDesc bufferDesc;
    bufferDesc.width = desc.width;
    bufferDesc.height = desc.height;
    bufferDesc.mipLevels = 1;
    bufferDesc.arraySize = 1;
    bufferDesc.format = desc.format;
    bufferDesc.sampleDesc = {1, 0};
    bufferDesc.usage = USAGE_DEFAULT;
    bufferDesc.bindFlags = BIND_RENDER_TARGET | (desc.bufferUsage & BIND_SHADER_RESOURCE);
    std::shared_ptr<detail::Core> core = device.core;
    // Pointer and id go together: PresentWindowExists compares them, and
    // MakeCurrentOnPresentWindow below depends on its answer.
    core->presentWindow = window;
    core->presentWindowId = SDL_GetWindowID(window);
    core->windowAllowed = g_drawIntoWindow;
    core->windowBufferFits = -1;  // a new window: asked again
    if (g_keepWindowContents) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
            XSetWindowAttributes attributes;
            // Asks the X server to keep the pixels of covered parts of the window, which
            // ReadShownPixels could otherwise not get back.
            attributes.backing_store = Always;
            XChangeWindowAttributes(info.info.x11.display, info.info.x11.window, CWBackingStore, &attributes);
        }
    }
    if (!core->MakeCurrentOnPresentWindow()) {
        core->presentWindow = nullptr;
        return nullptr;
    }
    auto backBuffer = device.MakeTexture2D(bufferDesc, nullptr);
    if (!backBuffer) return nullptr;
    // Marks the texture as one WindowFits may accept; others are never drawn in the window's
    // place.
    backBuffer->presented = true;
    return std::make_shared<SwapChain>(core, backBuffer, window);
}

SwapChain::SwapChain(std::shared_ptr<detail::Core> core, std::shared_ptr<Texture2D> backBuffer, void* window)
    : core(std::move(core)), backBuffer(std::move(backBuffer)), window(window) {}

// Withdraws only its own registrations, as a newer swap chain may have put its window in the Core.
// windowTexture is a plain pointer to the back buffer and would be left dangling.
SwapChain::~SwapChain() {
    if (core->presentWindow == window) core->presentWindow = nullptr;
    if (core->windowTexture == backBuffer.get()) {
        core->windowTexture = nullptr;
        core->windowFrame = false;
    }
}

// One buffer exists whatever bufferCount asked for, so only index 0 gives a texture.
std::shared_ptr<Texture2D> SwapChain::GetBuffer(unsigned index) const {
    if (detail::ShouldFail(testing::FailPoint::GetBuffer)) return nullptr;
    return index == 0 ? backBuffer : nullptr;
}

// Returns false if the window is gone, belongs to another swap chain or cannot be made current, or
// if the back buffer cannot be read. The second argument is ignored.
bool SwapChain::Present(unsigned syncInterval, unsigned) {
    // Comes first because pending draws belong to this frame, and carrying them out may settle
    // whether the frame is in the window.
    if (core->immediate != nullptr) core->immediate->Flush();
    if (core->presentWindow != window || !core->MakeCurrentOnPresentWindow()) return false;
    // The draws have been flushed, but nothing is copied or swapped, and the call still counts as
    // a success.
    if (detail::RenderingSkipped()) return true;
    // A frame drawn in the window itself is there already; the back buffer
    // does not hold it, and what it is known to hold is no more.
    const bool inWindow = core->windowFrame;
    // The local copy inWindow stays true although both branches clear the flag, so the steps below
    // still know that the picture is in place and do not blit over it.
    if (inWindow && g_keepPresentedFrames) {
        core->TakeFrameFromWindow();
    } else if (inWindow) {
        core->windowFrame = false;
        backBuffer->shownOnly = true;
    }
    if (inWindow) {
        backBuffer->contents = {};
        if (core->immediate != nullptr) core->immediate->CountWindowFrame();
    }
    // For a frame in the window, 0 means no source is needed; otherwise it means that Framebuffer
    // failed.
    const GLuint source = inWindow ? 0 : core->Framebuffer(backBuffer->name, 0, 0, 0);
    if (!inWindow && source == 0) return false;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window), &width, &height);
    const auto bw = static_cast<GLint>(backBuffer->desc.width);
    const auto bh = static_cast<GLint>(backBuffer->desc.height);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDrawBuffer(GL_BACK);
    // Left on, the scissor would limit both the clear and the blit, and a colour mask would hold
    // back parts of the clear.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (!inWindow) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        // A window the window manager forced to another size shows the
        // picture in its own shape between black bars.
        const platform::detail::PictureRect shown = platform::detail::Letterbox(bw, bh, width, height);
        const bool wholeWindow = shown == platform::detail::PictureRect{0, 0, width, height};
        if (!wholeWindow) {
            const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            glClearBufferfv(GL_COLOR, 0, black);
        }
        // Row 0 of the back buffer is the top of the window.
        const GLint top = height - shown.y;
        // GL counts window rows from the bottom, so the target is given upside down. In a window
        // 1000 high with shown.y = 100 and shown.height = 800, source row 0 goes to y = 900 and
        // the last row ends at y = 100. Equal sizes are copied exactly; only a scaled picture is
        // filtered.
        glBlitFramebuffer(0, 0, bw, bh, shown.x, top, shown.x + shown.width, top - shown.height,
                          GL_COLOR_BUFFER_BIT, shown.width == bw && shown.height == bh ? GL_NEAREST : GL_LINEAR);
    }
    // A window shows the back buffer opaque whatever alpha was drawn.
    GLint alphaBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                          &alphaBits);
    if (alphaBits > 0) {
        // With the colours masked off, the clear sets alpha to 1 and leaves the picture alone.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        const float opaque[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        glClearBufferfv(GL_COLOR, 0, opaque);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    // The interval is passed on only when it changes.
    if (swapInterval != static_cast<int>(syncInterval)) {
        swapInterval = static_cast<int>(syncInterval);
        SDL_GL_SetSwapInterval(swapInterval);
    }
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window));
    return true;
}

// Reads a rectangle as RGBA bytes, top row first, with x and y counted from the window's upper
// left corner. It works under X11 alone and returns false elsewhere. The rectangle must lie within
// the window, or the X server answers with an error instead of an image.
bool SwapChain::ReadShownPixels(int x, int y, int width, int height, std::vector<std::uint8_t>* rgba) {
    auto* sdlWindow = static_cast<SDL_Window*>(window);
    if (core->presentWindow != window || !core->PresentWindowExists() || width <= 0 || height <= 0) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // The window system's own copy of the window: what is on screen.
    XSync(info.info.x11.display, False);
    XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    rgba->resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            // Extracts one colour by its mask and widens it to 8 bits. With mask 0xF800 the shift
            // is 11 and the mask becomes 31, so a stored 16 gives 16 * 255 / 31 = 131. An empty
            // mask gives 0, and the divisor 1 avoids dividing by zero.
            const auto channel = [pixel](unsigned long mask) {
                int shift = 0;
                while (mask != 0 && (mask & 1) == 0) {
                    mask >>= 1;
                    ++shift;
                }
                return static_cast<std::uint8_t>(((pixel >> shift) & mask) * 255 / (mask ? mask : 1));
            };
            // Four bytes a pixel: in an image 100 wide, column 3 of row 2 starts at byte 812.
            std::uint8_t* out = rgba->data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                                static_cast<std::size_t>(column)) * 4;
            out[0] = channel(image->red_mask);
            out[1] = channel(image->green_mask);
            out[2] = channel(image->blue_mask);
            // The window is opaque on screen, so alpha is not taken from the image.
            out[3] = 255;
        }
    }
    // XGetImage allocated the image, and it is ours to free.
    XDestroyImage(image);
    return true;
}

}  // namespace gpu
