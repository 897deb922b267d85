/* The shipped surfaces plug-in in the program under the test X server:
 * its groups and tab in the shipped configuration, the messages of bad
 * input, and the geometry its functions commit, driven by the testing
 * procedure and saved by the testing plug-in, checked against the
 * mathematics of each surface. */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "AppEditorView.h"
#include "AppPluginSteps.h"

using namespace tarvex_app;

namespace {

/* A tensor-product surface as the scene file writes it, evaluated here by */
/* the Cox-de Boor recursion on its homogeneous control points.           */
struct SavedSrf {
    bool Rational = false;
    int Dim = 0, Len[2] = {0, 0}, Order[2] = {0, 0};
    std::vector<double> KV[2];
    std::vector<std::vector<double>> Pts; /* Weight first when rational. */

    double Min(int d) const { return KV[d][Order[d] - 1]; }
    double Max(int d) const { return KV[d][Len[d]]; }
    /* The basis functions of direction d at t. */
    std::vector<double> Basis(int d, double t) const
    {
        const std::vector<double> &K = KV[d];
        const int n = Len[d], k = Order[d];
        /* The last span is closed at the domain's end. */
        t = std::min(std::max(t, Min(d)), Max(d) - 1e-15 * (Max(d) - Min(d)));
        std::vector<double> N(K.size() - 1, 0.0);
        for (size_t i = 0; i + 1 < K.size(); i++)
            N[i] = K[i] <= t && t < K[i + 1] ? 1.0 : 0.0;
        for (int p = 2; p <= k; p++)
            for (size_t i = 0; i + p < K.size(); i++) {
                double a = K[i + p - 1] > K[i] ? (t - K[i]) / (K[i + p - 1] - K[i]) * N[i] : 0.0;
                double b = K[i + p] > K[i + 1] ? (K[i + p] - t) / (K[i + p] - K[i + 1]) * N[i + 1] : 0.0;
                N[i] = a + b;
            }
        N.resize(n);
        return N;
    }
    /* The Euclidean point at (u, v). */
    std::vector<double> At(double u, double v) const
    {
        std::vector<double> Nu = Basis(0, u), Nv = Basis(1, v), H(Dim + 1, 0.0);
        for (int j = 0; j < Len[1]; j++)
            for (int i = 0; i < Len[0]; i++) {
                const std::vector<double> &P = Pts[i + j * Len[0]];
                const double w = Nu[i] * Nv[j];
                for (int c = 0; c <= Dim; c++)
                    H[c] += w * (Rational ? P[c] : (c == 0 ? 1.0 : P[c - 1]));
            }
        std::vector<double> E(Dim);
        for (int c = 0; c < Dim; c++)
            E[c] = H[c + 1] / H[0];
        return E;
    }
};

/* Where the object named Name (its unique suffix aside), or exactly so,  */
/* starts in a saved scene.                                                 */
size_t ObjectAt(const std::string &Scene, const std::string &Name)
{
    size_t At = Scene.find("] " + Name + "_#");
    return At != std::string::npos ? At : Scene.find("] " + Name + "\n");
}

/* Every surface of a saved text, in order.                                 */
std::vector<SavedSrf> SurfacesIn(const std::string &Text)
{
    std::vector<SavedSrf> Found;
    std::istringstream In(Text);
    std::string Word;
    while (In >> Word) {
        if (Word != "[SURFACE")
            continue;
        SavedSrf S;
        std::string Kind, Type;
        In >> Kind >> Type;
        S.Rational = Type[0] == 'P';
        S.Dim = std::stoi(Type.substr(1));
        for (int d = 0; d < 2; d++) {
            In >> Word >> S.Len[d] >> S.Order[d];
            if (Kind == "BEZIER") {
                S.Order[d] = S.Len[d];
                S.KV[d].assign(S.Len[d], 0.0);
                S.KV[d].insert(S.KV[d].end(), S.Len[d], 1.0);
                In >> Word; /* "]" */
                continue;
            }
            In >> Word; /* "[KV" */
            std::string K;
            while (In >> K && K != "]")
                S.KV[d].push_back(std::stod(K.back() == ']' ? K.substr(0, K.size() - 1) : K));
        }
        for (int i = 0; i < S.Len[0] * S.Len[1]; i++) {
            std::vector<double> P(S.Dim + (S.Rational ? 1 : 0));
            for (double &c : P) {
                In >> Word;
                while (!Word.empty() && Word[0] == '[')
                    Word.erase(0, 1);
                if (Word.empty())
                    In >> Word;
                c = std::stod(Word);
            }
            S.Pts.push_back(P);
        }
        Found.push_back(S);
    }
    return Found;
}

/* Every surface of the object named Name in a saved scene.                */
std::vector<SavedSrf> SavedSurfaces(const std::string &Scene, const std::string &Name)
{
    size_t At = ObjectAt(Scene, Name);
    if (At == std::string::npos)
        return {};
    size_t End = Scene.find("\n    [OBJECT", At);
    return SurfacesIn(Scene.substr(At, End == std::string::npos ? std::string::npos : End - At));
}

/* The control points of the 4 x 4 Bezier patch                           */
/* z = 0.3 sin(pi x) cos(pi y / 2) sampled over [0, 1]^2, U fastest.       */
std::vector<std::vector<double>> CubicPatch()
{
    std::vector<std::vector<double>> P;
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++)
            P.push_back({i / 3.0, j / 3.0, 0.3 * std::sin(M_PI * i / 3.0) * std::cos(M_PI * j / 6.0)});
    return P;
}

std::string Coords(const std::vector<double> &P)
{
    char Buf[96];
    std::snprintf(Buf, sizeof Buf, "%.17g %.17g %.17g", P[0], P[1], P[2]);
    return Buf;
}

/* The patch as a scene file's mesh, and as the Bezier function's list.   */
std::string CubicPatchMesh()
{
    std::string Text;
    for (const auto &P : CubicPatch())
        Text += "        [" + Coords(P) + "]\n";
    return Text;
}

std::string CubicPatchPoints()
{
    std::string L = "LP16";
    for (const auto &P : CubicPatch())
        L += ",E3 " + Coords(P);
    return L + ";";
}

/* The text of the first surface of the object named Name in a scene. */
std::string SurfaceText(const std::string &Scene, const std::string &Name)
{
    size_t At = Scene.find("[SURFACE", ObjectAt(Scene, Name));
    if (At == std::string::npos)
        return "";
    int Depth = 0;
    for (size_t i = At; i < Scene.size(); i++) {
        Depth += Scene[i] == '[' ? 1 : Scene[i] == ']' ? -1 : 0;
        if (Depth == 0)
            return Scene.substr(At, i + 1 - At);
    }
    return "";
}

/* The distances of Points from the patch of CubicPatch, as Open CASCADE's */
/* DRAW projects them onto its own Bezier surface of those poles.          */
std::vector<double> DrawDistances(const std::string &Dir, const std::vector<std::vector<double>> &Points)
{
    std::string Tcl = "pload MODELING\nbeziersurf s 4 4";
    for (const auto &P : CubicPatch())
        Tcl += " " + Coords(P);
    Tcl += "\n";
    for (const auto &P : Points)
        Tcl += "set r [proj s " + Coords(P) +
               "]\nregexp {Parameters: (\\S+) (\\S+)} $r all u v\nsvalue s $u $v px py pz\n"
               "puts \"FOOT [dval px] [dval py] [dval pz]\"\n";
    std::ofstream(Dir + "/proj.tcl") << Tcl << "exit\n";
    FILE *In = popen(("cd '" + Dir + "' && occt-draw -b -f proj.tcl < /dev/null 2>&1").c_str(), "r");
    std::vector<double> D;
    char Line[512];
    while (In != nullptr && fgets(Line, sizeof Line, In) != nullptr) {
        double f[3];
        if (std::sscanf(Line, "FOOT %lf %lf %lf", &f[0], &f[1], &f[2]) == 3) {
            const auto &P = Points[D.size()];
            D.push_back(std::hypot(P[0] - f[0], P[1] - f[1], P[2] - f[2]));
        }
    }
    if (In != nullptr)
        pclose(In);
    return D;
}

class AppSurfacesTest : public AppPluginStepsFixture {
protected:
    void SetUp() override
    {
        AppPluginStepsFixture::SetUp();
        std::ofstream(Testing + "/Data/Cubic.vtd") << "[OBJECT Cubic\n    [SURFACE BEZIER E3 [DIR 4 4] [DIR 4 4]\n"
                                                   << CubicPatchMesh() << "    ]\n]\n";
        std::ofstream(Testing + "/Data/Seg.vtd")
            << "[OBJECT Seg\n    [CURVE BSPLINE E3 [DIR 2 2 [KV 0 0 1 1]] [1 0 0] [1 0 2]]\n]\n";
    }
};

/* Samples (u, v) of a surface's domain on an irrational stride, Margin   */
/* (a share of the domain) away from its boundary.                         */
template <typename F> void Sample(const SavedSrf &S, int n, F Check, double Margin = 0.0)
{
    for (int k = 0; k < n; k++) {
        const double a = Margin + (1 - 2 * Margin) * std::fmod(0.5 + k * 0.6180339887498949, 1.0),
                     b = Margin + (1 - 2 * Margin) * std::fmod(0.5 + k * 0.7548776662466927, 1.0);
        const double u = S.Min(0) + a * (S.Max(0) - S.Min(0)), v = S.Min(1) + b * (S.Max(1) - S.Min(1));
        Check(u, v, S.At(u, v));
    }
}

TEST_F(AppSurfacesTest, AFreshTreeRegistersTheFiveGroupsInMenuOrder)
{
    std::string Log = RunSteps({});
    size_t At = 0;
    for (const char *Group : {"Surface Primitive Constructors", "Surface Constructors", "Edit Surfaces' Operations",
                              "Surface Evaluation", "Symbolic Surfaces' Operations"}) {
        size_t p = Log.find(std::string("\tRegistered \"") + Group + "\".\n", At);
        ASSERT_NE(p, std::string::npos) << Group << "\n" << Log;
        At = p;
    }
    EXPECT_FALSE(Has(Log, "Older Tarvex Dll extension")) << Log;
}

/* The rational closed primitives the functions commit lie on their      */
/* implicit surfaces: the sides of the cylinder and the cones and the     */
/* whole sphere and torus, at 1,000 samples each.                          */
TEST_F(AppSurfacesTest, TheRationalPrimitivesMeetTheirImplicitEquations)
{
    std::string Log = RunSteps(
        {"FVRN_MDLR_SRF_SPHERE;G'Sph';V0.1 0.2 0.3;R0.5;B1;", "FVRN_MDLR_SRF_CYLIN;G'Cyl';V0 0 0;R0.5;R1;B1;B0;B0;",
         "FVRN_MDLR_SRF_CONE;G'Con';V0 0 0;R0.5;R1;B1;B0;", "FVRN_MDLR_SRF_TCONE;G'TCn';V0 0 0;R0.5;R0.3;R1;B1;B0;B0;",
         "FVRN_MDLR_SRF_TORUS;G'Tor';V0 0 0;R0.8;R0.2;B1;", "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    struct Case {
        const char *Name;
        double (*Residual)(const std::vector<double> &P);
    } Cases[] = {
        {"SPH", [](const std::vector<double> &P) { return std::hypot(P[0] - 0.1, P[1] - 0.2, P[2] - 0.3) - 0.5; }},
        {"CYL", [](const std::vector<double> &P) { return std::hypot(P[0], P[1]) - 0.5; }},
        {"CON", [](const std::vector<double> &P) { return std::hypot(P[0], P[1]) - 0.5 * (1 - P[2]); }},
        {"TCN", [](const std::vector<double> &P) { return std::hypot(P[0], P[1]) - (0.5 - 0.2 * P[2]); }},
        {"TOR", [](const std::vector<double> &P) { return std::hypot(std::hypot(P[0], P[1]) - 0.8, P[2]) - 0.2; }},
    };
    for (const Case &c : Cases) {
        std::vector<SavedSrf> Srfs = SavedSurfaces(Scene, c.Name);
        ASSERT_FALSE(Srfs.empty()) << c.Name << "\n" << Log;
        EXPECT_TRUE(Srfs[0].Rational) << c.Name;
        double Worst = 0.0;
        Sample(Srfs[0], 1000, [&](double, double, const std::vector<double> &P) {
            Worst = std::max(Worst, std::fabs(c.Residual(P)));
        });
        EXPECT_LT(Worst, 1e-12) << c.Name;
    }
}

/* The points Open CASCADE's DRAW evaluates on the face an IGES file of   */
/* one surface gives, at the parameters Uv.                                */
std::vector<std::vector<double>> DrawIgesPoints(const std::string &Dir, const std::string &Iges,
                                                const std::vector<std::pair<double, double>> &Uv)
{
    std::string Tcl = "pload MODELING DATAEXCHANGE\nigesread " + Iges + " shape *\nmksurface s shape\n";
    for (auto [u, v] : Uv) {
        char Buf[160];
        std::snprintf(Buf, sizeof Buf, "svalue s %.17g %.17g px py pz\nputs \"PT [dval px] [dval py] [dval pz]\"\n", u,
                      v);
        Tcl += Buf;
    }
    std::ofstream(Dir + "/iges.tcl") << Tcl << "exit\n";
    FILE *In = popen(("cd '" + Dir + "' && occt-draw -b -f iges.tcl < /dev/null 2>&1").c_str(), "r");
    std::vector<std::vector<double>> Pts;
    char Line[512];
    while (In != nullptr && fgets(Line, sizeof Line, In) != nullptr) {
        double p[3];
        if (std::sscanf(Line, "PT %lf %lf %lf", &p[0], &p[1], &p[2]) == 3)
            Pts.push_back({p[0], p[1], p[2]});
    }
    if (In != nullptr)
        pclose(In);
    return Pts;
}

/* Each primitive the plug-in commits, exported by the program as IGES,   */
/* is read by Open CASCADE with the same points at the same parameters.   */
TEST_F(AppSurfacesTest, TheIgesOfEachPrimitiveIsReadBackByOpenCascadeWithTheSamePoints)
{
    RunSteps({"FVRN_MDLR_SRF_PLANE;G'Pln';R-1;R-1;R2;R1;R0;I3;I4;", "FVRN_MDLR_SRF_SPHERE;G'Sph';V0.1 0.2 0.3;R0.5;B1;",
              "FVRN_MDLR_SRF_CYLIN;G'Cyl';V0 0 0;R0.5;R1;B1;B0;B0;", "FVRN_MDLR_SRF_CONE;G'Con';V0 0 0;R0.5;R1;B1;B0;",
              "FVRN_MDLR_SRF_TCONE;G'TCn';V0 0 0;R0.5;R0.3;R1;B1;B0;B0;",
              "FVRN_MDLR_SRF_TORUS;G'Tor';V0 0 0;R0.8;R0.2;B1;", "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    const std::vector<std::string> Names = {"PLN", "SPH", "CYL", "CON", "TCN", "TOR"};
    std::string Script;
    for (const std::string &N : Names) {
        const std::string Text = SurfaceText(Scene, N);
        ASSERT_FALSE(Text.empty()) << N;
        std::ofstream(Dir + "/" + N + ".vtd") << "[OBJECT " << N << "\n" << Text << "\n]\n";
        Script += N + " = load(\"" + Dir + "/" + N + ".vtd\");\nsave(\"" + Dir + "/" + N + ".igs\", " + N + ");\n";
    }
    std::string Log = RunScript(WriteConfig(""), Script);
    for (const std::string &N : Names) {
        const SavedSrf S = SavedSurfaces(Scene, N)[0];
        std::vector<std::pair<double, double>> Uv;
        Sample(S, 20, [&](double u, double v, const std::vector<double> &) { Uv.push_back({u, v}); });
        std::vector<std::vector<double>> Read = DrawIgesPoints(Dir, Dir + "/" + N + ".igs", Uv);
        ASSERT_EQ(Read.size(), Uv.size()) << N << "\n" << Log;
        for (size_t k = 0; k < Uv.size(); k++) {
            std::vector<double> Want = S.At(Uv[k].first, Uv[k].second);
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(Read[k][c], Want[c], 1e-9) << N << " " << k;
        }
    }
}

/* The plane of the defaults, stretched to x = 2, and the cubic patch of  */
/* a Bezier list: committed with their parameter strings; the plane of    */
/* order 3 and length 2 is refused and not committed.                      */
TEST_F(AppSurfacesTest, ThePlaneAndTheBezierPatchCommitWithTheirParameters)
{
    std::string Log = RunSteps(
        {"FVRN_MDLR_SRF_PLANE;G'Pln';R-1;R-1;R2;R1;R0;I2;I2;", "FVRN_MDLR_SRF_PLANE;G'Bad';R-1;R-1;R1;R1;R0;I3;I2;",
         "FVRN_MDLR_SRF_BEZIER;G'Cubic';I4;I4;" + CubicPatchPoints(), "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    EXPECT_TRUE(Has(Log, "[Plane Srf]: Incorrect Order or Length.\n")) << Log;
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    EXPECT_TRUE(SavedSurfaces(Scene, "BAD").empty()) << Log;
    EXPECT_TRUE(Has(Scene, "[params \"FVRN_MDLR_SRF_PLANE;G\\\"Pln\\\";R-1;R-1;R2;R1;R0;I2;I2;")) << Scene;
    std::vector<SavedSrf> Plane = SavedSurfaces(Scene, "PLN"), Cubic = SavedSurfaces(Scene, "CUBIC");
    ASSERT_EQ(Plane.size(), 1u) << Log;
    ASSERT_EQ(Cubic.size(), 1u) << Log;
    Sample(Plane[0], 50, [&](double u, double v, const std::vector<double> &P) {
        EXPECT_NEAR(P[2], 0.0, 1e-15);
        EXPECT_GE(P[0], -1 - 1e-12);
        EXPECT_LE(P[0], 2 + 1e-12);
    });
    EXPECT_NEAR(Plane[0].At(Plane[0].Max(0), Plane[0].Max(1))[0], 2.0, 1e-12);
    EXPECT_EQ(Cubic[0].Order[0], 4);
    /* A Bezier patch of a sampled mesh: its corners are the mesh's. */
    EXPECT_NEAR(Cubic[0].At(1, 0)[0], 1.0, 1e-12);
    EXPECT_NEAR(Cubic[0].At(0.5, 0)[2], 0.3 * 0.75 * std::sin(M_PI / 3), 1e-12);
}

/* Bad input of the panels: each function's status message, the value it */
/* corrects written back (so stored with the committed object), and no   */
/* object where the input gives none.                                      */
TEST_F(AppSurfacesTest, BadInputGivesTheFunctionsMessagesAndCorrections)
{
    std::string Log = RunSteps({
        Load("Cubic.vtd", "Cubic_000001"),
        "FVRN_MDLR_SRF_BSPLINE;G'Bsp';I3;I2;I2;I2;E1;LP6,E3 0 0 0,E3 1 0 0,E3 2 0 1,E3 0 1 0,E3 1 1 0,E3 2 1 1;",
        "FVRN_MDLR_SRF_BEZIER;G'Bz3';I2;I2;LP3,E3 0 0 0,E3 1 0 0,E3 0 1 0;",
        "FVRN_MDLR_SRF_RAISE;G'Rsd';O'Cubic_000001';I4;I5;",
        "FVRN_MDLR_SRF_REGION;G'Rgn';O'Cubic_000001';R1;R2;S1301;",
        "FVRN_MDLR_SRF_REGION;G'Rg0';O'Cubic_000001';R0.5;R0.5;S1302;",
        "FVRN_MDLR_SRF_SHELL;G'Shl';O'Cubic_000001';R-0.01;R-0.01;R0.01;B0;",
        "FVRN_MDLR_SRF_SPHERE;G'Cnc';V0 0 0;R0.5;B1;C_S8;",
        "FVRN_MDLR_TESTING_SAVE;G'All';B1;",
    });
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    ExpectBadInputCases(
        Log,
        {
            {"[Bspline Srf]: ULength must be at least UOrder.", "BSP", true},
            {"[Bezier Srf]: Incorrect number of control points (3), 4 expected.", "BZ3", false},
            {"[Srf O Raise]: Requested U order is lower/equal to surface's order.", "RSD", true},
            {"[Surface Region]: Both U parameters outside surface's domain [0.000000, 1.000000].", "RGN", false},
            {"[Surface Region]: Zero size region selected.", "RG0", false},
            {"[Srf Shell]: Offset distance 1 must be less than offset distance 2.", "SHL", true},
        },
        [&](const char *r) { return !SavedSurfaces(Scene, r).empty(); });
    /* Cancel commits nothing. */
    EXPECT_TRUE(SavedSurfaces(Scene, "CNC").empty()) << Log;
    /* The V order asked for is above the surface's: no message for V.    */
    EXPECT_FALSE(Has(Log, "Requested V order")) << Log;
    /* The corrections, as the objects carry them. */
    EXPECT_TRUE(Has(Scene, "FVRN_MDLR_SRF_BSPLINE;G\\\"Bsp\\\";I3;I2;I3;I2;E1;")) << Scene;
    std::vector<SavedSrf> Bsp = SavedSurfaces(Scene, "BSP"), Raised = SavedSurfaces(Scene, "RSD");
    ASSERT_EQ(Bsp.size(), 1u);
    EXPECT_EQ(Bsp[0].Len[0], 3);
    ASSERT_EQ(Raised.size(), 1u);
    EXPECT_EQ(Raised[0].Order[0], 5);
    EXPECT_EQ(Raised[0].Order[1], 5);
    EXPECT_TRUE(Has(Scene, "FVRN_MDLR_SRF_RAISE;G\\\"Rsd\\\";O\\\"Cubic_000001")) << Scene;
    std::smatch M;
    ASSERT_TRUE(std::regex_search(Scene, M, std::regex("FVRN_MDLR_SRF_SHELL;[^;]*;O[^;]*;R([-0-9.e]+);R([-0-9.e]+);")))
        << Scene;
    EXPECT_DOUBLE_EQ(std::stod(M[1]), -0.01);
    EXPECT_NEAR(std::stod(M[2]), -0.00999, 1e-15);
}

/* What the constructors, symbolic and edit operations commit, against  */
/* their definitions: a revolved segment on its cylinder, a surface plus  */
/* itself doubled, a divided patch in two halves, and the offset of the   */
/* cubic patch at its distance as Open CASCADE measures it.               */
TEST_F(AppSurfacesTest, OperationsCommitTheSurfacesTheirDefinitionsGive)
{
    std::string Log =
        RunSteps({Load("Cubic.vtd", "Cubic_000001"), Load("Seg.vtd", "Seg_000001"),
                  "FVRN_MDLR_SRF_SREV;G'Rev';O'Seg_000001';B1;R0;R360;",
                  "FVRN_MDLR_SRF_ADD;G'Sum';O'Cubic_000001';O'Cubic_000001';",
                  "FVRN_MDLR_SRF_DIVIDE;G'Div';O'Cubic_000001';R0.25;S1301;",
                  "FVRN_MDLR_SRF_OFFSET;G'Off';O'Cubic_000001';R0.1;R0.01;", "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    std::vector<SavedSrf> Rev = SavedSurfaces(Scene, "REV"), Sum = SavedSurfaces(Scene, "SUM"),
                          Cubic = SavedSurfaces(Scene, "Cubic_000001"), Div = SavedSurfaces(Scene, "DIV"),
                          Off = SavedSurfaces(Scene, "OFF");
    ASSERT_EQ(Rev.size(), 1u) << Log;
    Sample(Rev[0], 1000, [](double, double, const std::vector<double> &P) {
        EXPECT_NEAR(std::hypot(P[0], P[1]), 1.0, 1e-12);
        EXPECT_GE(P[2], -1e-12);
        EXPECT_LE(P[2], 2 + 1e-12);
    });
    ASSERT_EQ(Sum.size(), 1u) << Log;
    ASSERT_EQ(Cubic.size(), 1u) << Log;
    ASSERT_EQ(Sum[0].Pts.size(), Cubic[0].Pts.size());
    for (size_t i = 0; i < Sum[0].Pts.size(); i++)
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(Sum[0].Pts[i][c], 2 * Cubic[0].Pts[i][c], 1e-12) << i;
    /* The halves are the patch over [0, 0.25] and [0.25, 1] in U, each   */
    /* over a domain of its own.                                           */
    ASSERT_EQ(Div.size(), 2u) << Log;
    const double From[2] = {0.0, 0.25}, To[2] = {0.25, 1.0};
    for (int h = 0; h < 2; h++)
        for (double s : {0.0, 0.3, 1.0})
            for (double v : {0.0, 0.4, 1.0}) {
                const SavedSrf &D = Div[h];
                std::vector<double> Got = D.At(D.Min(0) + s * (D.Max(0) - D.Min(0)),
                                               D.Min(1) + v * (D.Max(1) - D.Min(1))),
                                    Want = Cubic[0].At(From[h] + s * (To[h] - From[h]), v);
                for (int c = 0; c < 3; c++)
                    EXPECT_NEAR(Got[c], Want[c], 1e-12) << h << " " << s << " " << v;
            }
    ASSERT_EQ(Off.size(), 1u) << Log;
    std::vector<std::vector<double>> Points;
    Sample(
        Off[0], 200, [&](double, double, const std::vector<double> &P) { Points.push_back(P); }, 0.05);
    std::vector<double> D = DrawDistances(Dir, Points);
    ASSERT_EQ(D.size(), Points.size());
    for (double d : D)
        EXPECT_NEAR(d, 0.1, 0.01);
}

/* The Gaussian curvature field of the sphere of radius 0.5 the plug-in   */
/* commits is 4 away from its poles.                                        */
TEST_F(AppSurfacesTest, TheGaussianCurvatureOfTheSphereIsTheInverseSquareOfItsRadius)
{
    RunSteps({"FVRN_MDLR_SRF_SPHERE;G'Sph';V0 0 0;R0.5;B1;", "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Sphere = SurfaceText(ReadFile(Testing + "/Tests/All.vtd"), "SPH");
    ASSERT_FALSE(Sphere.empty());
    std::ofstream(Testing + "/Data/Sph.vtd") << "[OBJECT Sph\n" << Sphere << "\n]\n";
    std::string Log = RunSteps({Load("Sph.vtd", "Sph_000001"), "FVRN_MDLR_SRF_GAUSS;G'Gss';O'Sph_000001';",
                                "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    std::vector<SavedSrf> K = SavedSurfaces(ReadFile(Testing + "/Tests/All.vtd"), "GSS");
    ASSERT_EQ(K.size(), 1u) << Log;
    EXPECT_EQ(K[0].Dim, 1);
    Sample(
        K[0], 1000, [](double, double, const std::vector<double> &P) { EXPECT_NEAR(P[0], 4.0, 1e-9); }, 0.02);
}

/* The text of the bracketed block that starts at At. */
std::string BlockAt(const std::string &Text, size_t At)
{
    int Depth = 0;
    for (size_t i = At; i < Text.size(); i++) {
        Depth += Text[i] == '[' ? 1 : Text[i] == ']' ? -1 : 0;
        if (Depth == 0)
            return Text.substr(At, i + 1 - At);
    }
    return "";
}

/* The area each trimmed surface of a saved object bounds in its surface's */
/* parameter plane, from its linear UV loops: the largest loop less the    */
/* holes inside it.                                                         */
std::vector<double> SavedTrimmedAreas(const std::string &Scene, const std::string &Name)
{
    std::vector<double> Areas;
    const size_t From = ObjectAt(Scene, Name);
    if (From == std::string::npos)
        return Areas;
    const std::string Obj = BlockAt(Scene, Scene.rfind("[OBJECT", From));
    for (size_t At = Obj.find("[TRIMSRF"); At != std::string::npos; At = Obj.find("[TRIMSRF", At + 1)) {
        const std::string Piece = BlockAt(Obj, At);
        std::vector<double> Loops;
        for (size_t Seg = Piece.find("[TRIMSEG"); Seg != std::string::npos; Seg = Piece.find("[TRIMSEG", Seg + 1)) {
            const std::string Crv = BlockAt(Piece, Piece.find("[CURVE", Seg));
            std::vector<std::pair<double, double>> P;
            const std::regex Pt("\\[([-0-9.e+]+) ([-0-9.e+]+)\\]");
            for (auto It = std::sregex_iterator(Crv.begin(), Crv.end(), Pt); It != std::sregex_iterator(); ++It)
                P.push_back({std::stod((*It)[1]), std::stod((*It)[2])});
            double A = 0;
            for (size_t i = 0; i + 1 < P.size(); i++)
                A += (P[i].first * P[i + 1].second - P[i + 1].first * P[i].second) / 2;
            Loops.push_back(std::fabs(A));
        }
        std::sort(Loops.rbegin(), Loops.rend());
        double Area = Loops.empty() ? 0 : Loops[0];
        for (size_t i = 1; i < Loops.size(); i++)
            Area -= Loops[i];
        Areas.push_back(Area);
    }
    return Areas;
}

/* The vertices of the polylines of the saved object named Name. */
std::vector<std::vector<double>> SavedPolylineVertices(const std::string &Scene, const std::string &Name)
{
    std::vector<std::vector<double>> Pts;
    const size_t From = ObjectAt(Scene, Name);
    if (From == std::string::npos)
        return Pts;
    const std::string Obj = BlockAt(Scene, Scene.rfind("[OBJECT", From));
    const std::regex V("\\[V ([-0-9.e+]+) ([-0-9.e+]+) ([-0-9.e+]+)");
    for (auto It = std::sregex_iterator(Obj.begin(), Obj.end(), V); It != std::sregex_iterator(); ++It)
        Pts.push_back({std::stod((*It)[1]), std::stod((*It)[2]), std::stod((*It)[3])});
    return Pts;
}

/* Two crossing trimming curves of one chain cut the cubic patch's domain */
/* into its four rectangles, each a trimmed surface of its own in the     */
/* committed list, largest first; a curve outside the domain cuts nothing */
/* off, and a trim without trimming curves is refused.                    */
TEST_F(AppSurfacesTest, TrimmingCurvesCutTheSurfaceIntoItsRegions)
{
    std::ofstream(Testing + "/Data/Cuts.vtd")
        << "[OBJECT Cuts\n    [CURVE BSPLINE E2 [DIR 2 2 [KV 0 0 1 1]] [0.3 -0.5] [0.3 1.5]]\n"
           "    [CURVE BSPLINE E2 [DIR 3 2 [KV 0 0 1 2 2]] [-0.5 0.6] [0.5 0.6] [1.5 0.6]]\n]\n";
    std::ofstream(Testing + "/Data/Away.vtd")
        << "[OBJECT Away\n    [CURVE BSPLINE E2 [DIR 2 2 [KV 0 0 1 1]] [2 0] [2 1]]\n]\n";
    std::string Log = RunSteps(
        {Load("Cubic.vtd", "Cubic_000001"), Load("Cuts.vtd", "Cuts_000001"), Load("Away.vtd", "Away_000001"),
         "FVRN_MDLR_SRF_TRIM;G'Trm';O'Cubic_000001';O'Cuts_000001';R0.01;",
         "FVRN_MDLR_SRF_TRIM;G'Whl';O'Cubic_000001';O'Away_000001';R0.01;", "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    const std::vector<double> Want = {0.7 * 0.6, 0.7 * 0.4, 0.3 * 0.6, 0.3 * 0.4};
    std::vector<double> Got = SavedTrimmedAreas(Scene, "TRM");
    ASSERT_EQ(Got.size(), Want.size()) << Log;
    for (size_t i = 0; i < Want.size(); i++)
        EXPECT_NEAR(Got[i], Want[i], 1e-12) << i;
    Got = SavedTrimmedAreas(Scene, "WHL");
    ASSERT_EQ(Got.size(), 1u) << Log;
    EXPECT_NEAR(Got[0], 1.0, 1e-12);
    EXPECT_TRUE(Has(Scene, "FVRN_MDLR_SRF_TRIM;G\\\"Trm\\\";O\\\"Cubic_000001")) << Scene;
}

/* A solid extrusion of a square sketched on a plane: the plane with the  */
/* square cut out stays where it was, the square moves to the far end,    */
/* and the plane's own object is hidden.                                   */
TEST_F(AppSurfacesTest, ASolidExtrusionOfASketchCutsItsRegionOutOfTheSurface)
{
    std::ofstream(Testing + "/Data/Base.vtd")
        << "[OBJECT Base\n    [SURFACE BEZIER E3 [DIR 2 2] [DIR 2 2] [0 0 0] [2 0 0] [0 2 0] [2 2 0]]\n]\n";
    const std::string Square = "[0.2 0.2] [0.6 0.2] [0.6 0.6] [0.2 0.6] [0.2 0.2]";
    std::ofstream(Testing + "/Data/Sketch.vtd")
        << "[OBJECT [params_aux \"\\\"Base_000001\\\";R0.1;\"]\n"
           "    [uv_crv [OBJECT Uv [CURVE BSPLINE E2 [DIR 5 2 [KV 0 0 1 2 3 4 4]] "
        << Square
        << "]]]\n    Sketch\n    [CURVE BSPLINE E3 [DIR 5 2 [KV 0 0 1 2 3 4 4]] [0.4 0.4 0] [1.2 0.4 0] [1.2 1.2 0] "
           "[0.4 1.2 0] [0.4 0.4 0]]\n]\n";
    std::string Log = RunSteps({Load("Base.vtd", "Base_000001"), Load("Sketch.vtd", "Sketch_000001"),
                                "FVRN_MDLR_SRF_EXTRUDE;G'Ext';O'Sketch_000001';V0 0 1;R0.5;R1;B1;I0;",
                                "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    std::vector<double> Areas = SavedTrimmedAreas(Scene, "EXT");
    ASSERT_EQ(Areas.size(), 2u) << Log;
    EXPECT_NEAR(Areas[0], 1 - 0.16, 1e-12);
    EXPECT_NEAR(Areas[1], 0.16, 1e-12);
    /* The surfaces of the object: the cut plane at z = 0, the square's    */
    /* plane at z = 0.5, then the side along the square.                  */
    std::vector<SavedSrf> Srfs = SavedSurfaces(Scene, "EXT");
    ASSERT_EQ(Srfs.size(), 3u) << Log;
    for (int k = 0; k < 2; k++)
        Sample(Srfs[k], 20, [&](double, double, const std::vector<double> &P) { EXPECT_NEAR(P[2], 0.5 * k, 1e-12); });
    Sample(Srfs[2], 50, [&](double, double, const std::vector<double> &P) {
        EXPECT_TRUE(std::fabs(P[0] - 0.4) < 1e-12 || std::fabs(P[0] - 1.2) < 1e-12 || std::fabs(P[1] - 0.4) < 1e-12 ||
                    std::fabs(P[1] - 1.2) < 1e-12);
        EXPECT_GE(P[2], -1e-12);
        EXPECT_LE(P[2], 0.5 + 1e-12);
    });
    EXPECT_FALSE(Has(Log, "Can add caps only")) << Log;
}

/* A linear UV loop of the corners, as a scene file writes a curve. */
std::string UvLoop(const std::vector<std::pair<double, double>> &P)
{
    std::string Text = "[CURVE BSPLINE E2 [DIR " + std::to_string(P.size()) + " 2 [KV 0";
    for (size_t i = 0; i < P.size(); i++)
        Text += " " + std::to_string(i);
    Text += " " + std::to_string(P.size() - 1) + "]]";
    for (auto [u, v] : P)
        Text += " [" + std::to_string(u) + " " + std::to_string(v) + "]";
    return Text + "]";
}

/* Sketches on a trimmed surface: one loop cuts its region out of the     */
/* surface, whose own trimming curves stay; two loops on a surface        */
/* trimmed inside its domain cut the domain with a message, and the      */
/* largest piece stays.                                                    */
TEST_F(AppSurfacesTest, ASketchOnATrimmedSurfaceKeepsItsTrimmingCurves)
{
    const std::string Plane = "[SURFACE BEZIER E3 [DIR 2 2] [DIR 2 2] [0 0 0] [2 0 0] [0 2 0] [2 2 0]]";
    auto Square = [](double a, double b) { return UvLoop({{a, a}, {b, a}, {b, b}, {a, b}, {a, a}}); };
    const struct {
        const char *Name;
        std::string Trim, Uv;
        std::vector<double> Areas;
        bool Message;
    } Cases[] = {
        {"one loop", Square(0, 1), Square(0.2, 0.6), {1 - 0.16, 0.16}, false},
        {"two loops", Square(0.1, 0.9), Square(0.2, 0.4) + " " + Square(0.5, 0.7), {1 - 0.08, 0.04, 0.04}, true},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        std::ofstream(Testing + "/Data/TBase.vtd")
            << "[OBJECT TBase\n    [TRIMSRF 0 " << Plane << " [TRIMCRV [TRIMSEG " << C.Trim << " [NONE]]]]\n]\n";
        std::ofstream(Testing + "/Data/TSketch.vtd")
            << "[OBJECT [params_aux \"\\\"TBase_000001\\\";\"]\n    [uv_crv [OBJECT Uv " << C.Uv
            << "]]\n    TSketch\n    [CURVE BSPLINE E3 [DIR 5 2 [KV 0 0 1 2 3 4 4]] [0.4 0.4 0] [1.2 0.4 0] "
               "[1.2 1.2 0] [0.4 1.2 0] [0.4 0.4 0]]\n]\n";
        std::string Log = RunSteps({Load("TBase.vtd", "TBase_000001"), Load("TSketch.vtd", "TSketch_000001"),
                                    "FVRN_MDLR_SRF_EXTRUDE;G'TExt';O'TSketch_000001';V0 0 1;R1;R1;B1;I0;",
                                    "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
        std::vector<double> Areas = SavedTrimmedAreas(ReadFile(Testing + "/Tests/All.vtd"), "TEXT");
        ASSERT_EQ(Areas.size(), C.Areas.size()) << Log;
        for (size_t i = 0; i < Areas.size(); i++)
            EXPECT_NEAR(Areas[i], C.Areas[i], 1e-9) << i;
        EXPECT_EQ(Has(Log, "[Extrude Srf]: Trimming curve over boundary that is already trimmed not supported.\n"),
                  C.Message)
            << Log;
    }
}

/* The torus's parabolic lines lie on its top and bottom circles, where   */
/* its Gaussian curvature is zero; decomposed, it falls into trimmed      */
/* pieces named after the result.                                          */
TEST_F(AppSurfacesTest, TheParabolicLinesOfTheTorusAreItsTopAndBottomCircles)
{
    RunSteps({"FVRN_MDLR_SRF_TORUS;G'Tor';V0 0 0;R0.8;R0.2;B1;", "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Torus = SurfaceText(ReadFile(Testing + "/Tests/All.vtd"), "TOR");
    ASSERT_FALSE(Torus.empty());
    std::ofstream(Testing + "/Data/Tor.vtd") << "[OBJECT Tor\n" << Torus << "\n]\n";
    std::string Log =
        RunSteps({Load("Tor.vtd", "Tor_000001"), "FVRN_MDLR_SRF_PARAB_LINES;G'Prb';O'Tor_000001';B0;B1;",
                  "FVRN_MDLR_SRF_PARAB_LINES;G'Dcm';O'Tor_000001';B1;B1;", "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    std::vector<std::vector<double>> Pts = SavedPolylineVertices(Scene, "PRB");
    ASSERT_GT(Pts.size(), 100u) << Log;
    int Top = 0, Bottom = 0;
    for (const auto &P : Pts) {
        EXPECT_NEAR(std::hypot(P[0], P[1]), 0.8, 1e-6);
        EXPECT_NEAR(std::fabs(P[2]), 0.2, 1e-6);
        (P[2] > 0 ? Top : Bottom)++;
    }
    EXPECT_GT(Top, 50);
    EXPECT_GT(Bottom, 50);
    EXPECT_TRUE(Has(Scene, "PRB_1")) << Scene;
    std::vector<double> Pieces = SavedTrimmedAreas(Scene, "DCM");
    ASSERT_GE(Pieces.size(), 2u) << Log;
    double Sum = 0;
    for (double a : Pieces)
        Sum += a;
    EXPECT_NEAR(Sum, 1.0, 1e-9) << "the pieces tile the torus's domain";
    EXPECT_TRUE(Has(Scene, "DCM_2")) << Scene;
}

/* The spatial interface drives the constructors: a stand-in of a hand-   */
/* tracking plug-in opens a function's panel through the host and sends a */
/* selection of curves, a hand and the OK gesture. The selection reaches   */
/* the panel's curves, the hand the extrusion's direction, and the         */
/* committed surface is what those curves give.                            */
TEST_F(AppSurfacesTest, HandsPickTheCurvesOfTheConstructorsAndCommitThem)
{
    auto Line = [](const char *Name, const char *From, const char *To) {
        return std::string("[OBJECT ") + Name + "\n    [CURVE BSPLINE E3 [DIR 2 2 [KV 0 0 1 1]] [" + From + "] [" + To +
               "]]\n]\n";
    };
    std::ofstream(Dir + "/Crvs.vtd") << Line("Seg", "1 0 0", "1 0 2") << Line("Sec", "0 0 0", "0 0.5 0")
                                     << Line("Traj", "0 0 0", "2 0 0") << Line("Ca", "0 0 0", "1 0 0")
                                     << Line("Cb", "0 1 0.5", "1 1 0.5") << Line("Cc", "0 2 0", "1 2 0")
                                     << "[OBJECT Sq\n    [CURVE BSPLINE E3 [DIR 5 2 [KV 0 0 1 2 3 4 4]] [-1 -1 0] "
                                        "[1 -1 0] [1 1 0] [-1 1 0] [-1 -1 0]]\n]\n";
    typedef std::function<void(const std::vector<double> &)> Check;
    const struct {
        const char *Func, *Pick, *At, *Params; /* A pattern of the object's parameters. */
        Check OnSurface;
    } Cases[] = {
        {"VRN_MDLR_SRF_SREV", "Seg", "", "O\\\\\"Seg_#",
         [](const std::vector<double> &P) {
             EXPECT_NEAR(std::hypot(P[0], P[1]), 1.0, 1e-12);
             EXPECT_GE(P[2], -1e-12);
             EXPECT_LE(P[2], 2 + 1e-12);
         }},
        /* The last curve picked is the section, the one before it the     */
        /* trajectory: the segment on y swept along x.                      */
        {"VRN_MDLR_SRF_SWEEP", "Traj,Sec", "", "O\\\\\"Sec_#[0-9]+\\\\\";O\\\\\"Traj_#",
         [](const std::vector<double> &P) {
             EXPECT_NEAR(P[2], 0.0, 1e-9);
             EXPECT_GE(P[0], -1e-9);
             EXPECT_LE(P[0], 2 + 1e-9);
         }},
        /* Three curves: interpolated at order 3, through the middle one.  */
        {"VRN_MDLR_SRF_FROM_CRVS", "Ca,Cb,Cc", "", "B1;",
         [](const std::vector<double> &P) { EXPECT_NEAR(P[2], P[1] * (2 - P[1]) * 0.5, 1e-9); }},
        /* The hand at (0, 0, 0.7) above the square's centre: the direction. */
        {"VRN_MDLR_SRF_EXTRUDE", "Sq", "0 0 0.7", "O\\\\\"Sq_#[0-9]+\\\\\";V0 0 0.7;",
         [](const std::vector<double> &P) {
             EXPECT_TRUE(std::fabs(std::fabs(P[0]) - 1) < 1e-12 || std::fabs(std::fabs(P[1]) - 1) < 1e-12);
             EXPECT_GE(P[2], -1e-12);
             EXPECT_LE(P[2], 0.7 + 1e-12);
         }},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Func);
        const std::string Log = RunHands(TARVEX_APP_HANDS_EXT, "TarvexDllSurfaces.so", Dir + "/Crvs.vtd",
                                         {{"FUNC", C.Func}, {"PICK", C.Pick}, {"AT", C.At}});
        ASSERT_TRUE(Has(Log, "selection and hand sent\n")) << Log;
        ASSERT_TRUE(Has(Log, "\ncommitted an object\n")) << Log;
        /* The file holds the committed object alone. */
        const std::string Text = ReadFile(HandsOut());
        EXPECT_TRUE(std::regex_search(Text, std::regex(C.Params))) << C.Params << "\n" << Text;
        const std::vector<SavedSrf> Made = SurfacesIn(Text);
        ASSERT_FALSE(Made.empty()) << Text;
        double Top = -1;
        for (const SavedSrf &S : Made)
            Sample(S, 100, [&](double, double, const std::vector<double> &P) {
                C.OnSurface(P);
                Top = std::max(Top, P[2]);
            });
        if (std::string(C.Func) == "VRN_MDLR_SRF_EXTRUDE")
            EXPECT_NEAR(Top, 0.7, 0.05) << "extruded as far as the hand";
    }
}

/* A user's path: the Surfaces tab of the shipped configuration shows the */
/* plug-in's own icons; the plane's icon opens its panel with the preview */
/* in the view; a new "Maximal\nX value" redraws the preview; OK commits  */
/* the plane to the scene.                                                 */
TEST_F(AppSurfacesTest, ThePlaneFromItsTabPreviewsItsChangesAndCommitsOnOk)
{
    std::ofstream(Dir + "/TarvexGui.cfg") << "OglSetup 1\n";
    Ender End{Start({ShippedConfig(), "-m"})};
    const Box View = WaitForView();
    ASSERT_FALSE(View.Empty()) << ReadFile(Dir + "/stderr.txt");
    /* The icons' blue wire frames above the view once the tab is chosen. */
    auto IconBlue = [&] { return CountColour(Shot, 50, 100, 200, 0, 0, Shot.Width - 1, View.Top - 1); };
    bool Shown = false;
    for (int x = 90; x < 420 && !Shown; x += 12) {
        Shell("xdotool mousemove " + std::to_string(x) + " 15 click 1");
        Shown = WaitForScreen([&] { return IconBlue() > 1000; }, 10);
    }
    ASSERT_TRUE(Shown) << ReadFile(Dir + "/stderr.txt");
    /* The operations' red marks; no function falls back to the default   */
    /* icon (its blue diamond).                                            */
    EXPECT_GT(CountColour(Shot, 200, 50, 40, 0, 0, Shot.Width - 1, View.Top - 1), 50);
    EXPECT_EQ(CountColour(Shot, 40, 90, 200, 0, 0, Shot.Width - 1, View.Top - 1), 0);
    /* The first icon of the first grid is the plane's. */
    int PlaneX = Shot.Width, PlaneY = 0;
    for (int y = 0; y < View.Top; y++)
        for (int x = 0; x < Shot.Width; x++)
            if (Shot.Is(x, y, 50, 100, 200) && x < PlaneX)
                PlaneX = x, PlaneY = y;
    Shell("xdotool mousemove " + std::to_string(PlaneX + 10) + " " + std::to_string(PlaneY) + " click 1");
    /* The preview, in the highlight colour, and the panel's fields.       */
    int Before = 0;
    std::vector<Box> Fields;
    ASSERT_TRUE(WaitForScreen([&] {
        Before = PreviewPixels(Shot, View);
        Fields = RealFields(Shot, View.Right);
        return Before > 300 && Fields.size() == 5;
    })) << Before
        << " " << Fields.size() << "\n"
        << ReadFile(Dir + "/stderr.txt");
    /* Minimal X, minimal Y, maximal X: the plane's edge at x = 1 moves to */
    /* x = 2, out of the view. A loaded machine may still be laying the     */
    /* panel out, or take the click after the keys: the value is typed      */
    /* again over the field, found anew, until the preview shows it.        */
    auto Moved = [&] {
        const int Now = PreviewPixels(Shot, View);
        return Now > 100 && Now < Before * 85 / 100;
    };
    bool Changed = false;
    for (int Try = 0; Try < 3 && !Changed; Try++) {
        WaitForStillScreen();
        Fields = RealFields(Shot, View.Right);
        if (Fields.size() != 5)
            continue;
        const Box &MaxX = Fields[2];
        Shell("xdotool mousemove " + std::to_string((MaxX.Left + MaxX.Right) / 2) + " " +
              std::to_string((MaxX.Top + MaxX.Bottom) / 2) + " click 1 sleep 0.3 key ctrl+a type 2");
        Shell("xdotool key Return");
        Changed = WaitForScreen(Moved, 50);
    }
    EXPECT_TRUE(Changed) << Before;
    /* The panel's buttons follow its fields and options: OK is the eighth */
    /* stop after the maximal X.                                           */
    for (int i = 0; i < 8; i++)
        Shell("xdotool key Tab sleep 0.1");
    Shell("xdotool key Return");
    EXPECT_TRUE(WaitForLog("Processed \"SPLANE_#")) << ReadFile(Dir + "/stderr.txt");
}

/* More constructors and edit and symbolic operations on the cubic patch  */
/* and the segment, against their definitions.                             */
TEST_F(AppSurfacesTest, MoreOperationsAgainstTheirDefinitions)
{
    std::string Log = RunSteps({Load("Cubic.vtd", "Cubic_000001"), Load("Seg.vtd", "Seg_000001"),
                                "FVRN_MDLR_SRF_BILINEAR;G'Bil';V-1 -1 1;V1 -1 0;V-1 1 0;V1 1 1;",
                                "FVRN_MDLR_SRF_EXTRUDE;G'Ext';O'Seg_000001';V0 1 0;R1;R1;B0;I0;",
                                "FVRN_MDLR_SRF_INTERPOL;G'Itp';I3;I3;I3;I3;LP9,E3 0 0 0,E3 1 0 0,E3 2 0 0,E3 0 1 0,"
                                "E3 1 1 1,E3 2 1 2,E3 0 2 0,E3 1 2 2,E3 2 2 4;",
                                "FVRN_MDLR_SRF_REVERSE;G'Rvs';O'Cubic_000001';s0;",
                                "FVRN_MDLR_SRF_REPARAM;G'Rep';O'Cubic_000001';R5;R2;S1301;",
                                "FVRN_MDLR_SRF_REFINE;G'Ref';O'Cubic_000001';R0.5;B0;S1301;",
                                "FVRN_MDLR_SRF_DERIVE;G'Der';O'Cubic_000001';S1301;",
                                "FVRN_MDLR_SRF_NRML_SRF;G'Nrm';O'Cubic_000001';", "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    std::vector<SavedSrf> Cubic = SavedSurfaces(Scene, "Cubic_000001");
    ASSERT_EQ(Cubic.size(), 1u) << Log;
    const SavedSrf &C = Cubic[0];
    auto One = [&](const char *Name) {
        std::vector<SavedSrf> S = SavedSurfaces(Scene, Name);
        EXPECT_EQ(S.size(), 1u) << Name << "\n" << Log;
        return S.empty() ? SavedSrf() : S[0];
    };
    auto Near = [](const std::vector<double> &a, const std::vector<double> &b, double Tol, const char *What) {
        for (size_t c = 0; c < a.size() && c < b.size(); c++)
            EXPECT_NEAR(a[c], b[c], Tol) << What << " " << c;
    };
    /* The bilinear corners; the extrusion of x = 1 along y; the           */
    /* interpolant through its grid.                                        */
    const SavedSrf Bil = One("BIL"), Ext = One("EXT"), Itp = One("ITP");
    ASSERT_FALSE(Bil.Pts.empty() || Ext.Pts.empty() || Itp.Pts.empty());
    Near(Bil.At(Bil.Min(0), Bil.Min(1)), {-1, -1, 1}, 1e-12, "bilinear 00");
    Near(Bil.At(Bil.Max(0), Bil.Max(1)), {1, 1, 1}, 1e-12, "bilinear 11");
    Sample(Ext, 100, [](double, double, const std::vector<double> &P) {
        EXPECT_NEAR(P[0], 1.0, 1e-12);
        EXPECT_GE(P[1], -1e-12);
        EXPECT_LE(P[1], 1 + 1e-12);
    });
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++)
            Near(Itp.At(Itp.Min(0) + (Itp.Max(0) - Itp.Min(0)) * i / 2, Itp.Min(1) + (Itp.Max(1) - Itp.Min(1)) * j / 2),
                 {double(i), double(j), double(i * j)}, 1e-9, "interpolated point");
    /* U and V exchanged; U mapped onto [2, 5] (start and end swapped); a  */
    /* knot more in U, the same surface.                                    */
    const SavedSrf Rvs = One("RVS"), Rep = One("REP"), Ref = One("REF");
    ASSERT_FALSE(Rvs.Pts.empty() || Rep.Pts.empty() || Ref.Pts.empty());
    EXPECT_DOUBLE_EQ(Rep.Min(0), 2.0);
    EXPECT_DOUBLE_EQ(Rep.Max(0), 5.0);
    EXPECT_EQ(Ref.Len[0], C.Len[0] + 1);
    for (double u : {0.0, 0.2, 0.7, 1.0})
        for (double v : {0.0, 0.45, 1.0}) {
            Near(Rvs.At(v, u), C.At(u, v), 1e-12, "reversed");
            Near(Rep.At(2 + 3 * u, v), C.At(u, v), 1e-12, "reparametrised");
            Near(Ref.At(u, v), C.At(u, v), 1e-12, "refined");
        }
    /* The U derivative against central differences; the normal field      */
    /* orthogonal to both tangents.                                         */
    const SavedSrf Der = One("DER"), Nrm = One("NRM");
    ASSERT_FALSE(Der.Pts.empty() || Nrm.Pts.empty());
    const double h = 1e-5;
    Sample(
        C, 50,
        [&](double u, double v, const std::vector<double> &) {
            std::vector<double> Pu = C.At(u + h, v), Mu = C.At(u - h, v), Pv = C.At(u, v + h), Mv = C.At(u, v - h);
            std::vector<double> Su(3), Sv(3), D = Der.At(u, v), N = Nrm.At(u, v);
            for (int c = 0; c < 3; c++)
                Su[c] = (Pu[c] - Mu[c]) / (2 * h), Sv[c] = (Pv[c] - Mv[c]) / (2 * h);
            Near(D, Su, 1e-7, "derivative");
            EXPECT_NEAR(N[0] * Su[0] + N[1] * Su[1] + N[2] * Su[2], 0.0, 1e-7);
            EXPECT_NEAR(N[0] * Sv[0] + N[1] * Sv[1] + N[2] * Sv[2], 0.0, 1e-7);
            EXPECT_GT(std::hypot(N[0], N[1], N[2]), 0.1);
        },
        0.05);
}

/* The plane a function made, saved, and the program started again on the */
/* saved object, whose surface points were moved up to z = 3: a surface   */
/* rebuilt from the parameter string differs from the one read back. The  */
/* object's "Edit" (the action bound to a key of the scene tree) reopens   */
/* the Plane panel; its OK rebuilds the surface from the panel's values:   */
/* the object printed before is the file's, after it the plane of the      */
/* values it was made with (the panel's defaults would span [-1, 1]^2 at  */
/* z = 0).                                                                  */
TEST_F(AppSurfacesTest, ASavedPlaneReopensItsPanelWithItsValuesAndIsRebuiltFromThem)
{
    RunSteps({"FVRN_MDLR_SRF_PLANE;G'Pln';R-1;R0;R0;R1;R0.5;I2;I2;", "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Saved = ReadFile(Testing + "/Tests/All.vtd");
    const size_t From = Saved.find("\n    [OBJECT [params"), To = Saved.rfind("\n    ]");
    ASSERT_TRUE(From != std::string::npos && To != std::string::npos && To > From) << Saved;
    std::string Obj = Saved.substr(From + 1, To + 6 - (From + 1));
    const size_t Srf = Obj.find("[SURFACE");
    ASSERT_NE(Srf, std::string::npos) << Obj;
    Obj = Obj.substr(0, Srf) + std::regex_replace(Obj.substr(Srf), std::regex(" 0\\.5\\]"), " 3]");
    const std::string Path = Dir + "/Pln.vtd";
    std::ofstream(Path) << Obj << "\n";

    std::ofstream(Dir + "/TarvexGui.cfg") << "OglSetup 1\n";
    Ender End{Start({ShippedConfig("KeyMouseBinding {\n  \"e\" \"HIERARCHY\" \"VRN_DSP_OBJECT_EDIT_GEOM\"\n"
                                   "  \"p\" \"HIERARCHY\" \"VRN_DSP_OBJECT_PRINT_DETAILS\"\n}\n"),
                     "-m", Path})};
    const Box View = WaitForView();
    ASSERT_FALSE(View.Empty()) << ReadFile(Dir + "/stderr.txt");
    /* The plane's row in the scene tree, by the blue of its icon. */
    int RowX = -1, RowY = -1;
    ASSERT_TRUE(WaitForScreen([&] {
        for (int y = View.Top; y < View.Bottom && RowX < 0; y++)
            for (int x = View.Right + 5; x < Shot.Width && RowX < 0; x++)
                if (Shot.Is(x, y, 50, 100, 200))
                    RowX = x, RowY = y;
        return RowX >= 0;
    })) << ReadFile(Dir + "/stderr.txt");
    /* Key on the plane's row, chosen first unless Chosen (a click on the   */
    /* chosen row would edit its label); the focus first, which no window   */
    /* manager hands over.                                                   */
    auto RowKeys = [&](const char *Key, bool Chosen) {
        const std::string Choose = Chosen ? ""
                                          : "mousemove " + std::to_string(RowX + 40) + " " + std::to_string(RowY) +
                                                " click 1 sleep 0.5 mousemove 1279 1023 sleep 0.3 ";
        return "xdotool search --onlyvisible --name '^Tarvex$' windowfocus --sync %1 sleep 0.3 " + Choose + "key " +
               Key;
    };
    auto OnRow = [&](const char *Key, bool Chosen) { EXPECT_EQ(Shell(RowKeys(Key, Chosen)), 0); };
    /* The row's summary, printed after the log's first From bytes: a     */
    /* loaded program may lose the click or the key (a closing panel takes */
    /* them), so both are sent again until it comes.                       */
    auto PrintsRow = [&](const std::string &Summary, size_t From) {
        return SendUntil(RowKeys("p", false),
                         [&](const std::string &L) { return L.size() > From && Has(L.substr(From), Summary); });
    };
    auto Count = [](const std::string &Log, const std::string &What) {
        int n = 0;
        for (size_t At = Log.find(What); At != std::string::npos; At = Log.find(What, At + 1))
            n++;
        return n;
    };
    /* As read back: the file's surface. */
    ASSERT_TRUE(PrintsRow("[0 1 3]\n", 0)) << ReadFile(Dir + "/stderr.txt");
    /* The panel of the function that made it, with its five real fields. */
    OnRow("e", true);
    std::vector<Box> Fields;
    ASSERT_TRUE(WaitForScreen([&] {
        Fields = RealFields(Shot, View.Right);
        return Fields.size() == 5;
    })) << Fields.size()
        << "\n"
        << ReadFile(Dir + "/stderr.txt");
    EXPECT_TRUE(WaitForLog("Plane surface constructor\n")) << ReadFile(Dir + "/stderr.txt");
    const int Processed = Count(WholeLines(), "Processed \"PLN_#");
    /* OK is the seventh stop after the Z level, the last real field. A    */
    /* loaded machine may still be laying the panel out, or lose the click: */
    /* the field is found anew on a still screen and the keys sent again   */
    /* while the panel shows.                                               */
    bool Done = false;
    for (int Try = 0; Try < 3 && !Done; Try++) {
        WaitForStillScreen();
        Fields = RealFields(Shot, View.Right);
        if (Fields.size() != 5)
            break;
        const Box &Z = Fields[4];
        Shell("xdotool search --onlyvisible --name '^Tarvex$' windowfocus --sync %1 mousemove " +
              std::to_string((Z.Left + Z.Right) / 2) + " " + std::to_string((Z.Top + Z.Bottom) / 2) +
              " click 1 sleep 0.5");
        for (int i = 0; i < 7; i++)
            Shell("xdotool key Tab sleep 0.1");
        Shell("xdotool key Return");
        Done =
            WaitForLogThat([&](const std::string &Log) { return Count(Log, "Processed \"PLN_#") > Processed; }, 10000);
    }
    ASSERT_TRUE(Done) << ReadFile(Dir + "/stderr.txt");
    const size_t Committed = WholeLines().rfind("Processed \"PLN_#");
    /* As rebuilt: the plane of the parameter string, which it keeps. */
    ASSERT_TRUE(PrintsRow("[0 1 0.5]\n", Committed)) << ReadFile(Dir + "/stderr.txt");
    /* One print, when the keys went twice. */
    std::string Printed = WholeLines().substr(Committed);
    const size_t Again = Printed.find("Parameters: \"FVRN_MDLR_SRF_PLANE;", Printed.find("Parameters: \"") + 1);
    Printed = Printed.substr(0, Again);
    /* The name parameter is the object's own name now. */
    EXPECT_TRUE(std::regex_search(
        Printed, std::regex("Parameters: \"FVRN_MDLR_SRF_PLANE;G\"PLN_#[0-9]+\";R-1;R0;R0;R1;R0\\.5;I2;I2;")))
        << Printed;
    std::vector<SavedSrf> Plane = SavedSurfaces(Printed, "PLN");
    ASSERT_EQ(Plane.size(), 1u) << Printed;
    Sample(Plane[0], 50, [](double u, double v, const std::vector<double> &P) {
        EXPECT_NEAR(P[0], -1 + u, 1e-12);
        EXPECT_NEAR(P[1], v, 1e-12);
        EXPECT_NEAR(P[2], 0.5, 1e-12);
    });
}

/* The name of the object whose block Block is: the first word outside  */
/* its attributes (brackets and quoted texts skipped).                      */
std::string ObjectName(const std::string &Block)
{
    int Depth = 0;
    bool Quoted = false;
    std::string Word;
    for (size_t i = std::string("[OBJECT").size(); i < Block.size(); i++) {
        const char c = Block[i];
        if (Quoted) {
            Quoted = !(c == '"' && Block[i - 1] != '\\');
            continue;
        }
        if (c == '"')
            Quoted = true;
        else if (c == '[')
            Depth++;
        else if (c == ']')
            Depth--;
        else if (Depth == 0 && !std::isspace(static_cast<unsigned char>(c)))
            Word += c;
        else if (!Word.empty())
            return Word;
    }
    return Word;
}

/* The block of the scene's top-level object named Name (its unique      */
/* suffix aside); empty when none is.                                       */
std::string ObjectBlock(const std::string &Scene, const std::string &Name)
{
    for (size_t At = Scene.find("\n    [OBJECT"); At != std::string::npos; At = Scene.find("\n    [OBJECT", At + 1)) {
        const std::string Block = BlockAt(Scene, At + 5), Own = ObjectName(Block);
        if (Own == Name || Own.rfind(Name + "_#", 0) == 0)
            return Block;
    }
    return "";
}

/* The numbers of every "[Head a b c]" (or "[Head a]" with One) of Text. */
std::vector<std::vector<double>> Tagged(const std::string &Text, const std::string &Head, bool One = false)
{
    const std::string N = "([-0-9.e+]+)";
    const std::regex R("\\[" + Head + " " + N + (One ? "" : " " + N + " " + N) + "\\]");
    std::vector<std::vector<double>> Out;
    for (auto It = std::sregex_iterator(Text.begin(), Text.end(), R); It != std::sregex_iterator(); ++It) {
        Out.emplace_back();
        for (size_t i = 1; i < It->size(); i++)
            Out.back().push_back(std::stod((*It)[i]));
    }
    return Out;
}

/* A saved vertex: its position and its "rgb" colour (-1 without one). */
struct SavedVertex {
    double P[3];
    int Rgb[3] = {-1, -1, -1};
};

/* The vertices of each polygon or polyline of Text, in order. */
std::vector<std::vector<SavedVertex>> SavedPolys(const std::string &Text)
{
    std::vector<std::vector<SavedVertex>> Polys;
    const std::regex Head("\\[POLY\\s");
    for (auto It = std::sregex_iterator(Text.begin(), Text.end(), Head); It != std::sregex_iterator(); ++It) {
        const std::string Poly = BlockAt(Text, It->position());
        Polys.emplace_back();
        for (size_t V = Poly.find("[V "); V != std::string::npos; V = Poly.find("[V ", V + 1)) {
            std::string Vertex = BlockAt(Poly, V);
            SavedVertex S;
            std::smatch M;
            if (std::regex_search(Vertex, M, std::regex("\\[rgb \"(\\d+),(\\d+),(\\d+)\"\\]")))
                for (int c = 0; c < 3; c++)
                    S.Rgb[c] = std::stoi(M[c + 1]);
            /* The attributes out, the position is what numbers remain.    */
            Vertex = std::regex_replace(Vertex.substr(3, Vertex.size() - 4), std::regex("\\[[^\\]]*\\]"), " ");
            std::istringstream In(Vertex);
            int n = 0;
            for (std::string W; n < 3 && In >> W;)
                if (W.find_first_not_of("-0123456789.e+") == std::string::npos)
                    S.P[n++] = std::stod(W);
            if (n == 3)
                Polys.back().push_back(S);
        }
    }
    return Polys;
}

/* The control points of three coordinates of every curve of Text, curve */
/* by curve.                                                                */
std::vector<std::vector<std::vector<double>>> SavedCurvePoints(const std::string &Text)
{
    std::vector<std::vector<std::vector<double>>> Crvs;
    for (size_t At = Text.find("[CURVE"); At != std::string::npos; At = Text.find("[CURVE", At + 1)) {
        const std::string Pts = BlockAt(Text, At);
        Crvs.push_back({});
        const std::regex Pt("\\[([-0-9.e+]+) ([-0-9.e+]+) ([-0-9.e+]+)\\]");
        for (auto It = std::sregex_iterator(Pts.begin(), Pts.end(), Pt); It != std::sregex_iterator(); ++It)
            Crvs.back().push_back({std::stod((*It)[1]), std::stod((*It)[2]), std::stod((*It)[3])});
    }
    return Crvs;
}

/* The paraboloid z = x^2 + y^2 over [-1, 1]^2 as a biquadratic Bezier    */
/* patch (x = 2u - 1, y = 2v - 1; the Bernstein coefficients of           */
/* (2u - 1)^2 are 1, -1, 1), and planes z = c over [-2, 2]^2.              */
class AppSurfaceEvalTest : public AppSurfacesTest {
protected:
    void SetUp() override
    {
        AppSurfacesTest::SetUp();
        std::string Mesh;
        const double a[3] = {1, -1, 1};
        for (int j = 0; j < 3; j++)
            for (int i = 0; i < 3; i++)
                Mesh += " [" + std::to_string(i - 1) + " " + std::to_string(j - 1) + " " +
                        std::to_string(static_cast<int>(a[i] + a[j])) + "]";
        std::ofstream(Testing + "/Data/Para.vtd")
            << "[OBJECT Para\n    [SURFACE BEZIER E3 [DIR 3 3] [DIR 3 3]" << Mesh << "]\n]\n";
        for (auto [Name, z] : {std::pair{"Lvl", "0.25"}, std::pair{"Low", "-1"}})
            std::ofstream(Testing + "/Data/" + Name + ".vtd")
                << "[OBJECT " << Name << "\n    [SURFACE BEZIER E3 [DIR 2 2] [DIR 2 2] [-2 -2 " << z << "] [2 -2 " << z
                << "] [-2 2 " << z << "] [2 2 " << z << "]]\n]\n";
        /* The rational sphere of radius 1/2 about the origin and the     */
        /* cylinder of radius 2 from z = 0 to 1 about the z axis: the      */
        /* circle of nine quadratic arcs' points (weights 1 and 1 / sqrt 2) */
        /* revolving a half circle and a segment.                            */
        const double w = std::sqrt(0.5);
        const int Ring[9][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
        auto Revolved = [&](const char *Name, const std::vector<std::array<double, 3>> &Profile, const char *VDir) {
            std::ofstream Out(Testing + "/Data/" + Name + ".vtd");
            Out.precision(17);
            Out << "[OBJECT " << Name << "\n    [SURFACE BSPLINE P3 [DIR 9 3 [KV 0 0 0 1 1 2 2 3 3 4 4 4]] " << VDir;
            for (const auto &[r, z, b] : Profile)
                for (int i = 0; i < 9; i++) {
                    const double a = (i % 2 ? w : 1.0) * b;
                    Out << " [" << a << " " << a * r * Ring[i][0] << " " << a * r * Ring[i][1] << " " << a * z << "]";
                }
            Out << "]\n]\n";
        };
        Revolved("Sph", {{0, -0.5, 1}, {0.5, -0.5, w}, {0.5, 0, 1}, {0.5, 0.5, w}, {0, 0.5, 1}},
                 "[DIR 5 3 [KV 0 0 0 1 1 2 2 2]]");
        Revolved("Cyl", {{2, 0, 1}, {2, 1, 1}}, "[DIR 2 2 [KV 0 0 1 1]]");
        std::ofstream(Testing + "/Data/Wide.vtd")
            << "[OBJECT Wide\n    [SURFACE BSPLINE E3 [DIR 2 2 [KV 2 2 5 5]] [DIR 2 2 [KV -1 -1 0.5 0.5]] [0 0 0] "
               "[1 0 0] [0 1 0] [1 1 0]]\n]\n";
    }
};

/* The point-wise evaluations at (u, v) = (0.75, 0.5) of the paraboloid, */
/* its point (0.5, 0, 0.25): the position, the tangents Su = (2, 0, 2) and */
/* the normal Su x Sv = (-4, 0, 4), raw and of unit length; the principal  */
/* curvatures of the surface of revolution z = r^2 at r = 1/2 (2 / (1 + */
/* 4 r^2)^(3/2) along the meridian (1, 0, 1), 2 / (1 + 4 r^2)^(1/2) along */
/* the parallel (0, 1, 0); in the parameter plane along u and v); those  */
/* of a cylinder of radius 2; and the domain of a B-spline surface,       */
/* printed and committed.                                                  */
TEST_F(AppSurfaceEvalTest, PointEvaluationsAreTheDifferentialGeometryOfTheSurface)
{
    const std::string At = "O'Para_000001';R0.75;R0.5;";
    std::string Log = RunSteps({
        Load("Para.vtd", "Para_000001"),
        Load("Wide.vtd", "Wide_000001"),
        "FVRN_MDLR_SRF_DOMAIN;G'Dom';O'Wide_000001';",
        "FVRN_MDLR_SRF_EVAL;G'Pos';" + At,
        "FVRN_MDLR_SRF_EVAL_TAN;G'Tu';" + At + "S1301;B0;",
        "FVRN_MDLR_SRF_EVAL_TAN;G'Tv';" + At + "S1302;B1;",
        "FVRN_MDLR_SRF_EVAL_NRML;G'Nr';" + At + "B0;",
        "FVRN_MDLR_SRF_EVAL_NRML;G'Nu';" + At + "B1;",
        "FVRN_MDLR_SRF_EVAL_CRVTR;G'Ke';" + At + "B0;",
        "FVRN_MDLR_SRF_EVAL_CRVTR;G'Kp';" + At + "B1;",
        Load("Cyl.vtd", "Cyl_000001"),
        "FVRN_MDLR_SRF_EVAL_CRVTR;G'Kc';O'Cyl_000001';R1.3;R0.6;B0;",
        "FVRN_MDLR_SRF_EVAL;G'Out';O'Para_000001';R1.5;R0.5;",
        "FVRN_MDLR_TESTING_SAVE;G'All';B1;",
    });
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    EXPECT_TRUE(Has(Log, "[Srf Domain]: Evaluated domain [2.000000  5.000000] x [-1.000000  0.500000]\n")) << Log;
    std::vector<std::vector<double>> Dom = Tagged(ObjectBlock(Scene, "DOM"), "NUMBER", true);
    ASSERT_EQ(Dom.size(), 4u) << Log;
    const double Want[4] = {2, 5, -1, 0.5};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(Dom[i][0], Want[i]) << i;
    EXPECT_TRUE(Has(Log, "Evaluated position [ 0.500000 0.000000 0.250000].\n")) << Log;
    const double r = 1 / std::sqrt(2.0);
    const struct {
        const char *Name, *Head;
        std::vector<double> Want;
    } Vectors[] = {
        {"POS", "CTLPT E3", {0.5, 0, 0.25}}, {"TU", "VECTOR", {2, 0, 2}},  {"TV", "VECTOR", {0, 1, 0}},
        {"NR", "VECTOR", {-4, 0, 4}},        {"NU", "VECTOR", {-r, 0, r}},
    };
    for (const auto &V : Vectors) {
        std::vector<std::vector<double>> Got = Tagged(ObjectBlock(Scene, V.Name), V.Head);
        ASSERT_EQ(Got.size(), 1u) << V.Name << "\n" << Log;
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(Got[0][c], V.Want[c], 1e-12) << V.Name << " " << c;
    }
    /* Each curvature list: direction 1, curvature 1, direction 2,         */
    /* curvature 2; matched to the meridian's and the parallel's by their  */
    /* directions (their order and the normal's side aside).               */
    const struct {
        const char *Name;
        std::vector<double> Meridian, Parallel;
    } Lists[] = {{"KE", {r, 0, r}, {0, 1, 0}}, {"KP", {1, 0, 0}, {0, 1, 0}}};
    for (const auto &K : Lists) {
        const std::string Block = ObjectBlock(Scene, K.Name);
        std::vector<std::vector<double>> D = Tagged(Block, "VECTOR"), N = Tagged(Block, "NUMBER", true);
        ASSERT_EQ(D.size(), 2u) << K.Name << "\n" << Log;
        ASSERT_EQ(N.size(), 2u) << K.Name;
        for (int i = 0; i < 2; i++) {
            const double Len = std::hypot(D[i][0], D[i][1], D[i][2]);
            ASSERT_GT(Len, 1e-9) << K.Name;
            auto Along = [&](const std::vector<double> &W) {
                return std::fabs(D[i][0] * W[0] + D[i][1] * W[1] + D[i][2] * W[2]) / Len;
            };
            const bool Meridian = Along(K.Meridian) > Along(K.Parallel);
            EXPECT_NEAR(Along(Meridian ? K.Meridian : K.Parallel), 1.0, 1e-9) << K.Name << " " << i;
            EXPECT_NEAR(std::fabs(N[i][0]), Meridian ? 2 / std::pow(2.0, 1.5) : 2 / std::sqrt(2.0), 1e-9)
                << K.Name << " " << i;
        }
        EXPECT_NE(std::fabs(N[0][0]), std::fabs(N[1][0]) * 1.0) << K.Name;
    }
    EXPECT_TRUE(Has(Log, "Evaluated principle curvature 1: ")) << Log;
    /* The cylinder of radius 2: curvature 1/2 across it (its circle of    */
    /* curvature of radius 2), none along it.                              */
    std::vector<std::vector<double>> Kc = Tagged(ObjectBlock(Scene, "KC"), "NUMBER", true);
    ASSERT_EQ(Kc.size(), 2u) << Log;
    std::sort(Kc.begin(), Kc.end(), [](const auto &a, const auto &b) { return std::fabs(a[0]) < std::fabs(b[0]); });
    EXPECT_NEAR(Kc[0][0], 0.0, 1e-9);
    EXPECT_NEAR(1 / std::fabs(Kc[1][0]), 2.0, 1e-9);
    /* A parameter outside the domain: no point. */
    EXPECT_TRUE(ObjectBlock(Scene, "OUT").empty()) << Log;
}

/* The evaluations that make geometry: the circle where the plane         */
/* z = 1/4 meets the paraboloid (radius 1/2; in the paraboloid's         */
/* parameters radius 1/4 about (1/2, 1/2)), and none with z = -1; the    */
/* silhouettes of the paraboloid along x (the parabola x = 0, z = y^2)  */
/* and of the sphere along z (its equator) by both tracers; the boundary  */
/* curves of the cubic patch (the rows and columns of its mesh); its      */
/* tessellations, on it; a blend; the patch coloured by its x through     */
/* mapping functions.                                                      */
TEST_F(AppSurfaceEvalTest, GeometryEvaluationsLieWhereTheirDefinitionsPutThem)
{
    /* The cubic patch coloured by its own x (its u) through the map from */
    /* black to (200, 100, 50) and the mapping function F.                */
    auto Colour = [](const char *Name, const char *F) {
        return std::string("FVRN_MDLR_SRF_VISUALIZE;G'") + Name +
               "';O'Cubic_000001';O'Cubic_000001';I1;V0 0 0;c2,0 0 0,200 100 50;G'" + F + "';R0;B0;V0 0 1;";
    };
    std::string Log = RunSteps({
        Load("Para.vtd", "Para_000001"),
        Load("Lvl.vtd", "Lvl_000001"),
        Load("Low.vtd", "Low_000001"),
        Load("Cubic.vtd", "Cubic_000001"),
        "FVRN_MDLR_SRF_EVAL_INTER;G'Ixe';O'Para_000001';O'Lvl_000001';R0.01;R0.001;R1e-10;B1;",
        "FVRN_MDLR_SRF_EVAL_INTER;G'Ixp';O'Para_000001';O'Lvl_000001';R0.01;R0.001;R1e-10;B0;",
        "FVRN_MDLR_SRF_EVAL_INTER;G'Ixn';O'Para_000001';O'Low_000001';R0.01;R0.001;R1e-10;B1;",
        "FVRN_MDLR_SRF_EVAL_SILH;G'Sln';O'Para_000001';V1 0 0;B1;R20;R0.01;R0.01;R1e-10;",
        "FVRN_MDLR_SRF_EVAL_SILH;G'Slg';O'Para_000001';V1 0 0;B0;R20;R0.01;R0.01;R1e-10;",
        Load("Sph.vtd", "Sph_000001"),
        "FVRN_MDLR_SRF_EVAL_SILH;G'Ssn';O'Sph_000001';V0 0 1;B1;R20;R0.01;R0.01;R1e-10;",
        "FVRN_MDLR_SRF_EVAL_SILH;G'Ssg';O'Sph_000001';V0 0 1;B0;R20;R0.01;R0.01;R1e-10;",
        "FVRN_MDLR_SRF_EVAL_BNDRY;G'Bnd';O'Cubic_000001';",
        "FVRN_MDLR_SRF_EVAL_PLGN_TESS;G'Pgn';O'Cubic_000001';B1;B0;R0.01;R0;",
        "FVRN_MDLR_SRF_EVAL_PLGN_TESS;G'Pgt';O'Cubic_000001';B1;B1;R0.01;R0.05;",
        "FVRN_MDLR_SRF_EVAL_PLLN_TESS;G'Plt';O'Cubic_000001';B0;I3;I4;I2;R10;",
        "FVRN_MDLR_SRF_EVAL_BLEND;G'Bld';O'Para_000001';O'Lvl_000001';R0.25;",
        Colour("Vsq", "x^2"),
        Colour("Vlg", "log(x)"),
        Colour("Vbd", "sin(x"),
        "FVRN_MDLR_TESTING_SAVE;G'All';B1;",
    });
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    /* The intersections: linear curves through points on the circle.     */
    const struct {
        const char *Name;
        double Cx, Cy, Radius, z;
    } Circles[] = {{"IXE", 0, 0, 0.5, 0.25}, {"IXP", 0.5, 0.5, 0.25, 0}};
    for (const auto &C : Circles) {
        size_t n = 0;
        double Angle[2] = {10, -10};
        for (const auto &Crv : SavedCurvePoints(ObjectBlock(Scene, C.Name)))
            for (const auto &P : Crv) {
                EXPECT_NEAR(std::hypot(P[0] - C.Cx, P[1] - C.Cy), C.Radius, 1e-6) << C.Name;
                EXPECT_NEAR(P[2], C.z, 1e-6) << C.Name;
                const double a = std::atan2(P[1] - C.Cy, P[0] - C.Cx);
                Angle[0] = std::min(Angle[0], a), Angle[1] = std::max(Angle[1], a);
                n++;
            }
        EXPECT_GT(n, 20u) << C.Name << "\n" << Log;
        EXPECT_GT(Angle[1] - Angle[0], 1.9 * M_PI) << C.Name << ": all round";
    }
    EXPECT_TRUE(Has(Log, "[Srf Srf Inter Evaluation]: Surfaces do not intersect.\n")) << Log;
    EXPECT_TRUE(ObjectBlock(Scene, "IXN").empty());
    for (const char *Name : {"SLN", "SLG"}) {
        size_t n = 0;
        double Lowest = 1, Highest = -1;
        for (const auto &Line : SavedPolys(ObjectBlock(Scene, Name)))
            for (const SavedVertex &V : Line) {
                EXPECT_NEAR(V.P[0], 0.0, 1e-7) << Name;
                EXPECT_NEAR(V.P[2], V.P[1] * V.P[1], 1e-7) << Name;
                Lowest = std::min(Lowest, V.P[1]), Highest = std::max(Highest, V.P[1]);
                n++;
            }
        EXPECT_GT(n, 10u) << Name << "\n" << Log;
        EXPECT_LT(Lowest, -0.99) << Name << ": from edge to edge";
        EXPECT_GT(Highest, 0.99) << Name;
    }
    /* The sphere seen along z: its equator, all round.                   */
    for (const char *Name : {"SSN", "SSG"}) {
        size_t n = 0;
        double Angle[2] = {10, -10};
        for (const auto &Line : SavedPolys(ObjectBlock(Scene, Name)))
            for (const SavedVertex &V : Line) {
                EXPECT_NEAR(V.P[2], 0.0, 1e-6) << Name;
                EXPECT_NEAR(std::hypot(V.P[0], V.P[1]), 0.5, 1e-6) << Name;
                const double a = std::atan2(V.P[1], V.P[0]);
                Angle[0] = std::min(Angle[0], a), Angle[1] = std::max(Angle[1], a);
                n++;
            }
        EXPECT_GT(n, 10u) << Name << "\n" << Log;
        EXPECT_GT(Angle[1] - Angle[0], 1.8 * M_PI) << Name << ": all round";
    }
    /* The boundary: four cubics, each a row or a column of the mesh.     */
    const std::vector<std::vector<double>> Mesh = CubicPatch();
    const auto Bnd = SavedCurvePoints(ObjectBlock(Scene, "BND"));
    ASSERT_EQ(Bnd.size(), 4u) << Log;
    for (const auto &Crv : Bnd) {
        ASSERT_EQ(Crv.size(), 4u);
        int Matched = 0;
        for (int Line = 0; Line < 4; Line++) {
            /* Rows v = 0, 1 and columns u = 0, 1 of the 4 x 4 mesh.       */
            auto Mine = [&](int k) {
                const int i = Line < 2 ? k : 3 * (Line - 2), j = Line < 2 ? 3 * Line : k;
                return Mesh[i + 4 * j];
            };
            bool Same = true, Reversed = true;
            for (int k = 0; k < 4; k++)
                for (int c = 0; c < 3; c++) {
                    Same = Same && std::fabs(Crv[k][c] - Mine(k)[c]) < 1e-12;
                    Reversed = Reversed && std::fabs(Crv[k][c] - Mine(3 - k)[c]) < 1e-12;
                }
            Matched += Same || Reversed;
        }
        EXPECT_EQ(Matched, 1);
    }
    /* The tessellations, of the patch whose x and y are its u and v: the */
    /* polygons and polylines on it; triangles of edges no longer than     */
    /* 0.05 (cut in space, their new vertices within the tolerance of it). */
    const SavedSrf Cubic = SavedSurfaces(Scene, "Cubic_000001").at(0);
    const struct {
        const char *Name;
        double OnPatch, MaxEdge;
    } Tessellations[] = {{"PGN", 1e-9, 0}, {"PGT", 0.01, 0.05}, {"PLT", 1e-9, 0}};
    for (const auto &T : Tessellations) {
        const auto Polys = SavedPolys(ObjectBlock(Scene, T.Name));
        EXPECT_GT(Polys.size(), 6u) << T.Name << "\n" << Log;
        for (const auto &Poly : Polys) {
            for (const SavedVertex &V : Poly)
                EXPECT_NEAR(V.P[2], Cubic.At(V.P[0], V.P[1])[2], T.OnPatch) << T.Name;
            if (T.MaxEdge == 0)
                continue;
            EXPECT_EQ(Poly.size(), 3u);
            for (size_t k = 0; k < Poly.size(); k++) {
                const double *a = Poly[k].P, *b = Poly[(k + 1) % Poly.size()].P;
                EXPECT_LE(std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]), T.MaxEdge + 1e-12);
            }
        }
    }
    /* The colours: the map at f(x) clipped to [0, 1], each channel       */
    /* truncated; log(x) is never above 0 on [0, 1]; a text that does not */
    /* parse leaves f(x) = x, with a message.                              */
    const struct {
        const char *Name;
        double (*F)(double);
    } Colourings[] = {{"VSQ", [](double x) { return x * x; }},
                      {"VLG", [](double) { return 0.0; }},
                      {"VBD", [](double x) { return x; }}};
    for (const auto &C : Colourings) {
        size_t n = 0;
        for (const auto &Poly : SavedPolys(ObjectBlock(Scene, C.Name)))
            for (const SavedVertex &V : Poly) {
                const double f = C.F(V.P[0]);
                EXPECT_NEAR(V.Rgb[0], std::floor(200 * f), 1) << C.Name << " at x " << V.P[0];
                EXPECT_NEAR(V.Rgb[1], std::floor(100 * f), 1) << C.Name;
                EXPECT_NEAR(V.Rgb[2], std::floor(50 * f), 1) << C.Name;
                n++;
            }
        EXPECT_GT(n, 20u) << C.Name << "\n" << Log;
    }
    EXPECT_TRUE(Has(Log, "Failed to parse a meaningful mapping function out of \"sin(x\".  Ignored.")) << Log;
    EXPECT_FALSE(Has(Log, "out of \"x^2\"")) << Log;
    /* The blend a quarter of the way: 3/4 of the paraboloid and 1/4 of    */
    /* the plane, at the same parameters.                                   */
    const std::vector<SavedSrf> Blend = SavedSurfaces(Scene, "BLD"), Para = SavedSurfaces(Scene, "Para_000001"),
                                Lvl = SavedSurfaces(Scene, "Lvl_000001");
    ASSERT_EQ(Blend.size(), 1u) << Log;
    ASSERT_EQ(Para.size(), 1u);
    ASSERT_EQ(Lvl.size(), 1u);
    Sample(Blend[0], 100, [&](double u, double v, const std::vector<double> &P) {
        const std::vector<double> A = Para[0].At(u, v), B = Lvl[0].At(u, v);
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(P[c], 0.75 * A[c] + 0.25 * B[c], 1e-12) << c;
    });
}

/* The single-point edit: mesh point (1, 2) of the cubic patch moved,    */
/* the others kept; an index past the mesh refused. The whole-surface    */
/* editor rebuilds the patch it loads, refuses a mesh of the wrong size, */
/* and makes a B-spline of its knots.                                    */
TEST_F(AppSurfacesTest, TheEditorsMoveOnePointAndRebuildTheSurface)
{
    std::string Pts15 = "LP15";
    for (int i = 0; i < 15; i++)
        Pts15 += ",E3 " + std::to_string(i % 4) + " " + std::to_string(i / 4) + " 0";
    std::string Log = RunSteps({
        Load("Cubic.vtd", "Cubic_000001"),
        "FVRN_MDLR_SRF_EDIT_PT;G'Ept';O'Cubic_000001';I1;I2;V5 6 7;",
        "FVRN_MDLR_SRF_EDIT_PT;G'Bad';O'Cubic_000001';I4;I0;V5 6 7;",
        "FVRN_MDLR_SRF_EDIT_SRF;G'Eds';O'Cubic_000001';I4;I4;I4;I4;E1;B0;LN0;E1;B0;LN0;LP0;IW1;C_S6;",
        "FVRN_MDLR_SRF_EDIT_SRF;G'Odd';O'NONE';I4;I4;I4;I4;E1;B0;LN0;E1;B0;LN0;" + Pts15 + ";",
        "FVRN_MDLR_TESTING_SAVE;G'All';B1;",
    });
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    EXPECT_TRUE(Has(Log, "[Edit Ctl Pt]: CtlPt Index is wrong (expected between [0, 3] x [0, 3]).\n")) << Log;
    EXPECT_TRUE(SavedSurfaces(Scene, "BAD").empty());
    const std::vector<SavedSrf> In = SavedSurfaces(Scene, "Cubic_000001"), Ept = SavedSurfaces(Scene, "EPT"),
                                Eds = SavedSurfaces(Scene, "EDS");
    ASSERT_EQ(In.size(), 1u) << Log;
    ASSERT_EQ(Ept.size(), 1u) << Log;
    ASSERT_EQ(Ept[0].Pts.size(), 16u);
    const std::vector<double> Moved = {5, 6, 7};
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(Ept[0].Pts[i], i == 1 + 2 * 4 ? Moved : In[0].Pts[i]) << i;
    ASSERT_EQ(Eds.size(), 1u) << Log;
    EXPECT_EQ(Eds[0].Pts, In[0].Pts);
    EXPECT_EQ(Eds[0].Order[0], 4);
    EXPECT_TRUE(Has(Log, "[Edit Surface]: Control mesh length (15) not equal to set sizes (4 x 4).\n")) << Log;
    EXPECT_TRUE(SavedSurfaces(Scene, "ODD").empty());
}

/* The surface editor in the view, on a saved scene of a surface it made */
/* from a loaded one: the planar quadratic B-spline of the 5 x 3 mesh    */
/* (0.75 i, j, 0), its U knots 0 0 0 0.5 1 2 2 2 (general end            */
/* conditions) and its U basis shown.                                     */
class AppSurfaceEditorViewTest : public AppEditorView<AppSurfacesTest> {};

/* The U basis spans the mesh's width above it whatever the knots' domain */
/* ([0, 2] here), the knot marks at their places along it. A Ctrl+Shift  */
/* drag of the mark of knot 0.5 to three quarters of the way makes it     */
/* 1.5, past knot 1: the vector stays non-decreasing, the dragged knot    */
/* after knot 1. A drag of mesh point (1, 1) to where (1.25, 0.5) shows  */
/* moves that point of the edited surface and bends its middle isoline in */
/* the view; the surface's text the program prints (its parameters and   */
/* its control points, as a scene file holds them) has the knots and the  */
/* point where the mouse left them, the other points where they were. The */
/* view maps x and y by the preview's box (x 0 to 3, y 0 to 2).          */
TEST_F(AppSurfaceEditorViewTest, CtrlShiftDragsMoveTheKnotAndTheControlPointUnderTheMouse)
{
    std::vector<std::vector<double>> Mesh;
    std::string MeshText;
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 5; i++) {
            Mesh.push_back({0.75 * i, double(j), 0.0});
            MeshText += " [" + std::to_string(0.75 * i) + " " + std::to_string(j) + " 0]";
        }
    std::ofstream(Testing + "/Data/Grid.vtd")
        << "[OBJECT Grid\n    [SURFACE BSPLINE E3 [DIR 5 3 [KV 0 0 0 0.5 1 2 2 2]] [DIR 3 3 [KV 0 0 0 1 1 1]]"
        << MeshText << "]\n]\n";
    RunSteps({Load("Grid.vtd", "Grid"),
              "FVRN_MDLR_SRF_EDIT_SRF;G'Grd';O'Grid';I3;I3;I5;I3;E0;B1;LN0;E1;B0;LN0;LP0;IW1;C_S6;",
              "FVRN_MDLR_TESTING_SAVE;G'Srf';B1;"});
    /* The input surface shrunk into a corner of the view, away from the */
    /* edit (which builds on its own lists): a click on the edit picks    */
    /* the edit.                                                           */
    const std::string Path = Testing + "/Tests/Srf.vtd";
    std::string Scene = ReadFile(Path);
    const std::string Input = ObjectBlock(Scene, "Grid");
    const std::vector<SavedSrf> Read = SurfacesIn(Input);
    ASSERT_EQ(Read.size(), 1u) << Scene;
    std::string Shrunk = Input.substr(0, Input.find("[SURFACE")) +
                         "[SURFACE BSPLINE E3 [DIR 5 3 [KV 0 0 0 0.5 1 2 2 2]]" + " [DIR 3 3 [KV 0 0 0 1 1 1]]";
    for (const auto &P : Read[0].Pts) {
        char Pt[64];
        std::snprintf(Pt, sizeof Pt, " [%.17g %.17g 0]", -1 + 0.02 * P[0], -1 + 0.02 * P[1]);
        Shrunk += Pt;
    }
    ASSERT_EQ(Read[0].Pts, Mesh) << Input;
    std::ofstream(Path) << Scene.replace(Scene.find(Input), Input.size(), Shrunk + "]\n    ]");
    StopAtEnd Guard{this, StartEditor(Path, 7, "Edit all surface's parameters", true)};
    ASSERT_FALSE(View.Empty());
    /* The preview, in the edited object's red, and the knot axis above  */
    /* it as wide: rows of red across the box's width (its edges and the  */
    /* isolines along U), the box's bottom edge the lowest; its top edge   */
    /* 2 units up, x and y alike.                                          */
    auto Red = [](const unsigned char *p) { return p[0] > 150 && p[1] < 40 && p[2] < 40; };
    /* Each row's red: its first and last column, its pixels. */
    struct RowSpan {
        int First = 1 << 30, Last = -1, Count = 0;
    };
    auto RedRows = [&] {
        std::map<int, RowSpan> Rows;
        for (auto [x, y] : Pixels(Red)) {
            RowSpan &R = Rows[y];
            R.First = std::min(R.First, x), R.Last = std::max(R.Last, x), R.Count++;
        }
        return Rows;
    };
    const std::map<int, RowSpan> Rows = RedRows();
    int Left = 1 << 30, Right = -1, Bottom = -1;
    for (const auto &[y, R] : Rows)
        if (R.Count > 100)
            Left = std::min(Left, R.First + 1), Right = std::max(Right, R.Last - 1), Bottom = y;
    ASSERT_GT(Right - Left, 100) << Log();
    const double Unit = (Right - Left) / 3.0;
    /* Whether a red line runs all across the box near y (in units). */
    auto FullRowNear = [&](const std::map<int, RowSpan> &R, double y) {
        const int Row = static_cast<int>(std::lround(Bottom - y * Unit));
        for (int r = Row - 2; r <= Row + 2; r++)
            if (R.count(r) && R.at(r).Count > 2.8 * Unit)
                return true;
        return false;
    };
    EXPECT_TRUE(FullRowNear(Rows, 2)) << "the box's top edge where x and y alike put it";
    EXPECT_TRUE(FullRowNear(Rows, 1)) << "the straight middle isoline";
    const int Top = static_cast<int>(std::lround(Bottom - 2 * Unit));
    auto At = [&](double x, double y) {
        return std::to_string(static_cast<int>(std::lround(Left + x * Unit))) + " " +
               std::to_string(static_cast<int>(std::lround(Bottom - y * Unit)));
    };
    /* The basis functions from the left of the box to its right, above it. */
    int BLeft = 1 << 30, BRight = -1, BBottom = -1;
    for (int i = 0; i < 5; i++) {
        const auto Px = Pixels([i](const unsigned char *p) { return IsBasis(p, i); });
        ASSERT_GT(Px.size(), 40u) << i << "\n" << Log();
        for (auto [x, y] : Px)
            BLeft = std::min(BLeft, x + 1), BRight = std::max(BRight, x - 1), BBottom = std::max(BBottom, y);
    }
    EXPECT_NEAR(BLeft, Left, 4);
    EXPECT_NEAR(BRight, Right, 4);
    EXPECT_LT(BBottom, Top);
    /* The marks: columns of many mark pixels above the box (the knot    */
    /* axis, one pixel high, adds one to each column it crosses), at 0,   */
    /* 0.5, 1 and 2 of the domain [0, 2].                                 */
    auto Mark = [](const unsigned char *p) { return IsNear(p, 151, 240, 255); };
    std::map<int, int> Columns;
    for (auto [x, y] : Pixels(Mark))
        if (y < Top - 3)
            Columns[x]++;
    std::vector<int> Marks;
    for (auto [x, n] : Columns)
        if (n > 4 && (Marks.empty() || x > Marks.back() + 4))
            Marks.push_back(x);
    ASSERT_EQ(Marks.size(), 4u) << Columns.size() << "\n" << Log();
    const double Along[4] = {0, 0.25, 0.5, 1};
    for (int i = 0; i < 4; i++)
        EXPECT_NEAR(Marks[i], Left + Along[i] * (Right - Left), 4) << i;
    double MarkY = 0;
    int MarkN = 0;
    for (auto [x, y] : Pixels(Mark))
        if (y < Top - 3 && std::abs(x - Marks[1]) <= 1)
            MarkY += y, MarkN++;
    ASSERT_GT(MarkN, 4);
    const std::string From = std::to_string(Marks[1]) + " " + std::to_string(std::lround(MarkY / MarkN));
    auto Drag = [&](const std::string &Start, const std::function<std::string(double)> &Path) {
        std::vector<std::string> Points{Start};
        for (int s = 1; s <= 4; s++)
            Points.push_back(Path(s / 4.0));
        return CtrlShiftDrag(Points);
    };
    /* A click on the surface's edge x = 3 (the y axis runs along x = 0)  */
    /* prints its details, after its parameters its text: the surface of  */
    /* the Nth print. A motion with Shift alone first gives the pick its  */
    /* masks back: while a panel that drags is open its control points    */
    /* are pickable.                                                       */
    auto Printed = [&](int N) {
        EXPECT_EQ(Shell("xdotool mousemove " + At(3, 0.5) +
                        " sleep 0.3 keydown shift sleep 0.3 mousemove_relative 1 0 sleep 0.3 mousemove " + At(3, 0.5) +
                        " sleep 0.3 keyup shift sleep 0.3 click 1 sleep 0.5 key d"),
                  0);
        SavedSrf Got;
        EXPECT_TRUE(WaitForLogThat([&](const std::string &L) {
            size_t P = std::string::npos;
            for (int i = 0; i < N; i++)
                P = L.find("Parameters: \"FVRN_MDLR_SRF_EDIT_SRF;", P + 1);
            const size_t S = P == std::string::npos ? P : L.find("[SURFACE", P);
            if (S == std::string::npos || L.find("\n", BlockAt(L, S).size() + S) == std::string::npos)
                return false;
            const std::vector<SavedSrf> Srfs = SurfacesIn(BlockAt(L, S));
            if (Srfs.size() != 1 || Srfs[0].Pts.size() != 15)
                return false;
            Got = Srfs[0];
            return true;
        })) << Log();
        return Got;
    };
    const SavedSrf Before = Printed(1);
    ASSERT_EQ(Before.Pts, Mesh) << Log();
    EXPECT_EQ(Before.KV[0], (std::vector<double>{0, 0, 0, 0.5, 1, 2, 2, 2}));
    ASSERT_EQ(Drag(From,
                   [&](double s) {
                       const double To = Left + 0.75 * (Right - Left);
                       return std::to_string(std::lround(Marks[1] + s * (To - Marks[1]))) + " " +
                              std::to_string(std::lround(MarkY / MarkN));
                   }),
              0);
    const SavedSrf Knotted = Printed(2);
    ASSERT_EQ(Knotted.KV[0].size(), 8u) << Log();
    EXPECT_TRUE(std::is_sorted(Knotted.KV[0].begin(), Knotted.KV[0].end())) << Log();
    EXPECT_EQ(Knotted.KV[0][3], 1.0);
    EXPECT_NEAR(Knotted.KV[0][4], 1.5, 2 * 3.0 / (Right - Left)) << Log();
    EXPECT_EQ(Knotted.Pts, Mesh);
    ASSERT_EQ(Drag(At(0.75, 1), [&](double s) { return At(0.75 + 0.5 * s, 1 - 0.5 * s); }), 0);
    const SavedSrf Moved = Printed(3);
    ASSERT_EQ(Moved.Pts.size(), 15u) << Log();
    EXPECT_NEAR(Moved.Pts[6][0], 1.25, 3 / Unit) << Log();
    EXPECT_NEAR(Moved.Pts[6][1], 0.5, 3 / Unit) << Log();
    EXPECT_NEAR(Moved.Pts[6][2], 0.0, 1e-9);
    for (int i = 0; i < 15; i++)
        if (i != 6)
            EXPECT_EQ(Moved.Pts[i], Mesh[i]) << i;
    EXPECT_EQ(Moved.KV[0], Knotted.KV[0]);
    /* The middle isoline, v = 1/2, dips to 0.75 where the point pulls it. */
    EXPECT_TRUE(WaitForScreen([&] { return !FullRowNear(RedRows(), 1); })) << Log();
}

} // namespace
