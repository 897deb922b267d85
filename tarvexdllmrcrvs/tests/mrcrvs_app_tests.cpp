/* The shipped multi-resolution curve editor in the program under the test
 * X server: the curves it commits from the testing procedure's steps, read
 * back from the scene the testing plug-in saves, and its refusals. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "AppEditorView.h"
#include "AppPluginSteps.h"
#include "AppSavedCurves.h"
#include "AppViewCurve.h"

using namespace tarvex_app;

namespace {

/* The first curve record of the object named Name (its unique suffix    */
/* aside) in a saved scene: its kind, point type, length, order, whether */
/* periodic, its knots and its points' numbers; Len 0 when there is none. */
struct SavedCurveRecord {
    std::string Kind, PType;
    int Len = 0, Order = 0;
    bool Periodic = false;
    std::vector<double> KV, Pts;
};

std::vector<double> NumbersIn(const std::string &Text)
{
    std::vector<double> V;
    std::istringstream In(Text);
    for (std::string W; In >> W;) {
        std::istringstream N(W);
        double x;
        if (N >> x)
            V.push_back(x);
    }
    return V;
}

SavedCurveRecord Saved(const std::string &Scene, const std::string &Name)
{
    SavedCurveRecord R;
    size_t At = SavedObjectAt(Scene, Name, "[CURVE");
    if (At == std::string::npos || (At = Scene.find("[CURVE", At)) == std::string::npos)
        return R;
    std::istringstream Head(Scene.substr(At + 6, 60));
    Head >> R.Kind >> R.PType;
    const size_t Dir = Scene.find("[DIR", At);
    std::istringstream D(Scene.substr(Dir + 4, 60));
    std::string Word;
    D >> R.Len >> R.Order >> Word;
    R.Periodic = Word == "PERIODIC";
    size_t End = Scene.find(']', Dir);
    if (R.Kind == "BSPLINE") {
        const size_t Kv = Scene.find("[KV", Dir);
        End = Scene.find(']', Kv);
        R.KV = NumbersIn(Scene.substr(Kv + 3, End - Kv - 3));
        End = Scene.find(']', End + 1);
    }
    /* One bracketed group per point after the direction. */
    for (int i = 0; i < R.Len; i++) {
        const size_t Open = Scene.find('[', End);
        End = Scene.find(']', Open);
        const std::vector<double> P = NumbersIn(Scene.substr(Open + 1, End - Open - 1));
        R.Pts.insert(R.Pts.end(), P.begin(), P.end());
    }
    return R;
}

class AppMRCrvsTest : public AppPluginStepsFixture {
protected:
    void SetUp() override
    {
        AppPluginStepsFixture::SetUp();
        std::ofstream(Testing + "/Data/Bz4.vtd")
            << "[OBJECT Bz4\n    [CURVE BEZIER E3 [DIR 4 4] [0 0 0] [1 1 0] [2 1 0] [3 0 0]]\n]\n";
        std::ofstream(Testing + "/Data/RBz.vtd")
            << "[OBJECT RBz\n    [CURVE BEZIER P3 [DIR 3 3] [1 0 0 0] [0.5 0.5 0.5 0] [1 1 0 0]]\n]\n";
        std::ofstream(Testing + "/Data/Bs6.vtd")
            << "[OBJECT Bs6\n    [CURVE BSPLINE E3 [DIR 6 4 [KV 0 0 0 0 1 2 3 3 3 3]] [0 0 0] [1 1 0] [2 1 0] "
               "[3 0 0] [4 -1 0] [5 0 1]]\n]\n";
    }

    /* The editor's step on the curve named In, committed as Out.        */
    static std::string Edit(const std::string &Out, const std::string &In, const std::string &Rest)
    {
        return "FVRN_MDLR_MR_CRV_EDIT;G'" + Out + "';O'" + In + "';" + Rest;
    }
};

/* A Bezier curve is edited as a B-spline and comes back Bezier while it    */
/* stays open with its order its length; periodic end conditions give a    */
/* periodic curve of the same points over the same domain.                  */
TEST_F(AppMRCrvsTest, ABezierCurveComesBackBezierAndPeriodicEndsKeepPointsAndDomain)
{
    const std::string Log =
        RunSteps({Load("Bz4.vtd", "Bz4"), Load("Bs6.vtd", "Bs6"), Edit("Back", "Bz4", "B0;B0;I4;E1;I50;"),
                  Edit("Per", "Bs6", "B0;B0;I4;E3;I50;"), "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    EXPECT_NE(Log.find("Bezier curve converted to a B-spline curve.\n"), std::string::npos) << Log;
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    const SavedCurveRecord Back = Saved(Scene, "BACK"), Per = Saved(Scene, "PER");
    ASSERT_EQ(Back.Len, 4) << Log << Scene;
    EXPECT_EQ(Back.Kind, "BEZIER");
    EXPECT_EQ(Back.Pts, (std::vector<double>{0, 0, 0, 1, 1, 0, 2, 1, 0, 3, 0, 0}));
    ASSERT_EQ(Per.Len, 6) << Log << Scene;
    EXPECT_EQ(Per.Kind, "BSPLINE");
    EXPECT_TRUE(Per.Periodic);
    EXPECT_EQ(Per.Pts, (std::vector<double>{0, 0, 0, 1, 1, 0, 2, 1, 0, 3, 0, 0, 4, -1, 0, 5, 0, 1}));
    /* 6 + 2 * 4 - 1 knots, uniform, over the domain [0, 3] the curve had. */
    ASSERT_EQ(Per.KV.size(), 13u);
    EXPECT_NEAR(Per.KV[3], 0.0, 1e-12);
    EXPECT_NEAR(Per.KV[9], 3.0, 1e-12);
    for (int i = 1; i < 13; i++)
        EXPECT_NEAR(Per.KV[i] - Per.KV[i - 1], 0.5, 1e-12) << i;
}

/* What the editor refuses, each with its message, and what it does then:  */
/* a rational curve and an order below 3 go to control-point mode, an      */
/* order above the length falls back to the length, an undo with nothing   */
/* to undo changes nothing.                                                 */
TEST_F(AppMRCrvsTest, RefusalsSayWhyAndKeepTheCurve)
{
    const std::string Log =
        RunSteps({Load("RBz.vtd", "RBz"), Load("Bz4.vtd", "Bz4"), Edit("Rat", "RBz", "B0;B1;I3;E1;I50;"),
                  Edit("Lin", "Bz4", "B0;B0;I2;E1;I50;"), Edit("Big", "Bz4", "B0;B0;I6;E1;I50;"),
                  Edit("Zer", "Bz4", "B1;B0;I0;E1;I50;"), Edit("Und", "Bz4", "B0;B0;I4;E1;I50;C_S4;"),
                  Edit("Und", "Bz4", "B0;B0;I4;E1;I50;C_S6;"), "FVRN_MDLR_TESTING_SAVE;G'All';B1;"});
    for (const char *Msg : {"MR editing is not supported for rational curves.",
                            "MR editing is supported for quadratic curves and above only.",
                            "Curve new order cannot be larger than curve length.", "Undo list is empty.",
                            "Order (0) must be at least 2."})
        EXPECT_NE(Log.find(std::string(Msg) + "\n"), std::string::npos) << Msg << "\n" << Log;
    const std::string Scene = ReadFile(Testing + "/Tests/All.vtd");
    const SavedCurveRecord Rat = Saved(Scene, "RAT"), Lin = Saved(Scene, "LIN"), Big = Saved(Scene, "BIG"),
                           Und = Saved(Scene, "UND"), Zer = Saved(Scene, "ZER");
    ASSERT_EQ(Rat.Len, 3) << Log;
    EXPECT_EQ(Rat.PType, "P3");
    EXPECT_EQ(Rat.Kind, "BEZIER");
    /* Order 2 is a polyline through the four points. */
    ASSERT_EQ(Lin.Len, 4) << Log;
    EXPECT_EQ(Lin.Order, 2);
    EXPECT_EQ(Lin.Kind, "BSPLINE");
    ASSERT_EQ(Big.Len, 4) << Log;
    EXPECT_EQ(Big.Order, 4);
    EXPECT_EQ(Big.Kind, "BEZIER");
    EXPECT_EQ(Zer.Kind, "BEZIER") << Log;
    EXPECT_EQ(Zer.Order, 4) << Log;
    ASSERT_EQ(Und.Len, 4) << Log;
    EXPECT_EQ(Und.Pts, (std::vector<double>{0, 0, 0, 1, 1, 0, 2, 1, 0, 3, 0, 0}));
}

/* The editor opened from the scene tree on a curve it committed, in the */
/* front view: a Ctrl-drag of a curve point.                              */
/* The cubic B-spline of the planar points Pts on uniform open knots     */
/* (0 four times, 1, 2, .., the last four times), as the end condition   */
/* "uniform open" lays them.                                               */
SavedCrv UniformCubic(const std::vector<std::vector<double>> &Pts)
{
    SavedCrv C;
    C.Dim = 2, C.Order = 4, C.Len = static_cast<int>(Pts.size());
    for (int i = 0; i < C.Len + 4; i++)
        C.KV.push_back(std::clamp(i - 3, 0, C.Len - 3));
    C.Pts = Pts;
    return C;
}

/* The points of the cubic Wav: x the Greville abscissae of its knots. */
const std::vector<std::vector<double>> WavPts{{0, 0}, {1 / 3.0, 0}, {1, 1}, {2, 1}, {8 / 3.0, 0}, {3, 0}};

class AppMRCrvsViewTest : public AppEditorView<AppMRCrvsTest> {
protected:
    ViewMap M;

    static bool Yellow(const unsigned char *p) { return p[0] > 230 && p[1] > 230 && p[2] < 120; }
    /* The edited object's details as the scene tree prints them (its page */
    /* shown, the object's row clicked, "d"), after xdotool's commands     */
    /* First, once Ready holds for the last print: the whole is sent again  */
    /* while a loaded program has not shown such a print.                   */
    template <typename F> std::string Printed(const std::string &First, F Ready)
    {
        const size_t From = WholeLines().size();
        std::string Text;
        const std::string Ask =
            "xdotool search --onlyvisible --name '^Tarvex$' windowfocus --sync %1 " + First + " sleep 0.5 mousemove " +
            std::to_string(View.Right + 30) + " " + std::to_string(View.Top + 33) + " click 1 sleep 0.5 mousemove " +
            std::to_string(Row.first) + " " + std::to_string(Row.second) + " click 1 sleep 0.5 key d";
        EXPECT_TRUE(SendUntil(Ask, [&](const std::string &L) {
            /* The last print, whole: its curve's direction line, the knots */
            /* and their bracket, then a line per point.                    */
            const size_t At = L.rfind("[CURVE BSPLINE E3");
            const size_t Dir = At == std::string::npos || At < From ? std::string::npos : L.find("[DIR", At);
            int Len = 0;
            if (Dir == std::string::npos || std::sscanf(L.c_str() + Dir, "[DIR %d", &Len) != 1 ||
                std::count(L.begin() + Dir, L.end(), '\n') < Len + 4)
                return false;
            Text = L.substr(L.rfind("Parameters: ", At));
            return Ready(Text);
        })) << Log();
        return Text;
    }
    /* The edited curve as printed, once Ready holds for it. */
    template <typename F> SavedCrv PrintedCurve(F Ready, const std::string &First = "")
    {
        SavedCrv C;
        Printed(First, [&](const std::string &T) {
            C = CurveAt(T, T.find("[CURVE BSPLINE E3"));
            return Ready(C);
        });
        return C;
    }
    /* The support the printed parameters hold (after the end condition), */
    /* once it is Want; -1 without a print.                                */
    int PrintedSupport(const std::string &First, int Want)
    {
        int Support = -1;
        Printed(First, [&](const std::string &T) {
            std::smatch m;
            const std::string Line = T.substr(0, T.find('\n'));
            Support = std::regex_search(Line, m, std::regex(";E[0-9]+;I([0-9]+);")) ? std::stoi(m[1]) : -1;
            return Support == Want;
        });
        return Support;
    }
    /* The editor opened in the view on the curve Wav edited with the     */
    /* parameters Params, and the view's map fitted on the preview (the   */
    /* yellow of the object selected), which shows the curve C.          */
    pid_t OpenOnWav(const std::string &Params, const SavedCrv &C, const std::string &Bindings = "")
    {
        std::ofstream(Testing + "/Data/Wav.vtd")
            << "[OBJECT Wav\n    [CURVE BSPLINE E3 [DIR 6 4 [KV 0 0 0 0 1 2 3 3 3 3]] [0 0 0] "
               "[0.333333333333333333 0 0] [1 1 0] [2 1 0] [2.66666666666666667 0 0] [3 0 0]]\n]\n";
        RunSteps({Load("Wav.vtd", "Wav"), Edit("Ed", "Wav", Params), "FVRN_MDLR_TESTING_TRANSFORM;O'Wav';s0;R0;R5;R0;",
                  "FVRN_MDLR_TESTING_SAVE;G'Ed';B1;"});
        const pid_t Pid = StartEditor(Testing + "/Tests/Ed.vtd", 7, "Multi-resolution curve editing", false, Bindings);
        EXPECT_TRUE(WaitForScreen([&] { return Pixels(Yellow).size() > 100; })) << Log();
        int Left = 1 << 30, Right = -1, Bottom = -1;
        for (auto [x, y] : Pixels(Yellow))
            Left = std::min(Left, x), Right = std::max(Right, x), Bottom = std::max(Bottom, y);
        M = FitMap(Pixels(Yellow), {double(Left), double(Bottom), (Right - Left) / 3.0},
                   [&](double s) { return C.AtShare(s); });
        EXPECT_GT(M.Unit, 40) << Log();
        EXPECT_TRUE(Shows(C)) << Log();
        return Pid;
    }
    /* Each pixel of the preview lies on the curve At(s), s from 0 to 1,   */
    /* which shows all along: in the preview's yellow, or the dark red of   */
    /* the function's copy of it and of the points' marks, or under the     */
    /* control polygon drawn over it.                                        */
    bool Shows(const std::function<std::vector<double>(double)> &At)
    {
        const auto Over = Pixels(
            [&](const unsigned char *p) { return Yellow(p) || IsNear(p, 201, 0, 0) || IsNear(p, 226, 255, 181); });
        return FarthestPixel(Pixels(Yellow), M, At) <= 3 && FarthestSample(Over, M, At) <= 3;
    }
    bool Shows(const SavedCrv &C)
    {
        return Shows([&](double s) { return C.AtShare(s); });
    }
    bool Shows(const std::vector<std::vector<double>> &Pts) { return Shows(UniformCubic(Pts)); }
    /* The keyboard in the view: a click on the view below the curve (it  */
    /* selects nothing), then a spare key, since the first key after the    */
    /* focus moves may be lost; xdotool's commands to go on with.           */
    std::string InView() const { return "mousemove " + M.At(1.5, -1.2) + " click 1 sleep 0.5 key Shift_L sleep 0.3 "; }
    /* C at the share s of its domain after a drag of its point at t = 1.5 */
    /* by 0.3 up at 100 % support: the coarsest level's least-norm         */
    /* displacement, 0.3 (0.4, 1.2, 1.2, 0.4) in the Bernstein basis of    */
    /* t / 3, which moves the whole curve, its ends too.                    */
    static std::vector<double> WholeCurveMoved(const SavedCrv &C, double s)
    {
        std::vector<double> Q = C.AtShare(s);
        const double u = s, W[4] = {0.4, 1.2, 1.2, 0.4},
                     B[4] = {(1 - u) * (1 - u) * (1 - u), 3 * u * (1 - u) * (1 - u), 3 * u * u * (1 - u), u * u * u};
        for (int j = 0; j < 4; j++)
            Q[1] += 0.3 * W[j] * B[j];
        return Q;
    }
    /* A drag path from (x, y) by (dx, dy) in four steps. */
    std::vector<std::string> Path(double x, double y, double dx, double dy) const
    {
        std::vector<std::string> P{M.At(x, y)};
        for (int s = 1; s <= 4; s++)
            P.push_back(M.At(x + dx * s / 4, y + dy * s / 4));
        return P;
    }
};

/* The cubic of knots 0 0 0 0 1 2 3 3 3 3 whose x is its parameter (the   */
/* points' x are the Greville abscissae) and whose y is a bump: its y at t */
/* by the Cox-de Boor recursion.                                            */
double WavY(double t)
{
    const double K[10] = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3}, Y[6] = {0, 0, 1, 1, 0, 0};
    t = std::min(t, 3 - 1e-12);
    double N[9];
    for (int i = 0; i < 9; i++)
        N[i] = K[i] <= t && t < K[i + 1] ? 1.0 : 0.0;
    for (int p = 2; p <= 4; p++)
        for (int i = 0; i + p < 10; i++)
            N[i] = (K[i + p - 1] > K[i] ? (t - K[i]) / (K[i + p - 1] - K[i]) * N[i] : 0.0) +
                   (K[i + p] > K[i + 1] ? (K[i + p] - t) / (K[i + p] - K[i + 1]) * N[i + 1] : 0.0);
    double y = 0;
    for (int i = 0; i < 6; i++)
        y += N[i] * Y[i];
    return y;
}

/* A Ctrl-drag of the curve's point at t = 1.5 by 0.3 up moves that point */
/* under the cursor and leaves the curve's end point (3, 0), whose basis  */
/* function is zero at 1.5, where it was.                                  */
TEST_F(AppMRCrvsViewTest, ACtrlDragMovesTheGrabbedPointUnderTheCursor)
{
    std::ofstream(Testing + "/Data/Wav.vtd")
        << "[OBJECT Wav\n    [CURVE BSPLINE E3 [DIR 6 4 [KV 0 0 0 0 1 2 3 3 3 3]] [0 0 0] [0.333333333333333333 0 0] "
           "[1 1 0] [2 1 0] [2.66666666666666667 0 0] [3 0 0]]\n]\n";
    /* The input curve moved out of the way, 5 up, so that the preview is */
    /* the one curve drawn where the edited curve is.                      */
    RunSteps({Load("Wav.vtd", "Wav"), Edit("Drg", "Wav", "B0;B0;I4;E1;I1;"),
              "FVRN_MDLR_TESTING_TRANSFORM;O'Wav';s0;R0;R5;R0;", "FVRN_MDLR_TESTING_SAVE;G'Drg';B1;"});
    StopAtEnd Guard{this, StartEditor(Testing + "/Tests/Drg.vtd", 7, "Multi-resolution curve editing", false)};
    ASSERT_FALSE(View.Empty());
    auto Yellow = [](const unsigned char *p) { return p[0] > 230 && p[1] > 230 && p[2] < 120; };
    int Left = 1 << 30, Right = -1;
    ASSERT_TRUE(WaitForScreen([&] { return Pixels(Yellow).size() > 100; })) << Log();
    for (auto [x, y] : Pixels(Yellow))
        Left = std::min(Left, x), Right = std::max(Right, x);
    const double Unit = (Right - Left) / 3.0;
    ASSERT_GT(Unit, 40) << Log();
    /* The curve's rows in a column: their middle. */
    auto RowAt = [&](double x) {
        const int Col = static_cast<int>(std::lround(Left + x * Unit));
        double Sum = 0;
        int n = 0;
        for (auto [px, py] : Pixels(Yellow))
            if (px == Col)
                Sum += py, n++;
        return n > 0 ? Sum / n : -1.0;
    };
    const double Base = RowAt(0.05) + WavY(0.05) * Unit;
    const double Before = RowAt(1.5), EndRow = RowAt(3.0);
    ASSERT_NEAR(Before, Base - WavY(1.5) * Unit, 3) << Log();
    auto At = [&](double x, double y) {
        return std::to_string(static_cast<int>(std::lround(Left + x * Unit))) + " " +
               std::to_string(static_cast<int>(std::lround(Base - y * Unit)));
    };
    const double y0 = WavY(1.5);
    std::vector<std::string> Path{At(1.5, y0)};
    for (int s = 1; s <= 4; s++)
        Path.push_back(At(1.5, y0 + 0.3 * s / 4));
    /* The mouse off the curve after: the curve under it is drawn        */
    /* highlighted, with its summary over it (which hides the curve's end */
    /* until the view has seen the pointer go).                           */
    ASSERT_EQ(DragHolding({"ctrl"}, Path, PointerOff()), 0);
    const double Moved = Base - (y0 + 0.3) * Unit;
    EXPECT_TRUE(WaitForScreenPointerOff([&] {
        return std::fabs(RowAt(1.5) - Moved) <= 3 && std::fabs(RowAt(3.0) - EndRow) <= 1.5;
    })) << RowAt(1.5)
        << " " << Moved << ", " << RowAt(3.0) << " " << EndRow << "\n"
        << Log();
}

/* Control-point mode in the view: a Ctrl-drag of the point (2, 1) by 0.3 */
/* up gives the cubic of the moved point; then, each point selected by a  */
/* Ctrl-click, A on the last and B on the first are refused, D deletes    */
/* the moved point (the cubic of the other five on uniform knots), and D  */
/* is refused once four points, the order, are left.                      */
TEST_F(AppMRCrvsViewTest, ControlPointDragsAndKeysEditTheCurveInTheView)
{
    auto Pts = WavPts;
    StopAtEnd Guard{this, OpenOnWav("B1;B0;I4;E1;I50;", UniformCubic(Pts))};
    ASSERT_FALSE(View.Empty());
    ASSERT_EQ(DragHolding({"ctrl"}, Path(2, 1, 0, 0.3), PointerOff()), 0);
    Pts[3][1] = 1.3;
    ASSERT_TRUE(WaitForScreenPointerOff([&] { return Shows(Pts); })) << Log();
    const std::string Focus = "xdotool search --onlyvisible --name '^Tarvex$' windowfocus --sync %1 " + PointerOff();
    /* The dragged point stays selected: D deletes it, then the one that */
    /* takes its place. A key a loaded program lost is sent again while  */
    /* the curve is still the one before.                                 */
    for (int Del : {3, 3}) {
        const auto Before = Pts;
        Pts.erase(Pts.begin() + Del);
        bool Shown = false;
        for (int Try = 0; Try < 6 && !Shown; Try++) {
            ASSERT_TRUE(Try == 0 || WaitForScreen([&] { return Shows(Before); }, 5)) << Log();
            ASSERT_EQ(Shell(Focus + " sleep 0.3 key d"), 0);
            Shown = WaitForScreen([&] { return Shows(Pts); }, 75);
        }
        ASSERT_TRUE(Shown) << Pts.size() << "\n" << Log();
    }
    /* Four points, the order, are left: D is refused; so are A on the   */
    /* last point and B on the first, each selected by a Ctrl-click.      */
    auto Select = [&](double x, double y, const char *Key) {
        return "xdotool search --onlyvisible --name '^Tarvex$' windowfocus --sync %1 mousemove " + M.At(x, y) +
               " sleep 0.3 keydown ctrl sleep 0.3 click 1 sleep 0.3 keyup ctrl sleep 0.3 " + PointerOff() +
               " sleep 0.3 key " + Key;
    };
    for (const auto &[x, y, Key, Msg] : std::vector<std::tuple<double, double, const char *, const char *>>{
             {1, 1, "d", "A curve must have at least Order control points."},
             {3, 0, "a", "Cannot add a point after last one."},
             {0, 0, "b", "Cannot add a point before first one."}}) {
        const size_t From = WholeLines().size();
        EXPECT_TRUE(SendUntil(Select(x, y, Key),
                              [&, Msg = Msg](const std::string &L) {
                                  return L.find(std::string(Msg) + "\n", From) != std::string::npos;
                              }))
            << Msg << "\n"
            << Log();
    }
    ASSERT_TRUE(Shows(Pts)) << Log();
    /* A after the point (1, 1): a knot inserted halfway between its node */
    /* 2/3 and the next, 1, of the Bezier cubic the four points make      */
    /* (Boehm: the inner points cut at 5/6 of each leg), then laid on     */
    /* uniform knots again.                                                */
    const double t = 5 / 6.0;
    std::vector<std::vector<double>> Ins{Pts[0]};
    for (int i = 1; i < 4; i++)
        Ins.push_back({(1 - t) * Pts[i - 1][0] + t * Pts[i][0], (1 - t) * Pts[i - 1][1] + t * Pts[i][1]});
    Ins.push_back(Pts[3]);
    ASSERT_EQ(Shell(Select(1, 1, "a")), 0);
    EXPECT_TRUE(WaitForScreen([&] { return Shows(Ins); })) << Log();
}

/* A rational curve in control-point mode: a Ctrl-drag from the rim of   */
/* the weight circle of the point (2, 1) (radius 0.1 at weight 1) out to */
/* 0.2 from the point doubles its weight; the point stays.                */
TEST_F(AppMRCrvsViewTest, ACtrlDragOfAWeightCircleChangesTheWeight)
{
    SavedCrv C = UniformCubic(WavPts);
    C.Rational = true;
    for (auto &P : C.Pts)
        P.insert(P.begin(), 1.0);
    StopAtEnd Guard{this, OpenOnWav("B1;B1;I4;E1;I50;", C)};
    ASSERT_FALSE(View.Empty());
    ASSERT_EQ(DragHolding({"ctrl"}, Path(2.1, 1, 0.1, 0), PointerOff()), 0);
    C.Pts[3] = {2, 4, 2};
    EXPECT_TRUE(WaitForScreenPointerOff([&] { return Shows(C); })) << Log();
}

/* Ctrl+Up takes a support of 95 % to 100 %, the coarsest level: the    */
/* cubic Bezier over [0, 3]. A multi-resolution drag of the point at     */
/* t = 1.5 by V = 0.3 up then adds the least-norm displacement of that  */
/* level, V (0.4, 1.2, 1.2, 0.4) in the Bernstein basis of t / 3 (the   */
/* basis at 1/2 over the sum of its squares), which moves the whole      */
/* curve, its ends too.                                                    */
TEST_F(AppMRCrvsViewTest, CtrlUpWidensTheSupportToTheWholeCurve)
{
    const SavedCrv C = UniformCubic(WavPts);
    StopAtEnd Guard{this, OpenOnWav("B0;B0;I4;E1;I95;", C)};
    ASSERT_FALSE(View.Empty());
    EXPECT_EQ(PrintedSupport(InView() + "key ctrl+Up", 100), 100);
    const std::vector<double> P = C.At(1.5);
    ASSERT_EQ(DragHolding({"ctrl"}, Path(P[0], P[1], 0, 0.3), PointerOff()), 0);
    EXPECT_TRUE(WaitForScreenPointerOff([&] { return Shows([&](double s) { return WholeCurveMoved(C, s); }); }))
        << Log();
}

/* The support keys in the view, each step read from the parameters the */
/* edited object is printed with: Ctrl+Down takes 7 % to 1 %, Ctrl+Up    */
/* (sent until the steps of 10 reach it) to 100 %, where Up changes      */
/* nothing. A Ctrl+Down pressed during a drag is not the editor's: the   */
/* support stays 100 % and the drag moves the whole curve by the least-  */
/* norm displacement of the coarsest level (the weights of the drag at  */
/* full support above). A Ctrl-drag that misses the curve is the view's */
/* own, bound here to panning: the curve moves as drawn, unedited.       */
TEST_F(AppMRCrvsViewTest, SupportKeysStepTheSupportAndLeaveDragsAndMissesAlone)
{
    const SavedCrv C = UniformCubic(WavPts);
    StopAtEnd Guard{this, OpenOnWav("B0;B0;I4;E1;I7;", C, "  \"CM-L\" \"OPENGL\" \"VRN_DSP_SCENE_TRANSLATION\"\n")};
    ASSERT_FALSE(View.Empty());
    EXPECT_EQ(PrintedSupport(InView() + "key ctrl+Down", 1), 1);
    EXPECT_EQ(PrintedSupport(InView() + "key --delay 300 --repeat 12 ctrl+Up", 100), 100);
    EXPECT_EQ(PrintedSupport(InView() + "key Up", 100), 100);
    /* The drag of the point at t = 1.5 by 0.3 up, Ctrl+Down between its */
    /* motions; the pointer held at its end as DragHolding holds it.     */
    const std::vector<double> P = C.At(1.5);
    const std::vector<std::string> Path = this->Path(P[0], P[1], 0, 0.3);
    std::string Drag = "xdotool search --onlyvisible --name '^Tarvex$' windowfocus --sync %1 mousemove " + Path[0] +
                       " sleep 0.5 keydown ctrl sleep 0.3 mousedown 1 sleep 0.3";
    for (size_t s = 1; s < Path.size(); s++)
        Drag += " mousemove " + Path[s] + " sleep 0.3" + (s == 2 ? " key Down sleep 0.3" : "");
    for (int s = 0; s < 10; s++)
        Drag += " mousemove " + Path.back() + " sleep 0.3";
    ASSERT_EQ(Shell(Drag + " mouseup 1 sleep 0.3 keyup ctrl sleep 0.3 " + PointerOff()), 0);
    EXPECT_TRUE(WaitForScreenPointerOff([&] { return Shows([&](double s) { return WholeCurveMoved(C, s); }); }))
        << Log();
    EXPECT_EQ(PrintedSupport("", 100), 100);
    /* A Ctrl-drag 60 pixels right from below the curve: the view pans  */
    /* (its Y axis, green, moves right) and the curve is printed as before. */
    const SavedCrv Before = PrintedCurve([](const SavedCrv &) { return true; });
    auto AxisX = [&] {
        const auto G = Pixels([](const unsigned char *p) { return p[1] > 180 && p[0] < 80 && p[2] < 80; });
        double Sum = 0;
        for (auto [x, y] : G)
            Sum += x;
        return G.size() < 20 ? -1.0 : Sum / G.size();
    };
    double Axis = -1;
    ASSERT_TRUE(WaitForScreen([&] { return (Axis = AxisX()) > 0; })) << Log();
    const int X = static_cast<int>(std::lround(M.X(1.5))), Y = static_cast<int>(std::lround(M.Y(-0.8)));
    ASSERT_EQ(
        DragHolding({"ctrl"},
                    {std::to_string(X) + " " + std::to_string(Y), std::to_string(X + 30) + " " + std::to_string(Y),
                     std::to_string(X + 60) + " " + std::to_string(Y)},
                    PointerOff()),
        0);
    EXPECT_TRUE(WaitForScreen([&] { return AxisX() > Axis + 10; })) << Axis << " " << AxisX() << "\n" << Log();
    const SavedCrv After = PrintedCurve([](const SavedCrv &) { return true; });
    ASSERT_EQ(After.Pts.size(), Before.Pts.size()) << Log();
    for (size_t i = 0; i < Before.Pts.size(); i++)
        for (size_t c = 0; c < Before.Pts[i].size(); c++)
            EXPECT_DOUBLE_EQ(After.Pts[i][c], Before.Pts[i][c]) << i << " " << c;
}

/* A curve drawn on a surface, edited in the view: the surface's points  */
/* (i, j, z), i, j = 0 .. 3, with z 1.5 at the four inner ones, so that   */
/* S(u, v) = (3u, 3v, 13.5 u (1 - u) v (1 - v)) (the Bernstein sums of    */
/* the cubic: B1 + B2 = 3u (1 - u)), drawn shaded; the curve's (u, v)     */
/* the cubic Wav shrunk into the square [0.1, 0.9] x [0.3, 0.7].          */
class AppMRCrvsOnSurfaceTest : public AppMRCrvsViewTest {
protected:
    static double Z(double u, double v) { return -13.5 * u * (1 - u) * v * (1 - v); }
    static std::vector<std::vector<double>> UvPts()
    {
        std::vector<std::vector<double>> Uv;
        for (const auto &P : WavPts)
            Uv.push_back({0.1 + 0.8 * P[0] / 3, 0.3 + 0.4 * P[1]});
        return Uv;
    }
    /* The farthest of the curve's samples from the surface in z, the     */
    /* point of the surface over it in the front view (its (x, y) / 3).   */
    static double OffSurface(const SavedCrv &C)
    {
        double Worst = 0;
        for (int k = 0; k <= 300; k++) {
            const std::vector<double> P = C.AtShare(k / 300.0);
            Worst = std::max(Worst, std::fabs(P[2] - Z(P[0] / 3, P[1] / 3)));
        }
        return Worst;
    }
    /* The curve S(Uv(t)) in the front view, Uv the cubic of the points */
    /* UvPts on uniform open knots.                                      */
    static std::function<std::vector<double>(double)> OnSrf(const std::vector<std::vector<double>> &Pts)
    {
        const SavedCrv Uv = UniformCubic(Pts);
        return [=](double s) {
            const std::vector<double> P = Uv.AtShare(s);
            return std::vector<double>{3 * P[0], 3 * P[1]};
        };
    }

    /* The editor opened in the view, with the parameters Params, on the  */
    /* curve it committed from the curve on the surface (its input moved  */
    /* 5 up, out of the way); the view's map read off the surface's       */
    /* square [0, 3] x [0, 3].                                              */
    pid_t OpenOnSurface(const std::string &Params)
    {
        std::ostringstream S, Uv, Xyz;
        S << "[OBJECT [OGL_OBJ_PROPS \"DrwSolid 1;\"] Srf\n    [SURFACE BEZIER E3 [DIR 4 4] [DIR 4 4]";
        for (int j = 0; j < 4; j++)
            for (int i = 0; i < 4; i++)
                S << " [" << i << " " << j << " " << ((i == 1 || i == 2) && (j == 1 || j == 2) ? -1.5 : 0) << "]";
        std::ofstream(Testing + "/Data/Srf.vtd") << S.str() << "]\n]\n";
        Uv.precision(17);
        for (const auto &P : UvPts()) {
            Uv << " [" << P[0] << " " << P[1] << "]";
            Xyz << " [" << 3 * P[0] << " " << 3 * P[1] << " 0]";
        }
        const std::string Kv = "[DIR 6 4 [KV 0 0 0 0 1 2 3 3 3 3]]";
        std::ofstream(Testing + "/Data/Cos.vtd")
            << "[OBJECT [params_aux \"\\\"Srf\\\"\"]\n    [uv_crv [OBJECT Uv [CURVE BSPLINE E2 " << Kv << Uv.str()
            << "]]]\n    Cos\n    [CURVE BSPLINE E3 " << Kv << Xyz.str() << "]\n]\n";
        RunSteps({Load("Srf.vtd", "Srf"), Load("Cos.vtd", "Cos"), Edit("Ed", "Cos", Params),
                  "FVRN_MDLR_TESTING_TRANSFORM;O'Cos';s0;R0;R5;R0;", "FVRN_MDLR_TESTING_SAVE;G'Ed';B1;"});
        const pid_t Pid = StartEditor(Testing + "/Tests/Ed.vtd", 8, "Multi-resolution curve editing", false);
        auto Red = [](const unsigned char *p) { return p[0] > 80 && p[1] < 60 && p[2] < 60; };
        EXPECT_TRUE(WaitForScreen([&] { return Pixels(Red).size() > 10000; })) << Log();
        /* The square's columns and rows, each of many red pixels: the    */
        /* marks of the lights and axes hold few.                          */
        std::map<int, int> Cols, Rows;
        for (auto [x, y] : Pixels(Red))
            Cols[x]++, Rows[y]++;
        int Left = 1 << 30, Right = -1, Bottom = -1;
        for (auto [x, n] : Cols)
            if (n > 50)
                Left = std::min(Left, x), Right = std::max(Right, x);
        for (auto [y, n] : Rows)
            if (n > 50)
                Bottom = std::max(Bottom, y);
        M = {double(Left), double(Bottom), (Right - Left) / 3.0};
        EXPECT_GT(M.Unit, 40) << Log();
        return Pid;
    }
};

/* A multi-resolution drag of the point at t = 1.5 by 0.3 up: the curve */
/* moves there by the cursor's motion, its end point (u, v) = (0.9, 0.3) */
/* stays (the basis of the last point is zero at 1.5 on the level that  */
/* 50 % picks), and it lies on the surface all along.                    */
TEST_F(AppMRCrvsOnSurfaceTest, AMultiResolutionDragKeepsTheCurveOnItsSurface)
{
    StopAtEnd Guard{this, OpenOnSurface("B0;B0;I4;E1;I50;")};
    ASSERT_FALSE(View.Empty());
    const SavedCrv Uv = UniformCubic(UvPts());
    const std::vector<double> P = Uv.At(1.5);
    ASSERT_EQ(DragHolding({"ctrl"}, Path(3 * P[0], 3 * P[1], 0, 0.3), PointerOff()), 0);
    const double Tol = 3 / M.Unit;
    const SavedCrv C = PrintedCurve([&](const SavedCrv &C) { return C.At(1.5)[1] > 3 * P[1] + 0.3 - Tol; });
    ASSERT_GT(C.Len, 0) << Log();
    EXPECT_NEAR(C.At(1.5)[0], 3 * P[0], Tol);
    EXPECT_NEAR(C.At(1.5)[1], 3 * P[1] + 0.3, Tol);
    const std::vector<double> End = C.At(C.Max());
    EXPECT_NEAR(End[0], 2.7, 1e-9);
    EXPECT_NEAR(End[1], 0.9, 1e-9);
    EXPECT_LT(OffSurface(C), 1e-9);
}

/* Control-point mode on the surface: a drag of the point over (u, v) =  */
/* (19/30, 0.7) to u = 1/12, over half the domain away, is refused with  */
/* its message and leaves the curve; a drag to u = 16/30 moves the point */
/* in the surface's parameters, and the curve stays on the surface.      */
TEST_F(AppMRCrvsOnSurfaceTest, ControlPointDragsStayInTheSurfacesParameters)
{
    StopAtEnd Guard{this, OpenOnSurface("B1;B0;I4;E1;I50;")};
    ASSERT_FALSE(View.Empty());
    auto Pts = UvPts();
    const double Tol = 3 / M.Unit;
    ASSERT_EQ(DragHolding({"ctrl"}, {M.At(1.9, 2.1), M.At(0.25, 2.1)}, PointerOff()), 0);
    EXPECT_TRUE(WaitForLogThat([](const std::string &L) {
        return L.find("Motion crossed surface boundary that is disallowed.\n") != std::string::npos;
    })) << Log();
    const auto Before = OnSrf(Pts);
    SavedCrv C = PrintedCurve([](const SavedCrv &) { return true; });
    ASSERT_GT(C.Len, 0) << Log();
    for (int k = 0; k <= 30; k++) {
        const std::vector<double> Q = C.AtShare(k / 30.0), R = Before(k / 30.0);
        EXPECT_NEAR(Q[0], R[0], 1e-9) << k;
        EXPECT_NEAR(Q[1], R[1], 1e-9) << k;
    }
    ASSERT_EQ(DragHolding({"ctrl"}, {M.At(1.9, 2.1), M.At(1.6, 2.1)}, PointerOff()), 0);
    Pts[3] = {1.6 / 3, 0.7};
    const auto After = OnSrf(Pts);
    C = PrintedCurve([&](const SavedCrv &C) { return std::fabs(C.AtShare(0.5)[0] - After(0.5)[0]) < Tol; });
    for (int k = 0; k <= 30; k++) {
        const std::vector<double> Q = C.AtShare(k / 30.0), R = After(k / 30.0);
        EXPECT_NEAR(Q[0], R[0], Tol) << k;
        EXPECT_NEAR(Q[1], R[1], Tol) << k;
    }
    EXPECT_LT(OffSurface(C), 1e-9);
}

} // namespace
