// Sprite pixel program of a mapped copy: every pixel takes the texel of
// g_inputTex that g_texelMap names for it, then goes on as the sprite pixel
// program does: texels whose alpha is below 0.1 are not drawn, the others
// are multiplied by g_color (flat from the sprite vertex program).
//
// A map texel holds a texel's column x and row y as red = x & 255,
// green = (x >> 8) | ((y & 31) << 3), blue = y >> 5; alpha 0 marks a pixel
// that takes no texel at all.
in vec2 v_texcoord;
flat in vec4 v_color;
layout(location = 0) out vec4 SV_Target;
uniform sampler2D g_inputTex;  // t0
uniform sampler2D g_texelMap;  // t1, one texel per pixel of the target
// Set by the GPU layer: 0, or the target's height in rows when its rows run
// from the bottom (the window), so that the pixel's row counts from the top.
uniform int gq_flipRows;

void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    if (gq_flipRows > 0) pixel.y = gq_flipRows - 1 - pixel.y;
    ivec4 code = ivec4(texelFetch(g_texelMap, pixel, 0) * 255.0 + 0.5);
    if (code.a == 0) discard;
    ivec2 at = ivec2(code.r | ((code.g & 7) << 8), (code.g >> 3) | (code.b << 5));
    vec4 texel = texelFetch(g_inputTex, at, 0);
    if (texel.a < 0.1) discard;
    SV_Target = texel * v_color;
}
