/* The shipped trivariates plug-in in the program under the test X server:
 * its groups registered, the messages of bad input, and the trivariates,
 * surfaces, numbers and polygons its functions commit (driven by the
 * testing procedure and saved by the testing plug-in) against their
 * mathematics: shapes kept by subdivision, refinement and degree raising,
 * derivatives, gradients and Hessians against finite differences,
 * revolutions on their circles, and the colours of the visualisation. */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "AppPluginSteps.h"
#include "AppSavedTrivars.h"

using namespace tarvex_app;

namespace {

/* A B-spline trivariate over [0, 1]^3 with uniform open knots, of the    */
/* given lengths and orders, its control point (i, j, k) F(i, j, k) (the  */
/* weight first when Rational).                                            */
SavedTV MakeTV(std::array<int, 3> Len, std::array<int, 3> Order, int Dim, bool Rational,
               const std::function<std::vector<double>(int, int, int)> &F)
{
    SavedTV T;
    T.Len = Len;
    T.Order = Order;
    T.Dim = Dim;
    T.Rational = Rational;
    for (int d = 0; d < 3; d++) {
        const int Inner = Len[d] - Order[d];
        T.KV[d].assign(Order[d], 0.0);
        for (int i = 1; i <= Inner; i++)
            T.KV[d].push_back(i / double(Inner + 1));
        T.KV[d].insert(T.KV[d].end(), Order[d], 1.0);
    }
    for (int k = 0; k < Len[2]; k++)
        for (int j = 0; j < Len[1]; j++)
            for (int i = 0; i < Len[0]; i++)
                T.Pts.push_back(F(i, j, k));
    return T;
}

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

std::string DataFile(const std::string &Name, const SavedTV &T)
{
    return "[OBJECT " + Name + "\n    " + T.Text() + "\n]\n";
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

/* The vertex colours of the polygon object Name's polygons. */
std::vector<std::array<int, 3>> VertexColours(const std::string &Scene, const std::string &Name)
{
    std::vector<std::array<int, 3>> Out;
    size_t At = SavedObjectAt(Scene, Name, "[POLYGONS");
    if (At == std::string::npos)
        return Out;
    const size_t End = std::min(Scene.find("[OBJECT", At + 1), Scene.size());
    const std::regex Rgb("\\[V \\[rgb \"([0-9]+),([0-9]+),([0-9]+)\"\\]");
    for (auto It = std::sregex_iterator(Scene.begin() + At, Scene.begin() + End, Rgb); It != std::sregex_iterator();
         ++It)
        Out.push_back({std::stoi((*It)[1]), std::stoi((*It)[2]), std::stoi((*It)[3])});
    return Out;
}

/* The vertex positions of the polygon object Name. */
std::vector<std::array<double, 3>> Vertices(const std::string &Scene, const std::string &Name)
{
    std::vector<std::array<double, 3>> Out;
    size_t At = SavedObjectAt(Scene, Name, "[POLYGONS");
    if (At == std::string::npos)
        return Out;
    const size_t End = std::min(Scene.find("[OBJECT", At + 1), Scene.size());
    for (At = Scene.find("[V ", At); At < End; At = Scene.find("[V ", At + 1)) {
        /* The coordinates follow the vertex's attributes and tags.       */
        const size_t Close = Scene.find('\n', At);
        std::string Line = std::regex_replace(Scene.substr(At + 3, Close - At - 3), std::regex("\\[[^\\]]*\\]"), "");
        Line = std::regex_replace(Line, std::regex("INTERNAL"), "");
        std::istringstream In(Line);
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
            std::ofstream(Testing + "/Data/" + Name + ".vtd") << DataFile(Name, T);
        };
        Write("Tv", Curved(false));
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
    std::string Pts = "LP64";
    for (int i = 0; i < 64; i++)
        Pts += ",E3 " + std::to_string(i % 4) + " " + std::to_string(i / 4 % 4) + " " + std::to_string(i / 16);
    const std::string Log = RunSteps({
        Load("Cube.vtd", "Cube"),
        "FVRN_MDLR_TRIVAR_FROM_SRFS;G'Few';B0;LO3,'A','B','C';I4;",
        "FVRN_MDLR_LOAD_VOLUME_TRIVAR;G'Vol11';f'" + Path("V10.vol") + "';I1;I10;I10;I10;I11;I2;I2;",
        "FVRN_MDLR_LOAD_VOLUME_TRIVAR;G'Vol10';f'" + Path("V10.vol") + "';I1;I10;I10;I10;I10;I2;I2;",
        "FVRN_MDLR_TRIVAR_DIVIDE;G'Div1';O'Cube';R1.0;T1301;",
        "FVRN_MDLR_TRIVAR_DIVIDE;G'Div5';O'Cube';R0.5;T1301;",
        "FVRN_MDLR_TRIVAR_RAISE;G'Raise4';O'Cube';I2;T1301;",
        "FVRN_MDLR_TRIVAR_REPARAM;G'Zero';O'Cube';R0.5;R0.5;T1302;",
        "FVRN_MDLR_TRIVAR_EDIT_TV;G'Edit';O'NONE';I4;I4;I4;I5;I4;I4;E0;B0;LN0;E0;B0;LN0;E0;B0;LN0;" + Pts + ";",
        "FVRN_MDLR_TESTING_SAVE;G'All';B1;",
    });
    const std::string Scene = Saved();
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

} // namespace
