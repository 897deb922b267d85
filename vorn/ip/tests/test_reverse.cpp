/* Reversed orientation against the geometry: Newell normals flip, curves */
/* trace the same points backwards, surfaces mirror in u and their normal */
/* flips, trimming loops follow the mirrored domain.                       */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"

namespace {

/* Newell's normal of a polygon's vertex loop. */
void Newell(const IPPolygonStruct *Pl, double N[3])
{
    N[0] = N[1] = N[2] = 0;
    const IPVertexStruct *V = Pl->PVertex;
    // The sum is left unnormalised, so its length is twice the polygon's area. For the quad below
    // it comes to (-1, -2, 4). V runs off the list after the last step, which is why the count n
    // is taken beforehand.
    for (int i = 0, n = IPVrtxListLen(V); i < n; i++, V = V->Pnext) {
        // The last vertex has no successor in a null-ended list, so its edge closes back to the
        // first one.
        const IPVertexStruct *W = V->Pnext != nullptr ? V->Pnext : Pl->PVertex;
        N[0] += (V->Coord[1] - W->Coord[1]) * (V->Coord[2] + W->Coord[2]);
        N[1] += (V->Coord[2] - W->Coord[2]) * (V->Coord[0] + W->Coord[0]);
        N[2] += (V->Coord[0] - W->Coord[0]) * (V->Coord[1] + W->Coord[1]);
    }
}

/* A skew quad whose first vertex carries a normal. */
IPObjectStruct *Quad()
{
    const VrnRType P[4][3] = {{0, 0, 0}, {2, 0, 0.5}, {2, 1, 1}, {0, 1, 0.5}};
    IPVertexStruct *V = nullptr;
    // Each new vertex goes in front of the chain built so far, so counting down leaves P[0] at the
    // head.
    for (int i = 3; i >= 0; i--) {
        V = IPAllocVertex2(V);
        std::memcpy(V->Coord, P[i], sizeof(VrnPtType));
    }
    V->Normal[2] = 1;
    V->Tags |= IP_VRTX_NORMAL_TAG;
    IPObjectStruct *O = IPGenPOLYObject(IPAllocPolygon(0, V, nullptr));
    IPSetObjectName(O, "Q");
    AttrSetObjectIntAttrib(O, "kept", 3);
    return O;
}

/* A cubic Bezier space curve. */
CagdCrvStruct *Cubic()
{
    // Order 4 gives a domain of [0, 1]. Coordinates start at Points[1], since index 0 is the
    // weight slot and an E3 curve has no weights.
    CagdCrvStruct *C = BzrCrvNew(4, CAGD_PT_E3_TYPE);
    const double P[4][3] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 3}};
    for (int i = 0; i < 4; i++)
        for (int c = 0; c < 3; c++)
            C->Points[c + 1][i] = P[i][c];
    return C;
}

/* A bilinear-in-v, quadratic-in-u open B-spline patch on [0, 2] x [0, 1]. */
CagdSrfStruct *Patch()
{
    CagdSrfStruct *S = BspSrfNew(3, 2, 3, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 3; i++) {
            // The u index runs fastest, three points to a row.
            S->Points[1][i + 3 * j] = i;
            S->Points[2][i + 3 * j] = j;
            // Heights along u are 0, 0.5 and 2, not symmetric, so a surface that was not mirrored
            // could not pass for one that was.
            S->Points[3][i + 3 * j] = i * i * 0.5 + j * 0.25;
        }
    // The u domain ends at 2 rather than 1, so the mirrored parameter is 2 - u and a reversal that
    // assumed 1 - u would show up.
    const double UK[6] = {0, 0, 0, 2, 2, 2}, VK[4] = {0, 0, 1, 1};
    std::memcpy(S->UKnotVector, UK, sizeof UK);
    std::memcpy(S->VKnotVector, VK, sizeof VK);
    return S;
}

// The cross product of the u and v partials, not scaled to unit length. Mirroring u negates the
// first partial and keeps the second, so the whole vector should change sign with its length
// unchanged. The function returns void because ASSERT_TRUE needs that.
void Normal(const CagdSrfStruct *S, double u, double v, double N[3])
{
    double D[3][3];
    ASSERT_TRUE(CagdSrfEvalDerivsE3(S, u, v, 1, D));
    N[0] = D[1][1] * D[2][2] - D[1][2] * D[2][1];
    N[1] = D[1][2] * D[2][0] - D[1][0] * D[2][2];
    N[2] = D[1][0] * D[2][1] - D[1][1] * D[2][0];
}

} // namespace

TEST(ReverseObject, PolygonNormalsFlipAndAttributesStay)
{
    IPObjectStruct *Q = Quad(), *R = IPReverseObject(Q);
    ASSERT_NE(R, nullptr);
    double N[3], M[3];
    Newell(Q->U.Pl, N);
    Newell(R->U.Pl, M);
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(M[c], -N[c], 1e-12);
    // N[2] is 4 for this quad. The check rules out a zero normal, which would equal its own
    // negative and make the comparison above prove nothing.
    EXPECT_GT(std::fabs(N[2]), 1.0);
    /* The same points, the other way round. */
    const IPVertexStruct *V = R->U.Pl->PVertex;
    // The reversed loop starts at the source's last vertex, (0, 1, 0.5).
    EXPECT_DOUBLE_EQ(V->Coord[0], 0);
    EXPECT_DOUBLE_EQ(V->Coord[1], 1);
    // The normal has to travel with its vertex, keep its tag and change sign. Its place in the
    // reversed loop does not matter here, only that exactly one vertex has it.
    int Flipped = 0;
    for (int i = 0; i < 4; i++, V = V->Pnext)
        Flipped += (V->Tags & IP_VRTX_NORMAL_TAG) && V->Normal[2] == -1;
    EXPECT_EQ(Flipped, 1);
    EXPECT_STREQ(R->ObjName, "Q");
    EXPECT_EQ(AttrGetObjectIntAttrib(R, "kept"), 3);
    // The source must still start at P[0] with y = 0; a reversal done in place would put y = 1
    // there.
    EXPECT_DOUBLE_EQ(Q->U.Pl->PVertex->Coord[1], 0) << "the source is left alone";
    IPFreeObject(Q);
    IPFreeObject(R);
}

TEST(ReverseObject, CurvesRunBackwardsAndSurfacesMirrorInU)
{
    IPObjectStruct *C = IPGenCRVObject(Cubic()), *RC = IPReverseObject(C);
    for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
        double P[3], Q[3];
        ASSERT_TRUE(CagdCrvEvalE3(C->U.Crvs, t, P));
        // The curve's domain is [0, 1], so t = 0.2 on the source pairs with 0.8 on the reversed
        // curve.
        ASSERT_TRUE(CagdCrvEvalE3(RC->U.Crvs, 1 - t, Q));
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(P[c], Q[c], 1e-12) << t;
    }
    IPObjectStruct *S = IPGenSRFObject(Patch()), *RS = IPReverseObject(S);
    for (double u : {0.0, 0.7, 2.0})
        for (double v : {0.0, 0.4}) {
            double P[3], Q[3], N[3], M[3];
            ASSERT_TRUE(CagdSrfEvalE3(S->U.Srfs, u, v, P));
            // Only u is mirrored: u = 0.7 is looked up at 1.3, with v unchanged.
            ASSERT_TRUE(CagdSrfEvalE3(RS->U.Srfs, 2 - u, v, Q));
            Normal(S->U.Srfs, u, v, N);
            Normal(RS->U.Srfs, 2 - u, v, M);
            for (int c = 0; c < 3; c++) {
                EXPECT_NEAR(P[c], Q[c], 1e-12);
                EXPECT_NEAR(M[c], -N[c], 1e-12);
            }
        }
    /* A list reverses each member. */
    IPObjectStruct *L = IPGenLISTObject(IPCopyObject(nullptr, C, true));
    IPObjectStruct *RL = IPReverseObject(L);
    ASSERT_EQ(IPListObjectLength(RL), 1);
    double P[3];
    // A Bezier curve starts exactly at its first control point, so the reversed member must begin
    // at the source's end, (4, 0, 3). An untouched member would give x = 0.
    ASSERT_TRUE(CagdCrvEvalE3(IPListObjectGet(RL, 0)->U.Crvs, 0, P));
    EXPECT_DOUBLE_EQ(P[0], 4);
    // L was built from a copy of C, so freeing both does not release the same curve twice.
    for (IPObjectStruct *O : {C, RC, S, RS, L, RL})
        IPFreeObject(O);
}

TEST(ReverseObject, TrimmingLoopsFollowTheMirroredDomain)
{
    /* One loop, a line from (0.5, 0.2) to (1.5, 0.8) in the domain. */
    CagdCrvStruct *UV = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    // Points[1] holds u and Points[2] holds v of the trimming line.
    UV->Points[1][0] = 0.5;
    UV->Points[2][0] = 0.2;
    UV->Points[1][1] = 1.5;
    UV->Points[2][1] = 0.8;
    TrimSrfStruct *T = TrimSrfNew(Patch(), TrimCrvNew(TrimCrvSegNew(UV, nullptr)), false);
    IPObjectStruct *O = IPGenTRIMSRFObject(T), *R = IPReverseObject(O);
    /* Loop by loop, segment i of the source against segment n-1-i run     */
    /* backwards (the boundary loop the record added included).            */
    const TrimCrvStruct *L = T->TrimCrvList, *RL = R->U.TrimSrfs->TrimCrvList;
    int Loops = 0;
    // Both lists advance together and stop at the shorter one. The two null checks after the loop
    // then show that neither has loops left over.
    for (; L != nullptr && RL != nullptr; L = L->Pnext, RL = RL->Pnext, Loops++) {
        // The segments are singly linked, so they are gathered into vectors to allow pairing from
        // the far end.
        std::vector<const CagdCrvStruct *> Segs, RSegs;
        for (const TrimCrvSegStruct *s = L->TrimCrvSegList; s != nullptr; s = s->Pnext)
            Segs.push_back(s->UVCrv);
        for (const TrimCrvSegStruct *s = RL->TrimCrvSegList; s != nullptr; s = s->Pnext)
            RSegs.push_back(s->UVCrv);
        ASSERT_EQ(Segs.size(), RSegs.size());
        for (size_t i = 0; i < Segs.size(); i++) {
            double T0, T1;
            // The source segment's domain serves for both curves: f = 0.3 is measured from T0 on
            // the source and back from T1 on the reversed one.
            CagdCrvDomain(Segs[i], &T0, &T1);
            for (double f : {0.0, 0.3, 1.0}) {
                double P[3], Q[3];
                ASSERT_TRUE(CagdCrvEvalE3(Segs[i], T0 + f * (T1 - T0), P));
                ASSERT_TRUE(CagdCrvEvalE3(RSegs[Segs.size() - 1 - i], T1 - f * (T1 - T0), Q));
                // At f = 0.3 the given line is at (0.8, 0.38), and the reversed segment must be at
                // (1.2, 0.38).
                EXPECT_NEAR(Q[0], 2 - P[0], 1e-12);
                EXPECT_NEAR(Q[1], P[1], 1e-12);
            }
        }
    }
    EXPECT_EQ(Loops, 2) << "the boundary loop and the given one";
    EXPECT_EQ(L, nullptr);
    EXPECT_EQ(RL, nullptr);
    IPFreeObject(O);
    IPFreeObject(R);
}
