/*
 * Derives the grid planes' place, size and colours from the settings record and draws them with
 * fixed-function OpenGL. ComputeGridParams comes first, with the view and scene box of the pass;
 * its result goes to the renderer's Draw for the lines and translucent planes, and to MarkStencil
 * for marking them. The line lists are compiled in a plane's local frame and kept until sizes,
 * step or period change, while position and colour are applied at draw time. GL state is set to
 * fixed values afterwards, not restored: culling and depth writes on, blending off.
 */
#include "GrGrid.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "GrColour.h"
#include "VrnDspBsLog.h"

namespace gr {

namespace {

void ColorOf(const VrnDspRGBAStruct &c, float Alpha, float Out[4])
{
    Out[0] = c.R / 255.0f;
    Out[1] = c.G / 255.0f;
    Out[2] = c.B / 255.0f;
    Out[3] = Alpha;
}

void Segments(const std::vector<float> &Uv)
{
    glBegin(GL_LINES);
    for (size_t k = 0; k + 1 < Uv.size(); k += 2)
        glVertex3f(Uv[k], Uv[k + 1], 0.0f);
    glEnd();
}

} /* namespace */

// Each local axis becomes a column holding one world axis. The XZ frame maps (u, v, w) to (x, z,
// y), an odd permutation, so it reverses winding where the other two keep it.
Matrix4f GridPlaneFrame(int Plane, const OglGridPlane &P)
{
    int u, v;
    GridPlaneUV(Plane, u, v);
    int w = GridPlaneAxis(Plane);
    Matrix4f M = {};
    M(u, 0) = 1.0f;
    M(v, 1) = 1.0f;
    M(w, 2) = 1.0f;
    for (int i = 0; i < 3; i++)
        M(i, 3) = P.Origin[i];
    M(3, 3) = 1.0f;
    return M;
}

// Origins, colours and switches are left out because the compiled lists hold local lines only; a
// moved or recoloured plane needs no rebuild.
bool SameGridLines(const OglGridParams &a, const OglGridParams &b)
{
    for (int i = 0; i < 3; i++)
        if (a.Planes[i].Width != b.Planes[i].Width || a.Planes[i].Height != b.Planes[i].Height)
            return false;
    return a.LineStep == b.LineStep && a.MajorPeriod == b.MajorPeriod;
}

void LogUnusableGridStep(float Step)
{
    std::string Msg = "Grid line step " + std::to_string(Step) +
                      " gives no lines or too many to draw; the grid lines are not drawn.\n";
    TarvexLogPutStr(Msg.c_str(), 1);
}

void DrawPlanesBlended(const std::function<void()> &DrawPlanes)
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Without depth writes a translucent plane cannot hide what is drawn behind it later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    DrawPlanes();
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void MarkPlanesInStencil(const std::function<void()> &DrawPlanes)
{
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    // The reference value 1 is written only where the depth test passes too, so parts of a plane
    // behind drawn geometry stay unmarked.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glStencilFunc(GL_ALWAYS, 1, 255);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    DrawPlanes();
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    // The test is switched off here but its function is then set up, so a later pass only has to
    // enable GL_STENCIL_TEST.
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(GL_EQUAL, 1, 255);
}

int GridPlaneAxis(int Plane)
{
    return Plane == OGL_GRID_XY ? 2 : Plane == OGL_GRID_YZ ? 0 : 1;
}

void GridPlaneUV(int Plane, int &U, int &V)
{
    U = Plane == OGL_GRID_YZ ? 1 : 0;
    V = Plane == OGL_GRID_XY ? 1 : 2;
}

OglGridParams ComputeGridParams(VrnDspGridShadowPropsStruct *Rec, const double *SceneMin, const double *SceneMax,
                                const Matrix4f &View)
{
    OglGridParams G;
    if (Rec == nullptr)
        return G;
    // When the record is not relative the box is the origin alone, so an offset of 1 puts that
    // axis's planes at -1 or 1.
    double Min[3] = {0, 0, 0}, Max[3] = {0, 0, 0};
    if (Rec->Relative) {
        for (int i = 0; i < 3; i++) {
            Min[i] = SceneMin != nullptr && SceneMax != nullptr ? SceneMin[i] : -1.0;
            Max[i] = SceneMin != nullptr && SceneMax != nullptr ? SceneMax[i] : 1.0;
        }
    }
    const double Margin[3] = {Rec->PlaneOffset[0], Rec->PlaneOffset[1], Rec->PlaneOffset[2]};
    bool Side[3];
    for (int i = 0; i < 3; i++) {
        Min[i] -= Margin[i];
        Max[i] += Margin[i];
        // With w = 0 only the view's linear part acts on the axis. An eye-space z of zero or more
        // means the axis points towards the viewer, so the low end is the far side and the plane
        // goes there, behind the scene.
        float Axis[4] = {0, 0, 0, 0}, e[4];
        Axis[i] = 1.0f;
        TransformVector(e, View, Axis);
        Side[i] = !(e[2] < 0.0f);
    }
    double At[3];
    for (int i = 0; i < 3; i++)
        At[i] = Side[i] ? Min[i] : Max[i];
    // This has to follow the choice of At: a fixed size changes the extents and centres the planes
    // on 0, but their position along the normal still comes from the box and offsets.
    if (Rec->FixedSize)
        for (int i = 0; i < 3; i++) {
            Min[i] = -Rec->PlaneSize;
            Max[i] = Rec->PlaneSize;
        }
    // The record keeps the XZ switch at 1 and the YZ switch at 2, the reverse of the plane
    // indices; its rectangles below are reordered the same way.
    const unsigned char Switch[3] = {Rec->PlaneOn[0], Rec->PlaneOn[2], Rec->PlaneOn[1]};
    const VrnDspRGBAStruct *Clr[3] = {&Rec->PlaneColor[0], &Rec->PlaneColor[1], &Rec->PlaneColor[2]};
    float Alpha = static_cast<float>(1.0 - Rec->Transparency);
    for (int p = 0; p < 3; p++) {
        OglGridPlane &Pl = G.Planes[p];
        int u, v, w = GridPlaneAxis(p);
        GridPlaneUV(p, u, v);
        Pl.Origin[u] = static_cast<float>((Max[u] + Min[u]) / 2);
        Pl.Origin[v] = static_cast<float>((Max[v] + Min[v]) / 2);
        Pl.Origin[w] = static_cast<float>(At[w]);
        Pl.Width = static_cast<float>(Max[u] - Min[u]);
        Pl.Height = static_cast<float>(Max[v] - Min[v]);
        Pl.Enabled = Switch[p] != 0;
        Pl.Side = Side[w];
        ColorOf(*Clr[p], Alpha, G.PlaneColor[p]);
    }
    ColorOf(Rec->GridColor, Rec->GridColor.A / 255.0f, G.LineColor);
    G.LineStep = static_cast<float>(Rec->TransStep);
    // A period of 0 makes every line a minor one.
    G.MajorPeriod = Rec->HighlightLines ? Rec->HighlightEvery : 0;
    G.LightShadows = Rec->LightShadows != 0;
    /* The rectangles as the record keeps them: (w, h, c) and (-w, -h, c).  */
    double *Rect[3] = {Rec->PlaneRect[0], Rec->PlaneRect[2], Rec->PlaneRect[1]};
    for (int p = 0; p < 3; p++) {
        int u, v, w = GridPlaneAxis(p);
        GridPlaneUV(p, u, v);
        for (int Corner = 0; Corner < 2; Corner++) {
            double s = Corner == 0 ? 1.0 : -1.0, *c = Rect[p] + 3 * Corner;
            c[u] = s * G.Planes[p].Width;
            c[v] = s * G.Planes[p].Height;
            c[w] = G.Planes[p].Origin[w];
        }
    }
    return G;
}

bool GridLines(const OglGridPlane &Plane, float Step, int Period, std::vector<float> &Minor, std::vector<float> &Major)
{
    Minor.clear();
    Major.clear();
    float a = Plane.Width / 2, b = Plane.Height / 2;
    if (!(Step > 0.0f) || !std::isfinite(a) || !std::isfinite(b) || a < 0 || b < 0)
        return false;
    // The 0.001 keeps the border line when rounding leaves the quotient just under a whole number.
    // Width 10 and step 1 give m = 5, hence 11 lines from -5 to 5. The limit is tested in double,
    // before the casts to int, so a huge quotient cannot overflow them.
    double m = std::floor((a + 0.001) / Step), n = std::floor((b + 0.001) / Step);
    if (2 * std::max(m, n) + 1 > static_cast<double>(OGL_GRID_MAX_LINES))
        return false;
    // Testing Period first avoids a remainder by zero. Lines are counted from the plane's centre:
    // with period 5 the indices -5, 0 and 5 are major.
    auto Add = [Period, &Minor, &Major](int Index, float u0, float v0, float u1, float v1) {
        std::vector<float> &L = Period >= 1 && Index % Period == 0 ? Major : Minor;
        L.insert(L.end(), {u0, v0, u1, v1});
    };
    for (int i = static_cast<int>(m); i >= -static_cast<int>(m); i--)
        Add(i, i * Step, -b, i * Step, b);
    for (int j = static_cast<int>(n); j >= -static_cast<int>(n); j--)
        Add(j, -a, j * Step, a, j * Step);
    return true;
}

// Deleting the lists needs their GL context to be current.
Ogl1GridRenderer::~Ogl1GridRenderer()
{
    for (unsigned int &L : Lists)
        if (L != 0)
            glDeleteLists(L, 1);
}

void Ogl1GridRenderer::BuildLines(const OglGridParams &P)
{
    if (Built && SameGridLines(P, BuiltFrom))
        return;
    bool Refused = false;
    std::vector<float> Minor, Major;
    for (int p = 0; p < 3; p++) {
        if (Lists[p] == 0)
            Lists[p] = glGenLists(1);
        // GridLines clears both vectors first, so a refused plane compiles an empty list and shows
        // no old lines.
        bool Ok = GridLines(P.Planes[p], P.LineStep, P.MajorPeriod, Minor, Major);
        Refused = Refused || (!Ok && P.Planes[p].Enabled);
        // The line widths are recorded in the list too, so calling it leaves the width at 1.
        glNewList(Lists[p], GL_COMPILE);
        Segments(Minor);
        glLineWidth(3.0f);
        Segments(Major);
        glLineWidth(1.0f);
        glEndList();
    }
    if (Refused)
        LogUnusableGridStep(P.LineStep);
    Built = true;
    BuiltFrom = P;
}

void Ogl1GridRenderer::DrawPlanes(const OglGridParams &P, bool Colored)
{
    for (int p = 0; p < 3; p++) {
        const OglGridPlane &Pl = P.Planes[p];
        if (!Pl.Enabled)
            continue;
        int u, v, w = GridPlaneAxis(p);
        GridPlaneUV(p, u, v);
        float n[3] = {0, 0, 0};
        // The normal points to the viewer's side: up the axis for a plane at the low end, down it
        // for one at the high end.
        n[w] = Pl.Side ? 1.0f : -1.0f;
        if (Colored) {
            float c[4] = {P.PlaneColor[p][0], P.PlaneColor[p][1], P.PlaneColor[p][2], P.PlaneColor[p][3]};
            // The conversion works in place, hence the copy of the colour.
            LinearColour(c);
            glColor4fv(c);
        }
        glNormal3fv(n);
        static const float Corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        glBegin(GL_QUADS);
        for (const auto &c : Corners) {
            float x[3];
            x[u] = Pl.Origin[u] + c[0] * Pl.Width / 2;
            x[v] = Pl.Origin[v] + c[1] * Pl.Height / 2;
            x[w] = Pl.Origin[w];
            glVertex3fv(x);
        }
        glEnd();
    }
}

// Expects the view in the modelview matrix, since each plane's frame is multiplied onto it. The
// lines are drawn unlit before the blended planes, and lighting is left off at the end.
void Ogl1GridRenderer::Draw(const OglGridParams &P)
{
    if (!P.Planes[0].Enabled && !P.Planes[1].Enabled && !P.Planes[2].Enabled)
        return;
    BuildLines(P);
    glDisable(GL_LIGHTING);
    float Line[4] = {P.LineColor[0], P.LineColor[1], P.LineColor[2], 1.0f};
    LinearColour(Line);
    glColor3fv(Line);
    glMatrixMode(GL_MODELVIEW);
    for (int p = 0; p < 3; p++) {
        if (!P.Planes[p].Enabled)
            continue;
        Matrix4f M = TransposeMatrix(GridPlaneFrame(p, P.Planes[p])); /* OpenGL reads columns. */
        glPushMatrix();
        glMultMatrixf(M.m);
        glCallList(Lists[p]);
        glPopMatrix();
    }
    DrawPlanesBlended([&] {
        glEnable(GL_LIGHTING);
        DrawPlanes(P, true);
        glDisable(GL_LIGHTING);
    });
}

void Ogl1GridRenderer::MarkStencil(const OglGridParams &P)
{
    MarkPlanesInStencil([&] { DrawPlanes(P, false); });
}

} /* namespace gr */
