#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"
#include "vorn/user_lib.h"

namespace {

using Face = std::vector<std::array<double, 3>>;

/* A polygon object (or polyline object) of the given faces. */
IPObjectStruct *Faces(const std::vector<Face> &Fs, bool Polyline = false)
{
    IPPolygonStruct *Pls = nullptr;
    for (auto f = Fs.rbegin(); f != Fs.rend(); ++f) {
        IPVertexStruct *V = nullptr;
        for (auto p = f->rbegin(); p != f->rend(); ++p) {
            V = IPAllocVertex2(V);
            for (int i = 0; i < 3; i++)
                V->Coord[i] = (*p)[i];
        }
        Pls = IPAllocPolygon(0, V, Pls);
        IPUpdatePolyPlane(Pls);
    }
    return Polyline ? IPGenPOLYLINEObject(Pls) : IPGenPOLYObject(Pls);
}

struct Freer {
    std::vector<IPObjectStruct *> Objs;
    IPObjectStruct *operator()(IPObjectStruct *o)
    {
        Objs.push_back(o);
        return o;
    }
    ~Freer()
    {
        for (auto *o : Objs)
            IPFreeObject(o);
    }
};

} // namespace

/* The first object drops onto the second; each case's contact is of a     */
/* different kind, with the gap known from the construction.                */
TEST(UserZCollide, GapsOfKnownContacts)
{
    Freer F;
    const VrnVecType Corner = {-0.5, -0.5, 2.0};
    IPObjectStruct *Box = F(PrimGenBOXObject(Corner, 1, 1, 1));
    IPObjectStruct *Plane = F(Faces({{{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}}}));
    /* A tilted plane z = 0.1 x + 0.2 y under a downward apex at (0.3, 0.2, 1.5). */
    IPObjectStruct *Tilted = F(Faces({{{-2, -2, -0.6}, {2, -2, -0.2}, {2, 2, 0.6}, {-2, 2, 0.2}}}));
    IPObjectStruct *Apex =
        F(Faces({{{0.3, 0.2, 1.5}, {1.3, 0.2, 3}, {0.3, 1.2, 3}}, {{0.3, 0.2, 1.5}, {0.3, 1.2, 3}, {-0.7, 0.2, 3}}}));
    /* A V-shaped trough with its bottom edge along x at z = 3 above a ridge */
    /* along y at z = 1: only the two edges crossing at the origin meet.   */
    IPObjectStruct *Trough =
        F(Faces({{{-1, 0, 3}, {1, 0, 3}, {1, 1, 4}, {-1, 1, 4}}, {{-1, 0, 3}, {-1, -1, 4}, {1, -1, 4}, {1, 0, 3}}}));
    IPObjectStruct *Ridge =
        F(Faces({{{0, -1, 1}, {1, -1, 0}, {1, 1, 0}, {0, 1, 1}}, {{0, -1, 1}, {0, 1, 1}, {-1, 1, 0}, {-1, -1, 0}}}));
    /* A plane reaching over the box's top: the box below moves up by 1.5.   */
    IPObjectStruct *Roof = F(Faces({{{-5, -5, 4.5}, {5, -5, 4.5}, {5, 5, 4.5}, {-5, 5, 4.5}}}));
    struct {
        const char *What;
        IPObjectStruct *First, *Second;
        int Direction;
        double Want;
    } Cases[] = {
        {"box over plane", Box, Plane, 0, 2.0},
        {"plane under box moves up", Plane, Box, 1, 2.0},
        {"box up to the roof", Box, Roof, 1, 1.5},
        {"vertex over tilted face", Apex, Tilted, 0, 1.5 - (0.1 * 0.3 + 0.2 * 0.2)},
        {"edge over edge", Trough, Ridge, 0, 2.0},
        {"plane below never reaches the box", Plane, Box, 0, VORN_INFNTY},
    };
    for (auto &c : Cases)
        EXPECT_NEAR(UserTwoObjMaxZRelMotion(c.First, c.Second, 0, c.Direction), c.Want, 1e-9) << c.What;
}

TEST(UserZCollide, ListsPolylinesAndDisjointShadows)
{
    Freer F;
    const VrnVecType Corner = {10, 10, 1}, Near = {0, 0, 3};
    IPObjectStruct *Far = F(PrimGenBOXObject(Corner, 1, 1, 1));
    IPObjectStruct *Plane = F(Faces({{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}}));
    EXPECT_EQ(UserTwoObjMaxZRelMotion(Far, Plane, 0, 0), VORN_INFNTY);

    /* A list holding the far box and a near one: the near one decides.    */
    IPObjectStruct *Both = F(IPGenListObject("Both", IPCopyObject(nullptr, Far, false), nullptr));
    IPListObjectAppend(Both, PrimGenBOXObject(Near, 0.5, 0.5, 0.5));
    EXPECT_NEAR(UserTwoObjMaxZRelMotion(Both, Plane, 0, 0), 3.0, 1e-12);

    /* A sloped wire over the plane touches at its lowest end. */
    IPObjectStruct *Wire = F(Faces({{{-0.5, 0, 2}, {0.5, 0.2, 1.25}}}, true));
    EXPECT_NEAR(UserTwoObjMaxZRelMotion(Wire, Plane, 0, 0), 1.25, 1e-12);

    /* Interpenetrating objects can move no further. */
    IPObjectStruct *Sunk = F(Faces({{{-0.5, -0.5, -1}, {0.5, -0.5, 1}, {0, 0.5, 1}}}));
    EXPECT_EQ(UserTwoObjMaxZRelMotion(Sunk, Plane, 0, 0), 0.0);
    EXPECT_EQ(UserTwoObjMaxZRelMotion(nullptr, Plane, 0, 0), VORN_INFNTY);

    /* A face with a coordinate that is not a number is left out. */
    IPObjectStruct *Odd =
        F(Faces({{{0, 0, NAN}, {0.5, 0, 2}, {0, 0.5, 2}}, {{-0.5, -0.5, 4}, {0.5, -0.5, 4}, {0, 0.5, 4}}}));
    EXPECT_NEAR(UserTwoObjMaxZRelMotion(Odd, Plane, 0, 0), 4.0, 1e-12);
}

/* A fine sphere over a finely split tilted plane z = 0.1 x + 0.2 y: the    */
/* smooth sphere's clearance is c_z - 0.1 c_x - 0.2 c_y - R |(-0.1, -0.2, 1)|, */
/* and the inscribed facets stand off it by less than their sag.          */
TEST(UserZCollide, SphereOverATiltedPlane)
{
    Freer F;
    std::vector<Face> Cells;
    const int N = 40;
    auto Z = [](double x, double y) { return 0.1 * x + 0.2 * y; };
    for (int i = 0; i < N; i++)
        for (int j = 0; j < N; j++) {
            double x0 = -2 + 4.0 * i / N, x1 = -2 + 4.0 * (i + 1) / N, y0 = -2 + 4.0 * j / N,
                   y1 = -2 + 4.0 * (j + 1) / N;
            Cells.push_back({{x0, y0, Z(x0, y0)}, {x1, y0, Z(x1, y0)}, {x1, y1, Z(x1, y1)}, {x0, y1, Z(x0, y1)}});
        }
    IPObjectStruct *Plane = F(Faces(Cells));
    const VrnVecType C = {0.3, 0.2, 3};
    int Old = PrimSetResolution(64);
    IPObjectStruct *Ball = F(PrimGenSPHEREObject(C, 1));
    PrimSetResolution(Old);
    const double Smooth = 3 - 0.03 - 0.04 - std::sqrt(1.05);
    double Got = UserTwoObjMaxZRelMotion(Ball, Plane, 0, 0);
    EXPECT_GE(Got, Smooth - 1e-12);
    EXPECT_LT(Got, Smooth + 0.01);
    EXPECT_NEAR(UserTwoObjMaxZRelMotion(Plane, Ball, 0, 1), Got, 1e-12);
}
