// Model pixel program: metallic-roughness shading under one directional light
// with ambient, emissive and distance fog.
// cbObject b0: g_LightEnable (float4 5 x). cbMaterial b1: BaseColor (float4 0),
// Emissive (float4 1 xyz), Metallic (float4 1 w), Roughness (float4 2 x).
// cbCamera b7: g_CamPos (float4 8 xyz), g_DistanceFogEnable (float4 8 w),
// g_DistanceFogColor (float4 9 xyz), g_DistanceFogDensity (float4 9 w).
// cbLight b8: g_AmbientLight (float4 0), g_DL_Dir (float4 1), g_DL_Color (float4 2).
in vec2 v_texcoord;
in vec3 v_normal;
in vec3 v_worldPosition;
layout(location = 0) out vec4 SV_Target;
uniform sampler2D g_baseTex;      // t0, s0
uniform sampler2D g_emissiveTex;  // t1, s0
uniform sampler2D g_mrTex;        // t2, s0

const float PI = 3.14159265;

void main() {
    vec4 baseColor = gq_Constant(1, 0);
    vec4 emissiveMetallic = gq_Constant(1, 1);
    float roughnessFactor = gq_Constant(1, 2).x;
    vec3 camPos = gq_Constant(7, 8).xyz;
    int fogEnable = gq_ConstantInt(7, 8, 3);
    vec4 fog = gq_Constant(7, 9);
    vec3 ambient = gq_Constant(8, 0).xyz;
    vec3 lightDir = gq_Constant(8, 1).xyz;
    vec3 lightColor = gq_Constant(8, 2).xyz;

    vec4 base = texture(g_baseTex, v_texcoord) * baseColor;
    vec3 colour = base.rgb;
    if (gq_ConstantInt(0, 5, 0) != 0) {
        vec3 n = normalize(v_normal);
        vec4 mr = texture(g_mrTex, v_texcoord);
        float metallic = mr.b * emissiveMetallic.w;
        float roughness = mr.g * roughnessFactor;
        vec3 diffuseColour = base.rgb * (1.0 - metallic);
        vec3 f0 = 0.04 + (base.rgb - 0.04) * metallic;
        vec3 diffuse = clamp(dot(-lightDir, n), 0.0, 1.0) / PI * lightColor;
        float s = exp2((1.0 - roughness) * 13.0);
        vec3 h = normalize(normalize(camPos - v_worldPosition) - lightDir);
        vec3 specular = pow(clamp(dot(n, h), 0.0, 1.0), s) * (s + 2.0) / (2.0 * PI) * lightColor * f0;
        colour = diffuse * diffuseColour + specular + ambient * base.rgb +
                 texture(g_emissiveTex, v_texcoord).rgb * emissiveMetallic.xyz;
    }
    if (fogEnable != 0) {
        float f = min(1.0, exp(-distance(camPos, v_worldPosition) * fog.w));
        colour = fog.xyz + (colour - fog.xyz) * f;
    }
    SV_Target = vec4(colour, base.a);
}
