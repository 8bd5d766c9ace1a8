// Sprite vertex program. cbSprite at b0: g_mTransform (float4x4, float4s 0-3),
// g_color (float4 4); cbProjection at b1: g_mProj (float4x4, float4s 0-3).
// g_color is the same over a draw, so it reaches the pixel program as a flat
// value read once per vertex rather than once per pixel.
in vec4 POSITION;  // the buffer supplies x, y, z; w reads as 1
in vec2 TEXCOORD;
out vec2 v_texcoord;
flat out vec4 v_color;

void main() {
    mat4 transform = gq_ConstantMatrix(0, 0);
    mat4 projection = gq_ConstantMatrix(1, 0);
    gq_SetPosition(projection * (transform * vec4(POSITION.xyz, 1.0)));
    v_texcoord = TEXCOORD;
    v_color = gq_Constant(0, 4);
}
