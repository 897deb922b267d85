/* Models from surfaces and trimmed surfaces, and the solid of an extruded
 * trimmed disk, checked against geometry: edges meet where the surfaces
 * meet, the extrusion's walls enclose area times height. */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mdl_fixtures.h"
#include "tensor_ref.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mdl_lib.h"

namespace {

using namespace mdl_fixtures;

// Counts the library's fatal errors for as long as the object lives, so that a test can provoke
// failures and check how many were reported. The destructor puts the previous handler back.
class MdlErrors {
public:
    MdlErrors()
    {
        // The hook is a plain function without an object, so the count is static and must be reset
        // for each new instance. Two instances alive at once would share it.
        Count = 0;
        Prev = MdlSetFatalErrorFunc(Hook);
    }
    ~MdlErrors() { MdlSetFatalErrorFunc(Prev); }
    int Errors() const { return Count; }

private:
    static void Hook(int) { Count++; }
    static inline int Count = 0;
    VornLibFatalErrorFuncType Prev;
};

// Works on any record linked through Pnext; a null list counts 0.
template <class T> int Count(const T *List)
{
    int n = 0;
    for (; List != nullptr; List = List->Pnext)
        n++;
    return n;
}

// Maps r in [0, 1] to the curve's own domain, so that curves with different domains can be
// compared at the same relative place. A failed ASSERT_TRUE leaves this helper, not the test that
// called it.
void EvalRel(const CagdCrvStruct *Crv, double r, double E3[3])
{
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    ASSERT_TRUE(CagdCrvEvalE3(Crv, t0 + (t1 - t0) * r, E3));
}

/* Every segment's Euclidean image lies on the surfaces it bounds: at     */
/* relative parameter r the surface at UV(r) is the image's point there.  */
void ExpectSegmentsOnSurfaces(const MdlModelStruct *Mdl, double Tol)
{
    for (const MdlTrimSegStruct *Seg = Mdl->TrimSegList; Seg != nullptr; Seg = Seg->Pnext) {
        ASSERT_NE(Seg->EucCrv, nullptr);
        // The two sides of the segment. An edge on the border of an open model has no second
        // surface, and that side is skipped.
        const MdlTrimSrfStruct *Srfs[2] = {Seg->SrfFirst, Seg->SrfSecond};
        const CagdCrvStruct *UVs[2] = {Seg->UVCrvFirst, Seg->UVCrvSecond};
        for (int s = 0; s < 2; s++) {
            if (Srfs[s] == nullptr)
                continue;
            /* A surface may run the segment backwards (seen off its ends). */
            double uv[3], p[3], e[3];
            EvalRel(UVs[s], 0.25, uv);
            ASSERT_TRUE(CagdSrfEvalE3(Srfs[s]->Srf, uv[0], uv[1], p));
            EvalRel(Seg->EucCrv, 0.25, e);
            // The direction is settled at 0.25, which a reversed curve matches at 0.75. The middle
            // could not tell the two apart, and neither could the ends of a closed curve, where
            // both are one point.
            bool Reversed = std::hypot(p[0] - e[0], p[1] - e[1], p[2] - e[2]) > Tol;
            for (int k = 0; k <= 8; k++) {
                double r = k / 8.0;
                EvalRel(UVs[s], r, uv);
                ASSERT_TRUE(CagdSrfEvalE3(Srfs[s]->Srf, uv[0], uv[1], p));
                // Once the direction is chosen it holds for all nine samples, so a segment that
                // agrees at one place by chance still fails at the others.
                EvalRel(Seg->EucCrv, Reversed ? 1 - r : r, e);
                for (int c = 0; c < 3; c++)
                    EXPECT_NEAR(p[c], e[c], Tol) << "segment point " << k << " surface " << s;
            }
        }
    }
}

TEST(MdlCnvrt, SurfaceGivesOneLoopOfItsFourEdges)
{
    // Corners are listed with u fastest: P00, P10, P01, P11. The heights give a twist of 0 - 1 - 1
    // - 0 = -2, so the patch is truly curved though its four edges are straight.
    const double P[4][3] = {{0, 0, 0}, {2, 0, 1}, {0, 3, 0}, {2, 3, -1}}; /* twisted */
    CagdSrfStruct *Srf = Bilinear(P);
    MdlModelStruct *Mdl = MdlCnvrtSrf2Mdl(Srf);
    ASSERT_NE(Mdl, nullptr);
    ASSERT_EQ(Count(Mdl->TrimSrfList), 1);
    const MdlTrimSrfStruct *TS = Mdl->TrimSrfList;
    ASSERT_EQ(Count(TS->LoopList), 1);
    EXPECT_EQ(Count(TS->LoopList->SegRefList), 4);
    EXPECT_EQ(Count(Mdl->TrimSegList), 4);
    EXPECT_FALSE(MdlModelIsClosed(Mdl));
    for (const MdlTrimSegStruct *Seg = Mdl->TrimSegList; Seg != nullptr; Seg = Seg->Pnext) {
        // A lone patch has nothing on the other side of its edges, which is also why the model
        // above is open.
        EXPECT_EQ(Seg->SrfFirst, TS);
        EXPECT_EQ(Seg->SrfSecond, nullptr);
    }
    /* The loop runs the corners in turn: each edge ends where the next starts. */
    const double Corners[5][3] = {{0, 0, 0}, {2, 0, 1}, {2, 3, -1}, {0, 3, 0}, {0, 0, 0}};
    int e = 0;
    // References and corners are walked in step. With u fastest the loop visits patch corners 0,
    // 1, 3, 2, and the fifth entry repeats the first to close it.
    for (const MdlTrimSegRefStruct *Ref = TS->LoopList->SegRefList; Ref != nullptr; Ref = Ref->Pnext, e++) {
        double a[3], b[3];
        // The segment is evaluated without looking at the reference's Reversed flag, so the edges
        // themselves must run forwards along the loop.
        EvalRel(Ref->TrimSeg->EucCrv, 0, a);
        EvalRel(Ref->TrimSeg->EucCrv, 1, b);
        for (int c = 0; c < 3; c++) {
            EXPECT_NEAR(a[c], Corners[e][c], 1e-12);
            EXPECT_NEAR(b[c], Corners[e + 1][c], 1e-12);
        }
    }
    ExpectSegmentsOnSurfaces(Mdl, 1e-12);
    MdlModelFree(Mdl);
    CagdSrfFree(Srf);
}

TEST(MdlCnvrt, AdjacentPatchesShareTheirCommonEdge)
{
    // The u = 1 edge of A and the u = 0 edge of B both run from (1, 0, 0) to (1, 1, 0.5); no other
    // edges coincide.
    const double A[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0.5}};
    const double B[4][3] = {{1, 0, 0}, {2, 0, 0}, {1, 1, 0.5}, {2, 1, 0}};
    CagdSrfStruct *SA = Bilinear(A), *SB = Bilinear(B);
    TrimSrfStruct *TA = MdlBndryTrimSrf(SA), *TB = MdlBndryTrimSrf(SB);
    // The patches are released before the trimmed surfaces are used, so those must not depend on
    // them.
    CagdSrfFree(SA);
    CagdSrfFree(SB);
    ASSERT_TRUE(TA != nullptr && TB != nullptr);
    TA->Pnext = TB;
    MdlModelStruct *Mdl = MdlCnvrtTrimmedSrf2Mdl(TA, true);
    ASSERT_NE(Mdl, nullptr);
    EXPECT_EQ(Count(Mdl->TrimSrfList), 2);
    // Four edges each, with the common one stored once: 4 + 4 - 1 = 7.
    EXPECT_EQ(Count(Mdl->TrimSegList), 7);
    int Shared = 0;
    for (const MdlTrimSegStruct *Seg = Mdl->TrimSegList; Seg != nullptr; Seg = Seg->Pnext)
        if (Seg->SrfSecond != nullptr) {
            Shared++;
            EXPECT_NE(Seg->SrfFirst, Seg->SrfSecond);
        }
    EXPECT_EQ(Shared, 1);
    /* Both loops run counter-clockwise: the second runs the edge backwards. */
    int Reversed = 0;
    // Faces keep the order of the input list, so the second face is B, whose loop meets the shared
    // segment after A has set its direction.
    for (const MdlTrimSegRefStruct *Ref = Mdl->TrimSrfList->Pnext->LoopList->SegRefList; Ref; Ref = Ref->Pnext)
        Reversed += Ref->Reversed ? 1 : 0;
    EXPECT_EQ(Reversed, 1);
    ExpectSegmentsOnSurfaces(Mdl, 1e-12);
    EXPECT_FALSE(MdlModelIsClosed(Mdl));
    /* Only the first when asked so. */
    MdlModelStruct *First = MdlCnvrtTrimmedSrf2Mdl(TA, false);
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(Count(First->TrimSrfList), 1);
    MdlModelFree(First);
    MdlModelFree(Mdl);
    // TB was linked behind TA and goes with this list. It had to outlive both conversions, which
    // read the same list.
    TrimSrfFreeList(TA);
}

TEST(MdlCnvrt, TrimmingCircleImageIsExactOnAPlanarSurface)
{
    // One closed arc of four quarters, so 9 control points. The square's side is 4 over a unit
    // domain, which turns the UV radius 0.25 into 1 and the centre (0.5, 0.5) into the origin.
    TrimSrfStruct *Disk = TrimmedDisk(1);
    CagdCrvStruct *Euc = MdlTrimSegEucCrv(Disk->Srf, Disk->TrimCrvList->TrimCrvSegList->UVCrv);
    ASSERT_NE(Euc, nullptr);
    for (int k = 0; k <= 40; k++) {
        double p[3];
        EvalRel(Euc, k / 40.0, p);
        // The tolerance is near rounding level because the square is affine and the rational
        // circle is mapped without fitting.
        EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0, 1e-12);
        EXPECT_NEAR(p[2], 0.0, 1e-12);
    }
    CagdCrvFree(Euc);
    /* On a curved surface the image is fitted: close to the composition. */
    const double P[4][3] = {{0, 0, 0}, {2, 0, 1}, {0, 3, 0}, {2, 3, -1}};
    // The twist rules out the affine image and the rational arc rules out the iso curve, so this
    // call reaches the fit, with 73 samples.
    CagdSrfStruct *Twisted = Bilinear(P);
    const CagdCrvStruct *UV = Disk->TrimCrvList->TrimCrvSegList->UVCrv;
    Euc = MdlTrimSegEucCrv(Twisted, UV);
    ASSERT_NE(Euc, nullptr);
    for (int k = 0; k <= 40; k++) {
        double uv[3], p[3], e[3];
        EvalRel(UV, k / 40.0, uv);
        ASSERT_TRUE(CagdSrfEvalE3(Twisted, uv[0], uv[1], p));
        // Both curves are taken at the same relative parameter, so the check covers the fit's
        // parametrization as well as its shape.
        EvalRel(Euc, k / 40.0, e);
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(e[c], p[c], 1e-3);
    }
    CagdCrvFree(Euc);
    CagdSrfFree(Twisted);
    // UV points into the disk, so the disk is released last.
    TrimSrfFree(Disk);
}

/* Integral of x n_x over a surface, n = Su x Sv: composite Gauss rule. */
double FluxOfX(const CagdSrfStruct *Srf)
{
    // Three-point Gauss nodes and weights on [-1, 1]. The weights add up to 2, which the factor du
    // * dv / 4 in the sum makes up for in two directions.
    const double g[3] = {-std::sqrt(0.6), 0, std::sqrt(0.6)}, gw[3] = {5 / 9.0, 8 / 9.0, 5 / 9.0};
    double u0, u1, v0, v1, Sum = 0;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    const int NU = 64, NV = 4;
    double du = (u1 - u0) / NU, dv = (v1 - v0) / NV, h = 1e-6;
    for (int i = 0; i < NU; i++)
        for (int j = 0; j < NV; j++)
            for (int a = 0; a < 3; a++)
                for (int b = 0; b < 3; b++) {
                    // Moves a node from [-1, 1] into cell (i, j): node 0 of cell 0 with du = 1/64
                    // lands in the cell's middle, u = 1/128.
                    double u = u0 + du * (i + 0.5 + 0.5 * g[a]), v = v0 + dv * (j + 0.5 + 0.5 * g[b]);
                    double p[3], pu[3], pv[3], mu[3], mv[3];
                    CagdSrfEvalE3(Srf, u, v, p);
                    // Central differences, clamped so that no evaluation leaves the domain.
                    CagdSrfEvalE3(Srf, std::fmin(u + h, u1), v, pu);
                    CagdSrfEvalE3(Srf, std::fmax(u - h, u0), v, mu);
                    CagdSrfEvalE3(Srf, u, std::fmin(v + h, v1), pv);
                    CagdSrfEvalE3(Srf, u, std::fmax(v - h, v0), mv);
                    // The true step after clamping: 2h inside the domain, less next to its border.
                    // Dividing by a fixed 2h would shrink the derivatives there.
                    double Hu = std::fmin(u + h, u1) - std::fmax(u - h, u0),
                           Hv = std::fmin(v + h, v1) - std::fmax(v - h, v0);
                    double Su[3], Sv[3];
                    for (int c = 0; c < 3; c++) {
                        Su[c] = (pu[c] - mu[c]) / Hu;
                        Sv[c] = (pv[c] - mv[c]) / Hv;
                    }
                    // Just the x component of Su x Sv is needed. It is left unnormalized because
                    // its length already carries the area element.
                    Sum += gw[a] * gw[b] * du * dv / 4 * p[0] * (Su[1] * Sv[2] - Su[2] * Sv[1]);
                }
    return Sum;
}

/* Every boundary surface faces out of a convex solid: at a point of its  */
/* region the normal points away from the interior point Inner.           */
void ExpectFacingOut(const MdlModelStruct *Mdl, const double Inner[3])
{
    int s = 0;
    for (const MdlTrimSrfStruct *TS = Mdl->TrimSrfList; TS != nullptr; TS = TS->Pnext, s++) {
        double u0, u1, v0, v1, D[3][3];
        CagdSrfDomain(TS->Srf, &u0, &u1, &v0, &v1);
        /* The caps' trimming circle is about the domain's centre too. */
        ASSERT_TRUE(CagdSrfEvalDerivsE3(TS->Srf, (u0 + u1) / 2, (v0 + v1) / 2, 1, D));
        // D holds the point, then the derivatives along u and v.
        const double *Su = D[1], *Sv = D[2];
        // The sign of the dot product below is what counts, so the normal need not have unit
        // length.
        double n[3] = {Su[1] * Sv[2] - Su[2] * Sv[1], Su[2] * Sv[0] - Su[0] * Sv[2], Su[0] * Sv[1] - Su[1] * Sv[0]};
        double Out = 0;
        for (int c = 0; c < 3; c++)
            Out += n[c] * (D[0][c] - Inner[c]);
        EXPECT_GT(Out, 0) << "boundary surface " << s;
    }
}

TEST(VMdlExtrude, TrimmedDiskGivesAClosedCylinderOfAreaTimesHeight)
{
    // Extruding downwards swaps which cap is on top, yet the faces must still point outwards and
    // the volume stay positive.
    for (double h : {2.0, -2.0}) {
        // The vector leans by 0.3 in x. A sheared cylinder keeps the volume of base area times
        // height, so the expected value does not change.
        const CagdVecStruct Vec = {nullptr, nullptr, {0.3, 0, h}};
        // Half the vector from the disk's centre, the middle of the solid.
        const double Inner[3] = {0.15, 0, h / 2};
        for (int Pieces : {1, 2, 4}) {
            SCOPED_TRACE(Pieces);
            SCOPED_TRACE(h);
            TrimSrfStruct *Disk = TrimmedDisk(Pieces);
            VMdlVModelStruct *VMdl = VMdlExtrudeTrimSrf(Disk, &Vec);
            ASSERT_NE(VMdl, nullptr);
            ASSERT_EQ(Count(VMdl->Volumes), 1);
            const VMdlVolumeStruct *Vol = VMdl->Volumes;
            /* Caps, then one wall per trimming segment. */
            ASSERT_EQ(Count(Vol->BoundarySrfs), 2 + Pieces);
            /* The cell's trivariate is the square moved along the vector. */
            const TrivTVStruct *TV = Vol->TV;
            ASSERT_NE(TV, nullptr);
            // Control points lie with u fastest, then v, then w, hence the strides. The null knot
            // vectors make the reference evaluator read the trivariate as Bezier.
            std::vector<tensor_ref::Dir> Dirs = {{TV->ULength, TV->UOrder, nullptr, 1},
                                                 {TV->VLength, TV->VOrder, nullptr, TV->ULength},
                                                 {TV->WLength, TV->WOrder, nullptr, TV->UVPlane}};
            for (double w : {0.0, 0.4, 1.0}) {
                auto p = tensor_ref::Eval(Dirs, TV->Points, TV->PType, {0.25, 0.75, w});
                // At u = 0.25, v = 0.75 the square gives x = -2 + 4 * 0.25 = -1 and y = -2 + 4 *
                // 0.75 = 1; w then adds its share of the vector.
                EXPECT_NEAR(p[0], -1 + 0.3 * w, 1e-12);
                EXPECT_NEAR(p[1], 1, 1e-12);
                EXPECT_NEAR(p[2], h * w, 1e-12);
            }
            MdlModelStruct *Mdl = VMdlBndryModel(VMdl);
            ASSERT_NE(Mdl, nullptr);
            EXPECT_EQ(Count(Mdl->TrimSrfList), 2 + Pieces);
            /* Bottom and top arcs, and the vertical edges between walls. */
            EXPECT_EQ(Count(Mdl->TrimSegList), 3 * Pieces);
            // With one piece the single wall meets itself along one vertical edge, so the three
            // segments are two circles and a seam. That seam must count as shared for the model to
            // be closed.
            EXPECT_TRUE(MdlModelIsClosed(Mdl));
            ExpectSegmentsOnSurfaces(Mdl, 1e-9);
            ExpectFacingOut(Mdl, Inner);
            /* Divergence theorem with F = (x, 0, 0): the caps are horizontal  */
            /* (n_x = 0), the walls carry the volume pi r^2 h.                  */
            double Volume = 0;
            int s = 0;
            for (const MdlTrimSrfStruct *TS = Mdl->TrimSrfList; TS != nullptr; TS = TS->Pnext, s++) {
                // Relies on the boundary model keeping the volume's order, with the bottom cap,
                // the top cap and then the walls.
                if (s < 2) {
                    double p[3];
                    for (double u : {0.1, 0.9})
                        for (double v : {0.2, 0.7}) {
                            ASSERT_TRUE(CagdSrfEvalE3(TS->Srf, u, v, p));
                            // The caps are checked to be flat, which justifies leaving them out of
                            // the flux sum.
                            EXPECT_NEAR(p[2], s == 0 ? 0 : h, 1e-12);
                        }
                    continue;
                }
                // Integrates over the wall's whole domain and ignores trimming, so the sum is
                // right just when the walls fill their domains.
                Volume += FluxOfX(TS->Srf);
            }
            /* Outward walls give the volume with its sign. */
            EXPECT_NEAR(Volume, M_PI * 2, 1e-6);
            MdlModelFree(Mdl);
            VMdlVModelFree(VMdl);
            TrimSrfFree(Disk);
        }
    }
}

TEST(VMdlExtrude, UntrimmedSquareGivesAClosedBox)
{
    const double P[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    // No trimming curves are given, so the square's own border has to bound the face.
    TrimSrfStruct *Square = TrimSrfNew(Bilinear(P), nullptr, true);
    const CagdVecStruct Up = {nullptr, nullptr, {0, 0, 3}};
    VMdlVModelStruct *VMdl = VMdlExtrudeTrimSrf(Square, &Up);
    ASSERT_NE(VMdl, nullptr);
    MdlModelStruct *Mdl = VMdlBndryModel(VMdl);
    ASSERT_NE(Mdl, nullptr);
    EXPECT_EQ(Count(Mdl->TrimSrfList), 6);
    // A box has 12 edges; the 6 faces' 24 sides pair up.
    EXPECT_EQ(Count(Mdl->TrimSegList), 12);
    EXPECT_TRUE(MdlModelIsClosed(Mdl));
    const double Inner[3] = {0.5, 0.5, 1.5};
    ExpectFacingOut(Mdl, Inner);
    // All six faces can be summed here, as none is trimmed inside its domain. The face at x = 1
    // gives 1 * 3 = 3; the face at x = 0 and those with n_x = 0 give nothing.
    double Volume = 0;
    for (const MdlTrimSrfStruct *TS = Mdl->TrimSrfList; TS != nullptr; TS = TS->Pnext)
        Volume += FluxOfX(TS->Srf);
    EXPECT_NEAR(Volume, 3, 1e-9);
    MdlModelFree(Mdl);
    VMdlVModelFree(VMdl);
    TrimSrfFree(Square);
}

TEST(VMdlExtrude, RefusesZeroVectorsAndSurfacesThatDoNotExtrude)
{
    // Must exist before the first refused call, so that the errors are counted by the hook instead
    // of reaching the previous handler.
    MdlErrors Errors;
    TrimSrfStruct *Disk = TrimmedDisk(1);
    const CagdVecStruct Zero = {nullptr, nullptr, {0, 0, 0}}, Up = {nullptr, nullptr, {0, 0, 1}};
    EXPECT_EQ(VMdlExtrudeTrimSrf(Disk, &Zero), nullptr);
    EXPECT_EQ(VMdlExtrudeTrimSrf(nullptr, &Up), nullptr);
    // One error for the zero vector and one for the missing surface.
    EXPECT_EQ(Errors.Errors(), 2);
    /* A power-basis surface has no extruded trivariate here. */
    CagdSrfStruct *Pwr = PwrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    // Coefficient i sets coordinate i to 1 and coefficient 0 stays zero, which in the power basis
    // is the surface (u, v, uv).
    for (int i = 0; i < 4; i++)
        for (int c = 1; c <= 3; c++)
            Pwr->Points[c][i] = i == c ? 1 : 0;
    TrimSrfStruct *PwrTrim = TrimSrfNew(Pwr, nullptr, false);
    EXPECT_EQ(VMdlExtrudeTrimSrf(PwrTrim, &Up), nullptr);
    // The count runs on from 2, so this refusal reports exactly one error.
    EXPECT_EQ(Errors.Errors(), 3);
    TrimSrfFree(PwrTrim);
    TrimSrfFree(Disk);
    // The null result alone is checked here, not whether an error is reported.
    EXPECT_EQ(VMdlBndryModel(nullptr), nullptr);
}

TEST(VMdlCnvrt, TrivariateBecomesOneCell)
{
    TrivTVStruct *TV = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    // The bits of i are the corner's coordinates: i = 5 is binary 101, so x = 1, y = 0, z = 1. The
    // trivariate is the unit cube.
    for (int i = 0; i < 8; i++)
        for (int c = 1; c <= 3; c++)
            TV->Points[c][i] = (i >> (c - 1)) & 1;
    VMdlVModelStruct *VMdl = VMdlCnvrtTrivar2VMdl(TV);
    ASSERT_NE(VMdl, nullptr);
    ASSERT_EQ(Count(VMdl->Volumes), 1);
    // The cell must hold a copy, since the model and TV are released separately below; the loop
    // then checks the copy point by point.
    ASSERT_NE(VMdl->Volumes->TV, TV);
    for (int i = 0; i < 8; i++)
        for (int c = 1; c <= 3; c++)
            EXPECT_EQ(VMdl->Volumes->TV->Points[c][i], TV->Points[c][i]);
    VMdlVModelFree(VMdl);
    TrivTVFree(TV);
}

} // namespace
