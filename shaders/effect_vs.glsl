// Effect vertex program. cbPerObject at b0: g_mW (float4s 0-3), g_UVOffset
// (float4 4 xy), g_UVTiling (float4 4 zw); cbCamera at b7: g_mV (0-3), g_mP (4-7).
in vec4 POSITION;
in vec2 TEXCOORD;
in vec4 COLOR;
out vec2 v_texcoord;
out vec4 v_color;

void main() {
    mat4 world = gq_ConstantMatrix(0, 0);
    vec4 uv = gq_Constant(0, 4);
    mat4 view = gq_ConstantMatrix(7, 0);
    mat4 projection = gq_ConstantMatrix(7, 4);
    gq_SetPosition(projection * (view * (world * vec4(POSITION.xyz, 1.0))));
    v_texcoord = TEXCOORD * uv.zw + uv.xy;
    v_color = COLOR;
}
