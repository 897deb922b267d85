/* Open second operands cut the first: the side their polygons face is the
 * region they stand for. A wall through a cube, and the part of an open
 * slope above a flat rectangle. */
#include <string>

#include "bool_fixtures.h"

namespace {

double Area(const IPObjectStruct *PObj)
{
    double A = 0;
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<Pt3> P = Points(Pl);
        Pt3 n{0, 0, 0};
        for (std::size_t i = 0; i < P.size(); i++) {
            const Pt3 &a = P[i], &b = P[(i + 1) % P.size()];
            n[0] += (a[1] - b[1]) * (a[2] + b[2]);
            n[1] += (a[2] - b[2]) * (a[0] + b[0]);
            n[2] += (a[0] - b[0]) * (a[1] + b[1]);
        }
        A += std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 2;
    }
    return A;
}

/* The plane x = 0.3 facing +x, reaching beyond the unit cube all round.  */
/* The difference keeps what lies behind it, closed by the wall's piece   */
/* inside the cube; the intersection what lies in front; the cut the     */
/* cube's faces behind it alone.                                          */
TEST(BoolOpen, WallThroughACubeDividesIt)
{
    BoolSetting<VrnBType> Coplanar(BoolSetHandleCoplanarPoly, 1);
    for (bool Triangles : {false, true}) {
        SCOPED_TRACE(Triangles ? "triangles" : "quadrilaterals");
        ObjHolder A(Box({0, 0, 0}, {1, 1, 1}, Triangles));
        ObjHolder Wall(IPGenPOLYObject(Poly({{0.3, -1, -1}, {0.3, 2, -1}, {0.3, 2, 2}, {0.3, -1, 2}}, nullptr)));
        ObjHolder Sub(BooleanSUB(A.P, Wall.P)), And(BooleanAND(A.P, Wall.P)), Cut(BooleanCUT(A.P, Wall.P));
        ASSERT_NE(Sub.P, nullptr);
        ASSERT_NE(And.P, nullptr);
        ASSERT_NE(Cut.P, nullptr);
        EXPECT_NEAR(SolidVolume(Sub.P), 0.3, 1e-12);
        EXPECT_NEAR(SolidVolume(And.P), 0.7, 1e-12);
        EXPECT_TRUE(ClosedAndOriented(Sub.P));
        EXPECT_TRUE(ClosedAndOriented(And.P));
        EXPECT_FALSE(ClosedAndOriented(Cut.P));
        EXPECT_NEAR(Area(Cut.P), 1 + 4 * 0.3, 1e-12);
    }
}

/* The open slope z = x over the unit square, facing up, cut by a flat    */
/* rectangle at z = 0.5 that faces up and reaches past it: the slope's    */
/* part above, of area 0.5 sqrt(2), and nothing of the rectangle.        */
TEST(BoolOpen, SlopeAboveARectangle)
{
    BoolSetting<VrnBType> Coplanar(BoolSetHandleCoplanarPoly, 1);
    const int n = 7;
    IPPolygonStruct *Pls = nullptr;
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            const double x0 = double(i) / n, x1 = double(i + 1) / n, y0 = double(j) / n, y1 = double(j + 1) / n;
            Pls = Poly({{x0, y0, x0}, {x1, y0, x1}, {x1, y1, x1}}, Pls);
            Pls = Poly({{x0, y0, x0}, {x1, y1, x1}, {x0, y1, x0}}, Pls);
        }
    ObjHolder Slope(IPGenPOLYObject(Pls));
    ObjHolder Rect(
        IPGenPOLYObject(Poly({{1.1, -0.1, 0.5}, {1.1, 1.1, 0.5}, {-0.1, 1.1, 0.5}, {-0.1, -0.1, 0.5}}, nullptr)));
    ObjHolder Top(BooleanAND(Slope.P, Rect.P));
    ASSERT_NE(Top.P, nullptr);
    EXPECT_NEAR(Area(Top.P), 0.5 * std::sqrt(2.0), 1e-12);
    for (const IPPolygonStruct *Pl = Top.P->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        for (const Pt3 &p : Points(Pl)) {
            EXPECT_GE(p[2], 0.5 - 1e-15);
            EXPECT_NEAR(p[2], p[0], 1e-15);
        }
}

} // namespace
