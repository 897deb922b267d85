/* Trimmed surfaces from curves, the pieces and loops callers single out,
 * and trimmed surfaces moved in space. */
#include <cmath>

#include "trim/trim_tess.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/trim_lib.h"

namespace {

// Turns UV contour curves into trimmed surfaces, picks out surfaces and loops by area, and moves
// trimmed surfaces in space. The pickers have PartsLoops sample the trimming loops into UV
// polygons and compare the areas PartsLoopArea returns, so size is measured in the parameter plane
// and not on the surface. Polygon i is matched with the i-th loop of TrimCrvList, which is why
// both are stepped together. The transforms change the surface and its Euclidean curves but leave
// the UV curves alone, because parameters do not move with the geometry.
CagdRType PartsDomainDiag(const CagdSrfStruct *Srf)
{
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    return std::hypot(U1 - U0, V1 - V0);
}

// Shoelace sum over the closed polygon, positive when it runs counter-clockwise and 0 for an empty
// loop. The square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 and gives 1.
CagdRType PartsLoopArea(const vorn_trim::UVLoop &L)
{
    CagdRType A = 0.0;
    for (size_t i = 0, n = L.size(); i < n; i++)
        A += L[i].u * L[(i + 1) % n].v - L[(i + 1) % n].u * L[i].v;
    return A / 2.0;
}

/* The loops of TrimSrf as oriented UV polygons; false after a report. */
bool PartsLoops(const TrimSrfStruct *TrimSrf, const char *Caller, std::vector<vorn_trim::UVLoop> &Loops)
{
    vorn_trim::TrimDomain D;
    return vorn_trim::DomainFromTrimSrf(TrimSrf, Caller, D) &&
           vorn_trim::LoopsToUV(D, 1e-4 * PartsDomainDiag(TrimSrf->Srf), Caller, Loops);
}

// Apply may change a curve in place but must not free or relink it, as its Pnext is read
// afterwards.
template <typename F> void ForEachEucCrv(TrimSrfStruct *TrimSrfs, F Apply)
{
    for (TrimSrfStruct *T = TrimSrfs; T != NULL; T = T->Pnext)
        for (TrimCrvStruct *L = T->TrimCrvList; L != NULL; L = L->Pnext)
            for (TrimCrvSegStruct *S = L->TrimCrvSegList; S != NULL; S = S->Pnext)
                for (CagdCrvStruct *C = S->EucCrv; C != NULL; C = C->Pnext)
                    Apply(C);
}

} // namespace

TrimSrfStruct *TrimSrfsFromContours2(const CagdSrfStruct *Srf, const CagdCrvStruct *UVCrvs)
{
    if (Srf == NULL) {
        VornFatalErrorPrintf("TrimSrfsFromContours2: no surface");
        return NULL;
    }
    const CagdRType Tol = 1e-4 * PartsDomainDiag(Srf);
    IPPolygonStruct *Contours = NULL;
    for (const CagdCrvStruct *C = UVCrvs; C != NULL; C = C->Pnext) {
        CagdCrvStruct *One = CagdCrvCopy(C);
        // The copy is made to stand alone, so that each round converts and frees one curve and the
        // caller's list stays as it was.
        One->Pnext = NULL;
        Contours = IPAppendPolyLists(Contours, IPCurve2Polylines(One, Tol, IP_CRV_APPROX_TOLERANCE));
        CagdCrvFree(One);
    }
    TrimSrfStruct *Res = TrimSrfsFromContours(Srf, Contours);
    IPFreePolygonList(Contours);
    return Res;
}

TrimSrfStruct *TrimGetLargestTrimmedSrf(TrimSrfStruct **TrimSrfs, int Remove)
{
    if (TrimSrfs == NULL || *TrimSrfs == NULL)
        return NULL;
    TrimSrfStruct *Best = NULL, **BestLink = NULL;
    CagdRType BestArea = -1.0;
    // Walks the address of each link, so the head is unlinked like any other node and *TrimSrfs
    // itself is updated. Equal areas keep the earlier surface.
    for (TrimSrfStruct **Link = TrimSrfs; *Link != NULL; Link = &(*Link)->Pnext) {
        std::vector<vorn_trim::UVLoop> Loops;
        // One surface whose loops cannot be read ends the search, with the list still unchanged.
        if (!PartsLoops(*Link, "TrimGetLargestTrimmedSrf", Loops))
            return NULL;
        CagdRType A = 0.0;
        for (const vorn_trim::UVLoop &L : Loops)
            A += PartsLoopArea(L); /* Holes run clockwise. */
        if (A > BestArea) {
            BestArea = A;
            Best = *Link;
            BestLink = Link;
        }
    }
    if (Remove) {
        *BestLink = Best->Pnext;
        Best->Pnext = NULL;
    }
    return Best;
}

// The result points into TrimSrf and is not a copy; NULL means no such loop or a failed
// conversion.
TrimCrvStruct *TrimGetFullDomainTrimCrv(const TrimSrfStruct *TrimSrf)
{
    std::vector<vorn_trim::UVLoop> Loops;
    if (TrimSrf == NULL || TrimSrf->Srf == NULL || TrimSrf->TrimCrvList == NULL ||
        !PartsLoops(TrimSrf, "TrimGetFullDomainTrimCrv", Loops))
        return NULL;
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(TrimSrf->Srf, &U0, &U1, &V0, &V1);
    const CagdRType Tol = 1e-6 * PartsDomainDiag(TrimSrf->Srf), Full = (U1 - U0) * (V1 - V0);
    TrimCrvStruct *L = TrimSrf->TrimCrvList;
    for (size_t i = 0; i < Loops.size(); i++, L = L->Pnext) {
        bool OnBoundary = true;
        for (const vorn_trim::UVPt &p : Loops[i])
            OnBoundary = OnBoundary && (std::fabs(p.u - U0) <= Tol || std::fabs(p.u - U1) <= Tol ||
                                        std::fabs(p.v - V0) <= Tol || std::fabs(p.v - V1) <= Tol);
        // Points on the boundary are not enough: in the unit square the triangle (0,0), (1,0),
        // (1,1) passes that test but has area 0.5 instead of 1. The absolute value accepts either
        // sense of rotation.
        if (OnBoundary && std::fabs(std::fabs(PartsLoopArea(Loops[i])) - Full) <= 1e-6 * Full)
            return L;
    }
    return NULL;
}

TrimCrvStruct *TrimGetOuterTrimCrv(const TrimSrfStruct *TrimSrf)
{
    std::vector<vorn_trim::UVLoop> Loops;
    if (TrimSrf == NULL || TrimSrf->TrimCrvList == NULL || !PartsLoops(TrimSrf, "TrimGetOuterTrimCrv", Loops))
        return NULL;
    TrimCrvStruct *L = TrimSrf->TrimCrvList, *Best = NULL;
    // Absolute areas are at least 0, so starting from -1 lets even a loop of no area be chosen.
    CagdRType BestArea = -1.0;
    for (size_t i = 0; i < Loops.size(); i++, L = L->Pnext)
        if (std::fabs(PartsLoopArea(Loops[i])) > BestArea) {
            BestArea = std::fabs(PartsLoopArea(Loops[i]));
            Best = L;
        }
    return Best;
}

void TrimSrfTransform(TrimSrfStruct *TrimSrfs, const CagdRType *Translate, CagdRType Scale)
{
    for (TrimSrfStruct *T = TrimSrfs; T != NULL; T = T->Pnext)
        if (T->Srf != NULL)
            CagdSrfTransform(T->Srf, Translate, Scale);
    // The same motion as the surface got, or the stored Euclidean curves would no longer lie on
    // it.
    ForEachEucCrv(TrimSrfs, [&](CagdCrvStruct *C) { CagdCrvTransform(C, Translate, Scale); });
}

void TrimSrfMatTransform2(TrimSrfStruct *TrimSrfs, const VrnMatType Mat)
{
    for (TrimSrfStruct *T = TrimSrfs; T != NULL; T = T->Pnext)
        if (T->Srf != NULL)
            CagdSrfMatTransform(T->Srf, Mat);
    ForEachEucCrv(TrimSrfs, [&](CagdCrvStruct *C) { CagdCrvMatTransform(C, Mat); });
}
