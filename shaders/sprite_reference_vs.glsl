// The sprite vertex program of the reference drawing path. cbSprite at b0:
// g_mTransform (float4x4, float4s 0-3), g_color (float4 4); cbProjection at
// b1: g_mProj (float4x4, float4s 0-3).
in vec4 POSITION;  // the buffer supplies x, y, z; w reads as 1
in vec2 TEXCOORD;
out vec2 v_texcoord;

void main() {
    mat4 transform = gq_ConstantMatrix(0, 0);
    mat4 projection = gq_ConstantMatrix(1, 0);
    gq_SetPosition(projection * (transform * vec4(POSITION.xyz, 1.0)));
    v_texcoord = TEXCOORD;
}
