/* The default display of a mesh (front faces, back faces and the         */
/* wireframe) drawn the short way shows the picture that the separate     */
/* passes draw, pixel for pixel.                                           */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "AppScreen.h"

using namespace tarvex_app;

namespace {

/* A bowl opening towards +z: the default view sees its inside (back faces) */
/* and its outside (front faces) with the edges over both. A leading quad  */
/* (the first triangle with its last corner twice) makes the reader keep  */
/* polygon records instead of a triangle block, for the same picture.      */
void WriteBowl(const std::string &Path, bool LeadingQuad = false)
{
    const int Nu = 24, Nv = 8;
    auto Point = [&](int i, int j, double p[3]) {
        const double a = 2 * M_PI * i / Nu, b = 0.5 * M_PI * (0.2 + 0.8 * j / Nv);
        p[0] = 0.9 * std::cos(a) * std::cos(b);
        p[1] = 0.9 * std::sin(a) * std::cos(b);
        p[2] = -0.9 * std::sin(b) + 0.4;
    };
    std::ofstream Out(Path);
    Out << "solid bowl\n";
    auto Facet = [&](const double *a, const double *b, const double *c) {
        Out << "facet normal 0 0 0\nouter loop\n";
        for (const double *p : {a, b, c})
            Out << "vertex " << p[0] << " " << p[1] << " " << p[2] << "\n";
        if (LeadingQuad)
            Out << "vertex " << c[0] << " " << c[1] << " " << c[2] << "\n";
        LeadingQuad = false;
        Out << "endloop\nendfacet\n";
    };
    for (int j = 0; j < Nv; j++)
        for (int i = 0; i < Nu; i++) {
            double p00[3], p10[3], p11[3], p01[3];
            Point(i, j, p00);
            Point(i + 1, j, p10);
            Point(i + 1, j + 1, p11);
            Point(i, j + 1, p01);
            Facet(p00, p01, p11);
            Facet(p00, p11, p10);
        }
    Out << "endsolid bowl\n";
}

/* Whether two pictures agree within the box. */
bool SameView(const Screen &A, const Screen &B, const Box &View)
{
    for (int y = View.Top; y <= View.Bottom; y++)
        if (!std::equal(A.At(View.Left, y), A.At(View.Right, y) + 3, B.At(View.Left, y)))
            return false;
    return true;
}

class MeshViewFixture : public AppViewFixture {
protected:
    /* The screen once the view has settled after a start on Args with the */
    /* floor drawn over most of it (two grabs in a row alike over the     */
    /* view); the program is then ended.                                    */
    Screen SettledView(const std::vector<std::string> &Args)
    {
        Screen Last;
        bool Ok = RunUntil(Args, [&] {
            Box View = BorderBox(Shot);
            bool Settled =
                !View.Empty() && View.Width() > 400 && Last.Px.size() == Shot.Px.size() &&
                DrawnPixels(Shot, View.Left, View.Top, View.Right, View.Bottom) > View.Width() * View.Height() / 2 &&
                SameOver(Last, Shot, View);
            Last = Shot;
            return Settled;
        });
        EXPECT_TRUE(Ok) << ReadFile(Dir + "/stderr.txt");
        return Shot;
    }
    static bool SameOver(const Screen &A, const Screen &B, const Box &V)
    {
        for (int y = V.Top; y <= V.Bottom; y++)
            if (!std::equal(A.At(V.Left, y), A.At(V.Right, y) + 3, B.At(V.Left, y)))
                return false;
        return true;
    }
    /* The view once it has settled after `-m File` (two grabs in a row   */
    /* alike within the view, the mesh in it; the rest of the window may   */
    /* change, a text caret blinks), with the passes drawn separately when */
    /* asked.                                                               */
    Screen SettledPicture(const std::string &Cfg, const std::string &File, bool Separate)
    {
        if (Separate)
            setenv("TARVEX_SEPARATE_PASSES", "1", 1);
        Screen Last;
        bool Ok = RunUntil({Cfg, "-m", File}, [&] {
            Box View = BorderBox(Shot);
            bool Settled = !View.Empty() && Last.Px.size() == Shot.Px.size() && SameView(Last, Shot, View) &&
                           DrawnPixels(Shot, View.Left + 5, View.Top + 5, View.Right - 5, View.Bottom - 5) > 20000;
            Last = Shot;
            return Settled;
        });
        unsetenv("TARVEX_SEPARATE_PASSES");
        EXPECT_TRUE(Ok) << ReadFile(Dir + "/stderr.txt");
        EXPECT_TRUE(Has(ReadFile(Dir + "/stderr.txt"), "Read geometry file \"" + File + "\".\n"));
        return Shot;
    }
};

/* The pixels of the view that differ between two pictures. */
void ExpectSameView(const Screen &A, const Screen &B)
{
    ASSERT_EQ(A.Px.size(), B.Px.size());
    const Box View = BorderBox(A);
    ASSERT_FALSE(View.Empty());
    int Differ = 0, First = -1;
    for (int y = View.Top; y <= View.Bottom; y++)
        for (int x = View.Left; x <= View.Right; x++)
            if (!std::equal(A.At(x, y), A.At(x, y) + 3, B.At(x, y))) {
                Differ++;
                First = First < 0 ? y * A.Width + x : First;
            }
    EXPECT_EQ(Differ, 0) << "pixels of the view differ, the first at " << First % A.Width << ", " << First / A.Width;
}

} // namespace

TEST_F(MeshViewFixture, TheDefaultDisplayOfAMeshIsThePictureOfTheSeparatePasses)
{
    const std::string Stl = Dir + "/bowl.stl";
    WriteBowl(Stl);
    const std::string Cfg = WriteConfig("DrawSolid TRUE\n");
    const Screen Short = SettledPicture(Cfg, Stl, false), Separate = SettledPicture(Cfg, Stl, true);
    ExpectSameView(Short, Separate);
    const Box View = BorderBox(Short);
    /* Both sides and the edges are in the picture: red front faces, the   */
    /* purple back faces (180, 50, 150) and yellow edges.                  */
    int Front = 0, Back = 0, Edges = 0;
    for (int y = View.Top + 5; y < View.Bottom - 5; y++)
        for (int x = View.Left + 5; x < View.Right - 5; x++) {
            const unsigned char *p = Short.At(x, y);
            Front += p[0] > 150 && p[1] < p[0] / 2 && p[2] < p[0] / 3 ? 1 : 0;
            Back += p[0] > 60 && p[2] > p[1] * 2 && p[0] > p[1] * 2 ? 1 : 0;
            Edges += p[0] > 150 && p[1] > 150 && p[2] < p[1] / 2 ? 1 : 0;
        }
    EXPECT_GT(Front, 5000);
    EXPECT_GT(Back, 5000);
    EXPECT_GT(Edges, 2000);
}

/* A mesh read as a triangle block shows the picture of the same mesh read */
/* as polygon records.                                                     */
TEST_F(MeshViewFixture, AMeshReadAsTrianglesShowsThePictureOfItsRecords)
{
    const std::string Block = Dir + "/bowl.stl", Records = Dir + "/bowl_quad.stl";
    WriteBowl(Block);
    WriteBowl(Records, true);
    const std::string Cfg = WriteConfig("DrawSolid TRUE\n");
    ExpectSameView(SettledPicture(Cfg, Block, false), SettledPicture(Cfg, Records, false));
}

/* The fixed-function renderer and the OpenGL 3.2 one light the shipped   */
/* scene alike (its two lights, the ambient light of the views and the   */
/* translucent floor), with and without objects in it: both light in     */
/* linear light and the framebuffer encodes sRGB. What remains between   */
/* them is where they light (per vertex or per pixel) and clamp.         */
TEST_F(MeshViewFixture, TheTwoRenderersShowTheShippedSceneAlike)
{
    const struct {
        const char *Name, *Script;
    } Scenes[] = {
        {"the floor alone", "a = 1;\n"},
        {"a yellow sphere and a cyan box", "s = sphere(vector(0, 0, 0), 0.4);\ncolor(s, yellow);\nviewobj(s);\n"
                                           "b = box(vector(0.3, 0.3, -0.2), 0.4, 0.4, 0.4);\ncolor(b, cyan);\n"
                                           "viewobj(b);\n"},
    };
    for (const auto &S : Scenes) {
        SCOPED_TRACE(S.Name);
        const std::string Script = Dir + "/scene.vrn";
        std::ofstream(Script) << S.Script;
        Screen Pictures[2];
        for (int Gl3 = 0; Gl3 < 2; Gl3++) {
            const std::string Cfg = WriteConfig(Gl3 ? "UseOpenGL32 TRUE\n" : "UseOpenGL32 FALSE\n");
            Pictures[Gl3] = SettledView({Cfg, "-m", "-r", "-Q", Script});
        }
        const Box View = BorderBox(Pictures[0]);
        ASSERT_FALSE(View.Empty());
        ASSERT_EQ(Pictures[0].Px.size(), Pictures[1].Px.size());
        double Sum = 0;
        long n = 0;
        for (int y = View.Top + 5; y <= View.Bottom - 5; y++)
            for (int x = View.Left + 5; x <= View.Right - 5; x++, n++)
                for (int c = 0; c < 3; c++)
                    Sum += std::abs(Pictures[0].At(x, y)[c] - Pictures[1].At(x, y)[c]);
        EXPECT_LT(Sum / (3.0 * n), 3.0);
    }
}
