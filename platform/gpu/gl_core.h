// Inside the OpenGL backend: the context every GPU object of one device shares,
// and what the objects need of it. Every object keeps the core alive, as
// Direct3D objects keep their device alive, so the OpenGL objects are deleted
// in their own context whatever the order of release.
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <map>
#include <string>
#include <tuple>

#include "platform/gpu/gpu.h"
#include "platform/gpu/testing.h"

namespace gpu::detail {

// Texture units the batches use for their own tables.
inline constexpr GLuint kConstantStoreUnit = 14;
inline constexpr GLuint kDrawTableUnit = 15;
// Attribute location of the per-vertex draw index.
inline constexpr GLuint kDrawIndexLocation = 15;

struct GlFormat {
    GLenum internalFormat = 0;
    GLenum format = 0;  // 0 for compressed formats
    GLenum type = 0;
    bool compressed = false;
};

// The OpenGL storage of a format, or false when the backend has none.
bool ToGlFormat(Format format, unsigned bindFlags, GlFormat* out);

struct LinkedProgram {
    GLuint program = 0;
    GLint slotCountLocation = -1;
    int slotCount = -1;  // the value last set on the program
    GLint flipRowsLocation = -1;  // gq_flipRows, for programs that read the pixel's position
    int flipRows = 0;
};

struct Core {
    SDL_Window* ownWindow = nullptr;   // hidden; keeps a drawable while the game window is gone
    SDL_GLContext context = nullptr;
    SDL_Window* presentWindow = nullptr;
    Uint32 presentWindowId = 0;

    GLuint vertexArray = 0;
    GLuint vertexStream = 0;     // the batch's vertices
    GLuint drawIndexStream = 0;  // one draw index per vertex
    GLuint indexStream = 0;      // element indices with restarts between strips
    GLuint constantStore = 0;    // buffer + texture: every constant snapshot of the batch
    GLuint constantStoreTexture = 0;
    GLuint drawTable = 0;        // buffer + texture: per draw, the snapshot of each slot
    GLuint drawTableTexture = 0;
    GLuint readFramebuffer = 0;
    GLuint transparentTexture = 0;  // what an unbound texture slot samples
    GLuint copyProgram = 0;         // texel for texel, made on first use
    GLuint copyVertexArray = 0;     // no attributes: the copy's triangle comes from the vertex index
    GLuint defaultSampler = 0;
    GLint maxTextureBufferTexels = 65536;
    bool hasAnisotropy = false;
    bool hasS3tc = false;
    bool hasClipControl = false;
    // The swap chain's frame drawn in the window itself: allowed by the
    // swap chain, and under way from the back buffer's clear to Present.
    bool windowAllowed = false;
    bool windowFrame = false;
    bool clipUpperLeft = false;  // the clip origin in force
    int windowBufferFits = -1;   // not asked yet
    Texture2D* windowTexture = nullptr;  // the buffer whose frame the window holds

    std::map<std::pair<GLuint, GLuint>, LinkedProgram> programs;
    // (colour texture, its mip level, depth texture) → framebuffer
    std::map<std::tuple<GLuint, GLuint, GLuint>, GLuint> framebuffers;
    std::string lastShaderLog;
    DeviceContext* immediate = nullptr;  // flushed by Present

    Core() = default;
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    bool Open(bool debug);
    // Makes the context current (on the game window while it exists, else on
    // the core's own window); false when neither can take it.
    bool MakeCurrent();
    bool MakeCurrentOnPresentWindow();
    bool PresentWindowExists() const;

    // The program of a vertex and pixel shader pair, linked on first use.
    LinkedProgram* Program(const VertexShader& vs, const PixelShader& ps);
    GLuint Framebuffer(GLuint colour, GLuint colourLevel, GLuint depth, GLenum depthAttachment);
    // Draws every texel of `from` within `rect` onto the same pixel of
    // `framebuffer`, as a draw rather than a copy: the renderer queues it
    // behind the work already sent instead of waiting for that work to
    // finish. Leaves the pipeline state to the next batch, which sets all of it.
    bool DrawCopy(GLuint from, GLuint framebuffer, const ScissorRect& rect);

    // Draws put row 0 of their target at the top of the window (true) or at
    // the first row of a texture (false).
    void SetClipUpperLeft(bool upperLeft);
    // Whether the window can take the frame of `presented` as it stands:
    // the same size, eight bits a channel, no multisampling.
    bool WindowFits(const Texture2D& presented);
    // Copies the frame under way in the window into the buffer it stands
    // for, which takes the rest of the frame (for a draw the window cannot
    // take, or a read of the buffer). The window keeps no alpha: the copy's is 1.
    void TakeFrameFromWindow();

    void ForgetTexture(GLuint name);
    void ForgetShader(GLuint name);
};

// A new value for a buffer's contents; unique across buffers.
std::uint64_t NextBufferSerial();
// A number unique to one texture or shader, or to one state of a texture's contents.
std::uint64_t NextObjectSerial();

// Consumes a failure that a test asked for at that point.
bool ShouldFail(testing::FailPoint point);
// testing::SkipRendering is in force.
bool RenderingSkipped();

// Compiles one stage with the layer's prelude; 0 on failure (the log is kept).
GLuint CompileShader(Core& core, GLenum stage, std::string_view source);

}  // namespace gpu::detail
