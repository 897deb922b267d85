/*
 * Exercises the life cycle of the geometry records: allocation, deep copy, release and the
 * reporting of misuse. A typical test allocates a record, writes recognisable values into its
 * arrays, copies it, compares the copy by value and by address, and frees the two separately.
 * FillPoints and ExpectSamePoints do the control-point part of that work. Tests that provoke
 * errors install their own fatal-error hook, which is library-wide state and so has to be put back
 * before the test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"

namespace {

// Kept at file scope because the hook is a plain function that receives only the code and has no
// way to reach a CagdErrors object.
std::vector<int> GlblCagdCodes;
void CagdHook(int Code)
{
    GlblCagdCodes.push_back(Code);
}

/* Collects the CAGD library's fatal errors during a test. */
class CagdErrors {
public:
    // The setter returns the previous hook, which the destructor reinstalls even if an assertion
    // leaves the test early. Clearing drops the codes of earlier tests. All instances share one
    // vector, so only one should be alive at a time.
    CagdErrors() : Old(CagdSetFatalErrorFunc(CagdHook)) { GlblCagdCodes.clear(); }
    ~CagdErrors() { CagdSetFatalErrorFunc(Old); }
    const std::vector<int> &Codes() const { return GlblCagdCodes; }

private:
    VornLibFatalErrorFuncType Old;
};

int Coords(CagdPointType PType)
{
    return CAGD_NUM_OF_PT_COORD(PType);
}

/* Fills every used coordinate with a distinct value. */
void FillPoints(CagdRType **Points, CagdPointType PType, int n)
{
    // Slot 0 holds the weight and exists only for rational types, so other types start at 1. The
    // upper bound is inclusive: E3 fills slots 1 to 3, P3 fills 0 to 3. Point 3 of coordinate 2
    // becomes 2003.5, and values stay distinct up to 1000 points.
    for (int c = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1; c <= Coords(PType); c++)
        for (int i = 0; i < n; i++)
            Points[c][i] = c * 1000.0 + i + 0.5;
}

void ExpectSamePoints(CagdRType *const *a, CagdRType *const *b, CagdPointType PType, int n)
{
    for (int c = 0; c < CAGD_MAX_PT_SIZE; c++) {
        // The same rule as in FillPoints: slot 0 counts only for rational types. Slots outside the
        // point type must be null in the copy, not merely ignored.
        bool Used = c <= Coords(PType) && (c > 0 || CAGD_IS_RATIONAL_PT(PType));
        if (!Used) {
            EXPECT_EQ(b[c], nullptr) << "coordinate " << c;
            continue;
        }
        ASSERT_NE(b[c], nullptr);
        EXPECT_NE(a[c], b[c]) << "copy must not share arrays";
        for (int i = 0; i < n; i++)
            EXPECT_EQ(a[c][i], b[c][i]);
    }
}

} // namespace

TEST(CagdRecords, CurvesOfEveryKindAllocateCopyAndFree)
{
    // KVLen is the expected knot count, 0 for kinds without knots. A plain B-spline has Length +
    // Order knots, 5 + 3 = 8; a periodic one has Order - 1 more, 6 + 4 + 3 = 13.
    struct {
        CagdGeomType GType;
        CagdPointType PType;
        int Length, Order;
        CagdBType Periodic;
        int KVLen;
    } Cases[] = {
        {CAGD_CBEZIER_TYPE, CAGD_PT_E3_TYPE, 4, 4, 0, 0},   {CAGD_CPOWER_TYPE, CAGD_PT_P2_TYPE, 3, 3, 0, 0},
        {CAGD_CBSPLINE_TYPE, CAGD_PT_E1_TYPE, 5, 3, 0, 8},  {CAGD_CBSPLINE_TYPE, CAGD_PT_P3_TYPE, 6, 4, 1, 13},
        {CAGD_CBSPLINE_TYPE, CAGD_PT_P18_TYPE, 2, 2, 0, 4},
    };
    for (const auto &c : Cases) {
        // Only B-splines take an order of their own. For the other kinds the table expects the
        // order to equal the length.
        CagdCrvStruct *Crv = c.GType == CAGD_CBSPLINE_TYPE ? BspPeriodicCrvNew(c.Length, c.Order, c.Periodic, c.PType)
                                                           : CagdCrvNew(c.GType, c.PType, c.Length);
        ASSERT_NE(Crv, nullptr);
        EXPECT_EQ(Crv->GType, c.GType);
        EXPECT_EQ(Crv->Order, c.Order);
        EXPECT_EQ(Crv->Length, c.Length);
        FillPoints(Crv->Points, c.PType, c.Length);
        if (c.KVLen > 0) {
            ASSERT_NE(Crv->KnotVector, nullptr);
            for (int i = 0; i < c.KVLen; i++) /* The whole knot vector is addressable. */
                Crv->KnotVector[i] = i;
        } else {
            EXPECT_EQ(Crv->KnotVector, nullptr);
        }
        // Set before the copy is made, so that the later check shows attributes travelling with
        // the curve.
        AttrIDSetIntAttrib(&Crv->Attr, 25, 7);
        CagdCrvStruct *Copy = CagdCrvCopy(Crv);
        ASSERT_NE(Copy, nullptr);
        EXPECT_EQ(Copy->Periodic, Crv->Periodic);
        ExpectSamePoints(Crv->Points, Copy->Points, c.PType, c.Length);
        for (int i = 0; i < c.KVLen; i++)
            EXPECT_EQ(Copy->KnotVector[i], i);
        EXPECT_EQ(AttrIDGetIntAttrib(Copy->Attr, 25), 7);
        // The original goes first and the copy is freed on its own, which works only if neither
        // owns any part of the other.
        CagdCrvFree(Crv);
        CagdCrvFree(Copy);
    }
}

TEST(CagdRecords, RationalWeightsStartAtOne)
{
    CagdSrfStruct *Srf = BspSrfNew(3, 4, 2, 3, CAGD_PT_P3_TYPE);
    ASSERT_NE(Srf, nullptr);
    // A 3 x 4 mesh has 12 weights. The points are deliberately left unfilled, since FillPoints
    // would overwrite the weights under test.
    for (int i = 0; i < 12; i++)
        EXPECT_EQ(Srf->Points[0][i], 1.0);
    CagdSrfFree(Srf);
}

TEST(CagdRecords, MisuseIsReportedAndGivesNull)
{
    // Has to be in place before the first bad call. The hook returns to its caller, which lets
    // each constructor go on to give null.
    CagdErrors Errs;
    EXPECT_EQ(BspCrvNew(3, 4, CAGD_PT_E3_TYPE), nullptr); /* Length below order. */
    EXPECT_EQ(BspCrvNew(3, 0, CAGD_PT_E3_TYPE), nullptr); /* Order below 1. */
    EXPECT_EQ(BzrCrvNew(3, static_cast<CagdPointType>(1099)), nullptr);
    // A surface kind handed to the curve constructor; the surface constructor gets a curve kind
    // further down.
    EXPECT_EQ(CagdCrvNew(CAGD_SBEZIER_TYPE, CAGD_PT_E3_TYPE, 3), nullptr);
    // The U direction is valid here; V has length 3 below its order 5, so both directions must be
    // checked.
    EXPECT_EQ(BspSrfNew(3, 3, 2, 5, CAGD_PT_E3_TYPE), nullptr);
    EXPECT_EQ(CagdSrfNew(CAGD_CBEZIER_TYPE, CAGD_PT_E3_TYPE, 2, 2), nullptr);
    EXPECT_EQ(CagdCtlPtNew(static_cast<CagdPointType>(1136)), nullptr);
    // One code is expected per call and in call order, so a call that reports twice or not at all
    // also fails here.
    EXPECT_EQ(Errs.Codes(),
              (std::vector<int>{CAGD_ERR_WRONG_LENGTH, CAGD_ERR_WRONG_ORDER, CAGD_ERR_UNSUPPORT_PT, CAGD_ERR_UNDEF_CRV,
                                CAGD_ERR_WRONG_LENGTH, CAGD_ERR_UNDEF_SRF, CAGD_ERR_UNSUPPORT_PT}));
}

TEST(CagdRecords, SurfacesCopyMeshAndBothKnotVectors)
{
    CagdSrfStruct *Srf = BspPeriodicSrfNew(4, 5, 3, 2, 1, 0, CAGD_PT_E2_TYPE);
    ASSERT_NE(Srf, nullptr);
    FillPoints(Srf->Points, CAGD_PT_E2_TYPE, 20);
    // U is periodic and has 4 + 3 + 2 = 9 knots, where 2 is the order less one. V is not, and has
    // 5 + 2 = 7.
    for (int i = 0; i < 4 + 3 + 2; i++)
        Srf->UKnotVector[i] = i * 0.5;
    for (int i = 0; i < 5 + 2; i++)
        Srf->VKnotVector[i] = -i;
    int Cache = 0;
    // The copy must come out with a null PAux, so this pointer is set to make sure there is
    // something to leave behind.
    Srf->PAux = &Cache;
    CagdSrfStruct *Copy = CagdSrfCopy(Srf);
    ASSERT_NE(Copy, nullptr);
    ExpectSamePoints(Srf->Points, Copy->Points, CAGD_PT_E2_TYPE, 20);
    // These are the last knots of each vector, 8 * 0.5 = 4.0 and -6, so a copy that stopped at
    // Length + Order in U would be caught.
    EXPECT_EQ(Copy->UKnotVector[8], 4.0);
    EXPECT_EQ(Copy->VKnotVector[6], -6.0);
    EXPECT_EQ(Copy->PAux, nullptr);
    CagdSrfStruct *Bzr = BzrSrfNew(3, 2, CAGD_PT_E3_TYPE);
    ASSERT_NE(Bzr, nullptr);
    EXPECT_EQ(Bzr->UOrder, 3);
    EXPECT_EQ(Bzr->VOrder, 2);
    EXPECT_EQ(Bzr->UKnotVector, nullptr);
    CagdSrfFree(Srf);
    CagdSrfFree(Copy);
    CagdSrfFree(Bzr);
}

TEST(CagdRecords, PointRecordsAndGenericLists)
{
    CagdPtStruct *Pts = nullptr;
    // Each point is put in front of the list, which leaves it as 3, 2, 1, 0. The reversal below
    // brings it to 0, 1, 2, 3, so that index and value agree.
    for (int i = 0; i < 4; i++) {
        CagdPtStruct *p = CagdPtNew();
        p->Pt[0] = i;
        p->Pnext = Pts;
        Pts = p;
    }
    EXPECT_EQ(CagdListLength(Pts), 4);
    Pts = static_cast<CagdPtStruct *>(CagdListReverse(Pts));
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(static_cast<CagdPtStruct *>(CagdListNth(Pts, i))->Pt[0], i);
    // Indices start at 0, so 4 is one past the end and gives null.
    EXPECT_EQ(CagdListNth(Pts, 4), nullptr);
    EXPECT_EQ(static_cast<CagdPtStruct *>(CagdListLast(Pts))->Pt[0], 3);
    CagdPtStruct *Copy = CagdPtCopyList(Pts);
    // Appending links the copied nodes onto the tail of Pts. From here on they belong to that
    // list, and the single free below releases all eight; Copy must not be freed by itself.
    Pts = static_cast<CagdPtStruct *>(CagdListAppend(Pts, Copy));
    EXPECT_EQ(CagdListLength(Pts), 8);
    EXPECT_EQ(static_cast<CagdPtStruct *>(CagdListNth(Pts, 7))->Pt[0], 3);
    CagdPtFreeList(Pts);

    CagdCtlPtStruct *Ctl = CagdCtlPtNew(CAGD_PT_P2_TYPE);
    ASSERT_NE(Ctl, nullptr);
    // Coordinate 0 is the weight of a rational point and starts at 1, as in the surface test.
    EXPECT_EQ(Ctl->Coords[0], 1.0);
    Ctl->Coords[2] = 4;
    AttrIDSetStrAttrib(&Ctl->Attr, 192, "arrow");
    CagdCtlPtStruct *CtlCopy = CagdCtlPtCopy(Ctl);
    EXPECT_EQ(CtlCopy->Coords[2], 4);
    EXPECT_STREQ(AttrIDGetStrAttrib(CtlCopy->Attr, 192), "arrow");
    // The string must be duplicated: with a shared one, freeing both points would release it
    // twice.
    EXPECT_NE(AttrIDGetStrAttrib(CtlCopy->Attr, 192), AttrIDGetStrAttrib(Ctl->Attr, 192));
    CagdCtlPtFree(Ctl);
    CagdCtlPtFree(CtlCopy);

    CagdPolylineStruct *Pl = CagdPolylineNew(3);
    Pl->Polyline[2].Pt[1] = 9;
    CagdPolylineStruct *PlCopy = CagdPolylineCopy(Pl);
    EXPECT_EQ(PlCopy->Length, 3);
    EXPECT_EQ(PlCopy->Polyline[2].Pt[1], 9);
    CagdPolylineFree(Pl);
    // A single record is a list of one, so the list version frees it as well.
    CagdPolylineFreeList(PlCopy);
    CagdUVFreeList(CagdUVNew());
}

TEST(FreeformRecords, TrimmedSurfaceGetsDomainBoundaryLoop)
{
    CagdSrfStruct *Srf = BspSrfNew(3, 3, 2, 2, CAGD_PT_E3_TYPE);
    // With order 2 the domain runs from knot 1 to knot 3, which is 0 to 2 in U and 1 to 3 in V.
    // The two ranges differ so that swapped directions would show.
    const CagdRType UKV[] = {0, 0, 0.5, 2, 2}, VKV[] = {1, 1, 2, 3, 3};
    for (int i = 0; i < 5; i++) {
        Srf->UKnotVector[i] = UKV[i];
        Srf->VKnotVector[i] = VKV[i];
    }
    // The last argument 0 asks for a boundary loop to be added. It is computed from the knots, so
    // these must be set beforehand. Srf belongs to the trimmed surface from here and is freed with
    // it.
    TrimSrfStruct *TrimSrf = TrimSrfNew(Srf, nullptr, 0);
    ASSERT_NE(TrimSrf, nullptr);
    ASSERT_NE(TrimSrf->TrimCrvList, nullptr);
    const CagdCrvStruct *Loop = TrimSrf->TrimCrvList->TrimCrvSegList->UVCrv;
    // Four corners and the first one again to close the loop.
    ASSERT_EQ(Loop->Length, 5);
    /* The loop is closed and runs along the domain [0,2] x [1,3]. */
    EXPECT_EQ(Loop->Points[1][0], Loop->Points[1][4]);
    EXPECT_EQ(Loop->Points[2][0], Loop->Points[2][4]);
    for (int i = 0; i < 5; i++) {
        EXPECT_TRUE(Loop->Points[1][i] == 0 || Loop->Points[1][i] == 2);
        EXPECT_TRUE(Loop->Points[2][i] == 1 || Loop->Points[2][i] == 3);
    }
    TrimSrfStruct *Copy = TrimSrfCopy(TrimSrf);
    ASSERT_NE(Copy, nullptr);
    // Still one loop: copying must not add a second boundary to the one the source already has.
    EXPECT_EQ(CagdListLength(Copy->TrimCrvList), 1);
    EXPECT_NE(Copy->TrimCrvList->TrimCrvSegList->UVCrv, Loop);
    EXPECT_EQ(Copy->TrimCrvList->TrimCrvSegList->UVCrv->Points[1][1], Loop->Points[1][1]);
    TrimSrfFree(TrimSrf);
    TrimSrfFreeList(Copy);
}

TEST(FreeformRecords, TrivariatesTriangularAndMultivariates)
{
    TrivTVStruct *TV = TrivBspTVNew(3, 4, 5, 2, 3, 4, CAGD_PT_P3_TYPE);
    ASSERT_NE(TV, nullptr);
    // UVPlane is the size of one layer, 3 x 4 = 12 points; five layers in W make the 60 filled
    // below.
    EXPECT_EQ(TV->UVPlane, 12);
    FillPoints(TV->Points, CAGD_PT_P3_TYPE, 60);
    // W has 5 + 4 = 9 knots, so index 8 is the last one and shows that the whole vector is copied.
    TV->WKnotVector[8] = 42;
    TrivTVStruct *TVCopy = TrivTVCopy(TV);
    ExpectSamePoints(TV->Points, TVCopy->Points, CAGD_PT_P3_TYPE, 60);
    EXPECT_EQ(TVCopy->WKnotVector[8], 42);
    TrivTVFree(TV);
    TrivTVFree(TVCopy);
    TrivTVStruct *Bzr = TrivBzrTVNew(2, 3, 4, CAGD_PT_E3_TYPE);
    ASSERT_NE(Bzr, nullptr);
    EXPECT_EQ(Bzr->WOrder, 4);
    EXPECT_EQ(Bzr->UKnotVector, nullptr);
    TrivTVFree(Bzr);

    // A Bezier or B-spline triangle of length n has n(n + 1) / 2 points: 4 gives 10 and 5 gives
    // 15. The Gregory kind needs 15 at length 4.
    struct {
        TrngGeomType GType;
        int Length, Order, NumPts;
    } Tri[] = {
        {TRNG_TRISRF_BEZIER_TYPE, 4, 4, 10},
        {TRNG_TRISRF_GREGORY_TYPE, 4, 4, 15},
        {TRNG_TRISRF_BSPLINE_TYPE, 5, 3, 15},
    };
    for (const auto &t : Tri) {
        TrngTriangSrfStruct *TS = t.GType == TRNG_TRISRF_BSPLINE_TYPE
                                      ? TrngBspTriSrfNew(t.Length, t.Order, CAGD_PT_E3_TYPE)
                                      : TrngTriSrfNew(t.GType, CAGD_PT_E3_TYPE, t.Length);
        ASSERT_NE(TS, nullptr);
        EXPECT_EQ(TrngTriSrfNumCtlPts(TS), t.NumPts);
        FillPoints(TS->Points, CAGD_PT_E3_TYPE, t.NumPts);
        TrngTriangSrfStruct *Copy = TrngTriSrfCopy(TS);
        ExpectSamePoints(TS->Points, Copy->Points, CAGD_PT_E3_TYPE, t.NumPts);
        // Compares two truth values: a knot vector must be present for the B-spline kind and
        // absent for the others.
        EXPECT_EQ(Copy->KnotVector != nullptr, t.GType == TRNG_TRISRF_BSPLINE_TYPE);
        TrngTriSrfFree(TS);
        TrngTriSrfFree(Copy);
    }

    const int Lengths[] = {3, 4, 2}, Orders[] = {2, 3, 2};
    MvarMVStruct *MV = MvarBspMVNew(3, Lengths, Orders, CAGD_PT_E2_TYPE);
    ASSERT_NE(MV, nullptr);
    EXPECT_EQ(MvarMVNumCtlPts(MV), 24);
    // SubSpaces holds the index step of each direction, the product of the lengths before it: 1,
    // then 3, then 3 x 4 = 12. Times the last length 2 this gives the 24 points.
    EXPECT_EQ(MV->SubSpaces[0], 1);
    EXPECT_EQ(MV->SubSpaces[1], 3);
    EXPECT_EQ(MV->SubSpaces[2], 12);
    FillPoints(MV->Points, CAGD_PT_E2_TYPE, 24);
    // Direction 1 has 4 + 3 = 7 knots, so this is its last.
    MV->KnotVectors[1][6] = 5;
    MvarMVStruct *MVCopy = MvarMVCopy(MV);
    ExpectSamePoints(MV->Points, MVCopy->Points, CAGD_PT_E2_TYPE, 24);
    EXPECT_EQ(MVCopy->KnotVectors[1][6], 5);
    EXPECT_EQ(MVCopy->Orders[1], 3);
    MvarMVFree(MV);
    MvarMVFree(MVCopy);
}

TEST(FreeformRecords, ModelCopyKeepsSegmentSharing)
{
    /* Two surfaces sharing one segment; each has a loop referencing it. */
    MdlTrimSrfStruct *S1 = MdlTrimSrfNew(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE), nullptr);
    MdlTrimSrfStruct *S2 = MdlTrimSrfNew(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE), nullptr);
    MdlTrimSegStruct *Seg =
        MdlTrimSegNew(BzrCrvNew(2, CAGD_PT_E2_TYPE), BzrCrvNew(2, CAGD_PT_E2_TYPE), nullptr, S1, S2);
    // A segment with one surface only, to check that a null SrfSecond stays null in the copy.
    MdlTrimSegStruct *Seg2 = MdlTrimSegNew(BzrCrvNew(2, CAGD_PT_E2_TYPE), nullptr, nullptr, S1, nullptr);
    Seg->Pnext = Seg2;
    // S1 runs along Seg forward and Seg2 reversed, S2 along Seg reversed. Seg is thus referenced
    // twice but stored once, in the model's segment list.
    S1->LoopList = MdlLoopNew(MdlTrimSegRefNew(Seg, 0));
    S1->LoopList->SegRefList->Pnext = MdlTrimSegRefNew(Seg2, 1);
    S2->LoopList = MdlLoopNew(MdlTrimSegRefNew(Seg, 1));
    S1->Pnext = S2;
    MdlModelStruct *Mdl = MdlModelNew(S1, Seg);

    MdlModelStruct *Copy = MdlModelCopy(Mdl);
    ASSERT_NE(Copy, nullptr);
    MdlTrimSrfStruct *C1 = Copy->TrimSrfList, *C2 = C1->Pnext;
    MdlTrimSegStruct *CSeg = Copy->TrimSegList, *CSeg2 = CSeg->Pnext;
    EXPECT_NE(C1, S1);
    EXPECT_NE(CSeg, Seg);
    // References must be redirected to the copied segments. The same CSeg is expected again from
    // C2 below, which proves that the shared segment was copied once and not once per loop.
    EXPECT_EQ(C1->LoopList->SegRefList->TrimSeg, CSeg);
    EXPECT_EQ(C1->LoopList->SegRefList->Pnext->TrimSeg, CSeg2);
    EXPECT_EQ(C1->LoopList->SegRefList->Pnext->Reversed, 1);
    EXPECT_EQ(C2->LoopList->SegRefList->TrimSeg, CSeg);
    // The segments' links back to their surfaces must also lead into the copy and not to S1 and
    // S2.
    EXPECT_EQ(CSeg->SrfFirst, C1);
    EXPECT_EQ(CSeg->SrfSecond, C2);
    EXPECT_EQ(CSeg2->SrfSecond, nullptr);
    EXPECT_NE(CSeg->UVCrvFirst, Seg->UVCrvFirst);

    /* A reference to a segment outside the model fails the copy. */
    MdlTrimSegStruct *Stray = MdlTrimSegNew(nullptr, nullptr, nullptr, nullptr, nullptr);
    // Stray is absent from the model's segment list, so the copy has no counterpart to redirect
    // this reference to.
    S2->LoopList->SegRefList->TrimSeg = Stray;
    std::vector<int> Codes;
    // Static, because a lambda used as a plain function pointer cannot capture. It points at the
    // local Codes, so the old hook must be back before Codes goes out of scope.
    static std::vector<int> *Sink;
    Sink = &Codes;
    VornLibFatalErrorFuncType Old = MdlSetFatalErrorFunc([](int c) { Sink->push_back(c); });
    EXPECT_EQ(MdlModelCopy(Mdl), nullptr);
    MdlSetFatalErrorFunc(Old);
    EXPECT_EQ(Codes, std::vector<int>{LIB_ERR_TRIM_SEG_NOT_SHARED});
    // Puts the model back in order before it is freed. Stray was never in its list, so it is
    // released through a small model of its own.
    S2->LoopList->SegRefList->TrimSeg = Seg;
    MdlModelFree(MdlModelNew(nullptr, Stray));
    MdlModelFree(Mdl);
    MdlModelFreeList(Copy);
}

TEST(FreeformRecords, VolumetricModelsCopyDeep)
{
    TrivTVStruct *TV = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    // The last of the 2 x 2 x 2 = 8 points.
    TV->Points[3][7] = 11;
    TrimSrfStruct *Bndry = TrimSrfNew(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE), nullptr, 0);
    // The volume takes over TV and Bndry and the model takes over the volume, so freeing the model
    // is the only release needed.
    VMdlVModelStruct *VMdl = VMdlVModelNew(VMdlVolumeNew(TV, Bndry));
    VMdlVModelStruct *Copy = VMdlVModelCopy(VMdl);
    ASSERT_NE(Copy, nullptr);
    ASSERT_NE(Copy->Volumes, nullptr);
    EXPECT_NE(Copy->Volumes->TV, TV);
    EXPECT_EQ(Copy->Volumes->TV->Points[3][7], 11);
    ASSERT_NE(Copy->Volumes->BoundarySrfs, nullptr);
    EXPECT_NE(Copy->Volumes->BoundarySrfs, Bndry);
    VMdlVModelFree(VMdl);
    VMdlVModelFreeList(Copy);
}
