/* The shipped trivariates plug-in in the program under the test X server:
 * its groups registered, the messages of bad input, and the trivariates,
 * surfaces, numbers and polygons its functions commit (driven by the
 * testing procedure and saved by the testing plug-in) against their
 * mathematics: shapes kept by subdivision, refinement and degree raising,
 * derivatives, gradients and Hessians against finite differences,
 * revolutions on their circles, and the colours of the visualisation. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "AppPluginSteps.h"
#include "AppSavedTrivars.h"

using namespace tarvex_app;

namespace {

/* A curved box, polynomial or rational (the weights vary). */
SavedTV Curved(bool Rational)
{
    return MakeTV({4, 3, 3}, {3, 3, 2}, 3, Rational, [Rational](int i, int j, int k) {
        const double w = Rational ? 1.0 + 0.3 * ((i + 2 * j + k) % 3) : 1.0;
        const double P[3] = {i + 0.2 * j * k, j + 0.3 * std::sin(1.0 + i), k + 0.15 * i * j};
        std::vector<double> Q;
        if (Rational)
            Q.push_back(w);
        for (double c : P)
            Q.push_back(Rational ? w * c : c);
        return Q;
    });
}

/* The identity of [0, 1]^3, and constant or linear properties over it. */
SavedTV Cube()
{
    return MakeTV({2, 2, 2}, {2, 2, 2}, 3, false, [](int i, int j, int k) {
        return std::vector<double>{double(i), double(j), double(k)};
    });
}

/* The numbers of the list object Name's members, in order. */
std::vector<double> ListNumbers(const std::string &Scene, const std::string &Name)
{
    std::vector<double> Out;
    size_t At = SavedObjectAt(Scene, Name, "[OBJECT");
    if (At == std::string::npos)
        return Out;
    const std::regex Member("\\] " + Name + "_[0-9]+_#[0-9]+\\n\\s*\\[NUMBER ([^\\]]+)\\]");
    for (auto It = std::sregex_iterator(Scene.begin() + At, Scene.end(), Member); It != std::sregex_iterator(); ++It)
        Out.push_back(std::stod((*It)[1]));
    return Out;
}

/* The vertex lines of the polygon object Name, in order. */
std::vector<std::string> VertexLines(const std::string &Scene, const std::string &Name)
{
    std::vector<std::string> Out;
    size_t At = SavedObjectAt(Scene, Name, "[POLYGONS");
    if (At == std::string::npos)
        return Out;
    const size_t End = std::min(Scene.find("[OBJECT", At + 1), Scene.size());
    for (At = Scene.find("[V ", At); At < End; At = Scene.find("[V ", At + 1))
        Out.push_back(Scene.substr(At + 3, Scene.find('\n', At) - At - 3));
    return Out;
}

/* The vertex colours of the polygon object Name ((-1, -1, -1) uncoloured). */
std::vector<std::array<int, 3>> VertexColours(const std::string &Scene, const std::string &Name)
{
    std::vector<std::array<int, 3>> Out;
    const std::regex Rgb("\\[rgb \"([0-9]+),([0-9]+),([0-9]+)\"\\]");
    for (const std::string &Line : VertexLines(Scene, Name)) {
        std::smatch M;
        Out.push_back(std::regex_search(Line, M, Rgb)
                          ? std::array<int, 3>{std::stoi(M[1]), std::stoi(M[2]), std::stoi(M[3])}
                          : std::array<int, 3>{-1, -1, -1});
    }
    return Out;
}

/* The vertex positions of the polygon object Name: the numbers after   */
/* the vertex's attributes and tags.                                     */
std::vector<std::array<double, 3>> Vertices(const std::string &Scene, const std::string &Name)
{
    std::vector<std::array<double, 3>> Out;
    for (const std::string &Line : VertexLines(Scene, Name)) {
        std::istringstream In(
            std::regex_replace(std::regex_replace(Line, std::regex("\\[[^\\]]*\\]"), ""), std::regex("INTERNAL"), ""));
        std::array<double, 3> P;
        if (In >> P[0] >> P[1] >> P[2])
            Out.push_back(P);
    }
    return Out;
}

class AppTrivarsTest : public AppPluginStepsFixture {
protected:
    void SetUp() override
    {
        AppPluginStepsFixture::SetUp();
        auto Write = [&](const std::string &Name, const SavedTV &T) {
            std::ofstream(Testing + "/Data/" + Name + ".vtd") << DataFile(Name, T.Text());
        };
        Write("TvP", Curved(false));
        Write("TvR", Curved(true));
        Write("Cube", Cube());
        /* A scalar field: its gradient and Hessian against differences. */
        Write("Fld", MakeTV({4, 4, 4}, {3, 3, 3}, 1, false, [](int i, int j, int k) {
                  return std::vector<double>{std::sin(0.7 * i + 0.3 * j) + 0.25 * k * k - 0.1 * i * k};
              }));
        Write("Rgb", MakeTV({2, 2, 2}, {2, 2, 2}, 3, false, [](int, int, int) {
                  return std::vector<double>{200, 300, -5};
              }));
        Write("Lin",
              MakeTV({2, 2, 2}, {2, 2, 2}, 1, false, [](int i, int, int) { return std::vector<double>{5.0 * i}; }));
        Write("Flat", MakeTV({2, 2, 2}, {2, 2, 2}, 1, false, [](int, int, int) { return std::vector<double>{2.5}; }));
        /* x = u, y = v, z = u + (w - 1/2)^2: folded over w = 1/2, where   */
        /* its Jacobian 2 (w - 1/2) changes sign ((w - 1/2)^2 has the     */
        /* Bernstein coefficients 1/4, -1/4, 1/4).                         */
        Write("Fold", MakeTV({2, 2, 3}, {2, 2, 3}, 3, false, [](int i, int j, int k) {
                  return std::vector<double>{double(i), double(j), i + (k == 1 ? -0.25 : 0.25)};
              }));
        /* u^2 + v^2 + w^2 and u^2 + v^2 (u^2 has the Bernstein            */
        /* coefficients 0, 0, 1): spheres and cylinders about the origin.  */
        Write("Sph", MakeTV({3, 3, 3}, {3, 3, 3}, 1, false, [](int i, int j, int k) {
                  return std::vector<double>{double((i == 2) + (j == 2) + (k == 2))};
              }));
        Write("Cyl", MakeTV({3, 3, 3}, {3, 3, 3}, 1, false,
                            [](int i, int j, int) { return std::vector<double>{double((i == 2) + (j == 2))}; }));
        /* The profile below, moved by (0, 2, 0.5). */
        std::ofstream(Testing + "/Data/Prof2.vtd")
            << "[OBJECT Prof2\n    [SURFACE BSPLINE E3 [DIR 2 2 [KV 0 0 1 1]] [DIR 2 2 [KV 0 0 1 1]] [1 2 0.5] [2 2 "
               "0.5] [1 2 1.5] [2 2 1.5]]\n]\n";
        /* A profile in the XZ plane: x in [1, 2], z in [0, 1]. */
        std::ofstream(Testing + "/Data/Prof.vtd")
            << "[OBJECT Prof\n    [SURFACE BSPLINE E3 [DIR 2 2 [KV 0 0 1 1]] [DIR 2 2 [KV 0 0 1 1]] [1 0 0] [2 0 0] "
               "[1 0 1] [2 0 1]]\n]\n";
    }

    std::string Path(const std::string &Name) const { return Testing + "/Data/" + Name; }
    std::string Saved() const { return ReadFile(Testing + "/Tests/All.vtd"); }
};

TEST_F(AppTrivarsTest, AFreshTreeRegistersTheFourGroupsInOrder)
{
    const std::string Log = RunSteps({});
    size_t Last = 0;
    for (const char *G : {"Trivar Constructors Operations", "Trivar Evaluation", "Edit Trivar's Operations",
                          "Volumetric Visualization"}) {
        const size_t At = Log.find(std::string("\tRegistered \"") + G + "\".\n");
        ASSERT_NE(At, std::string::npos) << G << "\n" << Log;
        EXPECT_GT(At, Last) << G;
        Last = At;
    }
}

/* The domain of the unit cube: its message and six labelled numbers. */
TEST_F(AppTrivarsTest, TheDomainOfAUnitTrivariateIsShownAndListed)
{
    const std::string Log = RunSteps({Load("Cube.vtd", "Cube"), "FVRN_MDLR_TRIVAR_EVAL_DOMAIN;G'Dom';O'Cube';",
                                      "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    EXPECT_NE(Log.find("Evaluated domain [0.000000  1.000000] x [0.000000  1.000000] x [0.000000  1.000000]\n"),
              std::string::npos)
        << Log;
    const std::string Scene = Saved();
    EXPECT_EQ(ListNumbers(Scene, "DOM"), (std::vector<double>{0, 1, 0, 1, 0, 1}));
    for (const char *Label : {"UMin", "UMax", "VMin", "VMax", "WMin", "WMax"})
        EXPECT_NE(Scene.find(std::string("[label \"") + Label + "\"]"), std::string::npos) << Label;
}

/* Bad input of each group: its status line and no result; the cases     */
/* beside them that pass make their result.                                */
TEST_F(AppTrivarsTest, BadInputGivesItsMessageAndNoResult)
{
    {
        std::ofstream Vol(Path("V10.vol"));
        for (int i = 0; i < 1000; i++)
            Vol << (i % 10) * 0.5 << (i % 7 == 6 ? "\n" : " ");
    }
    {
        std::ofstream Short(Path("Short.vol"));
        for (int i = 0; i < 999; i++)
            Short << i << " ";
        std::ofstream(Path("Junk.vol")) << "volume of 1000 samples follows\n";
    }
    auto Volume = [&](const std::string &Name, const std::string &File, int Type, int Size) {
        const std::string N = "I" + std::to_string(Size) + ";";
        return "FVRN_MDLR_LOAD_VOLUME_TRIVAR;G'" + Name + "';f'" + Path(File) + "';I" + std::to_string(Type) + ";" + N +
               N + N + "I2;I2;I2;";
    };
    auto Unloaded = [&](const std::string &File) {
        return "[Volume to Trivariate]: Failed to load volume \"" + Path(File) + "\".";
    };
    std::string Pts = "LP64";
    for (int i = 0; i < 64; i++)
        Pts += ",E3 " + std::to_string(i % 4) + " " + std::to_string(i / 4 % 4) + " " + std::to_string(i / 16);
    const std::string Log = RunSteps({
        Load("Cube.vtd", "Cube"),
        "FVRN_MDLR_TRIVAR_FROM_SRFS;G'Few';B0;LO3,'A','B','C';I4;",
        "FVRN_MDLR_LOAD_VOLUME_TRIVAR;G'Vol11';f'" + Path("V10.vol") + "';I1;I10;I10;I10;I11;I2;I2;",
        "FVRN_MDLR_LOAD_VOLUME_TRIVAR;G'Vol10';f'" + Path("V10.vol") + "';I1;I10;I10;I10;I10;I2;I2;",
        Volume("VolShort", "Short.vol", 1, 10),
        Volume("VolJunk", "Junk.vol", 1, 10),
        Volume("VolNone", "Missing.vol", 1, 10),
        Volume("VolHuge", "V10.vol", 1, 100000),
        Volume("VolBin", "V10.vol", 6, 10),
        "FVRN_MDLR_TRIVAR_DIVIDE;G'Div1';O'Cube';R1.0;T1301;",
        "FVRN_MDLR_TRIVAR_DIVIDE;G'Div5';O'Cube';R0.5;T1301;",
        "FVRN_MDLR_TRIVAR_RAISE;G'Raise4';O'Cube';I2;T1301;",
        "FVRN_MDLR_TRIVAR_REPARAM;G'Zero';O'Cube';R0.5;R0.5;T1302;",
        "FVRN_MDLR_TRIVAR_EDIT_TV;G'Edit';O'NONE';I4;I4;I4;I5;I4;I4;E0;B0;LN0;E0;B0;LN0;E0;B0;LN0;" + Pts + ";",
        "FVRN_MDLR_TESTING_SAVE;G'All';B1;",
    });
    const std::string Scene = Saved();
    /* Short, unreadable, missing, of the wrong size or encoding: refused. */
    for (const auto &[File, Result] :
         {std::pair{"Short.vol", "VOLSHORT"}, std::pair{"Junk.vol", "VOLJUNK"}, std::pair{"Missing.vol", "VOLNONE"},
          std::pair{"V10.vol", "VOLHUGE"}, std::pair{"V10.vol", "VOLBIN"}}) {
        EXPECT_NE(Log.find(Unloaded(File)), std::string::npos) << File << "\n" << Log;
        EXPECT_TRUE(SavedTrivars(Scene, Result).empty()) << Result;
    }
    ExpectBadInputCases(
        Log,
        {
            {"[Trivar from Surfaces]: Need at least 4 surfaces to build Trivar.", "FEW", false},
            {"[Volume to Trivariate]: Volume dimension (size) cannot be smaller than order.", "VOL11", false},
            {"[Divide trivariate]: Failed to divide Trivar.", "DIV1", false},
            {"[Raise trivariate degree]: New order less than existing order.", "RAISE4", false},
            {"[Trivariate reparam.]: Zero size region selected.", "ZERO", false},
            {"[Edit a Trivar]: Control mesh length (64) not equal to set sizes (5 x 4 x 4).", "EDIT", false},
        },
        [&](const char *r) { return !SavedTrivars(Scene, r).empty(); });
    /* Order 10 on ten samples loads them; the middle of [0, 0.5) is 0.5. */
    const std::vector<SavedTV> Vol = SavedTrivars(Scene, "VOL10");
    ASSERT_EQ(Vol.size(), 1u) << Log;
    EXPECT_EQ(Vol[0].Order, (std::array<int, 3>{10, 2, 2}));
    /* Division at 0.5: two trivariates over [0, 0.5] and [0.5, 1] in u.  */
    const std::vector<SavedTV> Halves = SavedTrivars(Scene, "DIV5");
    ASSERT_EQ(Halves.size(), 2u) << Log;
    EXPECT_DOUBLE_EQ(Halves[0].Min(0), 0.0);
    EXPECT_DOUBLE_EQ(Halves[0].Max(0), 0.5);
    EXPECT_DOUBLE_EQ(Halves[1].Min(0), 0.5);
    EXPECT_DOUBLE_EQ(Halves[1].Max(0), 1.0);
}

/* The trivariate of a chain whose domain holds t in direction d. */
const SavedTV &Holding(const std::vector<SavedTV> &Chain, int d, double t)
{
    for (const SavedTV &T : Chain)
        if (t <= T.Max(d))
            return T;
    return Chain.back();
}

/* Division, refinement (at one knot and at all) and degree raising keep */
/* the shape: the results equal the input at 1000 parameters, polynomial  */
/* and rational; the derivative equals central differences.               */
TEST_F(AppTrivarsTest, StructuralOperationsKeepTheShapeAndDerivativesMatchDifferences)
{
    std::vector<std::string> Steps;
    /* Loading picks objects by name prefix: neither name starts the other. */
    for (const char *X : {"TvP", "TvR"}) {
        const std::string x = X;
        Steps.push_back(Load(x + ".vtd", x));
        for (const std::string &S : {"FVRN_MDLR_TRIVAR_DIVIDE;G'" + x + "Div';O'" + x + "';R0.37;T1302;",
                                     "FVRN_MDLR_TRIVAR_REFINE;G'" + x + "Ref';O'" + x + "';R0.6;T1303;B0;",
                                     "FVRN_MDLR_TRIVAR_REFINE;G'" + x + "All';O'" + x + "';R0.5;T1301;B1;",
                                     "FVRN_MDLR_TRIVAR_RAISE;G'" + x + "Up';O'" + x + "';I5;T1301;",
                                     "FVRN_MDLR_TRIVAR_DERIVE;G'" + x + "Du';O'" + x + "';T1301;",
                                     "FVRN_MDLR_TRIVAR_EVAL;G'" + x + "Pt';O'" + x + "';V0.25 0.5 0.75;"})
            Steps.push_back(S);
    }
    Steps.push_back("FVRN_MDLR_TESTING_SAVE;G'All';B1;");
    const std::string Log = RunSteps(Steps), Scene = Saved();
    for (bool Rational : {false, true}) {
        SCOPED_TRACE(Rational ? "rational" : "polynomial");
        const std::string X = Rational ? "TVR" : "TVP";
        const SavedTV In = Curved(Rational);
        auto Of = [](const SavedTV &T) { return [&T](double u, double v, double w) { return T.At(u, v, w); }; };
        const std::vector<SavedTV> Div = SavedTrivars(Scene, X + "DIV");
        ASSERT_EQ(Div.size(), 2u) << Log;
        EXPECT_NEAR(Div[0].Max(1), 0.37, 1e-14);
        EXPECT_LT(Deviation(Of(In), [&](double u, double v, double w) { return Holding(Div, 1, v).At(u, v, w); }),
                  1e-12);
        for (const char *Op : {"REF", "ALL", "UP"}) {
            const std::vector<SavedTV> R = SavedTrivars(Scene, X + Op);
            ASSERT_EQ(R.size(), 1u) << Op << "\n" << Log;
            EXPECT_LT(Deviation(Of(In), Of(R[0])), 1e-12) << Op;
        }
        EXPECT_EQ(SavedTrivars(Scene, X + "REF")[0].Len[2], In.Len[2] + 1);
        EXPECT_GT(SavedTrivars(Scene, X + "ALL")[0].Len[0], In.Len[0]);
        EXPECT_EQ(SavedTrivars(Scene, X + "UP")[0].Order[0], 5);
        const std::vector<SavedTV> Du = SavedTrivars(Scene, X + "DU");
        ASSERT_EQ(Du.size(), 1u) << Log;
        const double h = 1e-6;
        EXPECT_LT(Deviation(Of(Du[0]),
                            [&](double u, double v, double w) {
                                std::vector<double> a = In.At(u + h, v, w), b = In.At(u - h, v, w);
                                for (size_t c = 0; c < a.size(); c++)
                                    a[c] = (a[c] - b[c]) / (2 * h);
                                return a;
                            }),
                  1e-7);
        /* The point: of the input's point type, the weight first.       */
        const std::regex Pt("\\] " + X + "PT_#[0-9]+\\n\\s*\\[CTLPT (E|P)3 ([^\\]]+)\\]");
        std::smatch M;
        ASSERT_TRUE(std::regex_search(Scene, M, Pt)) << Scene.substr(0, 2000);
        EXPECT_EQ(M[1], Rational ? "P" : "E");
        std::istringstream Nums(M[2]);
        std::vector<double> C;
        for (double c; Nums >> c;)
            C.push_back(c);
        ASSERT_EQ(C.size(), Rational ? 4u : 3u);
        const std::vector<double> E = In.At(0.25, 0.5, 0.75);
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(Rational ? C[c + 1] / C[0] : C[c], E[c], 1e-12);
    }
}

/* The gradient and the Hessian of a scalar field against central        */
/* differences of its values (read back from the data file's record).     */
TEST_F(AppTrivarsTest, GradientAndHessianMatchDifferencesOfTheField)
{
    const std::string Log =
        RunSteps({Load("Fld.vtd", "Fld"), "FVRN_MDLR_TRIVAR_EVAL_GRADIENT;G'Grad';O'Fld';V0.3 0.55 0.7;",
                  "FVRN_MDLR_TRIVAR_EVAL_HESSIAN;G'Hess';O'Fld';V0.3 0.55 0.7;", "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = Saved();
    const SavedTV F = TrivarAt(ReadFile(Path("Fld.vtd")), ReadFile(Path("Fld.vtd")).find("[TRIVAR"));
    const double t[3] = {0.3, 0.55, 0.7}, h = 1e-4;
    auto At = [&](double du, double dv, double dw) { return F.At(t[0] + du, t[1] + dv, t[2] + dw)[0]; };
    auto Step = [&](int d, double s) {
        std::array<double, 3> e{0, 0, 0};
        e[d] = s;
        return e;
    };
    std::smatch M;
    ASSERT_TRUE(std::regex_search(Scene, M, std::regex("\\] GRAD_#[0-9]+\\n\\s*\\[VECTOR ([^\\]]+)\\]"))) << Log;
    std::istringstream G(M[1]);
    for (int d = 0; d < 3; d++) {
        double g;
        G >> g;
        const auto a = Step(d, h), b = Step(d, -h);
        EXPECT_NEAR(g, (At(a[0], a[1], a[2]) - At(b[0], b[1], b[2])) / (2 * h), 1e-7) << d;
    }
    const std::vector<double> H = ListNumbers(Scene, "HESS");
    ASSERT_EQ(H.size(), 9u) << Log;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            const auto a = Step(i, h), b = Step(j, h);
            auto Val = [&](double si, double sj) {
                return At(si * a[0] + sj * b[0], si * a[1] + sj * b[1], si * a[2] + sj * b[2]);
            };
            const double D = (Val(1, 1) - Val(1, -1) - Val(-1, 1) + Val(-1, -1)) / (4 * h * h);
            EXPECT_NEAR(H[3 * i + j], D, 1e-5) << i << j;
        }
    for (const char *Label : {"00", "01", "12", "22"})
        EXPECT_NE(Scene.find(std::string("[label \"") + Label + "\"]"), std::string::npos) << Label;
}

/* Revolution from 270 to 90 degrees equals 90 to 270; its points lie on */
/* the circles of the profile's points, exactly when rational.            */
TEST_F(AppTrivarsTest, RevolutionsSweepTheirProfileAlongCircles)
{
    const std::string Log = RunSteps({
        Load("Prof.vtd", "Prof"),
        "FVRN_MDLR_TRIVAR_OF_REV;G'RevA';O'Prof';B1;R270;R90;",
        "FVRN_MDLR_TRIVAR_OF_REV;G'RevB';O'Prof';B1;R90;R270;",
        "FVRN_MDLR_TRIVAR_OF_REV;G'RevP';O'Prof';B0;R90;R270;",
        "FVRN_MDLR_TESTING_SAVE;G'All';B1;",
    });
    const std::string Scene = Saved();
    const std::vector<SavedTV> A = SavedTrivars(Scene, "REVA"), B = SavedTrivars(Scene, "REVB"),
                               P = SavedTrivars(Scene, "REVP");
    ASSERT_EQ(A.size(), 1u) << Log;
    ASSERT_EQ(B.size(), 1u) << Log;
    ASSERT_EQ(P.size(), 1u) << Log;
    EXPECT_EQ(A[0].Text(), B[0].Text());
    EXPECT_TRUE(B[0].Rational);
    EXPECT_FALSE(P[0].Rational);
    for (const auto &[T, Tol] : {std::pair{&B[0], 1e-12}, std::pair{&P[0], 3e-4}})
        for (int s = 0; s < 1000; s++) {
            const double a = (s % 10) / 9.0, b = (s / 10 % 10) / 9.0, c = (s / 100) / 9.0;
            const std::vector<double> Q = T->AtShare(a, b, c);
            /* The profile's point at (u, v) is (1 + u, 0, v).             */
            const double u = T->Min(0) + a * (T->Max(0) - T->Min(0)), v = T->Min(1) + b * (T->Max(1) - T->Min(1));
            /* Relative: a cubic quarter circle strays up to 2.7e-4 of its radius. */
            EXPECT_NEAR(std::hypot(Q[0], Q[1]) / (1 + u), 1, Tol) << s;
            EXPECT_NEAR(Q[2], v, 1e-12) << s;
            const double Angle = std::atan2(Q[1], Q[0]) * 180 / M_PI;
            EXPECT_TRUE(Angle >= 90 - 1e-6 || Angle <= -90 + 1e-6) << Angle;
        }
}

/* The colours of a blue-to-red map at t in [0, 1]. */
std::array<double, 3> BlueToRed(double t)
{
    return {255 * t, 0, 255 * (1 - t)};
}

void ExpectColours(const std::string &Scene, const std::string &Name,
                   const std::function<std::array<double, 3>(const std::array<double, 3> &)> &Expected)
{
    const std::vector<std::array<double, 3>> P = Vertices(Scene, Name);
    const std::vector<std::array<int, 3>> C = VertexColours(Scene, Name);
    ASSERT_GT(P.size(), 20u) << Name;
    ASSERT_EQ(C.size(), P.size()) << Name;
    for (size_t i = 0; i < P.size(); i++) {
        const std::array<double, 3> E = Expected(P[i]);
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(C[i][c], E[c], 1.0) << Name << " vertex " << i << " colour " << c;
    }
}

/* Over the identity cube the properties' values are known at every      */
/* vertex: boundaries, sections and iso-surfaces coloured or placed       */
/* accordingly, the panel's adjustments announced.                       */
TEST_F(AppTrivarsTest, VolumetricViewsColourAndPlaceByTheProperty)
{
    auto Vis = [](const std::string &Name, const std::string &Prop, int Coord, const std::string &MinMax, int Mode,
                  double Value) {
        return "FVRN_MDLR_VOLUMETRIC_VISUAL;G'" + Name + "';O'Cube';O'" + Prop + "';I" + std::to_string(Coord) + ";V" +
               MinMax + " 0;c2,0 0 255,255 0 0;s" + std::to_string(Mode) + ";T1301;R" + std::to_string(Value) +
               ";R0.5;R0.3;B0;V0 0 1;";
    };
    const std::string Log = RunSteps({Load("Cube.vtd", "Cube"), Load("Rgb.vtd", "Rgb"), Load("Lin.vtd", "Lin"),
                                      Load("Flat.vtd", "Flat"), Load("Sph.vtd", "Sph"),
                                      Vis("VisSph", "Sph", 1, "0 3", 3, 0.25), Vis("VisRgb", "Rgb", 0, "0 1", 0, 0.5),
                                      Vis("VisCrd", "Rgb", 4, "0 1", 0, 0.5), Vis("VisLin", "Lin", 1, "0 5", 0, 0.5),
                                      Vis("VisIso", "Lin", 1, "0 5", 1, 0.25), Vis("VisMid", "Lin", 1, "0 5", 3, 2.5),
                                      Vis("VisHi", "Lin", 1, "0 5", 3, 7), Vis("VisFlat", "Flat", 1, "2.5 2.5", 0, 0.5),
                                      Vis("VisDsp", "Rgb", 1, "0 1", 4, 0.01), "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = Saved();
    for (const char *Message :
         {"Property coordinates requested (4) is above dimension of property object [1..3]. Used 3 instead.\n",
          "Iso-surface value too high - adjusted to 5.000000.\n", "Property values are (almost) singular.\n"})
        EXPECT_NE(Log.find(Message), std::string::npos) << Message << Log;
    /* Coordinate 0: the property's three values clamped into RGB.        */
    ExpectColours(Scene, "VISRGB", [](const auto &) { return std::array<double, 3>{200, 255, 0}; });
    /* Coordinate 3 (-5) below the range: the map's start.               */
    ExpectColours(Scene, "VISCRD", [](const auto &) { return BlueToRed(0); });
    /* The property 5x over [0, 5]: the map at x.                         */
    ExpectColours(Scene, "VISLIN", [](const auto &P) { return BlueToRed(P[0]); });
    ExpectColours(Scene, "VISISO", [](const auto &P) {
        EXPECT_NEAR(P[0], 0.25, 1e-12);
        return BlueToRed(0.25);
    });
    ExpectColours(Scene, "VISFLAT", [](const auto &) { return BlueToRed(0); });
    /* The iso-surfaces of 5x: the planes x = 0.5 and (the value clamped  */
    /* to the maximum) x = 1.                                              */
    for (const auto &[Name, x] : {std::pair{"VISMID", 0.5}, std::pair{"VISHI", 1.0}}) {
        const std::vector<std::array<double, 3>> P = Vertices(Scene, Name);
        ASSERT_GT(P.size(), 20u) << Name << Log;
        for (const auto &Q : P)
            EXPECT_NEAR(Q[0], x, 1e-4) << Name;
    }
    /* The iso-surface 1/4 of u^2 + v^2 + w^2, marched on cells of 1/30   */
    /* (the property's knot span over ten samples): within a cell of the  */
    /* sphere of radius 1/2.                                               */
    const std::vector<std::array<double, 3>> Sphere = Vertices(Scene, "VISSPH");
    ASSERT_GT(Sphere.size(), 100u) << Log;
    for (const auto &Q : Sphere)
        EXPECT_NEAR(std::hypot(Q[0], Q[1], Q[2]), 0.5, 1.0 / 30);
    /* Displacement: the cube moved by 0.01 (200, 300, -5).               */
    const std::vector<SavedTV> D = SavedTrivars(Scene, "VISDSP");
    ASSERT_EQ(D.size(), 1u) << Log;
    EXPECT_LT(Deviation([&](double u, double v, double w) { return D[0].At(u, v, w); },
                        [](double u, double v, double w) {
                            return std::vector<double>{u + 2, v + 3, w - 0.05};
                        }),
              1e-12);
}

/* A solid made by a script: the square [0, 2] x [0, 1] trimmed by its   */
/* four edges and extruded up by 1 into a volumetric model. Viewed by     */
/* itself, each of its six sides is coloured by its trivariate's x at the */
/* vertices' parameters, which for this box is the vertex's own x. Two    */
/* models of a patch bulging up to z = 0.9 (inside the cube's domain,     */
/* though its control points reach 1.3) and up to 1.1 (outside).          */
TEST_F(AppTrivarsTest, AVolumetricModelIsColouredOnEveryFaceByItsOwnTrivariate)
{
    auto Pt = [](double x, double y, double z) {
        return "ctlpt(E3, " + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
    };
    auto Line = [](double u0, double v0, double u1, double v1) {
        return "cbezier(list(ctlpt(E2, " + std::to_string(u0) + ", " + std::to_string(v0) + "), ctlpt(E2, " +
               std::to_string(u1) + ", " + std::to_string(v1) + ")))";
    };
    auto Bulge = [&](double Top) {
        return "coerce(sbezier(list(list(" + Pt(0.1, 0.2, 0.5) + ", " + Pt(0.5, 0.2, Top) + ", " + Pt(0.9, 0.2, 0.5) +
               "), list(" + Pt(0.1, 0.8, 0.5) + ", " + Pt(0.5, 0.8, Top) + ", " + Pt(0.9, 0.8, 0.5) +
               "))), model_type)";
    };
    const std::string Script = Dir + "/solid.vrn";
    std::ofstream(Script) << "sq = sbezier(list(list(" << Pt(0, 0, 0) << ", " << Pt(2, 0, 0) << "), list("
                          << Pt(0, 1, 0) << ", " << Pt(2, 1, 0) << ")));\n"
                          << "tsq = trimsrf(sq, list(" << Line(0, 0, 1, 0) << ", " << Line(1, 0, 1, 1) << ", "
                          << Line(1, 1, 0, 1) << ", " << Line(0, 1, 0, 0) << "), 1);\n"
                          << "solid = extrude(tsq, vector(0, 0, 1), 1);\n"
                          << "twin = solid;\n"
                          << "low = " << Bulge(1.3) << ";\n"
                          << "high = " << Bulge(1.7) << ";\n"
                          << "save(\"" << Path("Solid.vtd") << "\", solid);\nsave(\"" << Path("Twin.vtd")
                          << "\", twin);\nsave(\"" << Path("Low.vtd") << "\", low);\nsave(\"" << Path("High.vtd")
                          << "\", high);\n";
    auto Vis = [](const std::string &Name, const std::string &Geom, const std::string &Prop) {
        return "FVRN_MDLR_VOLUMETRIC_VISUAL;G'" + Name + "';O'" + Geom + "';O'" + Prop +
               "';I1;V0 2 0;c2,0 0 255,255 0 0;s0;T1301;R0.5;R0.5;R0;B0;V0 0 1;";
    };
    const std::string Log = RunSteps(
        {Load("Cube.vtd", "Cube"), Load("Solid.vtd", "Solid"), Load("Twin.vtd", "Twin"), Load("Low.vtd", "Low"),
         Load("High.vtd", "High"), Vis("VisSolid", "Solid", "Solid"), Vis("VisTwin", "Solid", "Twin"),
         Vis("VisLow", "Low", "Cube"), Vis("VisHigh", "High", "Cube"), "FVRN_MDLR_TESTING_SAVE;G'All';B1;"},
        "", {"-Q", Script});
    const std::string Scene = Saved();
    EXPECT_NE(Log.find("VMODEL visualization is not supporting a property object as a separated object.\n"),
              std::string::npos)
        << Log;
    /* The low bulge passes the check (and is a model, not shown); the    */
    /* high one does not.                                                  */
    EXPECT_NE(Log.find("\nMODEL visualization is not support yet\n"), std::string::npos) << Log;
    EXPECT_EQ(Log.find("does not contain model \"Low\""), std::string::npos) << Log;
    EXPECT_NE(Log.find("The domain of property \"Cube\" does not contain model \"High\".\n"), std::string::npos) << Log;
    /* The one cell's polygons, coloured by x over [0, 2]. */
    ExpectColours(Scene, "VISSOLID_1", [](const auto &P) { return BlueToRed(P[0] / 2); });
    /* Each vertex's parameters on its polygon's face of the trivariate   */
    /* (2u, v, w) are where the vertex lies.                               */
    const size_t At = SavedObjectAt(Scene, "VISSOLID_1", "[POLYGONS");
    ASSERT_NE(At, std::string::npos);
    const std::string Cell = Scene.substr(At, Scene.find("[OBJECT", At + 1) - At);
    const std::regex Poly("\\[POLY \\[direction ([0-9.]+) ([-0-9.e]+)\\]([^]*?)\\n\\s*\\]\\n");
    const std::regex Vertex("\\[V \\[uvvals ([-0-9.e]+) ([-0-9.e]+)\\][^\\]]*\\] (?:INTERNAL )?([-0-9.e]+) ([-0-9.e]+) "
                            "([-0-9.e]+)");
    int Checked = 0;
    for (auto It = std::sregex_iterator(Cell.begin(), Cell.end(), Poly); It != std::sregex_iterator(); ++It) {
        const int d = static_cast<int>(std::stod((*It)[1]) + 0.5) - 1301;
        const double t = std::stod((*It)[2]);
        const std::string Body = (*It)[3];
        for (auto V = std::sregex_iterator(Body.begin(), Body.end(), Vertex); V != std::sregex_iterator(); ++V) {
            const double a = std::stod((*V)[1]), b = std::stod((*V)[2]);
            const double UVW[3] = {d == 0 ? t : a, d == 1 ? t : d == 0 ? a : b, d == 2 ? t : b};
            const double Expected[3] = {2 * UVW[0], UVW[1], UVW[2]};
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(std::stod((*V)[3 + c]), Expected[c], 1e-6) << (*V)[0];
            Checked++;
        }
    }
    EXPECT_EQ(Checked, static_cast<int>(Vertices(Scene, "VISSOLID_1").size()));
    /* Every side is shown: vertices on all six planes of the box.        */
    const std::vector<std::array<double, 3>> P = Vertices(Scene, "VISSOLID_1");
    for (int c = 0; c < 3; c++)
        for (double Side : {0.0, c == 0 ? 2.0 : 1.0})
            EXPECT_TRUE(std::any_of(P.begin(), P.end(), [&](const auto &Q) { return std::fabs(Q[c] - Side) < 1e-9; }))
                << c << " " << Side;
}

/* Ruled between a profile and its copy moved by (0, 2, 0.5), and the   */
/* profile extruded by that vector, are both (1 + u, 2w, v + w / 2); a   */
/* region in v is the input over the region.                             */
TEST_F(AppTrivarsTest, RuledExtrudedAndRegionTrivariatesFollowTheirDefinitions)
{
    const std::string Log = RunSteps(
        {Load("Prof.vtd", "Prof"), Load("Prof2.vtd", "Prof2"), Load("TvP.vtd", "TvP"),
         "FVRN_MDLR_TRIVAR_RULED;G'Rul';O'Prof';O'Prof2';", "FVRN_MDLR_TRIVAR_EXTRUDE;G'Ext';O'Prof';V0 2 0.5;",
         "FVRN_MDLR_TRIVAR_REGION;G'Reg';O'TvP';R0.2;R0.7;T1302;", "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = Saved();
    for (const char *Name : {"RUL", "EXT"}) {
        const std::vector<SavedTV> T = SavedTrivars(Scene, Name);
        ASSERT_EQ(T.size(), 1u) << Name << "\n" << Log;
        EXPECT_LT(Deviation([&](double u, double v, double w) { return T[0].AtShare(u, v, w); },
                            [](double u, double v, double w) {
                                return std::vector<double>{1 + u, 2 * w, v + 0.5 * w};
                            }),
                  1e-12)
            << Name;
    }
    const std::vector<SavedTV> R = SavedTrivars(Scene, "REG");
    ASSERT_EQ(R.size(), 1u) << Log;
    EXPECT_NEAR(R[0].Min(1), 0.2, 1e-14);
    EXPECT_NEAR(R[0].Max(1), 0.7, 1e-14);
    const SavedTV In = Curved(false);
    EXPECT_LT(Deviation([&](double u, double v, double w) { return R[0].At(u, 0.2 + 0.5 * v, w); },
                        [&](double u, double v, double w) { return In.At(u, 0.2 + 0.5 * v, w); }),
              1e-12);
}

/* The zeros of the folded map's Jacobian: the plane w = 1/2 in the      */
/* domain, its image z = x in space; an unfolded map has none.          */
TEST_F(AppTrivarsTest, TheZeroJacobianOfAFoldLiesOnTheFold)
{
    const std::string Log = RunSteps(
        {Load("Fold.vtd", "Fold"), Load("Cube.vtd", "Cube"), "FVRN_MDLR_TRIVAR_ZERO_JACOB;G'InSpace';O'Fold';B1;I1;I2;",
         "FVRN_MDLR_TRIVAR_ZERO_JACOB;G'InDomain';O'Fold';B0;I1;I2;",
         "FVRN_MDLR_TRIVAR_ZERO_JACOB;G'None';O'Cube';B1;I1;I2;", "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = Saved();
    for (const bool Space : {true, false}) {
        const std::vector<std::array<double, 3>> P = Vertices(Scene, Space ? "INSPACE" : "INDOMAIN");
        ASSERT_GT(P.size(), 16u) << Log;
        double MinX = 1, MaxX = 0;
        for (const auto &Q : P) {
            EXPECT_NEAR(Q[2], Space ? Q[0] : 0.5, 1e-12) << Space;
            MinX = std::min(MinX, Q[0]);
            MaxX = std::max(MaxX, Q[0]);
        }
        EXPECT_NEAR(MinX, 0, 1e-12);
        EXPECT_NEAR(MaxX, 1, 1e-12);
    }
    EXPECT_NE(Log.find("[Trivar Zero Jacobian]: Failed to compute the zeros of the TV Jacobian."), std::string::npos)
        << Log;
    EXPECT_EQ(SavedObjectAt(Scene, "NONE", "["), std::string::npos);
}

/* The iso-surfaces of u^2 + v^2 + w^2 are spheres, of u^2 + v^2        */
/* cylinders: principal curvatures 1/r, 1/r and 1/r, 0 at radius r.      */
TEST_F(AppTrivarsTest, IsoSurfaceCurvaturesAreThoseOfSpheresAndCylinders)
{
    const std::string Log = RunSteps(
        {Load("Sph.vtd", "Sph"), Load("Cyl.vtd", "Cyl"), "FVRN_MDLR_TRIVAR_EVAL_CRVTR;G'KSph';O'Sph';V0.3 0.4 0.5;",
         "FVRN_MDLR_TRIVAR_EVAL_CRVTR;G'KCyl';O'Cyl';V0.3 0.4 0.5;", "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = Saved();
    const std::vector<double> S = ListNumbers(Scene, "KSPH"), C = ListNumbers(Scene, "KCYL");
    ASSERT_EQ(S.size(), 2u) << Log;
    ASSERT_EQ(C.size(), 2u) << Log;
    for (double k : S)
        EXPECT_NEAR(std::fabs(k), 1 / std::sqrt(0.5), 1e-9);
    const double Big = std::max(std::fabs(C[0]), std::fabs(C[1])), Small = std::min(std::fabs(C[0]), std::fabs(C[1]));
    EXPECT_NEAR(Big, 1 / 0.5, 1e-9);
    EXPECT_NEAR(Small, 0, 1e-9);
}

/* Moving the cube's corner (1, 1, 1) by (1, 1, 1) adds u v w (1, 1, 1), */
/* its basis function; a new 3 x 3 x 3 mesh of the points (i, j, k) / 2  */
/* is the identity.                                                       */
TEST_F(AppTrivarsTest, EditingAPointOrAMeshGivesTheTrivariateItDefines)
{
    std::string Pts = "LP27";
    for (int i = 0; i < 27; i++)
        Pts += ",E3 " + std::to_string(i % 3 * 0.5) + " " + std::to_string(i / 3 % 3 * 0.5) + " " +
               std::to_string(i / 9 * 0.5);
    const std::string Log =
        RunSteps({Load("Cube.vtd", "Cube"), "FVRN_MDLR_TRIVAR_EDIT_PT;G'Moved';O'Cube';I1;I1;I1;V2 2 2;",
                  "FVRN_MDLR_TRIVAR_EDIT_TV;G'Made';O'NONE';I3;I3;I3;I3;I3;I3;E0;B0;LN0;E0;B0;LN0;E0;"
                  "B0;LN0;" +
                      Pts + ";",
                  "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    const std::string Scene = Saved();
    const std::vector<SavedTV> M = SavedTrivars(Scene, "MOVED"), N = SavedTrivars(Scene, "MADE");
    ASSERT_EQ(M.size(), 1u) << Log;
    ASSERT_EQ(N.size(), 1u) << Log;
    EXPECT_LT(Deviation([&](double u, double v, double w) { return M[0].At(u, v, w); },
                        [](double u, double v, double w) {
                            const double d = u * v * w;
                            return std::vector<double>{u + d, v + d, w + d};
                        }),
              1e-12);
    EXPECT_EQ(N[0].Order, (std::array<int, 3>{3, 3, 3}));
    EXPECT_LT(Deviation([&](double u, double v, double w) { return N[0].At(u, v, w); },
                        [](double u, double v, double w) {
                            return std::vector<double>{u, v, w};
                        }),
              1e-12);
}

} // namespace
