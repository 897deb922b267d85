/* Trimmed-surface constructors, their cuts and curves, surfaces divided
 * along curves, boundaries and plane contours, seen from outside: scripts
 * run by the real program, what it prints checked against the closed
 * forms. */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

class AppTrimBuiltinsTest : public AppFixture {};

/* Pl: z = 0 over [-1, 1]^2, (x, y) = (2u - 1, 2v - 1); D the circle of    */
/* radius 1/4 about (1/2, 1/2) in Pl's parameters: a Euclidean disk of     */
/* radius 1/2 about the origin.                                             */
const char *PlaneAndDisk =
    "resolution = 40;\n"
    "pl = sbezier(list(list(ctlpt(E3, -1, -1, 0), ctlpt(E3, 1, -1, 0)), list(ctlpt(E3, -1, 1, 0), ctlpt(E3, 1, "
    "1, 0))));\n"
    "d = circle(vector(0.5, 0.5, 0), 0.25);\n"
    "disk = trimsrf(pl, d, 1);\n";

/* "KEY x y z" of 41 points along every curve of the list L. */
std::string CurvePoints(const std::string &Key, const std::string &L)
{
    return "cl = " + L + ";\nprintf(\"" + Key +
           "N %d\\\\n\", list(sizeof(cl)));\nfor (i = 1, 1, sizeof(cl), k = nth(cl, i): dm = pdomain(k): for (j = "
           "0, 1, 40, p = coerce(ceval(k, nth(dm, 1) + (nth(dm, 2) - nth(dm, 1)) * j / 40), e3): printf(\"" +
           Key + " %.17g %.17g %.17g\\\\n\", list(coord(p, 1), coord(p, 2), coord(p, 3)))));\n";
}

std::string PrintArea(const std::string &Key, const std::string &Expr)
{
    return "printf(\"" + Key + " %.17g\\\\n\", list(area(" + Expr + ")));\n";
}

double Only(const std::string &Log, const std::string &Key)
{
    const auto L = LogLines(Log, Key);
    EXPECT_EQ(L.size(), 1u) << Key << "\n" << Log;
    return L.empty() || L[0].empty() ? NAN : L[0][0];
}

TEST_F(AppTrimBuiltinsTest, TheDiskAndItsComplementTrimThePlane)
{
    const std::string Text = std::string(PlaneAndDisk) + PrintArea("OUT", "gpolygon(trimsrf(pl, d, 0), 1)") +
                             PrintArea("IN", "gpolygon(disk, 1)") +
                             "ts = trmsrfs(pl, d);\nprintf(\"TSN %d\\\\n\", list(sizeof(ts)));\n" +
                             PrintArea("TS1", "gpolygon(nth(ts, 1), 1)") + PrintArea("TS2", "gpolygon(nth(ts, 2), 1)") +
                             "sq = strimsrf(disk);\n" + PrintArea("SQ", "sq") +
                             /* Three holes, listed left to right, are chained right to left.  */
                             "h = trimsrf(pl, list(circle(vector(0.2, 0.5, 0), 0.1), circle(vector(0.5, 0.5, 0), 0.1), "
                             "circle(vector(0.8, 0.5, 0), 0.1)), 0);\n" +
                             CurvePoints("HOLE", "ctrimsrf(h, 1)") + "bad = trimsrf(pl, list(d, 3), 1);\n";
    const std::string Log = ScriptLog(Text);
    const double Pi = M_PI;
    EXPECT_NEAR(Only(Log, "OUT"), 4 - Pi / 4, 0.01);
    EXPECT_NEAR(Only(Log, "IN"), Pi / 4, 0.01);
    EXPECT_TRUE(Has(Log, "\nTSN 2\n")) << Log;
    EXPECT_NEAR(Only(Log, "TS1") + Only(Log, "TS2"), 4, 0.01);
    EXPECT_NEAR(Only(Log, "SQ"), 4, 1e-6);
    /* The domain's boundary, then the holes about u = .8, .5 and .2.     */
    EXPECT_TRUE(Has(Log, "\nHOLEN 4\n")) << Log;
    const auto H = LogLines(Log, "HOLE");
    ASSERT_EQ(H.size(), 4u * 41) << Log;
    const double Centres[3] = {.8, .5, .2};
    for (int c = 0; c < 3; c++)
        for (int j = 0; j < 41; j++) {
            const auto &p = H[(1 + c) * 41 + j];
            EXPECT_NEAR(std::hypot(p[0] - Centres[c], p[1] - .5), .1, 1e-9) << c;
        }
    EXPECT_TRUE(Has(Log, "GenTSrf: Non curve object as a trimmed curve")) << Log;
}

TEST_F(AppTrimBuiltinsTest, TheDiskCutInHalvesAndItsCurves)
{
    const std::string Text = std::string(PlaneAndDisk) +
                             "hv = sdivide(disk, col, 0.5);\nprintf(\"HN %d\\\\n\", list(sizeof(hv)));\n" +
                             PrintArea("H1", "gpolygon(nth(hv, 1), 1)") + PrintArea("H2", "gpolygon(nth(hv, 2), 1)") +
                             "g = sregion(disk, col, 0, 0.5);\n" + PrintArea("G", "gpolygon(g, 1)") +
                             CurvePoints("CIRC", "ctrimsrf(disk, 0)") + CurvePoints("HALF", "ctrimsrf(g, 0)") +
                             CurvePoints("BSRF", "boundary(pl)") + CurvePoints("BTRIM", "boundary(disk)");
    const std::string Log = ScriptLog(Text);
    const double Pi = M_PI;
    EXPECT_TRUE(Has(Log, "\nHN 2\n")) << Log;
    EXPECT_NEAR(Only(Log, "H1"), Pi / 8, 0.01);
    EXPECT_NEAR(Only(Log, "H2"), Pi / 8, 0.01);
    EXPECT_NEAR(Only(Log, "G"), Pi / 8, 0.01);
    /* The disk's curve is its circle; the half's are the half circle at  */
    /* x <= 0 and the diameter on x = 0.                                  */
    for (const char *Key : {"CIRC", "BTRIM"}) {
        const auto C = LogLines(Log, Key);
        ASSERT_FALSE(C.empty()) << Key << "\n" << Log;
        for (const auto &p : C) {
            EXPECT_NEAR(std::hypot(p[0], p[1]), .5, 1e-9) << Key;
            EXPECT_EQ(p[2], 0.0) << Key;
        }
    }
    const auto Half = LogLines(Log, "HALF");
    ASSERT_FALSE(Half.empty()) << Log;
    int OnDiameter = 0;
    for (const auto &p : Half) {
        EXPECT_LE(p[0], 1e-9);
        const bool Diam = std::fabs(p[0]) <= 1e-9 && std::fabs(p[1]) <= .5 + 1e-9;
        OnDiameter += Diam;
        EXPECT_TRUE(Diam || std::fabs(std::hypot(p[0], p[1]) - .5) <= 1e-9) << p[0] << " " << p[1];
    }
    EXPECT_GE(OnDiameter, 41);
    /* Four boundary curves of the plane: its sides. */
    EXPECT_TRUE(Has(Log, "\nBSRFN 4\n")) << Log;
    for (const auto &p : LogLines(Log, "BSRF"))
        EXPECT_NEAR(std::max(std::fabs(p[0]), std::fabs(p[1])), 1, 1e-12);
}

TEST_F(AppTrimBuiltinsTest, ABilinearPatchDividedAlongItsDiagonal)
{
    /* The trapezoid (0, 0), (2, 0), (1.5, 1), (.5, 1): the diagonal's    */
    /* image is x = 2.5 y - y^2, the side u = 0 is x = y / 2, so the part */
    /* toward u = 0 has area 2/3 and the whole 3/2.                        */
    const std::string Text = "s = sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 2, 0, 0)), list(ctlpt(E3, 0.5, 1, "
                             "0), ctlpt(E3, 1.5, 1, 0))));\n"
                             "r = sdivcrv(s, cbezier(list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 1))));\n"
                             "printf(\"DN %d\\\\n\", list(sizeof(r)));\n" +
                             PrintArea("D1", "nth(r, 1)") + PrintArea("D2", "nth(r, 2)");
    const std::string Log = ScriptLog(Text);
    EXPECT_TRUE(Has(Log, "\nDN 2\n")) << Log;
    EXPECT_NEAR(Only(Log, "D1") + Only(Log, "D2"), 1.5, 1e-9);
    EXPECT_NEAR(Only(Log, "D1"), 2.0 / 3, 1e-9);
}

TEST_F(AppTrimBuiltinsTest, PlaneContoursOfSurfacesAndTheNormalFilter)
{
    /* P: the biquadratic z = x^2 + y^2 over [-1, 1]^2 (z control values  */
    /* a_i + a_j, a = (1, -1, 1)). F: the scalar u over [0, 1]^2; V the   */
    /* vertical plane y = 0; C the parabolic cylinder (u, (2v - 1)^2,    */
    /* 2v - 1), whose unit normal (0, -2, 4 (2v - 1)) / |..| points up    */
    /* above v = 1/2 only and is horizontal at v = 1/2, a node of the     */
    /* contour's grid.                                                    */
    std::string P = "p = sbezier(list(";
    const double X[3] = {-1, 0, 1}, A[3] = {1, -1, 1};
    for (int j = 0; j < 3; j++) {
        P += j ? ", list(" : "list(";
        for (int i = 0; i < 3; i++)
            P += (i ? ", " : "") + std::string("ctlpt(E3, ") + std::to_string(X[i]) + ", " + std::to_string(X[j]) +
                 ", " + std::to_string(A[i] + A[j]) + ")";
        P += ")";
    }
    P += "));\n";
    /* "KEY x y z" of every vertex of a single polyline (or point list):   */
    /* its size is its vertex count and its members are points.            */
    auto Points = [](const std::string &Key, const std::string &Expr) {
        return "c = " + Expr + ";\nfor (i = 0, 1, sizeof(c) - 1, v = coord(c, i): printf(\"" + Key +
               " %.17g %.17g %.17g\\\\n\", list(coord(v, 0), coord(v, 1), coord(v, 2))));\n";
    };
    const std::string Text =
        P +
        "f = sbezier(list(list(ctlpt(E1, 0), ctlpt(E1, 1)), list(ctlpt(E1, 0), ctlpt(E1, 1))));\n"
        "vp = sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 0, 0)), list(ctlpt(E3, 0, 0, 1), ctlpt(E3, 1, 0, "
        "1))));\n" +
        Points("RING", "contour(p, plane(0, 0, 1, -0.25), 0.001)") +
        Points("FLAT", "contour(f, plane(1, 0, 0, -0.5), 20)") +
        Points("MAP", "contour(f, plane(1, 0, 0, -0.5), 20, vp)") +
        "pc = sbezier(list(list(ctlpt(E3, 0, 1, -1), ctlpt(E3, 1, 1, -1)), list(ctlpt(E3, 0, -1, 0), ctlpt(E3, 1, -1, "
        "0)), list(ctlpt(E3, 0, 1, 1), ctlpt(E3, 1, 1, 1))));\n" +
        Points("FILT", "contour(f, plane(1, 0, 0, -0.5), 20, pc, list(vector(0, 0, 1), 90))") +
        Points("AFTER", "contour(f, plane(1, 0, 0, -0.5), 20, pc)") +
        "q = cbspline(3, list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 2), ctlpt(E2, 2, 0)), list(0, 0, 0, 1, 1, 1));\n" +
        Points("QX", "contour(q, plane(1, 0, 0, -0.5), 20)") + Points("QY", "contour(q, plane(0, 1, 0, -0.75), 20)");
    const std::string Log = ScriptLog(Text);
    /* One closed ring on x^2 + y^2 = 1/4 at z = 1/4. */
    const auto R = LogLines(Log, "RING");
    ASSERT_GE(R.size(), 16u) << Log;
    for (const auto &v : R) {
        EXPECT_NEAR(std::hypot(v[0], v[1]), .5, 1e-3);
        EXPECT_NEAR(v[2], .25, 1e-9);
    }
    EXPECT_NEAR(R.front()[0], R.back()[0], 1e-12);
    EXPECT_NEAR(R.front()[1], R.back()[1], 1e-12);
    /* The scalar's contour u = 1/2 in its parameter plane, and mapped   */
    /* onto V.                                                           */
    for (const char *Key : {"FLAT", "MAP"}) {
        const auto L = LogLines(Log, Key);
        ASSERT_GE(L.size(), 2u) << Key << "\n" << Log;
        double Lo = 9, Hi = -9;
        for (const auto &v : L) {
            EXPECT_NEAR(v[0], .5, 1e-12) << Key;
            const double Along = std::string(Key) == "FLAT" ? v[1] : v[2];
            EXPECT_EQ(std::string(Key) == "FLAT" ? v[2] : v[1], 0.0) << Key;
            Lo = std::min(Lo, Along);
            Hi = std::max(Hi, Along);
        }
        EXPECT_NEAR(Lo, 0, 1e-12) << Key;
        EXPECT_NEAR(Hi, 1, 1e-12) << Key;
    }
    /* On C the filter of 90 degrees keeps the upper half, without its    */
    /* horizontal point (the threshold cos(90 deg) is above 0); the next  */
    /* call, without a filter, has all of it.                             */
    const auto Filt = LogLines(Log, "FILT"), After = LogLines(Log, "AFTER");
    ASSERT_GE(Filt.size(), 5u) << Log;
    double FiltMax = -9, AfterMin = 9, AfterMax = -9;
    for (const auto &v : Filt) {
        EXPECT_GT(v[2], 0.0);
        FiltMax = std::max(FiltMax, v[2]);
    }
    for (const auto &v : After) {
        AfterMin = std::min(AfterMin, v[2]);
        AfterMax = std::max(AfterMax, v[2]);
    }
    EXPECT_NEAR(FiltMax, 1, 1e-12);
    EXPECT_NEAR(AfterMin, -1, 1e-12);
    EXPECT_NEAR(AfterMax, 1, 1e-12);
    /* Q = (2t, 4t - 4t^2) meets x = 1/2 at t = 1/4, and y = 3/4 at t = 1/4 */
    /* and 3/4, listed the last first.                                     */
    const auto QX = LogLines(Log, "QX"), QY = LogLines(Log, "QY");
    ASSERT_EQ(QX.size(), 1u) << Log;
    EXPECT_NEAR(QX[0][0], .25, 1e-9);
    EXPECT_EQ(QX[0][1], 0.0);
    ASSERT_EQ(QY.size(), 2u) << Log;
    EXPECT_NEAR(QY[0][0], .75, 1e-9);
    EXPECT_NEAR(QY[1][0], .25, 1e-9);
}

TEST_F(AppTrimBuiltinsTest, AHalfCylinderFlattensAndTheDiskUntrims)
{
    /* H: half a cylinder of radius 1 and height 2 (a half circle of two  */
    /* rational quarters, extruded along z).                              */
    const std::string Text =
        std::string(PlaneAndDisk) +
        "s2 = sqrt(0.5);\n"
        "hc = extrude(cbspline(3, list(ctlpt(P3, 1, 1, 0, 0), ctlpt(P3, s2, s2, s2, 0), ctlpt(P3, 1, 0, 1, 0), "
        "ctlpt(P3, s2, -s2, s2, 0), ctlpt(P3, 1, -1, 0, 0)), list(0, 0, 0, 1, 1, 2, 2, 2)), vector(0, 0, 2), 0);\n"
        "fl = prisa(hc, 32, 1e-5, col, vector(0, 3, 0), 0);\n"
        "printf(\"FLN %d\\\\n\", list(sizeof(fl)));\n"
        "for (i = 1, 1, sizeof(fl), f = nth(fl, i): dm = pdomain(f): printf(\"FL %.17g\\\\n\", list(area(f))): "
        "for (j = 0, 1, 2, p = coerce(seval(f, nth(dm, 1) + (nth(dm, 2) - nth(dm, 1)) * j / 2, nth(dm, 3) + (nth(dm, "
        "4) - nth(dm, 3)) * j / 2), e3): printf(\"FLZ %d %.17g\\\\n\", list(j, coord(p, 3)))));\n"
        "un = untrim(disk, list(1), 64);\n"
        "printf(\"UNN %d\\\\n\", list(sizeof(un)));\n"
        "for (i = 1, 1, sizeof(un), f = nth(un, i): printf(\"UN %.17g\\\\n\", list(area(f))): for (j = 0, 1, 4, "
        "p = coerce(seval(f, j / 4, 0), e3): printf(\"UNP %.17g %.17g\\\\n\", list(coord(p, 1), coord(p, 2)))));\n"
        "bad = untrim(disk, list(1, 2), 64);\n";
    const std::string Log = ScriptLog(Text);
    const double Pi = M_PI;
    /* 32 strips per quarter, planar, adding to the area pi r h. */
    EXPECT_TRUE(Has(Log, "\nFLN 64\n")) << Log;
    double Flat = 0;
    for (const auto &v : LogLines(Log, "FL"))
        Flat += v[0];
    EXPECT_NEAR(Flat, 2 * Pi, 2 * Pi * 1e-3);
    const auto Z = LogLines(Log, "FLZ");
    EXPECT_EQ(Z.size(), 64u * 3) << Log;
    for (const auto &v : Z)
        EXPECT_EQ(v[1], 0.0);
    /* Four-sided patches of the disk of radius 1/2: areas adding to pi/4, */
    /* their edges inside the circle and its outer ones on it.            */
    double Untrimmed = 0;
    for (const auto &v : LogLines(Log, "UN"))
        Untrimmed += v[0];
    EXPECT_NEAR(Untrimmed, Pi / 4, 0.01);
    const auto P = LogLines(Log, "UNP");
    ASSERT_FALSE(P.empty()) << Log;
    double Far = 0;
    for (const auto &v : P) {
        EXPECT_LE(std::hypot(v[0], v[1]), .5 + 1e-3);
        Far = std::max(Far, std::hypot(v[0], v[1]));
    }
    EXPECT_NEAR(Far, .5, 1e-3);
    EXPECT_TRUE(Has(Log, "Untrimming: Invalid weight function settings.")) << Log;
}

} // namespace
