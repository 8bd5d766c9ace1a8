/*
 * Draws textured, coloured quads with plain OpenGL calls on the device's own context, beside the
 * layer's DeviceContext. The constructor takes a share of the device's core and builds one
 * program, vertex array, buffer and sampler. If a step up to linking fails it returns early and
 * the program stays 0, which IsReady reports and which makes Draw do nothing. Draw flushes the
 * context, sets the GL state it depends on, expands the quads into vertices and issues a single
 * draw call.
 */
#include "platform/gpu/raw_reference.h"

#include "platform/gpu/gl_core.h"

namespace gpu {

namespace {

// The flip sends Direct3D's top, y = 1, to OpenGL's y = -1, which is row 0 of the target, so the
// picture is stored top row first. Draw calls SetClipUpperLeft(false) to go with it.
constexpr char kVertex[] = R"glsl(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texcoord;
layout(location = 2) in vec4 colour;
out vec2 v_texcoord;
out vec4 v_colour;
void main() {
    gl_Position = vec4(position.x, -position.y, 0.0, 1.0);
    v_texcoord = texcoord;
    v_colour = colour;
}
)glsl";

// The alpha test looks at the texel alone, before the colour is applied: a texel alpha of 0.05 is
// dropped even in an opaque draw, while a texel alpha of 1 under a colour alpha of 0.05 is kept.
constexpr char kPixel[] = R"glsl(#version 330 core
in vec2 v_texcoord;
in vec4 v_colour;
layout(location = 0) out vec4 target;
uniform sampler2D picture;
void main() {
    vec4 texel = texture(picture, v_texcoord);
    if (texel.a < 0.1) discard;
    target = texel * v_colour;
}
)glsl";

// Compile errors are not looked at here; they surface as a failed link in the constructor.
GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

}  // namespace

struct RawQuadReference::Impl {
    std::shared_ptr<detail::Core> core;
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    GLuint sampler = 0;
    std::vector<float> vertices;
};

RawQuadReference::RawQuadReference(Device& device) : impl(new Impl) {
    // The device's core, through a texture it makes.
    Texture2DDesc probe;
    probe.width = probe.height = 1;
    probe.mipLevels = probe.arraySize = 1;
    probe.format = FORMAT_R8G8B8A8_UNORM;
    probe.sampleDesc = {1, 0};
    probe.bindFlags = BIND_SHADER_RESOURCE;
    const auto texture = device.CreateTexture2D(probe, nullptr);
    if (!texture) return;
    // The shared pointer keeps the core alive after the probe texture is gone, for Draw and the
    // destructor.
    impl->core = texture->core;
    if (!impl->core->MakeCurrent()) return;
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertex);
    const GLuint ps = Compile(GL_FRAGMENT_SHADER, kPixel);
    impl->program = glCreateProgram();
    glAttachShader(impl->program, vs);
    glAttachShader(impl->program, ps);
    glLinkProgram(impl->program);
    // Attached shaders are only marked for deletion and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(ps);
    GLint ok = GL_FALSE;
    glGetProgramiv(impl->program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        glDeleteProgram(impl->program);
        impl->program = 0;
        return;
    }
    glUseProgram(impl->program);
    glUniform1i(glGetUniformLocation(impl->program, "picture"), 0);
    glGenVertexArrays(1, &impl->vertexArray);
    glGenBuffers(1, &impl->buffer);
    glBindVertexArray(impl->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, impl->buffer);
    constexpr GLsizei stride = 8 * sizeof(float);
    // Eight floats a vertex: position at 0, texture coordinates at 2, colour at 4. The vertex
    // array records these offsets together with the buffer bound now, so the buffer must be bound
    // first.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glGenSamplers(1, &impl->sampler);
    glSamplerParameteri(impl->sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glSamplerParameteri(impl->sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

RawQuadReference::~RawQuadReference() {
    // The core is null when the probe texture could not be made. After a failed link the names are
    // still 0, which the delete calls ignore.
    if (impl->core && impl->core->MakeCurrent()) {
        glDeleteProgram(impl->program);
        glDeleteBuffers(1, &impl->buffer);
        glDeleteVertexArrays(1, &impl->vertexArray);
        glDeleteSamplers(1, &impl->sampler);
    }
}

bool RawQuadReference::IsReady() const { return impl->program != 0; }

void RawQuadReference::Draw(DeviceContext& context, const RenderTargetView& target, const ShaderResourceView& texture,
                            const std::vector<RawQuad>& quads, bool alphaBlend) {
    if (!IsReady() || quads.empty()) return;
    context.Flush();
    detail::Core& core = *impl->core;
    if (!core.MakeCurrent()) return;
    const Texture2D& colour = *target.GetResource();
    const GLuint framebuffer = core.Framebuffer(colour.name, 0, 0, 0);
    core.SetClipUpperLeft(false);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(colour.desc.width), static_cast<GLsizei>(colour.desc.height));
    // State left by earlier draws would otherwise carry over and could cull, clip or mask the
    // quads.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (alphaBlend) {
        glEnable(GL_BLEND);
        // Alpha is accumulated as coverage: 0.5 drawn over 0.5 leaves 0.5 + 0.5 × 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBlendEquation(GL_FUNC_ADD);
    } else {
        glDisable(GL_BLEND);
    }
    glUseProgram(impl->program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.GetResource()->name);
    // A sampler object overrides the texture's own filter settings, so point sampling holds
    // whatever the texture was set up with.
    glBindSampler(0, impl->sampler);

    // Two triangles a quad, eight floats a vertex.
    static constexpr int kCorners[6] = {0, 1, 2, 2, 1, 3};
    // Clearing keeps the capacity, so later draws of no more quads allocate nothing here. Two
    // quads become 12 vertices, or 96 floats.
    impl->vertices.clear();
    for (const RawQuad& q : quads) {
        for (int corner : kCorners) {
            impl->vertices.insert(impl->vertices.end(),
                                  {q.position[corner][0], q.position[corner][1], q.texcoord[corner][0],
                                   q.texcoord[corner][1], q.colour[0], q.colour[1], q.colour[2], q.colour[3]});
        }
    }
    glBindVertexArray(impl->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, impl->buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(impl->vertices.size() * sizeof(float)),
                 impl->vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size() * 6));
}

}  // namespace gpu
