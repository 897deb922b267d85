/* The GLSL 1.50 sources of the eight programs. Positions and matrices are  */
/* multiplied row vector times matrix: the renderer writes its row-by-row   */
/* matrices, which std140 reads as columns, so the products apply them to   */
/* column vectors. Colours of the settings arrive as sRGB and are           */
/* linearised before lighting; the sRGB framebuffer encodes the output.     */
#include <GL/glew.h>

#include "GrOgl3Renderer.h"

namespace gr {

namespace {

const char *const VERSION = "#version 150\n";

const char *const CAMERA_BLOCK = R"(
layout(std140) uniform VertexCamera {
    mat4 View;
    mat4 Projection;
    vec3 ZOffsetTarget;
};
)";

/* The two-matrix camera of the programs that need no depth offset: the    */
/* first 128 bytes of the shared camera buffer.                            */
const char *const VIEW_PROJECTION_BLOCK = R"(
layout(std140) uniform VertexCamera {
    mat4 View;
    mat4 Projection;
};
)";

const char *const COLOR_FUNCTIONS = R"(
vec3 fromSrgb(vec3 c) { return pow(c, vec3(2.2)); }
vec4 fromSrgb(vec4 c) { return vec4(pow(c.rgb, vec3(2.2)), c.a); }
float saturate(float x) { return clamp(x, 0.0, 1.0); }
vec3 saturate(vec3 x) { return clamp(x, 0.0, 1.0); }
)";

/* Fog by the distance from the camera; factor 1 keeps the colour, 0 gives */
/* the (linearised) fog colour; an unknown type gives the fog colour.      */
const char *const FOG_FUNCTIONS = R"(
layout(std140) uniform FragmentCamera {
    vec3 CameraPosition;
};
layout(std140) uniform Fog {
    vec4 FogColor;
    float FogStartZ;
    float FogEndZ;
    float FogDensity;
    int FogType;
};
vec3 applyFog(vec3 colour, vec3 worldPosition)
{
    if (FogType == 0)
        return colour;
    float d = length(CameraPosition - worldPosition);
    float f = 0.0;
    if (FogType == 1)
        f = saturate(exp(-FogDensity * d));
    else if (FogType == 2)
        f = saturate(exp(-(FogDensity * d) * (FogDensity * d)));
    else if (FogType == 3)
        f = FogEndZ != FogStartZ ? saturate((FogEndZ - d) / (FogEndZ - FogStartZ)) : (d < FogEndZ ? 1.0 : 0.0);
    return mix(fromSrgb(FogColor.rgb), colour, f);
}
)";

/* The lights' sums at a point: Lit = saturate(ambient + diffuse), and the  */
/* specular sum with Scale x pow(cos, Power), times the diffuse factor when */
/* ByDiffuse. The block's colours are linear already (the renderer raises   */
/* them to 2.2 once per frame, not every fragment). Lights without position */
/* (w = 0) are switched off.                                                 */
const char *const LIGHTING_FUNCTIONS = R"(
struct LightStruct {
    vec4 Ambient;
    vec4 Diffuse;
    vec4 Specular;
    vec4 Position;
};
layout(std140) uniform Lighting {
    LightStruct Lights[8];
    vec4 AmbientIntensity;
    int NumLights;
};
void sumLights(vec3 position, vec3 normal, vec3 toEye, float power, float scale, bool byDiffuse,
               out vec3 lit, out vec3 specular)
{
    vec3 ambient = AmbientIntensity.rgb, diffuse = vec3(0.0);
    specular = vec3(0.0);
    int count = min(NumLights, 8);
    for (int i = 0; i < count; i++) {
        if (Lights[i].Position.w == 0.0)
            continue;
        ambient += Lights[i].Ambient.rgb;
        vec3 toLight = normalize(Lights[i].Position.xyz - position);
        float d = saturate(dot(toLight, normal));
        diffuse += d * Lights[i].Diffuse.rgb;
        if (scale > 0.0) {
            float s = scale * pow(max(saturate(dot(toEye, reflect(-toLight, normal))), 1e-8), power);
            specular += (byDiffuse ? s * d : s) * Lights[i].Specular.rgb;
        }
    }
    lit = saturate(ambient + diffuse);
}
)";

/* The colour is linearised per vertex: the power law makes                */
/* fromSrgb(c x T) = fromSrgb(c) x fromSrgb(T), so the fragments only raise */
/* the texture sample.                                                      */
const char *const OBJECTS_VS = R"(
in vec3 in_position;
in vec3 in_normal;
in vec2 in_tex_coord;
in vec4 in_color;
layout(std140) uniform Transform {
    mat4 World;
    mat4 WorldInverseTranspose;
};
layout(std140) uniform AdditionalTransform {
    float ZOffset;
    float NormalCoeff;
};
layout(std140) uniform Material {
    vec4 MaterialColor;
    float MaterialFactor;
    float SpecularPower;
    float SpecularIntensity;
    bool UseTexture;
    vec4 BackColor;
    float BackFactor;
    float BackNormalSign;
    bool TwoSided;
};
out vec3 v_position;
out vec3 v_normal;
out vec2 v_tex_coord;
out vec4 v_color;
out vec4 v_back_color;
void main()
{
    vec4 world = vec4(in_position, 1.0) * World;
    if (ZOffset != 0.0) {
        vec3 p = world.xyz / world.w;
        world = vec4(p + ZOffset * normalize(ZOffsetTarget - p), 1.0);
    }
    gl_Position = world * View * Projection;
    v_position = world.xyz / world.w;
    v_normal = (vec4(in_normal * NormalCoeff, 0.0) * WorldInverseTranspose).xyz;
    v_tex_coord = in_tex_coord;
    vec4 c = mix(in_color, MaterialColor, MaterialFactor);
    v_color = vec4(pow(c.rgb, vec3(2.2)), c.a);
    if (TwoSided) {
        vec4 b = mix(in_color, BackColor, BackFactor);
        v_back_color = vec4(pow(b.rgb, vec3(2.2)), b.a);
    }
    else
        v_back_color = v_color;
}
)";

/* The texture modulates the colour once, on front faces. Drawn two-sided, */
/* back faces take the back look, their normal turned by BackNormalSign.  */
const char *const OBJECTS_FS = R"(
in vec3 v_position;
in vec3 v_normal;
in vec2 v_tex_coord;
in vec4 v_color;
in vec4 v_back_color;
out vec4 out_color;
layout(std140) uniform Material {
    vec4 MaterialColor;
    float MaterialFactor;
    float SpecularPower;
    float SpecularIntensity;
    bool UseTexture;
    vec4 BackColor;
    float BackFactor;
    float BackNormalSign;
    bool TwoSided;
};
uniform sampler2D DiffuseMap;
void main()
{
    bool back = TwoSided && !gl_FrontFacing;
    vec3 toEye = normalize(CameraPosition - v_position);
    vec3 normal = normalize(v_normal);
    if (back)
        normal *= BackNormalSign;
    vec3 lit, specular;
    sumLights(v_position, normal, toEye, SpecularPower, SpecularIntensity, true, lit, specular);
    vec4 base = back ? v_back_color : v_color;
    vec4 colour = UseTexture && !back ? base * fromSrgb(texture(DiffuseMap, v_tex_coord)) : base;
    vec3 final = saturate(lit * colour.rgb + specular);
    out_color = vec4(applyFog(final, v_position), colour.a);
}
)";

/* Unlit, untextured, one-sided elements of the objects program: its      */
/* fragment shader with no light, no texture and no back faces left, the   */
/* same sums on the same values (lit is 1, the specular sum 0), so the     */
/* same pixels. Lines need only these two inputs: a software rasteriser    */
/* sets up every input of every line.                                      */
const char *const UNLIT_FS = R"(
in vec3 v_position;
in vec4 v_color;
out vec4 out_color;
void main()
{
    out_color = vec4(applyFog(saturate(v_color.rgb), v_position), v_color.a);
}
)";

/* UNLIT_FS where the fog type is 0, which leaves the colour as it is:    */
/* one input less for every line to set up.                                */
const char *const UNFOGGED_FS = R"(
in vec4 v_color;
out vec4 out_color;
void main()
{
    out_color = vec4(saturate(v_color.rgb), v_color.a);
}
)";

const char *const PLANES_VS = R"(
in vec3 in_position;
layout(std140) uniform Transform {
    mat4 World;
    mat4 WorldInverseTranspose;
};
out vec3 v_position;
out vec3 v_normal;
void main()
{
    vec4 world = vec4(in_position, 1.0) * World;
    gl_Position = world * View * Projection;
    v_position = world.xyz;
    v_normal = (vec4(0.0, 0.0, 1.0, 0.0) * WorldInverseTranspose).xyz;
}
)";

const char *const COLORING_BLOCK = R"(
layout(std140) uniform Coloring {
    vec4 Color;
};
)";

const char *const PLANES_FS = R"(
in vec3 v_position;
in vec3 v_normal;
out vec4 out_color;
void main()
{
    vec3 toEye = normalize(CameraPosition - v_position);
    vec3 lit, specular;
    sumLights(v_position, normalize(v_normal), toEye, 36.0, 0.5, false, lit, specular);
    vec3 final = saturate(lit * fromSrgb(Color.rgb) + specular);
    out_color = vec4(applyFog(final, v_position), Color.a);
}
)";

const char *const LINES_VS = R"(
in vec4 in_position;
layout(std140) uniform Transform {
    mat4 World;
};
out vec3 v_position;
void main()
{
    vec4 world = in_position * World;
    gl_Position = world * View * Projection;
    v_position = world.xyz / world.w;
}
)";

const char *const LINES_FS = R"(
in vec3 v_position;
out vec4 out_color;
void main()
{
    out_color = vec4(applyFog(fromSrgb(Color).rgb, v_position), 1.0);
}
)";

const char *const SELECTED_VS = R"(
in vec4 in_position;
in vec4 in_color;
layout(std140) uniform Transform {
    mat4 World;
};
out vec4 v_color;
void main()
{
    vec4 p = in_position * World * View;
    p.z += 0.01;
    gl_Position = p * Projection;
    v_color = in_color;
}
)";

const char *const SELECTED_FS = R"(
in vec4 v_color;
out vec4 out_color;
void main()
{
    out_color = fromSrgb(v_color);
}
)";

const char *const BORDER_VS = R"(
in vec4 in_position;
void main()
{
    gl_Position = in_position;
}
)";

const char *const BORDER_FS = R"(
layout(std140) uniform ColorUniform {
    vec4 Color;
};
out vec4 out_color;
void main()
{
    out_color = Color;
}
)";

const char *const BACKGROUND_VS = R"(
in vec4 in_position;
in vec4 in_color;
out vec4 v_color;
void main()
{
    gl_Position = in_position;
    v_color = in_color;
}
)";

const char *const BACKGROUND_FS = R"(
in vec4 v_color;
out vec4 out_color;
void main()
{
    out_color = vec4(v_color.rgb, 1.0);
}
)";

std::string Join(std::initializer_list<const char *> Parts)
{
    std::string s = VERSION;
    for (const char *p : Parts)
        s += p;
    return s;
}

} /* namespace */

std::string Ogl3ShaderSource(Ogl3ProgramKind Kind, bool Fragment)
{
    switch (Kind) {
    case OGL3_OBJECTS:
        return Fragment ? Join({COLOR_FUNCTIONS, FOG_FUNCTIONS, LIGHTING_FUNCTIONS, OBJECTS_FS})
                        : Join({CAMERA_BLOCK, OBJECTS_VS});
    case OGL3_GRID_PLANES:
        return Fragment ? Join({COLOR_FUNCTIONS, FOG_FUNCTIONS, LIGHTING_FUNCTIONS, COLORING_BLOCK, PLANES_FS})
                        : Join({VIEW_PROJECTION_BLOCK, PLANES_VS});
    case OGL3_GRID_LINES:
        return Fragment ? Join({COLOR_FUNCTIONS, FOG_FUNCTIONS, COLORING_BLOCK, LINES_FS})
                        : Join({VIEW_PROJECTION_BLOCK, LINES_VS});
    case OGL3_SELECTED_POLYGONS:
        return Fragment ? Join({COLOR_FUNCTIONS, SELECTED_FS}) : Join({VIEW_PROJECTION_BLOCK, SELECTED_VS});
    case OGL3_BORDER: return Join({Fragment ? BORDER_FS : BORDER_VS});
    case OGL3_BACKGROUND: return Join({Fragment ? BACKGROUND_FS : BACKGROUND_VS});
    case OGL3_UNLIT_OBJECTS:
        return Fragment ? Join({COLOR_FUNCTIONS, FOG_FUNCTIONS, UNLIT_FS}) : Join({CAMERA_BLOCK, OBJECTS_VS});
    case OGL3_UNFOGGED_OBJECTS:
        return Fragment ? Join({COLOR_FUNCTIONS, UNFOGGED_FS}) : Join({CAMERA_BLOCK, OBJECTS_VS});
    }
    return VERSION;
}

const Ogl3ProgramLayout &Ogl3Layout(Ogl3ProgramKind Kind)
{
    static const Ogl3ProgramLayout Table[] = {
        {"objects",
         {{"in_position", 0}, {"in_normal", 1}, {"in_tex_coord", 2}, {"in_color", 3}},
         {{"Transform", 0},
          {"AdditionalTransform", 1},
          {"VertexCamera", 2},
          {"Lighting", 3},
          {"FragmentCamera", 4},
          {"Material", 5},
          {"Fog", 6}}},
        {"grid planes",
         {{"in_position", 0}},
         {{"Transform", 0}, {"VertexCamera", 1}, {"Coloring", 2}, {"Fog", 3}, {"Lighting", 4}, {"FragmentCamera", 5}}},
        {"grid lines",
         {{"in_position", 0}},
         {{"Transform", 0}, {"VertexCamera", 1}, {"Coloring", 2}, {"Fog", 3}, {"FragmentCamera", 4}}},
        {"selected polygons", {{"in_position", 0}, {"in_color", 1}}, {{"Transform", 0}, {"VertexCamera", 1}}},
        {"border", {{"in_position", 0}}, {{"ColorUniform", 0}}},
        {"background", {{"in_position", 0}, {"in_color", 1}}, {}},
        {"unlit objects",
         {{"in_position", 0}, {"in_normal", 1}, {"in_tex_coord", 2}, {"in_color", 3}},
         {{"Transform", 0},
          {"AdditionalTransform", 1},
          {"VertexCamera", 2},
          {"FragmentCamera", 4},
          {"Material", 5},
          {"Fog", 6}}},
        {"unfogged objects",
         {{"in_position", 0}, {"in_normal", 1}, {"in_tex_coord", 2}, {"in_color", 3}},
         {{"Transform", 0}, {"AdditionalTransform", 1}, {"VertexCamera", 2}, {"Material", 5}}},
    };
    return Table[Kind];
}

std::unique_ptr<Ogl3Program> MakeOgl3Program(Ogl3ProgramKind Kind)
{
    const Ogl3ProgramLayout &L = Ogl3Layout(Kind);
    return std::make_unique<Ogl3Program>(L.Title, Ogl3ShaderSource(Kind, false), Ogl3ShaderSource(Kind, true),
                                         L.Attributes, L.Blocks);
}

} /* namespace gr */
