/* Mitered polygon and mesh offsets against their geometry: the square's  */
/* corners move diagonally by d sqrt 2, the cube stays a cube of side     */
/* 1 + 2d, a polyline's ends move along their edges' normals.              */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gm_mesh_fixtures.h"
#include "vorn/gm_poly_offset.h"
#include "vorn/ip_obj.h"

namespace {

std::vector<Pt> Coords(const IPPolygonStruct *Pl)
{
    std::vector<Pt> Out;
    for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext == Pl->PVertex ? nullptr : V->Pnext)
        Out.push_back({V->Coord[0], V->Coord[1], V->Coord[2]});
    return Out;
}

void ExpectPts(const std::vector<Pt> &Got, const std::vector<Pt> &Want)
{
    ASSERT_EQ(Got.size(), Want.size());
    for (size_t i = 0; i < Got.size(); i++)
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(Got[i][k], Want[i][k], 1e-12) << i << " " << k;
}

TEST(GMPolyOffset, SquaresAndPolylinesAreMitered)
{
    IPPolygonStruct *Square = Polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, nullptr);
    const struct {
        double d;
        std::vector<Pt> Want;
    } Cases[] = {{0.1, {{-0.1, -0.1, 0}, {1.1, -0.1, 0}, {1.1, 1.1, 0}, {-0.1, 1.1, 0}}},
                 {-0.1, {{0.1, 0.1, 0}, {0.9, 0.1, 0}, {0.9, 0.9, 0}, {0.1, 0.9, 0}}}};
    for (const auto &c : Cases) {
        IPPolygonStruct *Off = GMPolyOffset(Square, true, c.d, nullptr);
        ASSERT_NE(Off, nullptr);
        ExpectPts(Coords(Off), c.Want);
        IPFreePolygonList(Off);
    }
    /* The L (0, 1), (0, 0), (1, 0) as a polyline: its right is outside the */
    /* corner; the ends move across their own edges.                         */
    IPPolygonStruct *L = Polygon({{0, 1, 0}, {0, 0, 0}, {1, 0, 0}}, nullptr);
    IPPolygonStruct *Off = GMPolyOffset(L, false, 0.1, nullptr);
    ASSERT_NE(Off, nullptr);
    ExpectPts(Coords(Off), {{-0.1, 1, 0}, {-0.1, -0.1, 0}, {1, -0.1, 0}});
    IPFreePolygonList(Off);
    /* A variable amount: each vertex by its own x + 0.1. */
    Off = GMPolyOffset(L, false, 1.0, [](const IPVertexStruct *V, VrnRType) -> VrnRType { return V->Coord[0] + 0.1; });
    ASSERT_NE(Off, nullptr);
    ExpectPts(Coords(Off), {{-0.1, 1, 0}, {-0.1, -0.1, 0}, {1, -1.1, 0}});
    IPFreePolygonList(Off);
    IPPolygonStruct *Point = Polygon({{0, 0, 0}}, nullptr);
    EXPECT_EQ(GMPolyOffset(Point, true, 0.1, nullptr), nullptr);
    IPFreePolygonList(Point);
    IPFreePolygonList(L);
    IPFreePolygonList(Square);
}

TEST(GMPolyOffset3D, ACubeStaysACubeWhenMitered)
{
    IPPolygonStruct *Cube = SubdividedCube(3);
    IPPolygonStruct *Off = GMPolyOffset3D(Cube, 0.1, true, 1e-9, nullptr);
    ASSERT_NE(Off, nullptr);
    int n = 0;
    for (const IPPolygonStruct *Pl = Off, *In = Cube; Pl != nullptr; Pl = Pl->Pnext, In = In->Pnext) {
        const std::vector<Pt> Got = Coords(Pl), Was = Coords(In);
        ASSERT_EQ(Got.size(), Was.size());
        /* Each coordinate on a face of the cube goes out by 0.1, every    */
        /* other one stays.                                                */
        for (size_t i = 0; i < Got.size(); i++, n++)
            for (int k = 0; k < 3; k++) {
                const double w = Was[i][k] == 0 ? -0.1 : Was[i][k] == 1 ? 1.1 : Was[i][k];
                EXPECT_NEAR(Got[i][k], w, 1e-12);
            }
        /* The plane moved with the face. */
        EXPECT_NEAR(std::fabs(Pl->Plane[3]), std::fabs(In->Plane[3]) == 0 ? 0.1 : 1.1, 1e-12);
    }
    EXPECT_EQ(n, 6 * 9 * 4);
    IPFreePolygonList(Off);
    /* Without the miter a corner moves 0.1 along its diagonal. */
    Off = GMPolyOffset3D(Cube, 0.1, false, 1e-9, nullptr);
    ASSERT_NE(Off, nullptr);
    bool Seen = false;
    for (const IPPolygonStruct *Pl = Off, *In = Cube; Pl != nullptr; Pl = Pl->Pnext, In = In->Pnext) {
        const std::vector<Pt> Got = Coords(Pl), Was = Coords(In);
        for (size_t i = 0; i < Got.size(); i++)
            if (Was[i][0] == 1 && Was[i][1] == 1 && Was[i][2] == 1) {
                Seen = true;
                for (int k = 0; k < 3; k++)
                    EXPECT_NEAR(Got[i][k], 1 + 0.1 / std::sqrt(3.0), 1e-12);
            }
    }
    EXPECT_TRUE(Seen);
    IPFreePolygonList(Off);
    EXPECT_EQ(GMPolyOffset3D(Cube, 0.1, true, -1, nullptr), nullptr);
    IPFreePolygonList(Cube);
}

} // namespace
