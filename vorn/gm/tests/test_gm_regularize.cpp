/* Regularising meshes: welded vertices, dropped degenerate polygons and
 * split T-junctions give closed triangle meshes whose every edge is shared
 * by exactly two triangles, run in opposite directions. */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "gm_mesh_fixtures.h"
#include "vorn/geom_lib.h"
#include "vorn/prim_lib.h"

namespace {

std::string RegMsg;
// Keeps the latest message for the tests to search and then returns, so the failing call can go on
// to give its null result.
void RegHook(const char *m)
{
    RegMsg = m;
}

/* Directed uses of each undirected edge, vertices keyed by exact position. */
struct EdgeUses {
    // Forward counts runs from the smaller to the greater end in the order of Pt, Backward the
    // opposite runs.
    int Forward = 0, Backward = 0;
};
// Accepts open and circular vertex lists. Positions are compared exactly, so copies that differ in
// the last bit make separate edges; that is what lets a crack show up.
std::map<std::pair<Pt, Pt>, EdgeUses> Edges(const IPPolygonStruct *Pls)
{
    std::map<std::pair<Pt, Pt>, EdgeUses> E;
    for (const IPPolygonStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext)
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext == Pl->PVertex ? nullptr : V->Pnext) {
            // In an open list the last vertex has no successor, so the closing edge goes back to
            // the head.
            const IPVertexStruct *W = V->Pnext != nullptr ? V->Pnext : Pl->PVertex;
            const Pt a = {V->Coord[0], V->Coord[1], V->Coord[2]}, b = {W->Coord[0], W->Coord[1], W->Coord[2]};
            if (a < b)
                E[{a, b}].Forward++;
            else
                E[{b, a}].Backward++;
        }
    return E;
}

// Two triangles that run an edge the same way fail too, so this checks orientation as well as
// closure. An empty list has no edges and gives true.
bool Watertight(const IPPolygonStruct *Pls)
{
    for (const auto &[Key, Uses] : Edges(Pls))
        if (Uses.Forward != 1 || Uses.Backward != 1)
            return false;
    return true;
}

/* A closed 2 x 1 x 3 box whose face x = 0 alone is refined, so it meets  */
/* its neighbours in T-junctions, and whose vertex copies sit up to 3e-6   */
/* apart.                                                                   */
IPObjectStruct *CrackedBox()
{
    const VrnVecType Org = {0, 0, 0};
    IPObjectStruct *Box = PrimGenBOXObject(Org, 2, 1, 3);
    IPObjectStruct *Tris = GMConvertPolysToTriangles(Box);
    // Moves the triangles onto two lists. Next is read before Pl->Pnext is overwritten, or the
    // rest of the mesh would be lost.
    IPPolygonStruct *Side = nullptr, *Rest = nullptr;
    for (IPPolygonStruct *Pl = Tris->U.Pl, *Next; Pl != nullptr; Pl = Next) {
        Next = Pl->Pnext;
        const bool OnSide =
            Pl->PVertex->Coord[0] == 0 && Pl->PVertex->Pnext->Coord[0] == 0 && Pl->PVertex->Pnext->Pnext->Coord[0] == 0;
        Pl->Pnext = OnSide ? Side : Rest;
        (OnSide ? Side : Rest) = Pl;
    }
    // The triangles now belong to Side and Rest; without this, freeing Tris below would free them
    // as well.
    Tris->U.Pl = nullptr;
    // The refined side is a new list, so Side is freed separately, while Rest passes into Fine as
    // it is.
    IPPolygonStruct *Fine = IPAppendPolyLists(GMLimitTrianglesEdgeLen(Side, 0.4), Rest);
    IPFreePolygonList(Side);
    Jitter J;
    // Every polygon has its own copy of a corner and each copy is moved separately, which opens
    // the cracks. Dividing by sqrt 3 turns a bound on each coordinate into one on the length of
    // the move.
    for (IPPolygonStruct *Pl = Fine; Pl != nullptr; Pl = Pl->Pnext)
        for (IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext == Pl->PVertex ? nullptr : V->Pnext)
            for (int k = 0; k < 3; k++)
                V->Coord[k] += 3e-6 * J.Next() / std::sqrt(3.0);
    IPFreeObject(Box);
    IPFreeObject(Tris);
    return IPGenPOLYObject(Fine);
}

TEST(GmRegularize, CrackedTriangleMeshBecomesWatertight)
{
    IPObjectStruct *Cracked = CrackedBox();
    // Makes sure the input really is cracked; otherwise the check on the result would prove
    // nothing.
    ASSERT_FALSE(Watertight(Cracked->U.Pl));
    // The tolerance 1e-5 is wider than the 3e-6 spread of the copies but far smaller than the
    // edges, so copies weld and separate corners do not.
    IPObjectStruct *Reg = GMRegularizePolyModel(Cracked, true, 1e-5);
    ASSERT_NE(Reg, nullptr);
    EXPECT_TRUE(Watertight(Reg->U.Pl));
    for (const IPPolygonStruct *Pl = Reg->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        EXPECT_EQ(IPVrtxListLen(Pl->PVertex), 3);
        /* No sliver: every triangle keeps a real area. */
        const IPVertexStruct *a = Pl->PVertex, *b = a->Pnext, *c = b->Pnext;
        const double u[3] = {b->Coord[0] - a->Coord[0], b->Coord[1] - a->Coord[1], b->Coord[2] - a->Coord[2]},
                     v[3] = {c->Coord[0] - a->Coord[0], c->Coord[1] - a->Coord[1], c->Coord[2] - a->Coord[2]};
        // The length of this cross product is twice the triangle's area.
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        EXPECT_GT(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1e-3);
    }
    /* The same solid: volume and area of the 2 x 1 x 3 box. */
    EXPECT_NEAR(GMPolyObjectVolume(Reg), 6, 1e-4);
    // The volume is 2 * 1 * 3 = 6 and the area 2 * (2 * 1 + 1 * 3 + 2 * 3) = 22; the margin of
    // 1e-4 takes up the jitter.
    EXPECT_NEAR(GMPolyObjectArea(Reg, false), 22, 1e-4);

    /* Welding alone closes the gaps between copies but not the T-junctions. */
    IPObjectStruct *Welded = GMRegularizePolyModel(Cracked, false, 1e-5);
    EXPECT_FALSE(Watertight(Welded->U.Pl));
    // With the flag false no polygon is split, and none collapses here, so the count stays.
    EXPECT_EQ(IPPolyListLen(Welded->U.Pl), IPPolyListLen(Cracked->U.Pl));
    // Counts edges whose runs do not cancel. A long edge of a coarse neighbour has no equal
    // partner among the short edges of the refined face.
    int Unpaired = 0;
    for (const auto &[Key, Uses] : Edges(Welded->U.Pl))
        Unpaired += Uses.Forward != Uses.Backward;
    EXPECT_GT(Unpaired, 0);
    IPFreeObject(Welded);
    IPFreeObject(Reg);
    IPFreeObject(Cracked);
}

TEST(GmRegularize, RepeatedVerticesAndCollapsedPolygonsGo)
{
    /* A quad with a doubled corner, a triangle whose corners weld into an */
    /* edge, and a quad whose normals must survive.                          */
    IPPolygonStruct *Pls = Polygon({{0, 0, 0}, {1, 0, 0}, {1, 0, 4e-6}, {1, 1, 0}, {0, 1, 0}}, nullptr);
    // The first two corners are 1e-6 apart and weld at 1e-5, leaving two distinct points and no
    // area.
    Pls = Polygon({{5, 5, 5}, {5, 5, 5 + 1e-6}, {6, 5, 5}}, Pls);
    IPObjectStruct *PObj = IPGenPOLYObject(Pls);
    IPSetObjectName(PObj, "plate");
    IPObjectStruct *Reg = GMRegularizePolyModel(PObj, true, 1e-5);
    ASSERT_EQ(IPPolyListLen(Reg->U.Pl), 1);
    // The corner copy 4e-6 away merges with its neighbour, so five vertices become four.
    EXPECT_EQ(IPVrtxListLen(Reg->U.Pl->PVertex), 4);
    EXPECT_STREQ(Reg->ObjName, "plate");
    // Lifting one corner by a few 1e-6 changes the area only in second order, so 1 holds to 1e-9
    // whichever copy the weld keeps.
    EXPECT_NEAR(GMPolyObjectArea(Reg, false), 1, 1e-9);
    IPFreeObject(Reg);
    IPFreeObject(PObj);
}

TEST(GmRegularize, InsertedVerticesBlendTheEdgeNormals)
{
    /* A big triangle beside two small ones meeting its edge at its middle. */
    IPPolygonStruct *Pls = Polygon({{0, 0, 0}, {2, 0, 0}, {1, 2, 0}}, nullptr);
    Pls = Polygon({{0, 0, 0}, {1, -1, 0}, {1, 0, 0}}, Pls);
    Pls = Polygon({{1, 0, 0}, {1, -1, 0}, {2, 0, 0}}, Pls);
    // Later polygons go to the front, so the big triangle, made first, is the last one. Its normal
    // is x at (0, 0, 0) and z at the other two corners.
    for (IPVertexStruct *V = IPGetLastPoly(Pls)->PVertex; V != nullptr; V = V->Pnext) {
        V->Normal[0] = V->Coord[0] < 1 ? 1 : 0;
        V->Normal[2] = V->Coord[0] < 1 ? 0 : 1;
        V->Tags |= IP_VRTX_NORMAL_TAG;
    }
    IPObjectStruct *PObj = IPGenPOLYObject(Pls), *Reg = GMRegularizePolyModel(PObj, true, 1e-9);
    // The big triangle splits in two at (1, 0, 0), which with the two small ones makes 4.
    ASSERT_EQ(IPPolyListLen(Reg->U.Pl), 4);
    bool Found = false;
    for (const IPPolygonStruct *Pl = Reg->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext)
            if (V->Coord[0] == 1 && V->Coord[1] == 0 && (V->Tags & IP_VRTX_NORMAL_TAG)) {
                // Halfway along the edge the normals (1, 0, 0) and (0, 0, 1) add up to (1, 0, 1),
                // which has sqrt 0.5 in x and z at unit length.
                EXPECT_NEAR(V->Normal[0], std::sqrt(0.5), 1e-12);
                EXPECT_NEAR(V->Normal[2], std::sqrt(0.5), 1e-12);
                Found = true;
            }
    // Without this the test would pass even if no tagged vertex turned up at (1, 0, 0).
    EXPECT_TRUE(Found);
    // The big triangle has area 2 and the small ones 0.5 each.
    EXPECT_NEAR(GMPolyObjectArea(Reg, false), 3, 1e-12);
    IPFreeObject(Reg);
    IPFreeObject(PObj);
}

TEST(GmRegularize, OtherPolygonsTakeTheirTJunctionsAsCorners)
{
    /* A 2 x 1 quad above two unit quads: its lower edge gains (1, 0, 0). */
    IPPolygonStruct *Pls = Polygon({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, nullptr);
    Pls = Polygon({{0, -1, 0}, {1, -1, 0}, {1, 0, 0}, {0, 0, 0}}, Pls);
    Pls = Polygon({{1, -1, 0}, {2, -1, 0}, {2, 0, 0}, {1, 0, 0}}, Pls);
    IPObjectStruct *PObj = IPGenPOLYObject(Pls), *Reg = GMRegularizePolyModel(PObj, true, 1e-9);
    // A polygon with more than three sides gains a corner and is not split, so the count stays 3.
    ASSERT_EQ(IPPolyListLen(Reg->U.Pl), 3);
    // Relies on the result keeping the input order, in which the big quad is last, and on its head
    // staying at (0, 0, 0).
    const IPPolygonStruct *Big = IPGetLastPoly(Reg->U.Pl);
    ASSERT_EQ(IPVrtxListLen(Big->PVertex), 5);
    EXPECT_EQ(Big->PVertex->Pnext->Coord[0], 1);
    EXPECT_EQ(Big->PVertex->Pnext->Coord[1], 0);
    // Only the inner edges on y = 0 are checked, since the outline is used once. The big quad runs
    // them to the right, the unit quads to the left.
    for (const auto &[Key, Uses] : Edges(Reg->U.Pl))
        if (Key.first[1] == 0 && Key.second[1] == 0) {
            EXPECT_TRUE(Uses.Forward == 1 && Uses.Backward == 1);
        }
    EXPECT_NEAR(GMPolyObjectArea(Reg, false), 4, 1e-12);
    IPFreeObject(Reg);
    IPFreeObject(PObj);
}

TEST(GmRegularize, BadInputIsReported)
{
    // The old handler is put back at the end, so that later tests do not report into RegMsg.
    VornFatalErrorFuncType Old = VornSetFatalErrorFunc(RegHook);
    IPObjectStruct *Tri = IPGenPOLYObject(Polygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, nullptr));
    // NaN is in the list because it compares false with everything, so a plain Tol <= 0 check
    // would let it through.
    for (double Tol : {0.0, -1.0, std::nan("")}) {
        // Cleared each round, so a message from the round before cannot satisfy the search.
        RegMsg.clear();
        EXPECT_EQ(GMRegularizePolyModel(Tri, true, Tol), nullptr);
        EXPECT_NE(RegMsg.find("tolerance"), std::string::npos);
    }
    RegMsg.clear();
    // The polyline gets its own copy of the vertices, because both objects are freed below.
    IPObjectStruct *Line = IPGenPOLYLINEObject(IPCopyPolygonList(Tri->U.Pl));
    EXPECT_EQ(GMRegularizePolyModel(Line, true, 1e-5), nullptr);
    EXPECT_NE(RegMsg.find("polygon object"), std::string::npos);
    EXPECT_EQ(GMRegularizePolyModel(nullptr, true, 1e-5), nullptr);
    IPFreeObject(Line);
    IPFreeObject(Tri);
    VornSetFatalErrorFunc(Old);
}

} // namespace
