/* Silhouette edges of a mesh for one view, against the outline the
 * geometry gives: a cube seen along its diagonal shows the hexagon of the
 * six edges that touch neither the nearest nor the farthest corner. */
#include <gtest/gtest.h>

#include <cmath>

#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

#include "gm/tests/gm_mesh_fixtures.h"

namespace {

/* The matrix that takes the view V to z. */
void ViewToZ(const VrnVecType V, VrnMatType M)
{
    VrnMatType Z2V;
    ASSERT_TRUE(GMGenMatrixZ2Dir(V, Z2V));
    MatTranspMatrix(Z2V, M);
}

TEST(MeshSilhouette, ACubeAlongItsDiagonalShowsTheHexagon)
{
    IPObjectStruct *Cube = IPGenPOLYObject(SubdividedCube(2));
    const VrnVecType Diag = {1, 1, 1};
    VrnMatType M;
    ViewToZ(Diag, M);
    IPObjectStruct *Sil = GMSilExtractSilDirect(Cube, M);
    ASSERT_NE(Sil, nullptr);
    double Length = 0.0;
    int Pieces = 0;
    for (const IPPolygonStruct *Pl = Sil->U.Pl; Pl != nullptr; Pl = Pl->Pnext, Pieces++)
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
            const double s = V->Coord[0] + V->Coord[1] + V->Coord[2];
            /* The hexagon's corners and edges lie between the planes     */
            /* x + y + z = 1 and 2.                                        */
            EXPECT_GE(s, 1.0 - 1e-12);
            EXPECT_LE(s, 2.0 + 1e-12);
            if (V->Pnext != nullptr)
                Length += std::hypot(V->Pnext->Coord[0] - V->Coord[0], V->Pnext->Coord[1] - V->Coord[1],
                                     V->Pnext->Coord[2] - V->Coord[2]);
        }
    EXPECT_EQ(Pieces, 1);
    EXPECT_NEAR(Length, 6.0, 1e-12);
    IPFreeObject(Sil);
    /* Seen along an axis every side face is edge on: no front-back pair. */
    const VrnVecType X = {1, 0, 0};
    ViewToZ(X, M);
    EXPECT_EQ(GMSilExtractSilDirect(Cube, M), nullptr);
    IPFreeObject(Cube);
}

} // namespace
