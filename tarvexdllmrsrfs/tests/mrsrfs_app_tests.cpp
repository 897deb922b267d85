/* The shipped multi-resolution surface editor in the program under the
 * test X server: the surfaces it commits from the testing procedure's
 * steps, read back from the scene the testing plug-in saves, and its
 * refusals. */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "AppEditorView.h"
#include "AppPluginSteps.h"
#include "AppViewCurve.h"

using namespace tarvex_app;

namespace {

/* One direction of a saved surface record. */
struct SavedDir {
    int Len = 0, Order = 0;
    bool Periodic = false;
    std::vector<double> KV;
};

/* The first surface record of the object named Name in a saved scene:   */
/* its kind, point type and two directions; Kind empty when there is none. */
struct SavedSurfaceRecord {
    std::string Kind, PType;
    SavedDir U, V;
};

SavedSurfaceRecord Saved(const std::string &Scene, const std::string &Name)
{
    SavedSurfaceRecord R;
    size_t At = SavedObjectAt(Scene, Name, "[SURFACE");
    if (At == std::string::npos || (At = Scene.find("[SURFACE", At)) == std::string::npos)
        return R;
    std::istringstream Head(Scene.substr(At + 8, 60));
    Head >> R.Kind >> R.PType;
    for (SavedDir *D : {&R.U, &R.V}) {
        At = Scene.find("[DIR", At + 1);
        std::istringstream In(Scene.substr(At + 4, 60));
        std::string Word;
        In >> D->Len >> D->Order >> Word;
        D->Periodic = Word == "PERIODIC";
        if (R.Kind == "BSPLINE") {
            const size_t Kv = Scene.find("[KV", At);
            std::istringstream K(Scene.substr(Kv + 3, Scene.find(']', Kv) - Kv - 3));
            for (double x; K >> x;)
                D->KV.push_back(x);
            At = Kv;
        }
    }
    return R;
}

class AppMRSrfsTest : public AppPluginStepsFixture {
protected:
    void SetUp() override
    {
        AppPluginStepsFixture::SetUp();
        std::ofstream(Testing + "/Data/Bil.vtd")
            << "[OBJECT Bil\n    [SURFACE BEZIER E3 [DIR 2 2] [DIR 2 2] [0 0 0] [1 0 0] [0 1 0] [1 1 1]]\n]\n";
        std::ofstream(Testing + "/Data/RBil.vtd")
            << "[OBJECT RBil\n    [SURFACE BEZIER P3 [DIR 2 2] [DIR 2 2] [1 0 0 0] [2 2 0 0] [1 0 1 0] "
               "[1 1 1 1]]\n]\n";
        std::ofstream(Testing + "/Data/Flat.vtd")
            << "[OBJECT Flat\n    [SURFACE BEZIER E2 [DIR 2 2] [DIR 2 2] [0 0] [1 0] [0 1] [1 1]]\n]\n";
        /* Four by three points, V of general knots.                      */
        std::ostringstream Gen;
        Gen << "[OBJECT Gen\n    [SURFACE BSPLINE E3 [DIR 4 3 [KV 0 0 0 0.5 1 1 1]] [DIR 3 2 [KV 0 0 0.3 1 1]]";
        for (int j = 0; j < 3; j++)
            for (int i = 0; i < 4; i++)
                Gen << " [" << i << " " << j << " " << (i * j) % 3 << "]";
        Gen << "]\n]\n";
        std::ofstream(Testing + "/Data/Gen.vtd") << Gen.str();
    }

    static std::string Edit(const std::string &Out, const std::string &In, const std::string &Rest)
    {
        return "FVRN_MDLR_MR_SRF_EDIT;G'" + Out + "';O'" + In + "';" + Rest;
    }
};

/* A Bezier patch comes back Bezier; periodic U ends keep the V knots (a  */
/* general vector) and V's ends as they were.                              */
TEST_F(AppMRSrfsTest, ABezierPatchComesBackBezierAndPeriodicUKeepsTheVKnots)
{
    const std::string Log =
        RunSteps({Load("Bil.vtd", "Bil"), Load("Gen.vtd", "Gen"), Edit("Back", "Bil", "B0;B0;I2;I2;E1;E1;I50;I50;"),
                  Edit("PerU", "Gen", "B0;B0;I3;I2;E3;E0;I50;I50;"), "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    EXPECT_NE(Log.find("Bezier surface converted to a B-spline surface.\n"), std::string::npos) << Log;
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    const SavedSurfaceRecord Back = Saved(Scene, "BACK"), Per = Saved(Scene, "PERU");
    EXPECT_EQ(Back.Kind, "BEZIER") << Log << Scene;
    EXPECT_EQ(Back.U.Len, 2);
    ASSERT_EQ(Per.Kind, "BSPLINE") << Log << Scene;
    EXPECT_TRUE(Per.U.Periodic);
    EXPECT_FALSE(Per.V.Periodic);
    EXPECT_EQ(Per.U.Len, 4);
    EXPECT_EQ(Per.V.KV, (std::vector<double>{0, 0, 0.3, 1, 1}));
}

TEST_F(AppMRSrfsTest, RefusalsSayWhy)
{
    const std::string Log =
        RunSteps({Load("RBil.vtd", "RBil"), Load("Flat.vtd", "Flat"), Load("Bil.vtd", "Bil"),
                  Edit("Rat", "RBil", "B0;B1;I2;I2;E1;E1;I50;I50;"), Edit("Pro", "Flat", "B0;B0;I2;I2;E1;E1;I50;I50;"),
                  Edit("Big", "Bil", "B0;B0;I3;I2;E1;E1;I50;I50;"), Edit("Poly", "Bil", "B0;B1;I2;I2;E1;E1;I50;I50;"),
                  "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    for (const char *Msg :
         {"MR editing is not supported for rational surfaces.", "Planar surface promoted to a 3-dimensional surface.",
          "Surface new order cannot be larger than curve length.",
          "MR editing is supported for polynomial surfaces only.  Switch to \"Ctl. Pt. Edit\" mode."})
        EXPECT_NE(Log.find(std::string(Msg) + "\n"), std::string::npos) << Msg << "\n" << Log;
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    EXPECT_EQ(Saved(Scene, "RAT").PType, "P3") << Scene;
    EXPECT_EQ(Saved(Scene, "PRO").PType, "E3") << Scene;
    EXPECT_EQ(Saved(Scene, "BIG").U.Order, 2) << Scene;
    EXPECT_EQ(Saved(Scene, "POLY").PType, "E3") << Scene;
}

/* The editor opened from the scene tree on a surface it committed, in  */
/* the front view.                                                         */
class AppMRSrfsViewTest : public AppEditorView<AppMRSrfsTest> {};

/* The bicubic Bezier patch of the points (i, j, 0), i, j = 0 .. 3, edited */
/* with the whole support in both directions; its outline in the view.     */
TEST_F(AppMRSrfsViewTest, ACtrlDragMovesTheSurfaceUnderTheCursor)
{
    std::ostringstream Bz;
    Bz << "[OBJECT Bz\n    [SURFACE BEZIER E3 [DIR 4 4] [DIR 4 4]";
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++)
            Bz << " [" << i << " " << j << " 0]";
    Bz << "]\n]\n";
    std::ofstream(Testing + "/Data/Bz.vtd") << Bz.str();
    RunSteps({Load("Bz.vtd", "Bz"), Edit("Ed", "Bz", "B0;B0;I4;I4;E1;E1;I100;I100;"),
              "FVRN_MDLR_TESTING_TRANSFORM;O'Bz';s0;R0;R5;R0;", "FVRN_MDLR_TESTING_SAVE;G'Ed';B1;"});
    StopAtEnd Guard{this, StartEditor(Testing + "/Tests/Ed.vtd", 7, "Multi-resolution surface editing", false)};
    ASSERT_FALSE(View.Empty());
    auto Drawn = [](const unsigned char *p) {
        return (p[0] > 230 && p[1] > 230 && p[2] < 120) || IsNear(p, 201, 0, 0);
    };
    /* The patch's outline with its top edge lifted by Top(u) and its side */
    /* edges by their ends' lift times v^3 (the cubic basis at v = 1).     */
    auto Outline = [](const std::function<double(double)> &Top) {
        return [=](double s) {
            const int e = std::min(3, static_cast<int>(s * 4));
            const double t = s * 4 - e;
            switch (e) {
            case 0: return std::vector<double>{3 * t, 0};
            case 1: return std::vector<double>{3, 3 * t + Top(1) * t * t * t};
            case 2: return std::vector<double>{3 - 3 * t, 3 + Top(1 - t)};
            default: return std::vector<double>{0, 3 - 3 * t + Top(0) * (1 - t) * (1 - t) * (1 - t)};
            }
        };
    };
    const auto Flat = Outline([](double) { return 0.0; });
    ASSERT_TRUE(WaitForScreen([&] { return Pixels(Drawn).size() > 200; })) << Log();
    int Left = 1 << 30, Right = -1, Bottom = -1;
    for (auto [x, y] : Pixels(Drawn))
        Left = std::min(Left, x), Right = std::max(Right, x), Bottom = std::max(Bottom, y);
    const ViewMap M = FitMap(Pixels(Drawn), {double(Left), double(Bottom), (Right - Left) / 3.0}, Flat);
    ASSERT_GT(M.Unit, 40) << Log();
    ASSERT_LE(FarthestSample(Pixels(Drawn), M, Flat), 3) << Log();
    /* A drag from the top edge's middle (u = 1/2, v = 1) by V = 0.3 up:    */
    /* with the whole support, the patch's one level moves by the least-    */
    /* norm displacement, V B_i(1/2) B_j(1) / (sum of the squares of        */
    /* B_i(1/2) B_j(1)) in the cubic Bernstein basis: the top edge by        */
    /* V (0.4, 1.2, 1.2, 0.4) in the basis of u, the bottom edge not at all. */
    std::vector<std::string> Path{M.At(1.5, 2.99)};
    for (int s = 1; s <= 4; s++)
        Path.push_back(M.At(1.5, 2.99 + 0.3 * s / 4));
    ASSERT_EQ(DragHolding({"ctrl"}, Path, PointerOff()), 0);
    const auto Lifted = Outline([](double u) {
        const double B[4] = {(1 - u) * (1 - u) * (1 - u), 3 * u * (1 - u) * (1 - u), 3 * u * u * (1 - u), u * u * u};
        return 0.3 * (0.4 * B[0] + 1.2 * B[1] + 1.2 * B[2] + 0.4 * B[3]);
    });
    /* The lifted outline shows all along (the support region's outline  */
    /* is drawn over the patch's), and the preview is gone from the flat  */
    /* top edge beside its middle (where no edge of the region runs).      */
    auto FlatTop = [](double s) { return std::vector<double>{0.9 + 0.45 * s, 3}; };
    auto Yellow = [](const unsigned char *p) { return p[0] > 230 && p[1] > 230 && p[2] < 120; };
    EXPECT_TRUE(WaitForScreenPointerOff([&] {
        return FarthestSample(Pixels(Drawn), M, Lifted) <= 3 && FarthestSample(Pixels(Yellow), M, FlatTop) > 8;
    })) << FarthestSample(Pixels(Drawn), M, Lifted)
        << " " << FarthestSample(Pixels(Yellow), M, FlatTop) << "\n"
        << Log();
}

} // namespace
