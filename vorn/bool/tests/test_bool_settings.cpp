/* The Boolean library's settings seen in its results: the intersection
 * curve in place of the solid, the order of the polygons, interpolated UV
 * values, and coinciding faces kept apart. */
#include <string>

#include "bool_fixtures.h"
#include "vorn/attribut.h"
#include "vorn/ip_convert.h"

namespace {

/* Unit cubes at the origin and at (0.5, 0.5, 0.5) meet in a skew hexagon */
/* of six half-unit edges.                                                */
TEST(BoolSettings, InterCurveGivesWhereTheSurfacesMeet)
{
    BoolSetting<VrnBType> Coplanar(BoolSetHandleCoplanarPoly, 1);
    BoolSetting<int> Curve(BoolSetOutputInterCurve, 1);
    ObjHolder A(Cube(0, 0, 0, 1, false)), B(Cube(0.5, 0.5, 0.5, 1, true));
    ObjHolder R(BooleanSUB(A.P, B.P));
    ASSERT_NE(R.P, nullptr);
    EXPECT_TRUE(IP_IS_POLYLINE_OBJ(R.P));
    EXPECT_EQ(IPPolyListLen(R.P->U.Pl), 1);
    EXPECT_TRUE(IsClosed(R.P->U.Pl));
    EXPECT_NEAR(Length(R.P->U.Pl), 3.0, 1e-12);
    EXPECT_EQ(Points(R.P->U.Pl).size(), 7u);
    ObjHolder Apart(Cube(5, 0, 0, 1, false));
    EXPECT_EQ(BooleanOR(A.P, Apart.P), nullptr);
}

TEST(BoolSettings, PolygonsSortAlongTheAxis)
{
    BoolSetting<VrnBType> Coplanar(BoolSetHandleCoplanarPoly, 1);
    ObjHolder A(Box({0, 0, 0}, {2, 2, 2})), B(Box({1, 1, 1}, {3, 3, 3}));
    for (int Axis = 0; Axis < 3; Axis++) {
        BoolSetting<int> Sort(BoolSetPolySortAxis, Axis);
        ObjHolder R(BooleanOR(A.P, B.P));
        ASSERT_NE(R.P, nullptr);
        double Last = -HUGE_VAL;
        for (const IPPolygonStruct *Pl = R.P->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
            double Least = HUGE_VAL;
            for (const Pt3 &p : Points(Pl))
                Least = std::min(Least, p[Axis]);
            EXPECT_GE(Least, Last);
            Last = Least;
        }
        EXPECT_NEAR(SolidVolume(R.P), 15, 1e-12);
    }
    BoolErrorLog Log;
    const int Before = BoolSetPolySortAxis(1);
    EXPECT_EQ(BoolSetPolySortAxis(3), 1);
    EXPECT_EQ(BoolSetPolySortAxis(Before), 1);
    EXPECT_EQ(Log.Codes(), std::vector<int>{BOOL_ERR_BAD_SORT_AXIS});
}

/* UV values that are (x, y) at every corner of a cube: with the setting, */
/* the new vertices where another cube cuts it get theirs, without it     */
/* none.                                                                   */
TEST(BoolSettings, NewVerticesInterpolateUVValues)
{
    BoolSetting<VrnBType> Coplanar(BoolSetHandleCoplanarPoly, 1);
    ObjHolder A(Box({0, 0, 0}, {2, 2, 2})), B(Box({1, 1, 1}, {3, 3, 3}));
    for (IPPolygonStruct *Pl = A.P->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        for (IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext)
            AttrIDSetUVAttrib(&V->Attr, IP_ATTR_ID_UV, V->Coord[0], V->Coord[1]);
    for (IPPolygonStruct *Pl = B.P->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        AttrSetStrAttrib(&Pl->Attr, "src", "B");
    for (VrnBType On : {1, 0}) {
        BoolSetting<VrnBType> UV(BoolSetParamSurfaceUVVals, On);
        ObjHolder R(BooleanSUB(A.P, B.P));
        ASSERT_NE(R.P, nullptr);
        int New = 0, WithUV = 0;
        for (const IPPolygonStruct *Pl = R.P->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
            for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
                const bool Corner = (V->Coord[0] == 0 || V->Coord[0] == 2) && (V->Coord[1] == 0 || V->Coord[1] == 2) &&
                                    (V->Coord[2] == 0 || V->Coord[2] == 2);
                const VrnRType *uv = AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV);
                if (Corner || AttrGetStrAttrib(Pl->Attr, "src") != nullptr)
                    continue;
                New++;
                if (uv == nullptr)
                    continue;
                WithUV++;
                EXPECT_NEAR(uv[0], V->Coord[0], 1e-12);
                EXPECT_NEAR(uv[1], V->Coord[1], 1e-12);
            }
        EXPECT_GT(New, 0);
        EXPECT_EQ(WithUV, On ? New : 0);
    }
}

/* Off, cubes sharing a face unite into two shells touching along it: the */
/* face is there twice, once facing each way (+x and -x, area 1 each).     */
TEST(BoolSettings, CoincidingFacesStaySeparateWhenNotShared)
{
    BoolSetting<VrnBType> Coplanar(BoolSetHandleCoplanarPoly, 0);
    ObjHolder A(Box({0, 0, 0}, {1, 1, 1})), B(Box({1, 0, 0}, {2, 1, 1}));
    ObjHolder R(BooleanOR(A.P, B.P));
    ASSERT_NE(R.P, nullptr);
    EXPECT_NEAR(SolidVolume(R.P), 2, 1e-12);
    EXPECT_TRUE(ClosedAndOriented(R.P));
    double Facing[2] = {0, 0};
    for (const IPPolygonStruct *Pl = R.P->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<Pt3> P = Points(Pl);
        bool In = true;
        for (const Pt3 &p : P)
            In = In && p[0] == 1;
        double Nx = 0;
        for (std::size_t i = 0; i < P.size(); i++)
            Nx += (P[i][1] - P[(i + 1) % P.size()][1]) * (P[i][2] + P[(i + 1) % P.size()][2]);
        if (In)
            Facing[Nx > 0 ? 0 : 1] += std::fabs(Nx) / 2;
    }
    EXPECT_NEAR(Facing[0], 1, 1e-12);
    EXPECT_NEAR(Facing[1], 1, 1e-12);
    EXPECT_EQ(BooleanAND(A.P, B.P), nullptr);
}

} // namespace
