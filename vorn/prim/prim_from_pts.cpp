/* Curves and surfaces straight from control points and uniform knots. */
#include <algorithm>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

namespace {

/* The widest point type of the points; CAGD_PT_NONE after a report. */
CagdPointType CommonPType(const std::vector<const CagdCtlPtStruct *> &Pts)
{
    // Dimension and rationality are widened separately, so an E3 point and a P2 point together
    // give P3, a type that neither has. Callers pass at least one point.
    int Dim = 0;
    bool Rational = false;
    for (const CagdCtlPtStruct *P : Pts) {
        if (!CAGD_IS_VALID_PT_TYPE(P->PtType)) {
            CagdFatalError(CAGD_ERR_UNSUPPORT_PT);
            return CAGD_PT_NONE;
        }
        Dim = std::max(Dim, CAGD_NUM_OF_PT_COORD(P->PtType));
        Rational = Rational || CAGD_IS_RATIONAL_PT(P->PtType);
    }
    return CAGD_MAKE_PT_TYPE(Rational, Dim);
}

/* Uniform knots of EC for Len points of Order into KV (room for periodic). */
void FillKnots(CagdEndConditionType EC, int Len, int Order, CagdRType *KV)
{
    // The periodic generator counts the wrapped points too: Len 4 with order 3 is passed as 6. A
    // condition that is neither periodic nor open gets floating knots.
    if (EC == CAGD_END_COND_PERIODIC)
        BspKnotUniformPeriodic(Len + Order - 1, Order, KV);
    else if (EC == CAGD_END_COND_OPEN)
        BspKnotUniformOpen(Len, Order, KV);
    else
        BspKnotUniformFloat(Len, Order, KV);
}

std::vector<const CagdCtlPtStruct *> ToVector(const CagdCtlPtStruct *List)
{
    std::vector<const CagdCtlPtStruct *> v;
    for (; List != NULL; List = List->Pnext)
        v.push_back(List);
    return v;
}

void Store(CagdRType **Points, int Index, CagdPointType PType, const CagdCtlPtStruct *P)
{
    // Each point is converted to the common type first, so that points of mixed types fill the
    // same set of arrays. Index is flat, for curves and meshes alike.
    CagdRType Pt[CAGD_MAX_PT_SIZE];
    CagdCoercePointTo(Pt, PType, P->Coords, -1, P->PtType);
    for (int c = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1; c <= CAGD_NUM_OF_PT_COORD(PType); c++)
        Points[c][Index] = Pt[c];
}

} // namespace

CagdCrvStruct *CagdCrvFromCtlPts(const CagdCtlPtStruct *PtList, CagdGeomType GType, int Order, CagdEndConditionType EC)
{
    std::vector<const CagdCtlPtStruct *> Pts = ToVector(PtList);
    const int Len = (int)Pts.size();
    // Order matters only to B-splines; the Bezier and power forms take theirs from the number of
    // points.
    if (Len < 1 || (GType == CAGD_CBSPLINE_TYPE && Order < 1)) {
        CagdFatalError(Len < 1 ? (int)VORN_ERR_NULL_ARGUMENT : (int)CAGD_ERR_WRONG_ORDER);
        return NULL;
    }
    CagdPointType PType = CommonPType(Pts);
    if (PType == CAGD_PT_NONE)
        return NULL;
    CagdCrvStruct *Crv = NULL;
    switch (GType) {
    case CAGD_CBEZIER_TYPE: Crv = BzrCrvNew(Len, PType); break;
    case CAGD_CPOWER_TYPE: Crv = PwrCrvNew(Len, PType); break;
    case CAGD_CBSPLINE_TYPE:
        // Three points asked for order 4 give a curve of order 3 instead of an error.
        Order = std::min(Order, Len);
        // The periodic flag must agree with the EC given to FillKnots, which writes Order - 1 more
        // knots in the periodic case.
        Crv = BspPeriodicCrvNew(Len, Order, EC == CAGD_END_COND_PERIODIC, PType);
        if (Crv != NULL)
            FillKnots(EC, Len, Order, Crv->KnotVector);
        break;
    default: CagdFatalError(CAGD_ERR_UNDEF_CRV); return NULL;
    }
    if (Crv != NULL)
        for (int i = 0; i < Len; i++)
            Store(Crv->Points, i, PType, Pts[i]);
    return Crv;
}

// Rows is an array of point chains closed by a NULL entry. Each chain is one row along u, and the
// number of chains is the length in v.
CagdSrfStruct *CagdSrfFromCtlPtMesh(const CagdCtlPtStruct *const *Rows, CagdGeomType GType, int UOrder, int VOrder,
                                    CagdEndConditionType UEC, CagdEndConditionType VEC)
{
    if (Rows == NULL || Rows[0] == NULL) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return NULL;
    }
    std::vector<const CagdCtlPtStruct *> All;
    const int ULen = (int)ToVector(Rows[0]).size();
    int VLen = 0;
    for (; Rows[VLen] != NULL; VLen++) {
        std::vector<const CagdCtlPtStruct *> Row = ToVector(Rows[VLen]);
        // Rows of unequal length would shift every later point in the flat list, so they are
        // refused before anything is allocated.
        if ((int)Row.size() != ULen) {
            CagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
            return NULL;
        }
        // Appending row by row puts point i of row j at j * ULen + i: with ULen 4, point 2 of row
        // 1 is number 6. The surface is filled in the same order below.
        All.insert(All.end(), Row.begin(), Row.end());
    }
    CagdPointType PType = CommonPType(All);
    if (PType == CAGD_PT_NONE)
        return NULL;
    CagdSrfStruct *Srf = NULL;
    switch (GType) {
    case CAGD_SBEZIER_TYPE: Srf = BzrSrfNew(ULen, VLen, PType); break;
    case CAGD_SPOWER_TYPE: Srf = PwrSrfNew(ULen, VLen, PType); break;
    case CAGD_SBSPLINE_TYPE:
        if (UOrder < 1 || VOrder < 1) {
            CagdFatalError(CAGD_ERR_WRONG_ORDER);
            return NULL;
        }
        // Each direction is clamped by its own length, after the check that both orders are
        // positive.
        UOrder = std::min(UOrder, ULen);
        VOrder = std::min(VOrder, VLen);
        Srf = BspPeriodicSrfNew(ULen, VLen, UOrder, VOrder, UEC == CAGD_END_COND_PERIODIC,
                                VEC == CAGD_END_COND_PERIODIC, PType);
        if (Srf != NULL) {
            FillKnots(UEC, ULen, UOrder, Srf->UKnotVector);
            FillKnots(VEC, VLen, VOrder, Srf->VKnotVector);
        }
        break;
    default: CagdFatalError(CAGD_ERR_UNDEF_SRF); return NULL;
    }
    if (Srf != NULL)
        for (int k = 0; k < ULen * VLen; k++)
            Store(Srf->Points, k, PType, All[k]);
    return Srf;
}
