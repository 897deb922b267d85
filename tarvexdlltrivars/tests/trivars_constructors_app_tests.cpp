/* The shipped trivariates plug-in in the program under the test X server:
 * the trivariates its Boolean sums, algebraic and swung sums and morphing
 * build, and the surfaces it takes out of a trivariate, driven by the
 * testing procedure and saved by the testing plug-in, against their
 * definitions evaluated here on the inputs the tests write; and the
 * refusals of bad input. */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "AppPluginSteps.h"
#include "AppSavedTrivars.h"

using namespace tarvex_app;

namespace {

using Pt = std::vector<double>;
using SavedCurve = SavedTensor<1>;

Pt operator+(const Pt &a, const Pt &b)
{
    Pt r(a);
    for (size_t c = 0; c < r.size(); c++)
        r[c] += b[c];
    return r;
}

Pt operator*(double s, const Pt &a)
{
    Pt r(a);
    for (double &x : r)
        x *= s;
    return r;
}

Pt operator-(const Pt &a, const Pt &b)
{
    return a + -1.0 * b;
}

/* The Coons patch at (u, v) of the edges v = 0, u = 1, v = 1 and u = 0,  */
/* each run with its own parameter from 0 to 1 in the direction of u or v. */
Pt Coons(const std::function<Pt(double)> &V0, const std::function<Pt(double)> &U1, const std::function<Pt(double)> &V1,
         const std::function<Pt(double)> &U0, double u, double v)
{
    const Pt Ruled = (1 - v) * V0(u) + v * V1(u) + (1 - u) * U0(v) + u * U1(v);
    const Pt Corners = (1 - u) * (1 - v) * V0(0) + u * (1 - v) * V0(1) + (1 - u) * v * V1(0) + u * v * V1(1);
    return Ruled - Corners;
}

/* The largest distance between F and G at 11 x 11 shares of the unit    */
/* square.                                                                 */
double SquareDeviation(const std::function<Pt(double, double)> &F, const std::function<Pt(double, double)> &G)
{
    double Worst = 0.0;
    for (int s = 0; s < 121; s++) {
        const Pt a = F(s % 11 / 10.0, s / 11 / 10.0), b = G(s % 11 / 10.0, s / 11 / 10.0);
        for (size_t c = 0; c < a.size(); c++)
            Worst = std::max(Worst, std::fabs(a[c] - b[c]));
    }
    return Worst;
}

/* Direction d of R mapped affinely onto [a, b]. */
template <class T> void Remap(T &R, int d, double a, double b)
{
    const double Lo = R.Min(d), Hi = R.Max(d);
    for (double &k : R.KV[d])
        k = a + (k - Lo) * (b - a) / (Hi - Lo);
}

/* A curved box linear in w: its Boolean sum with both caps is itself.    */
SavedTV Box()
{
    return MakeTV({4, 4, 2}, {3, 3, 2}, 3, false, [](int i, int j, int k) {
        return Pt{i / 3.0 + 0.1 * j * k, j / 3.0 + 0.2 * std::sin(1.0 + i + k), 0.5 * k + 0.15 * i * j * (3 - j)};
    });
}

/* A curved trivariate of other lengths and orders in each direction, over */
/* [0, 1] x [0, 2] x [1, 3]; rational with weights that vary.              */
SavedTV Lumpy(bool Rational)
{
    SavedTV T = MakeTV({4, 3, 5}, {3, 2, 4}, 3, Rational, [Rational](int i, int j, int k) {
        const double w = Rational ? 1.0 + 0.25 * ((i + 2 * j + k) % 3) : 1.0;
        const Pt P = {i + 0.3 * std::cos(j + k), j + 0.2 * i * k, k + 0.1 * (i - j) * k};
        Pt Q = w * P;
        if (Rational)
            Q.insert(Q.begin(), w);
        return Q;
    });
    Remap(T, 1, 0, 2);
    Remap(T, 2, 1, 3);
    return T;
}

/* A curve of Len control points F(i) of order Order over [a, b]. */
SavedCurve MakeCrv(int Len, int Order, int Dim, bool Rational, double a, double b, const std::function<Pt(int)> &F)
{
    SavedCurve C = UniformRecord<SavedCurve, 1>({Len}, {Order}, Dim, Rational,
                                                [&](const std::array<int, 1> &I) { return F(I[0]); });
    Remap(C, 0, a, b);
    return C;
}

/* The quarter of the unit circle from (1, 0) to (0, 1), exact. */
SavedCurve QuarterCircle()
{
    const double s = std::sqrt(0.5);
    const Pt P[3] = {{1, 1, 0}, {s, s, s}, {1, 0, 1}};
    return MakeCrv(3, 3, 2, true, 0, 1, [&](int i) { return P[i]; });
}

class AppTrivarConstructorsTest : public AppPluginStepsFixture {
protected:
    /* Record written to the testing data as Name.vtd, loadable as Name. */
    std::string Put(const std::string &Name, const std::string &Record)
    {
        std::ofstream(Testing + "/Data/" + Name + ".vtd") << DataFile(Name, Record);
        return Load(Name + ".vtd", Name);
    }
    std::string Saved() const { return ReadFile(Testing + "/Tests/All.vtd"); }
    static std::string Save() { return "FVRN_MDLR_TESTING_SAVE;G'All';B1;"; }
};

/* The boundary surfaces of a trivariate T, as the Boolean sum takes them: */
/* four sides around the loop v = 0, u = 1, v = 1, u = 0, each from w = 0  */
/* to w = 1, and the caps w = 1 and w = 0. Open knots: each is a layer of */
/* T's control mesh (uniform knots read the same backwards).              */
std::array<SavedSrf, 6> Faces(const SavedTV &T)
{
    const int Lu = T.Len[0], Lv = T.Len[1], Lw = T.Len[2];
    auto P = [&](int i, int j, int k) { return T.Pts[i + Lu * (j + Lv * k)]; };
    auto Side = [&](int Along, const std::function<Pt(int, int)> &F) {
        return MakeSrf({T.Len[Along], Lw}, {T.Order[Along], T.Order[2]}, 3, false, F);
    };
    auto Cap = [&](int k) {
        return MakeSrf({Lu, Lv}, {T.Order[0], T.Order[1]}, 3, false, [&](int i, int j) { return P(i, j, k); });
    };
    return {Side(0, [&](int i, int k) { return P(i, 0, k); }),
            Side(1, [&](int j, int k) { return P(Lu - 1, j, k); }),
            Side(0, [&](int i, int k) { return P(Lu - 1 - i, Lv - 1, k); }),
            Side(1, [&](int j, int k) { return P(0, Lv - 1 - j, k); }),
            Cap(Lw - 1),
            Cap(0)};
}

/* Six boundary surfaces of a trivariate give it back; without caps each  */
/* w section is the Coons patch of its four edges, and one cap replaces   */
/* the Coons patch at its end by itself, blended linearly in w. A tube    */
/* fills its inside with the Coons patches of its four quarters, a        */
/* polynomial loop and an exact circle alike.                              */
TEST_F(AppTrivarConstructorsTest, BooleanSumsInterpolateTheirBoundaries)
{
    const SavedTV T = Box();
    const std::array<SavedSrf, 6> F = Faces(T);
    const char *Names[6] = {"Side1", "Side2", "Side3", "Side4", "Top", "Bottom"};
    std::vector<std::string> Steps;
    for (int f = 0; f < 6; f++)
        Steps.push_back(Put(Names[f], F[f].Text()));
    auto Sum = [](const std::string &Name, const char *Top, const char *Bottom) {
        return "FVRN_MDLR_TRIVAR_BOOL_SUM;G'" + Name + "';O'Side1';O'Side2';O'Side3';O'Side4';O'" + Top + "';O'" +
               Bottom + "';";
    };
    /* A closed loop of eight points about the z axis over [0, 2], swept  */
    /* up and widened over [1, 3]; the unit circle, exact, swept up and   */
    /* doubled over [0, 1].                                                */
    SavedSrf Loop = MakeSrf({9, 2}, {3, 2}, 3, false, [](int i, int k) {
        const double a = M_PI / 4 * (i % 8), r = (1 + 0.3 * (i % 2)) * (1 + 0.5 * k);
        return Pt{r * std::cos(a), r * std::sin(a), 2.0 * k};
    });
    Remap(Loop, 0, 0, 2);
    Remap(Loop, 1, 1, 3);
    SavedSrf Circle;
    Circle.Rational = true;
    Circle.Dim = 3;
    Circle.Len = {9, 2};
    Circle.Order = {3, 2};
    Circle.KV = {std::vector<double>{0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1}, {0, 0, 1, 1}};
    for (int k = 0; k < 2; k++)
        for (int i = 0; i < 9; i++) {
            const double w = i % 2 ? std::sqrt(0.5) : 1.0, a = M_PI / 4 * i, c = i % 2 ? std::sqrt(2.0) : 1.0;
            const double x = std::round(c * std::cos(a)), y = std::round(c * std::sin(a));
            Circle.Pts.push_back({w, w * x * (1 + k), w * y * (1 + k), w * 2.0 * k});
        }
    Steps.insert(Steps.end(), {Sum("BsAll", "Top", "Bottom"), Sum("BsNone", "NONE", "NONE"),
                               Sum("BsTop", "Top", "NONE"), Put("Loop", Loop.Text()), Put("Circle", Circle.Text()),
                               "FVRN_MDLR_TRIVAR_BOOL_ONE;G'OneLoop';O'Loop';",
                               "FVRN_MDLR_TRIVAR_BOOL_ONE;G'OneCircle';O'Circle';", Save()});
    const std::string Log = RunSteps(Steps);
    const std::string Scene = Saved();
    auto Made = [&](const char *Name) {
        const std::vector<SavedTV> R = SavedTrivars(Scene, Name);
        EXPECT_EQ(R.size(), 1u) << Name << "\n" << Log;
        return R.empty() ? SavedTV() : R[0];
    };
    /* The Coons patch of T's edges at height w. */
    auto Q = [&](double u, double v, double w) {
        return Coons([&](double s) { return T.At(s, 0, w); }, [&](double s) { return T.At(1, s, w); },
                     [&](double s) { return T.At(s, 1, w); }, [&](double s) { return T.At(0, s, w); }, u, v);
    };
    const struct {
        const char *Name;
        bool Top, Bottom;
    } Sums[] = {{"BSALL", true, true}, {"BSNONE", false, false}, {"BSTOP", true, false}};
    for (const auto &c : Sums) {
        const SavedTV R = Made(c.Name);
        if (!R.Valid())
            continue;
        for (int d = 0; d < 3; d++)
            EXPECT_TRUE(R.Min(d) == 0 && R.Max(d) == 1) << c.Name << " " << d;
        EXPECT_LT(Deviation([&](double u, double v, double w) { return R.At(u, v, w); },
                            [&](double u, double v, double w) {
                                const Pt W0 = c.Bottom ? T.At(u, v, 0) : Q(u, v, 0),
                                         W1 = c.Top ? T.At(u, v, 1) : Q(u, v, 1);
                                return Q(u, v, w) + (1 - w) * (W0 - Q(u, v, 0)) + w * (W1 - Q(u, v, 1));
                            }),
                  1e-12)
            << c.Name;
    }
    /* With both caps: T itself (it is linear in w); not so without.      */
    const SavedTV All = Made("BSALL"), None = Made("BSNONE");
    if (All.Valid() && None.Valid()) {
        auto Of = [](const SavedTV &X) { return [&X](double u, double v, double w) { return X.At(u, v, w); }; };
        EXPECT_LT(Deviation(Of(All), Of(T)), 1e-12);
        EXPECT_GT(Deviation(Of(None), Of(T)), 1e-3);
    }
    for (const auto &[Name, S] : {std::pair{"ONELOOP", &Loop}, std::pair{"ONECIRCLE", &Circle}}) {
        const SavedTV R = Made(Name);
        if (!R.Valid())
            continue;
        EXPECT_EQ(R.Rational, S->Rational) << Name;
        auto At = [S](double s, double w) { return S->AtShare(s, w); };
        EXPECT_LT(Deviation([&](double u, double v, double w) { return R.At(u, v, w); },
                            [&](double u, double v, double w) {
                                return Coons([&](double s) { return At(s / 4, w); },
                                             [&](double s) { return At((1 + s) / 4, w); },
                                             [&](double s) { return At((3 - s) / 4, w); },
                                             [&](double s) { return At((4 - s) / 4, w); }, u, v);
                            }),
                  1e-12)
            << Name;
    }
}

/* The algebraic sum is C(u) + S(v, w), the swung sum the profile C =    */
/* (x, z) swung along S: (x Sx, x Sy, z + Sz), over C's domain and S's,  */
/* for polynomial and rational curves (a plane curve lifted with z = 0).  */
TEST_F(AppTrivarConstructorsTest, AlgebraicAndSwungSumsAreTheirFormulas)
{
    const SavedCurve Cubic = MakeCrv(5, 4, 3, false, 0, 2, [](int i) {
        return Pt{0.5 * i, std::sin(0.8 * i), 0.2 * i * i};
    });
    const SavedCurve Profile = MakeCrv(4, 3, 2, false, 1, 2, [](int i) {
        return Pt{1.0 + 0.4 * i, 0.5 * i - 0.1 * i * i};
    });
    const SavedCurve Arc = QuarterCircle();
    SavedSrf Path = MakeSrf({3, 4}, {3, 2}, 3, false, [](int i, int j) {
        return Pt{std::cos(0.7 * i + 0.2 * j), std::sin(0.7 * i) + 0.1 * j, 0.3 * i * j};
    });
    Remap(Path, 1, 1, 3);
    auto Alg = [](const std::string &Name, const char *Crv, bool Sum, bool Swung) {
        return "FVRN_MDLR_TV_ALG_CRVSRF;G'" + Name + "';O'" + Crv + "';O'Path';B" + (Sum ? "1" : "0") + ";B" +
               (Swung ? "1" : "0") + ";";
    };
    const std::string Log =
        RunSteps({Put("Cubic", Cubic.Text()), Put("Profile", Profile.Text()), Put("Arc", Arc.Text()),
                  Put("Path", Path.Text()), Alg("SumCubic", "Cubic", true, false), Alg("SumArc", "Arc", true, false),
                  Alg("SwungProfile", "Profile", false, true), Alg("SwungArc", "Arc", false, true), Save()});
    const std::string Scene = Saved();
    auto Plane = [](const Pt &P) { return P.size() == 2 ? Pt{P[0], P[1], 0.0} : P; };
    const struct {
        const char *Name;
        const SavedCurve *Crv;
        std::function<Pt(const Pt &, const Pt &)> Formula;
    } Cases[] = {
        {"SUMCUBIC", &Cubic, [&](const Pt &C, const Pt &S) { return Plane(C) + S; }},
        {"SUMARC", &Arc, [&](const Pt &C, const Pt &S) { return Plane(C) + S; }},
        {"SWUNGPROFILE", &Profile,
         [](const Pt &C, const Pt &S) {
             return Pt{C[0] * S[0], C[0] * S[1], C[1] + S[2]};
         }},
        {"SWUNGARC", &Arc,
         [](const Pt &C, const Pt &S) {
             return Pt{C[0] * S[0], C[0] * S[1], C[1] + S[2]};
         }},
    };
    for (const auto &c : Cases) {
        const std::vector<SavedTV> R = SavedTrivars(Scene, c.Name);
        ASSERT_EQ(R.size(), 1u) << c.Name << "\n" << Log;
        EXPECT_EQ(R[0].Rational, c.Crv->Rational) << c.Name;
        const double Dom[3][2] = {{c.Crv->Min(0), c.Crv->Max(0)}, {0, 1}, {1, 3}};
        for (int d = 0; d < 3; d++) {
            EXPECT_NEAR(R[0].Min(d), Dom[d][0], 1e-14) << c.Name << " " << d;
            EXPECT_NEAR(R[0].Max(d), Dom[d][1], 1e-14) << c.Name << " " << d;
        }
        EXPECT_LT(Deviation([&](double a, double b, double d) { return R[0].AtShare(a, b, d); },
                            [&](double a, double b, double d) {
                                return c.Formula(c.Crv->PointAtShare({a}), Path.AtShare(b, d));
                            }),
                  1e-12)
            << c.Name;
    }
}

/* Morphing makes the two trivariates compatible (orders raised, knots   */
/* merged, the second's domain mapped onto the first's) and blends their */
/* control points: at b, (1 - b) T1 + b T2 point by point, and for a     */
/* rational one the same blend of the homogeneous points.                 */
TEST_F(AppTrivarConstructorsTest, MorphingBlendsTheTwoTrivariates)
{
    const SavedTV A = Lumpy(false), Ar = Lumpy(true);
    SavedTV B = MakeTV({3, 5, 3}, {2, 4, 3}, 3, false, [](int i, int j, int k) {
        return Pt{0.5 * i + 0.2 * k, 0.4 * j * j, 1.5 * k - 0.3 * i * j};
    });
    /* Over [5, 7] x [0, 1] x [0, 1]: mapped onto A's domain. */
    Remap(B, 0, 5, 7);
    auto Morph = [](const std::string &Name, const char *First, double Blend) {
        return "FVRN_MDLR_2TVMORPHING_TRIVAR;G'" + Name + "';O'" + First + "';O'Other';R" + std::to_string(Blend) + ";";
    };
    const std::string Log = RunSteps({Put("Poly", A.Text()), Put("Rat", Ar.Text()), Put("Other", B.Text()),
                                      Morph("M0", "Poly", 0), Morph("MHalf", "Poly", 0.5), Morph("M1", "Poly", 1),
                                      Morph("MFar", "Poly", 1.25), Morph("MRat", "Rat", 0.5), Save()});
    const std::string Scene = Saved();
    auto Params = [](const SavedTV &T, double a, double b, double c) {
        return std::array<double, 3>{T.Min(0) + a * (T.Max(0) - T.Min(0)), T.Min(1) + b * (T.Max(1) - T.Min(1)),
                                     T.Min(2) + c * (T.Max(2) - T.Min(2))};
    };
    const struct {
        const char *Name;
        const SavedTV *First;
        double Blend;
    } Cases[] = {{"M0", &A, 0}, {"MHALF", &A, 0.5}, {"M1", &A, 1}, {"MFAR", &A, 1.25}, {"MRAT", &Ar, 0.5}};
    for (const auto &c : Cases) {
        const std::vector<SavedTV> R = SavedTrivars(Scene, c.Name);
        ASSERT_EQ(R.size(), 1u) << c.Name << "\n" << Log;
        EXPECT_EQ(R[0].Rational, c.First->Rational) << c.Name;
        for (int d = 0; d < 3; d++) {
            EXPECT_NEAR(R[0].Min(d), c.First->Min(d), 1e-14) << c.Name << " " << d;
            EXPECT_NEAR(R[0].Max(d), c.First->Max(d), 1e-14) << c.Name << " " << d;
        }
        EXPECT_LT(Deviation([&](double a, double b, double d) { return R[0].AtShare(a, b, d); },
                            [&](double a, double b, double d) {
                                const Pt H = (1 - c.Blend) * c.First->Homogeneous(Params(*c.First, a, b, d)) +
                                             c.Blend * B.Homogeneous({5 + 2 * a, b, d});
                                return Pt{H[1] / H[0], H[2] / H[0], H[3] / H[0]};
                            }),
                  1e-12)
            << c.Name;
    }
}

/* The iso-surface at t of a direction is the trivariate there, over the */
/* two other directions in their order; the mesh surface at index i is   */
/* the surface of that layer of control points, with the two other       */
/* directions' orders and knots.                                          */
TEST_F(AppTrivarConstructorsTest, SurfacesFromATrivariateAreItsIsoSurfacesAndMeshLayers)
{
    const SavedTV P = Lumpy(false), R = Lumpy(true);
    /* A Bezier trivariate, whose surfaces are Bezier ones. */
    SavedTV Z = MakeTV({3, 4, 2}, {3, 4, 2}, 3, false, [](int i, int j, int k) {
        return Pt{i + 0.2 * j * k, j - 0.1 * i * i, k + 0.3 * std::sin(i + j)};
    });
    Z.Bezier = true;
    const struct {
        const char *Name, *TV;
        int Dir;
        double t;
        int Index;
    } Cases[] = {{"IsoU", "Poly", 0, 0.3, 2}, {"IsoV", "Poly", 1, 1.1, 0}, {"IsoW", "Poly", 2, 2.5, 4},
                 {"IsoRV", "Rat", 1, 0.7, 2}, {"IsoRW", "Rat", 2, 1.0, 1}, {"IsoEnd", "Poly", 0, 1.0, 3},
                 {"IsoBz", "Bez", 1, 0.4, 3}};
    std::vector<std::string> Steps = {Put("Poly", P.Text()), Put("Rat", R.Text()), Put("Bez", Z.Text())};
    for (const auto &c : Cases) {
        const std::string Dir = std::to_string(1301 + c.Dir);
        Steps.push_back("FVRN_MDLR_SRF_FROM_TRIVAR;G'" + std::string(c.Name) + "';O'" + c.TV + "';R" +
                        std::to_string(c.t) + ";T" + Dir + ";");
        Steps.push_back("FVRN_MDLR_SRF_FROM_TVMESH;G'Mesh" + std::string(c.Name) + "';O'" + c.TV + "';I" +
                        std::to_string(c.Index) + ";T" + Dir + ";");
    }
    Steps.push_back(Save());
    const std::string Log = RunSteps(Steps);
    const std::string Scene = Saved();
    for (const auto &c : Cases) {
        const SavedTV &T = std::string(c.TV) == "Rat" ? R : std::string(c.TV) == "Bez" ? Z : P;
        /* The two other directions, in order. */
        const int A = c.Dir == 0 ? 1 : 0, B = c.Dir == 2 ? 1 : 2;
        std::string Upper = c.Name;
        for (char &x : Upper)
            x = static_cast<char>(std::toupper(x));
        const std::vector<SavedSrf> Iso = SavedSurfaces(Scene, Upper), Mesh = SavedSurfaces(Scene, "MESH" + Upper);
        ASSERT_EQ(Iso.size(), 1u) << c.Name << "\n" << Log;
        ASSERT_EQ(Mesh.size(), 1u) << c.Name << "\n" << Log;
        for (const SavedSrf *S : {&Iso[0], &Mesh[0]}) {
            EXPECT_EQ(S->Rational, T.Rational) << c.Name;
            EXPECT_EQ(S->Bezier, T.Bezier) << c.Name;
            EXPECT_EQ(S->Len, (std::array<int, 2>{T.Len[A], T.Len[B]})) << c.Name;
            EXPECT_EQ(S->Order, (std::array<int, 2>{T.Order[A], T.Order[B]})) << c.Name;
            for (int d = 0; d < 2; d++) {
                ASSERT_EQ(S->KV[d].size(), T.KV[d == 0 ? A : B].size()) << c.Name;
                for (size_t k = 0; k < S->KV[d].size(); k++)
                    EXPECT_NEAR(S->KV[d][k], T.KV[d == 0 ? A : B][k], 1e-12) << c.Name;
            }
        }
        EXPECT_LT(SquareDeviation([&](double a, double b) { return Iso[0].AtShare(a, b); },
                                  [&](double a, double b) {
                                      std::array<double, 3> t;
                                      t[c.Dir] = c.t;
                                      t[A] = T.Min(A) + a * (T.Max(A) - T.Min(A));
                                      t[B] = T.Min(B) + b * (T.Max(B) - T.Min(B));
                                      return T.Point(t);
                                  }),
                  1e-12)
            << c.Name;
        /* The layer's points, the lower direction fastest. */
        for (int j = 0; j < T.Len[B]; j++)
            for (int i = 0; i < T.Len[A]; i++) {
                std::array<int, 3> I;
                I[c.Dir] = c.Index;
                I[A] = i;
                I[B] = j;
                const Pt &Want = T.Pts[I[0] + T.Len[0] * (I[1] + T.Len[1] * I[2])];
                const Pt &Got = Mesh[0].Pts[i + T.Len[A] * j];
                ASSERT_EQ(Got.size(), Want.size()) << c.Name;
                for (size_t k = 0; k < Want.size(); k++)
                    EXPECT_NEAR(Got[k], Want[k], 1e-12) << c.Name << " " << i << " " << j;
            }
    }
}

/* Each function's refusals: its status line and no result; where the    */
/* function goes on (two sums requested), the result it builds.           */
TEST_F(AppTrivarConstructorsTest, BadInputGivesItsMessageAndNoResult)
{
    const SavedTV T = Lumpy(false);
    const SavedSrf Open = Faces(Box())[0];
    const SavedCurve Line = MakeCrv(2, 2, 1, false, 0, 1, [](int i) { return Pt{1.0 + i}; }),
                     Profile = MakeCrv(2, 2, 2, false, 0, 1, [](int i) {
                         return Pt{1.0 + i, 0.5 * i};
                     });
    auto Alg = [](const std::string &Name, const char *Crv, int Sum, int Swung) {
        return "FVRN_MDLR_TV_ALG_CRVSRF;G'" + Name + "';O'" + Crv + "';O'Open';B" + std::to_string(Sum) + ";B" +
               std::to_string(Swung) + ";";
    };
    const std::string Log = RunSteps({
        Put("Lumpy", T.Text()),
        Put("Open", Open.Text()),
        Put("Line", Line.Text()),
        Put("Profile", Profile.Text()),
        "FVRN_MDLR_SRF_FROM_TRIVAR;G'IsoDir';O'Lumpy';R0.5;T1304;",
        "FVRN_MDLR_SRF_FROM_TVMESH;G'MeshPast';O'Lumpy';I4;T1301;",
        "FVRN_MDLR_SRF_FROM_TVMESH;G'MeshBelow';O'Lumpy';I-1;T1303;",
        "FVRN_MDLR_TRIVAR_BOOL_ONE;G'OneOpen';O'Open';",
        "FVRN_MDLR_TRIVAR_BOOL_SUM;G'SumThree';O'Open';O'Open';O'Open';O'NONE';O'NONE';O'NONE';",
        Alg("AlgNone", "Profile", 0, 0),
        Alg("SwungLine", "Line", 0, 1),
        Alg("AlgBoth", "Profile", 1, 1),
        Save(),
    });
    const std::string Scene = Saved();
    auto Made = [&](const char *r) { return SavedObjectAt(Scene, r, "[") != std::string::npos; };
    ExpectBadInputCases(
        Log,
        {
            {"[Surface from trivariate]: Failed to extract a surface from Trivar.", "ISODIR", false},
            {"[Surface from trivariate mesh]: Failed to extract a surface from Trivar mesh.", "MESHPAST", false},
            {"[Surface from trivariate mesh]: Failed to extract a surface from Trivar mesh.", "MESHBELOW", false},
            {"[Boolean One Trivar]: Failed to build Trivar.", "ONEOPEN", false},
            {"[Sum/Prod/swung Alg. trivar]: Incorrect input - no surface specification requested.", "ALGNONE", false},
            {"[Sum/Prod/swung Alg. trivar]: Failed to construct a surface.", "SWUNGLINE", false},
            {"[Sum/Prod/swung Alg. trivar]: More than one surface type requested.  Used first one.", "ALGBOTH", true},
        },
        Made);
    /* A side missing: nothing is built, nothing said. */
    EXPECT_FALSE(Made("SUMTHREE")) << Log;
    /* Both requested: the algebraic sum, C(u) + S(v, w).                 */
    const std::vector<SavedTV> Both = SavedTrivars(Scene, "ALGBOTH");
    ASSERT_EQ(Both.size(), 1u) << Log;
    EXPECT_LT(Deviation([&](double u, double v, double w) { return Both[0].At(u, v, w); },
                        [&](double u, double v, double w) {
                            const Pt C = Profile.Point({u});
                            return Pt{C[0], C[1], 0.0} + Open.AtShare(v, w);
                        }),
              1e-12);
}

} // namespace
