// Effect pixel program: the texel times the vertex colour.
in vec2 v_texcoord;
in vec4 v_color;
layout(location = 0) out vec4 SV_Target;
uniform sampler2D g_tex;  // t0, sampled with s0

void main() {
    SV_Target = texture(g_tex, v_texcoord) * v_color;
}
