// The sprite pixel program of the reference drawing path: the texel times
// g_color, read from cbSprite (float4 4) for every pixel; texels whose alpha
// is below 0.1 are not drawn at all.
in vec2 v_texcoord;
layout(location = 0) out vec4 SV_Target;
uniform sampler2D g_inputTex;  // t0, sampled with s0

void main() {
    vec4 texel = texture(g_inputTex, v_texcoord);
    if (texel.a < 0.1) discard;
    SV_Target = texel * gq_Constant(0, 4);
}
