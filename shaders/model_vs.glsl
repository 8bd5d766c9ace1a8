// Model vertex program. cbObject at b0: g_mW (float4s 0-3), g_UVOffset
// (float4 4 xy), g_UVTiling (float4 4 zw), g_LightEnable (float4 5 x);
// cbCamera at b7: g_mV (0-3), g_mP (4-7).
in vec4 POSITION;
in vec2 TEXCOORD;
in vec3 NORMAL;
out vec2 v_texcoord;
out vec3 v_normal;
out vec3 v_worldPosition;

void main() {
    mat4 world = gq_ConstantMatrix(0, 0);
    vec4 uv = gq_Constant(0, 4);
    mat4 view = gq_ConstantMatrix(7, 0);
    mat4 projection = gq_ConstantMatrix(7, 4);
    vec4 worldPosition = world * vec4(POSITION.xyz, 1.0);
    gq_SetPosition(projection * (view * worldPosition));
    v_texcoord = TEXCOORD * uv.zw + uv.xy;
    // normal × the upper 3 × 3 of the row-major world matrix
    v_normal = normalize(mat3(world) * NORMAL);
    v_worldPosition = worldPosition.xyz;
}
