/* The grid planes of the OpenGL 3.2 renderer: lines from static buffers  */
/* per plane, and the translucent lit planes from one unit square.         */
#include <GL/glew.h>

#include <cstring>

#include "GrOgl3Renderer.h"

namespace gr {

namespace {

// The objects program uses these numbers for different blocks, so both drawing methods bind
// everything they need themselves.
enum { GRID_POINT_TRANSFORM = 0, GRID_POINT_CAMERA = 1, GRID_POINT_COLORING = 2, GRID_POINT_FOG = 3 };
/* The blocks after Fog differ: lines put the fragment camera on 4, the    */
/* planes the lighting on 4 and the fragment camera on 5.                  */
enum { LINES_FRAGMENT_CAMERA = 4, PLANES_LIGHTING = 4, PLANES_FRAGMENT_CAMERA = 5 };

} /* namespace */

// Each plane gets a vertex array for its lines, filled by BuildLines; the square for the
// translucent planes never changes. The 64 bytes of LinesTransform are the 16 floats of one
// matrix.
Ogl3GridRenderer::Ogl3GridRenderer(const Ogl3UniformBuffers &SharedIn)
    : LinesProgram(MakeOgl3Program(OGL3_GRID_LINES)), LinesTransform(GL_UNIFORM_BUFFER, 64, nullptr, GL_DYNAMIC_DRAW),
      LinesColor(GL_UNIFORM_BUFFER, sizeof(Ogl3ColorBlock), nullptr, GL_DYNAMIC_DRAW), Planes(OGL3_GRID_PLANES),
      PlanesTransform(GL_UNIFORM_BUFFER, sizeof(Ogl3TransformBlock), nullptr, GL_DYNAMIC_DRAW),
      PlanesColor(GL_UNIFORM_BUFFER, sizeof(Ogl3ColorBlock), nullptr, GL_DYNAMIC_DRAW), Shared(SharedIn)
{
    GLuint a[3];
    glGenVertexArrays(3, a);
    for (int i = 0; i < 3; i++)
        LineArrays[i] = a[i];
    // The corners are in triangle strip order and run from -1 to 1, so the square is 2 wide;
    // DrawPlanes therefore scales by half the plane's size.
    const float Square[4][4] = {{-1, 1, 0, 1}, {1, 1, 0, 1}, {-1, -1, 0, 1}, {1, -1, 0, 1}};
    Planes.SetVertices(std::make_unique<Ogl3Buffer>(GL_ARRAY_BUFFER, sizeof(Square), Square, GL_STATIC_DRAW), 3, false);
}

Ogl3GridRenderer::~Ogl3GridRenderer()
{
    GLuint a[3] = {LineArrays[0], LineArrays[1], LineArrays[2]};
    glDeleteVertexArrays(3, a);
}

// Returns at once while the parameters that shape the lines are unchanged, so calling it for every
// frame is cheap.
void Ogl3GridRenderer::BuildLines(const OglGridParams &P)
{
    if (Built && SameGridLines(P, BuiltFrom))
        return;
    bool Refused = false;
    std::vector<float> Minor, Major, Points;
    for (int p = 0; p < 3; p++) {
        bool Ok = GridLines(P.Planes[p], P.LineStep, P.MajorPeriod, Minor, Major);
        // An unusable step matters only on an enabled plane. It is logged once per build, after
        // the loop, rather than once per plane.
        Refused = Refused || (!Ok && P.Planes[p].Enabled);
        // The lists hold two floats per point, so these are counts of vertices, not lines: 10
        // minor lines are 20 points or 40 floats, and MinorCount is 20. Major points follow the
        // minor ones in the buffer, and Draw starts them at MinorCount.
        MinorCount[p] = static_cast<int>(Minor.size() / 2);
        MajorCount[p] = static_cast<int>(Major.size() / 2);
        Points.clear();
        for (const std::vector<float> *L : {&Minor, &Major})
            for (size_t k = 0; k + 1 < L->size(); k += 2)
                Points.insert(Points.end(), {(*L)[k], (*L)[k + 1], 0.0f, 1.0f});
        // A plane without lines keeps a null buffer, which Draw uses to skip it.
        LineBuffers[p].reset();
        if (Points.empty())
            continue;
        LineBuffers[p] =
            std::make_unique<Ogl3Buffer>(GL_ARRAY_BUFFER, Points.size() * sizeof(float), Points.data(), GL_STATIC_DRAW);
        glBindVertexArray(LineArrays[p]);
        glEnableVertexAttribArray(0);
        // A rebuilt plane has a new buffer, so its vertex array must be pointed at it again. The
        // stride of 16 bytes is the four floats of a point.
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 16, nullptr);
    }
    glBindVertexArray(0);
    if (Refused)
        LogUnusableGridStep(P.LineStep);
    // Set even after a refusal, so that the same unusable step is not logged again on the next
    // frame.
    Built = true;
    BuiltFrom = P;
}

// Serves both the blended drawing and the stencil marking, and so relies on no program or binding
// left by the lines.
void Ogl3GridRenderer::DrawPlanes(const OglGridParams &P)
{
    glUseProgram(Planes.Program->Id());
    PlanesTransform.BindBase(GRID_POINT_TRANSFORM);
    Shared.WorldCamera->BindBase(GRID_POINT_CAMERA);
    PlanesColor.BindBase(GRID_POINT_COLORING);
    Shared.Fog->BindBase(GRID_POINT_FOG);
    Shared.Lighting->BindBase(PLANES_LIGHTING);
    Shared.WorldFragmentCamera->BindBase(PLANES_FRAGMENT_CAMERA);
    glBindVertexArray(Planes.VertexArray);
    for (int p = 0; p < 3; p++) {
        const OglGridPlane &Pl = P.Planes[p];
        if (!Pl.Enabled)
            continue;
        Matrix4f Scale = IdentityMatrix();
        // A plane 10 wide gets the factor 5, which takes the square's -1 to 1 to -5 to 5.
        Scale(0, 0) = Pl.Width / 2;
        Scale(1, 1) = Pl.Height / 2;
        // Starting from zeros leaves one entry set in the normal matrix: for axis 1 it is index 1
        // * 4 + 2 = 6.
        Ogl3TransformBlock B = {};
        Matrix4f World = MultiplyMatrices(GridPlaneFrame(p, Pl), Scale);
        std::memcpy(B.World, World.m, sizeof(B.World));
        /* The shader's normal (0, 0, 1) becomes the plane's, towards its side. */
        B.WorldInverseTranspose[GridPlaneAxis(p) * 4 + 2] = Pl.Side ? 1.0f : -1.0f;
        PlanesTransform.Replace(&B, sizeof(B));
        PlanesColor.Replace(P.PlaneColor[p], sizeof(Ogl3ColorBlock));
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
}

// Lines go first and the translucent planes after them, so that the planes blend over lines
// already drawn. With no plane enabled, GL is not touched at all.
void Ogl3GridRenderer::Draw(const OglGridParams &P)
{
    if (!P.Planes[0].Enabled && !P.Planes[1].Enabled && !P.Planes[2].Enabled)
        return;
    BuildLines(P);
    glUseProgram(LinesProgram->Id());
    LinesTransform.BindBase(GRID_POINT_TRANSFORM);
    Shared.WorldCamera->BindBase(GRID_POINT_CAMERA);
    LinesColor.BindBase(GRID_POINT_COLORING);
    Shared.Fog->BindBase(GRID_POINT_FOG);
    Shared.WorldFragmentCamera->BindBase(LINES_FRAGMENT_CAMERA);
    LinesColor.Replace(P.LineColor, sizeof(Ogl3ColorBlock));
    for (int p = 0; p < 3; p++) {
        if (!P.Planes[p].Enabled || !LineBuffers[p])
            continue;
        // No scale is applied, unlike in DrawPlanes: the points are already at the plane's real
        // size.
        Matrix4f Frame = GridPlaneFrame(p, P.Planes[p]);
        LinesTransform.Replace(Frame.m, sizeof(Frame.m));
        glBindVertexArray(LineArrays[p]);
        glDrawArrays(GL_LINES, 0, MinorCount[p]);
        glLineWidth(3.0f);
        glDrawArrays(GL_LINES, MinorCount[p], MajorCount[p]);
        // Back to 1 before the next plane, whose minor lines would otherwise come out as thick as
        // the major ones.
        glLineWidth(1.0f);
    }
    DrawPlanesBlended([&] { DrawPlanes(P); });
}

// Passes on the same plane drawing as Draw, so both cover the same area; the lines are left out.
void Ogl3GridRenderer::MarkStencil(const OglGridParams &P)
{
    MarkPlanesInStencil([&] { DrawPlanes(P); });
}

} /* namespace gr */
