/* The object rendering context of the OpenGL 3.2 renderer: the objects   */
/* program with its transform, material and lighting blocks.               */
#include <GL/glew.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "GrOgl3Renderer.h"

namespace gr {

namespace {

// Binding points belong to the GL context, not to a program, and the grid puts other blocks on the
// same numbers (its camera is on 1). Begin therefore binds all seven again.
enum {
    POINT_TRANSFORM = 0,
    POINT_ADDITIONAL_TRANSFORM = 1,
    POINT_CAMERA = 2,
    POINT_LIGHTING = 3,
    POINT_FRAGMENT_CAMERA = 4,
    POINT_MATERIAL = 5,
    POINT_FOG = 6
};

const float SHADOW_OFFSET = 0.02f;

// Fields not set here stay 0, among them TwoSided and the back colour, so a material from this
// function is one-sided until DrawFacePair fills in the rest.
Ogl3MaterialBlock MaterialOf(const float Color[4], float Factor, float Power, float Intensity, bool Texture)
{
    Ogl3MaterialBlock M = {};
    for (int i = 0; i < 4; i++)
        M.MaterialColor[i] = Color[i];
    M.BackNormalSign = 1.0f;
    M.MaterialFactor = Factor;
    M.SpecularPower = Power;
    M.SpecularIntensity = Intensity;
    M.UseTexture = Texture ? 1 : 0;
    return M;
}

} /* namespace */

// Needs a current GL context. The uniform buffers are created without contents; apart from the
// unlit lighting, which is written once here, they get their values in Begin and the calls after
// it.
Ogl3ObjectRenderingContext::Ogl3ObjectRenderingContext(const std::string &ShadersDir,
                                                       const Ogl3UniformBuffers &SharedIn)
    : Program(ShadersDir), Transform(GL_UNIFORM_BUFFER, sizeof(Ogl3TransformBlock), nullptr, GL_DYNAMIC_DRAW),
      AdditionalTransform(GL_UNIFORM_BUFFER, sizeof(Ogl3AdditionalTransformBlock), nullptr, GL_DYNAMIC_DRAW),
      Material(GL_UNIFORM_BUFFER, sizeof(Ogl3MaterialBlock), nullptr, GL_DYNAMIC_DRAW),
      UnlitLighting(GL_UNIFORM_BUFFER, sizeof(Ogl3LightingBlock), nullptr, GL_DYNAMIC_DRAW), Shared(SharedIn)
{
    /* Unlit: no light, full ambient, so the colour shows as it is. */
    Ogl3LightingBlock Unlit = {};
    for (float &a : Unlit.AmbientIntensity)
        a = 1.0f;
    UnlitLighting.Replace(&Unlit, sizeof(Unlit));
    GLint MaterialBytes = 0;
    // A program whose Material block is missing or smaller than the C++ struct has no room for the
    // back side's fields. MaterialBytes is then 0 or too small, and DrawFacePair leaves the work
    // to two passes.
    GLuint Block = glGetUniformBlockIndex(Program.Id(), "Material");
    if (Block != GL_INVALID_INDEX)
        glGetActiveUniformBlockiv(Program.Id(), Block, GL_UNIFORM_BLOCK_DATA_SIZE, &MaterialBytes);
    // The variable counts as set whatever its value, even when empty, and is read only here, so a
    // change needs a new context object.
    const bool Short = std::getenv("TARVEX_SEPARATE_PASSES") == nullptr;
    TwoSidedPasses = Short && MaterialBytes >= static_cast<GLint>(sizeof(Ogl3MaterialBlock));
    EdgesOnce = Short;
    if (Short && Program.BuiltIn() && Program.Linked()) {
        UnlitLines = MakeOgl3Program(OGL3_UNLIT_OBJECTS);
        UnfoggedLines = MakeOgl3Program(OGL3_UNFOGGED_OBJECTS);
        // Either both line programs are kept or neither, which lets DrawElement test UnlitLines
        // alone before choosing between them.
        if (!UnlitLines->Linked() || !UnfoggedLines->Linked()) {
            UnlitLines.reset();
            UnfoggedLines.reset();
        }
    }
    GLuint a = 0;
    glGenVertexArrays(1, &a);
    VertexArray = a;
    glBindVertexArray(VertexArray);
    // The enabled flags are stored in the vertex array, so once is enough; BindVertexArrays later
    // sets the pointers of the same four attributes.
    for (GLuint i = 0; i < 4; i++)
        glEnableVertexAttribArray(i);
    glBindVertexArray(0);
}

Ogl3ObjectRenderingContext::~Ogl3ObjectRenderingContext()
{
    GLuint a = VertexArray;
    glDeleteVertexArrays(1, &a);
}

// ZOffset and NormalCoeff repeat what the buffer holds, and ApplyDrawState compares against them
// to skip writes. Writing the buffer anywhere else would make that comparison wrong.
void Ogl3ObjectRenderingContext::WriteAdditionalTransform(float Offset, float Coeff)
{
    Ogl3AdditionalTransformBlock B = {Offset, Coeff, {0, 0}};
    AdditionalTransform.Replace(&B, sizeof(B));
    ZOffset = Offset;
    NormalCoeff = Coeff;
}

// MaterialNow mirrors the buffer byte for byte, so elements of equal look in a row cost one
// upload. DrawFacePair also takes the front material from it.
void Ogl3ObjectRenderingContext::WriteMaterial(const Ogl3MaterialBlock &M)
{
    if (std::memcmp(&M, &MaterialNow, sizeof(M)) == 0)
        return;
    Material.Replace(&M, sizeof(M));
    MaterialNow = M;
}

void Ogl3ObjectRenderingContext::BindTexture(unsigned int Name)
{
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Name);
    BoundTexture = Name;
}

// Sets the GL state and the members that mirror it to the same values. ApplyDrawState leaves out
// calls that the mirrors say are unnecessary, so it must not run before this, nor after foreign
// code has changed culling, line width, texture or lighting.
void Ogl3ObjectRenderingContext::Begin()
{
    ResetState();
    glUseProgram(Program.Id());
    glBindVertexArray(VertexArray);
    Transform.BindBase(POINT_TRANSFORM);
    AdditionalTransform.BindBase(POINT_ADDITIONAL_TRANSFORM);
    Material.BindBase(POINT_MATERIAL);
    Shared.Fog->BindBase(POINT_FOG);
    UnlitLighting.BindBase(POINT_LIGHTING);
    SetScreenSpace(false);
    WriteAdditionalTransform(0.0f, 1.0f);
    static const float Blue[4] = {0, 0, 1, 1};
    MaterialNow = Ogl3MaterialBlock();
    MaterialNow.UseTexture = -1; /* Forces the first write. */
    WriteMaterial(MaterialOf(Blue, 1.0f, 72.0f, 1.0f, false));
    BindTexture(0);
    Culling = Lit = false;
    CullFace = OGL_CULL_BACK;
    LineWidth = 1.0f;
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    glLineWidth(1.0f);
    Model = IdentityMatrix();
}

// Culling and line width are set directly here, without their mirrors. Culling may thus be false
// while GL culls, and Begin has to run before anything else is drawn through this object.
void Ogl3ObjectRenderingContext::End()
{
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glLineWidth(1.0f);
    BindTexture(0);
    glDisable(GL_BLEND);
}

// Besides the two camera blocks, the flag picks the clip matrix in DrawWithProgram, so that
// clusters are tested with the same camera that draws them.
void Ogl3ObjectRenderingContext::SetScreenSpace(bool On)
{
    ScreenSpace = On;
    (On ? Shared.ScreenCamera : Shared.WorldCamera)->BindBase(POINT_CAMERA);
    (On ? Shared.ScreenFragmentCamera : Shared.WorldFragmentCamera)->BindBase(POINT_FRAGMENT_CAMERA);
}

// No member mirrors this state; Opaque asks GL for it instead.
void Ogl3ObjectRenderingContext::SetBlending(bool On)
{
    if (On) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else
        glDisable(GL_BLEND);
}

// Call this before the object's elements are drawn: Model stays behind for the cluster test in
// DrawWithProgram.
void Ogl3ObjectRenderingContext::SetObjectTransformWithMatrix(VrnDspDbObjectClass *Node, const Matrix4f &M)
{
    ComputeModel(Node, M);
    Ogl3TransformBlock B;
    std::memcpy(B.World, Model.m, sizeof(B.World));
    /* Normals follow the node's own matrix; mirrors and shadows leave them. */
    Matrix4f Normal = IdentityMatrix(), N, Inverse;
    VrnMatType K;
    // Normals need the inverse transpose to stay perpendicular. With x scaled by 2, the surface
    // direction (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1, 0) becomes (0.5, 1, 0); their
    // product is 1 - 1 = 0. A node without a matrix, or with one that cannot be inverted, keeps
    // the identity.
    if (Node->GetObjectMatrix(K)) {
        MatrixFromVornMat(N, K);
        if (InvertMatrix(Inverse, N))
            Normal = TransposeMatrix(Inverse);
    }
    std::memcpy(B.WorldInverseTranspose, Normal.m, sizeof(B.WorldInverseTranspose));
    Transform.Replace(&B, sizeof(B));
}

// Must precede drawing of the same element, with the vertex array from Begin still bound, because
// pointers and index buffer are recorded in it. The element has to come from the OpenGL 3.2 cache,
// as the cast is not checked.
void Ogl3ObjectRenderingContext::BindVertexArrays(const IOglRenderingCacheElement &Element)
{
    const auto &E = static_cast<const Ogl3RenderingCacheElement &>(Element);
    const Ogl3Buffer *V = E.Vertices();
    // glVertexAttribPointer records the buffer bound at the time of the call, so this binding
    // comes first.
    glBindBuffer(GL_ARRAY_BUFFER, V != nullptr ? V->Name : 0);
    if (V != nullptr) {
        const GLsizei Stride = sizeof(OglVertex);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, Stride,
                              reinterpret_cast<const void *>(offsetof(OglVertex, Position)));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, Stride,
                              reinterpret_cast<const void *>(offsetof(OglVertex, Normal)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, Stride,
                              reinterpret_cast<const void *>(offsetof(OglVertex, TexCoord)));
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, Stride,
                              reinterpret_cast<const void *>(offsetof(OglVertex, Color)));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, E.IndexBuffer ? E.IndexBuffer->Name : 0);
}

// Issues a GL call only where the wanted state differs from the mirror, then updates the mirror.
// The cull face is left alone while culling is off; CullFace still holds what GL has, so the next
// culled element compares correctly.
void Ogl3ObjectRenderingContext::ApplyDrawState(VrnDspDbObjectClass *Node, const OglDrawState &S)
{
    if (S.Culling) {
        if (!Culling)
            glEnable(GL_CULL_FACE);
        if (S.CullFace != CullFace)
            glCullFace(static_cast<GLenum>(S.CullFace));
        CullFace = S.CullFace;
    } else if (Culling)
        glDisable(GL_CULL_FACE);
    Culling = S.Culling;
    // Unlit elements use the same program; only the lighting block is exchanged for the one with
    // full ambient light.
    if (S.Lighting != Lit)
        (S.Lighting ? *Shared.Lighting : UnlitLighting).BindBase(POINT_LIGHTING);
    Lit = S.Lighting;
    // GL rejects widths of 0 or less, so these mean the default of 1.
    float Width = S.LineWidth > 0.0f ? S.LineWidth : 1.0f;
    if (Width != LineWidth)
        glLineWidth(Width);
    LineWidth = Width;
    float Coeff = NormalSign(S.Kind);
    // Offset and sign share one block, so a change of either writes both.
    if (S.DepthOffset != ZOffset || Coeff != NormalCoeff)
        WriteAdditionalTransform(S.DepthOffset, Coeff);
    unsigned int Texture = 0;
    WriteMaterial(MaterialFor(Node, S, Texture));
    if (Texture != BoundTexture)
        BindTexture(Texture);
    DepthOffset = S.DepthOffset;
}

/* Back faces are lit from behind with two-sided lighting. */
float Ogl3ObjectRenderingContext::NormalSign(int Kind) const
{
    // The sign turns to -1 only if window properties are present, TwoLights is on and Kind is 1;
    // without properties it is 1.
    return WinProps != nullptr && WinProps->TwoLights.GetValue() != 0 && Kind == 1 ? -1.0f : 1.0f;
}

Ogl3MaterialBlock Ogl3ObjectRenderingContext::MaterialFor(VrnDspDbObjectClass *Node, const OglDrawState &S,
                                                          unsigned int &Texture) const
{
    // Only computes: neither buffer nor texture binding is touched, so DrawFacePair can ask for
    // the back side's material while the front's is in force.
    OglElementLook Look = ElementLook(Node, S);
    float Intensity = static_cast<float>(Node->CurrentProps.SpclInt.GetValue()),
          Power = static_cast<float>(Node->CurrentProps.SpclPwr.GetValue());
    Texture = Look.Texture;
    if (Look.VertexColors) {
        /* Factor 0: the shader takes the vertex colour (and this alpha is unused). */
        const float Red[4] = {1, 0, 0, Opacity};
        return MaterialOf(Red, 0.0f, Power, Intensity, false);
    }
    return MaterialOf(Look.Color, 1.0f, Power, Intensity, Look.Texture != 0);
}

/* Nothing blends: what is drawn twice shows as drawn once. */
bool Ogl3ObjectRenderingContext::Opaque() const
{
    // Asking GL also catches blending that was enabled without SetBlending.
    return Opacity >= 1.0f && !glIsEnabled(GL_BLEND);
}

/* One unculled draw in which each fragment takes the look of its side.   */
/* Translucent faces keep the two passes: they blend in drawing order,    */
/* which those fix as all front faces first.                              */
bool Ogl3ObjectRenderingContext::DrawFacePair(VrnDspDbObjectClass *Node, const IOglRenderingCacheElement &Front,
                                              const IOglRenderingCacheElement &Back)
{
    // False means that nothing was drawn or changed, and the caller has to draw front and back
    // itself. Only the front element's geometry is drawn, with its arrays already bound; Back
    // contributes its look alone, so both must describe the same triangles.
    const auto &E = static_cast<const Ogl3RenderingCacheElement &>(Front);
    if (!TwoSidedPasses || !Opaque() || E.Count <= 0 || E.Vertices() == nullptr || !E.IndexBuffer)
        return false;
    OglDrawState S = Front.GetDrawState();
    S.Culling = false;
    ApplyDrawState(Node, S);
    unsigned int BackTexture = 0;
    // ApplyDrawState has just written the front's material, so MaterialNow is the right base for
    // adding the back's fields.
    Ogl3MaterialBlock M = MaterialNow, B = MaterialFor(Node, Back.GetDrawState(), BackTexture);
    for (int i = 0; i < 4; i++)
        M.BackColor[i] = B.MaterialColor[i];
    M.BackFactor = B.MaterialFactor;
    M.BackNormalSign = NormalSign(Back.GetDrawState().Kind);
    M.TwoSided = 1;
    WriteMaterial(M);
    // Clusters are built for culled triangles, and this draw is unculled, so an empty list is
    // passed. The matrix is then the identity, as in DrawWithProgram for elements without
    // clusters.
    static const std::vector<OglTriangleCluster> AllClusters;
    DrawIndexedCulled(E.PrimitiveMode, E.Count, nullptr, AllClusters, IdentityMatrix());
    return true;
}

// Prepares flat black, unlit drawing of both sides, with a depth offset. The mirrors are kept in
// step, so the next ApplyDrawState finds its way back by itself; blending and line width stay as
// they were.
void Ogl3ObjectRenderingContext::BeginOverlay()
{
    static const float Black[4] = {0, 0, 0, 1};
    DepthOffset = SHADOW_OFFSET;
    WriteAdditionalTransform(SHADOW_OFFSET, 1.0f);
    if (Culling)
        glDisable(GL_CULL_FACE);
    Culling = false;
    UnlitLighting.BindBase(POINT_LIGHTING);
    Lit = false;
    WriteMaterial(MaterialOf(Black, 1.0f, 0.0f, 0.0f, false));
    BindTexture(0);
}

void Ogl3ObjectRenderingContext::DrawElement(const IOglRenderingCacheElement &Element)
{
    const auto &E = static_cast<const Ogl3RenderingCacheElement &>(Element);
    // Count is 0 for elements whose indices did not pass the check in Update, and for those
    // detached from the builder.
    if (E.Count <= 0 || E.Vertices() == nullptr)
        return;
    // The smaller programs serve only lines without lighting, texture or a second side. The main
    // program is put back afterwards, since the other methods do not select it again.
    if (UnlitLines && E.PrimitiveMode == OGL_PRIM_LINES && !Lit && MaterialNow.UseTexture == 0 &&
        MaterialNow.TwoSided == 0) {
        glUseProgram((Shared.FogType == 0 ? UnfoggedLines : UnlitLines)->Id());
        DrawWithProgram(E);
        glUseProgram(Program.Id());
        return;
    }
    DrawWithProgram(E);
}

void Ogl3ObjectRenderingContext::DrawWithProgram(const Ogl3RenderingCacheElement &E)
{
    if (!E.IndexBuffer) {
        glDrawArrays(static_cast<GLenum>(E.PrimitiveMode), 0, E.Count);
        return;
    }
    // The segments without repeats follow the whole list in the same buffer. With 12 indices and
    // one repeated segment it holds 12 + 10: DistinctCount is 10 and the offset 12 * 4 = 48 bytes.
    // Under blending a repeated line would show, so the whole list is drawn then.
    if (E.DistinctCount > 0 && EdgesOnce && Opaque()) {
        glDrawElements(static_cast<GLenum>(E.PrimitiveMode), E.DistinctCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void *>(static_cast<std::size_t>(E.Count) * sizeof(uint32_t)));
        return;
    }
    // The product is needed only to test clusters, which lie in the object's own coordinates, and
    // is skipped when there are none.
    Matrix4f Clip = IdentityMatrix();
    if (!E.Clusters.empty())
        Clip = MultiplyMatrices(ScreenSpace ? Shared.ScreenClip : Shared.WorldClip, Model);
    DrawIndexedCulled(E.PrimitiveMode, E.Count, nullptr, E.Clusters, Clip);
}

} /* namespace gr */
