/* Iso-surfaces of a distance field extracted by marching tetrahedra: the
 * sphere's vertices lie within a grid spacing of it, the triangles face up
 * the field and close around the sphere's volume, and vertex normals are
 * the field's exact unit gradients. */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "vorn/ip_obj.h"
#include "vorn/ip_types.h"
#include "vorn/mrch_cube.h"
#include "vorn/triv_lib.h"

#include "triv_test_fields.h"

namespace {

using Vec3 = std::array<double, 3>;

TEST(TrivMarchingCubes, SpheresOfADistanceFieldAreClosedAndOutward)
{
    const double C[3] = {0.5, 0.45, 0.55}, R = 0.3;
    TrivTVStruct *TV = SquaredDistance(C);
    const VrnPtType Cell = {0.1, 0.1, 0.1};
    /* h = Cell / SamplingFactor. Along a tetrahedron edge (at most h    */
    /* sqrt 3 long) the linear interpolant of |x - C|^2 exceeds it by at  */
    /* most 3 h^2 / 4, so every crossing has |x - C|^2 >= R^2 - 3 h^2 / 4. */
    const double h = 0.05, Deepest = std::sqrt(R * R - 0.75 * h * h);
    for (bool Normals : {false, true}) {
        IPObjectStruct *Sphere = MCExtractIsoSurface2(TV, 1, Normals, Cell, 1, 2.0, R * R);
        ASSERT_NE(Sphere, nullptr);
        double Volume = 0.0;
        int Triangles = 0;
        for (const IPPolygonStruct *Pl = Sphere->U.Pl; Pl != nullptr; Pl = Pl->Pnext, Triangles++) {
            Vec3 P[3], Mid{0, 0, 0};
            const IPVertexStruct *V = Pl->PVertex;
            for (int i = 0; i < 3; i++, V = V->Pnext) {
                ASSERT_NE(V, nullptr);
                Vec3 r;
                for (int c = 0; c < 3; c++) {
                    P[i][c] = V->Coord[c];
                    r[c] = P[i][c] - C[c];
                    Mid[c] += r[c] / 3;
                }
                const double Dist = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
                EXPECT_NEAR(Dist, R, h);
                EXPECT_LE(Dist, R + 1e-12);
                EXPECT_GE(Dist, Deepest);
                if (Normals) {
                    ASSERT_TRUE(V->Tags & IP_VRTX_NORMAL_TAG);
                    for (int c = 0; c < 3; c++)
                        EXPECT_NEAR(V->Normal[c], r[c] / Dist, 1e-12);
                }
            }
            /* The plane faces away from the centre. */
            EXPECT_GT(Pl->Plane[0] * Mid[0] + Pl->Plane[1] * Mid[1] + Pl->Plane[2] * Mid[2], 0.0);
            Volume +=
                (P[0][0] * (P[1][1] * P[2][2] - P[1][2] * P[2][1]) - P[0][1] * (P[1][0] * P[2][2] - P[1][2] * P[2][0]) +
                 P[0][2] * (P[1][0] * P[2][1] - P[1][1] * P[2][0])) /
                6;
        }
        EXPECT_GT(Triangles, 100);
        /* A closed outward surface: the divergence theorem gives a volume */
        /* inside the ball, and outside the ball of the deepest vertices  */
        /* shrunk by a triangle's sag: with sides of at most h sqrt 3,    */
        /* each point is within h of a vertex, sinking at most h^2 / 2 r.  */
        const double Inner = Deepest - h * h / (2 * Deepest);
        EXPECT_LT(Volume, 4 * M_PI * R * R * R / 3);
        EXPECT_GT(Volume, 4 * M_PI * Inner * Inner * Inner / 3);
        IPFreeObject(Sphere);
    }
    /* No sample straddles an iso-value above the field: nothing, silently. */
    EXPECT_EQ(MCExtractIsoSurface2(TV, 1, false, Cell, 1, 2.0, 10.0), nullptr);
    const VrnPtType Flat = {0.1, 0.0, 0.1};
    EXPECT_EQ(MCExtractIsoSurface2(TV, 2, false, Cell, 1, 2.0, 0.1), nullptr);
    EXPECT_EQ(MCExtractIsoSurface2(TV, 1, false, Flat, 1, 2.0, 0.1), nullptr);
    TrivTVFree(TV);
}

} // namespace
