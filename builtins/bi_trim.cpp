/* Trimmed-surface constructors and their parts: TRIMSRF, TRMSRFS,
 * STRIMSRF, CTRIMSRF, SDIVCRV and BOUNDARY. */
#include <cmath>

#include "vorn/attribut.h"
#include "vorn/bzr_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_convert.h"
#include "vorn/trim_lib.h"

#include "bi_common.h"

namespace {

/* The real attribute of a curve object scaling its sampling for TRMSRFS. */
constexpr IPAttrNumType CntrSamplesAttr = 498;

/* TRMSRFS' polylines of a contour argument, recursively through lists;  */
/* each element's polylines go in front of those gathered before.        */
IPPolygonStruct *GatherContours(const IPObjectStruct *PObj, IPPolygonStruct *Gathered)
{
    // A copy is joined in because BiGenTrimmedSurfaces2 frees the whole gathered chain, while the
    // argument keeps its own polygons.
    if (IP_IS_POLY_OBJ(PObj))
        return IPAppendPolyLists(IPCopyPolygonList(PObj->U.Pl), Gathered);
    if (IP_IS_CRV_OBJ(PObj)) {
        double N = std::trunc(GetGlobalResolution());
        // The resolution is truncated and raised to at least 2 before the curve's own scale
        // applies: 20.7 becomes 20, and a scale of 1.5 then makes it 30.
        N = N < 2 ? 2 : N;
        const VrnRType Scale = AttrIDGetObjectRealAttrib(PObj, CntrSamplesAttr);
        if (!VORN_ATTR_IS_BAD_REAL(Scale))
            N = std::round(N * Scale);
        return IPAppendPolyLists(IPCurve2Polylines(PObj->U.Crvs, N, 0), Gathered);
    }
    if (IP_IS_OLST_OBJ(PObj)) {
        // The chain gathered so far is passed into each call and replaced by its result, so nested
        // lists end up in one flat chain. A list (a, b) puts b's polylines ahead of a's.
        for (int i = 0, n = IPListObjectLength(PObj); i < n; i++)
            Gathered = GatherContours(IPListObjectGet(PObj, i), Gathered);
        return Gathered;
    }
    // An item of another kind is reported and skipped; what was gathered before it is kept and the
    // command goes on.
    VornNonFatalError("TRMSRFS: expected polylines/gons, curves, or a list of them\n");
    return Gathered;
}

} // namespace

/* TRIMSRF(Srf, Trims, TopLevel). */
IPObjectStruct *BiGenTrimmedSurface(void **Args)
{
    const IPObjectStruct *Trims = BiObj(Args, 1);
    CagdCrvStruct *Crvs = nullptr;
    // A curve argument brings its whole chain, copied in order, while a list is copied one curve
    // per member.
    if (IP_IS_CRV_OBJ(Trims))
        Crvs = CagdCrvCopyList(Trims->U.Crvs);
    else
        for (int i = 0, n = IPListObjectLength(Trims); i < n; i++) {
            const IPObjectStruct *Item = IPListObjectGet(Trims, i);
            if (!IP_IS_CRV_OBJ(Item)) {
                // The copies made so far are still owned here, so they have to be freed before
                // leaving.
                CagdCrvFreeList(Crvs);
                VornNonFatalError("GenTSrf: Non curve object as a trimmed curve");
                return nullptr;
            }
            CagdCrvStruct *Copy = CagdCrvCopy(Item->U.Crvs);
            // Linking in front reverses the order: members a, b, c become the chain c, b, a.
            Copy->Pnext = Crvs;
            Crvs = Copy;
        }
    // The surface is copied like the curves, so the arguments keep their own data.
    TrimSrfStruct *TSrf = TrimSrfNew2(CagdSrfCopy(BiObj(Args, 0)->U.Srfs), Crvs, InptRound(BiNum(Args, 2)));
    return TSrf != nullptr ? IPGenTRIMSRFObject(TSrf) : nullptr;
}

/* TRMSRFS(Srf, Contours). */
IPObjectStruct *BiGenTrimmedSurfaces2(void **Args)
{
    IPPolygonStruct *Contours = GatherContours(BiObj(Args, 1), nullptr);
    TrimSrfStruct *TSrfs = TrimSrfsFromContours(BiObj(Args, 0)->U.Srfs, Contours);
    // The contours serve only as input to the construction and are freed whether or not it gave a
    // surface.
    IPFreePolygonList(Contours);
    if (TSrfs == nullptr)
        return nullptr;
    // One surface comes back as a plain object and several as a list, so callers must expect both
    // forms.
    if (TSrfs->Pnext == nullptr)
        return IPGenTRIMSRFObject(TSrfs);
    return IPLnkListToListObject(TSrfs, IP_OBJ_TRIMSRF);
}

/* STRIMSRF(TSrf). */
IPObjectStruct *BiGetSrfFromTrimmedSrf(void **Args)
{
    // The surface belongs to the trimmed surface in the argument, so the result needs its own
    // copy.
    return BiSrfResult(CagdSrfCopy(BiObj(Args, 0)->U.TrimSrfs->Srf));
}

/* CTRIMSRF(TSrf, ParamSpace). */
IPObjectStruct *BiGetTrimCrvsFromTrimmedSrf(void **Args)
{
    return BiCrvChainList(TrimGetTrimmingCurves(BiObj(Args, 0)->U.TrimSrfs, InptRound(BiNum(Args, 1)), 1));
}

/* SDIVCRV(Srf, Crv). */
IPObjectStruct *BiDivideSurfaceAtCurve(void **Args)
{
    CagdSrfStruct *Parts = BzrSrfSubdivAtCurve(BiObj(Args, 0)->U.Srfs, BiObj(Args, 1)->U.Crvs);
    // The parts come back as a list even when there is only one, unlike in TRMSRFS.
    return Parts != nullptr ? IPLnkListToListObject(Parts, IP_OBJ_SURFACE) : nullptr;
}
