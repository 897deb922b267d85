/* The evaluation functions: the domain, position, tangent, normal and
 * curvature at a point, the silhouettes, the boundary, the tessellations,
 * the intersection and the blend of two surfaces. */
#include "TarvexDllSurfaces.h"
#include "TarvexDllFrameGeom.h"
#include "TarvexDllSurfacesGeom.h"

#include <cmath>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/mvar_inter.h"
#include "vorn/mvar_silhouette.h"
#include "vorn/mvar_zeros.h"
#include "vorn/symb_lib.h"
#include "vorn/user_cnvrt.h"

// Parameters are bound to fields by number, and every evaluation then fetches them, computes
// through the geometry libraries, and inserts one result under the name held in its data. The
// point-wise evaluations share one route: SurfaceParams requires a surface, PointParams then sets
// the ranges of u and v from its domain and has the point verified, and a null from either ends
// the call. The other evaluations supply their own readiness test and their own ranges. Numbers
// given to Bind must agree with those used later for ranges and enabling, since nothing else ties
// a field to its place in the panel.
VrnMdlrSrfEvalLclClass::VrnMdlrSrfEvalLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrSrfOnlyLclClass(Rec)
{
    Bind(2, U);
    Bind(3, V);
}

// The base constructor runs first and takes parameters 2 and 3 for the point, so the additions
// start at 4.
VrnMdlrSrfEvalTangentLclClass::VrnMdlrSrfEvalTangentLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfEvalLclClass(Rec)
{
    Bind(4, Dir);
    Bind(5, Unit);
}

// Here 4 is the unit flag, while for the tangent 4 is the direction and 5 the flag. The numbering
// belongs to each function's own table, not to the shared base.
VrnMdlrSrfEvalNormalLclClass::VrnMdlrSrfEvalNormalLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfEvalLclClass(Rec)
{
    Bind(4, Unit);
}

VrnMdlrSrfEvalCurvatureLclClass::VrnMdlrSrfEvalCurvatureLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfEvalLclClass(Rec)
{
    Bind(4, UVDirs);
}

// Parameter 3 chooses the method: 4 serves the symbolic one, 5 to 7 the numeric one.
// VrnMdlrSrfEvalSilh enables the groups by these same numbers, so moving a field means changing
// its loops too.
VrnMdlrSrfEvalSilhouetteLclClass::VrnMdlrSrfEvalSilhouetteLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Srf);
    Bind(2, ViewDir);
    Bind(3, Numeric);
    Bind(4, Tolerance);
    Bind(5, Step);
    Bind(6, SubdivTol);
    Bind(7, NumericTol);
}

// The input is a general object rather than a surface, so this class binds it itself instead of
// deriving from the surface-only data.
VrnMdlrSrfEvalPlgnTessLclClass::VrnMdlrSrfEvalPlgnTessLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Obj);
    Bind(2, Adaptive);
    Bind(3, TrianglesOnly);
    Bind(4, Tolerance);
    Bind(5, MaxEdgeLen);
}

// The three isoline counts must stay on consecutive parameters 3 to 5, because
// VrnMdlrSrfEvalPllnTess sets their lower limit of 2 in one loop over those numbers.
VrnMdlrSrfEvalPllnTessLclClass::VrnMdlrSrfEvalPllnTessLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Obj);
    Bind(2, Adaptive);
    Bind(3, NumIsos[0]);
    Bind(4, NumIsos[1]);
    Bind(5, NumIsos[2]);
    Bind(6, Tolerance);
}

// With two inputs the numeric settings start at 3. Their ranges are set in VrnMdlrSrfEvalInter
// under the same numbers.
VrnMdlrSrfEvalIntersectionLclClass::VrnMdlrSrfEvalIntersectionLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Srf1);
    BindGeom(2, Srf2);
    Bind(3, Step);
    Bind(4, SubdivTol);
    Bind(5, NumericTol);
    Bind(6, Euclidean);
}

VrnMdlrSrfEvalBlendLclClass::VrnMdlrSrfEvalBlendLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Srf1);
    BindGeom(2, Srf2);
    Bind(3, Factor);
}

namespace {

// L must have a Srf member. The empty second callback means there are no fixed ranges to set: what
// depends on the surface is left to the caller, once the geometry is known.
template <class L> L *SurfaceParams(VrnMdlrFuncInfoClass *FI)
{
    return VrnMdlrDllEvalParams<L>(
        FI, [](L *P) { return P->Srf.Geom != nullptr; }, [] {});
}

/* A point-wise evaluation's parameters: the ranges follow the surface's  */
/* domain, and (u, v) passes the host's check of it (which reports).      */
template <class L> L *PointParams(VrnMdlrFuncInfoClass *FI, const char *Name)
{
    // L must also carry U and V, bound to 2 and 3 as VrnMdlrSrfEvalLclClass does.
    L *P = SurfaceParams<L>(FI);
    if (P == nullptr)
        return nullptr;
    CagdRType u0, u1, v0, v1;
    CagdSrfDomain(P->Srf.Geom, &u0, &u1, &v0, &v1);
    // The ranges are set before the point is verified, so the panel already shows the limits of
    // the present surface even when the point is rejected. For a domain of [0, 2] x [0, 1],
    // parameter 2 gets 0 to 2 and parameter 3 gets 0 to 1.
    TarvexMdlrDllSetRealInputDomain(FI, u0, u1, 2, 0);
    TarvexMdlrDllSetRealInputDomain(FI, v0, v1, 3, 0);
    return TarvexMdlrDllVerifySurfaceDomain(FI, Name, P->Srf.Geom, P->U, P->V, false) ? P : nullptr;
}

/* The surface point at (u, v) in three coordinates. */
void SurfacePoint(const CagdSrfStruct *Srf, double u, double v, CagdRType P[3])
{
    // The evaluation yields coordinates in the surface's own point type, so the buffer has room
    // for the largest type. The coercion then reduces them to plain x, y, z for drawing and for
    // polyline vertices.
    CagdRType R[CAGD_MAX_PT_SIZE];
    CagdSrfEvalToData(Srf, u, v, R);
    CagdCoerceToE3(P, R, -1, Srf->PType);
}

void ReportFailure(VrnMdlrFuncInfoClass *FI)
{
    TarvexMdlrDllStatusPrintf(FI, 0, "Failed to evaluate the surface.");
}

} // namespace

void VrnMdlrSrfDomain(VrnMdlrFuncInfoClass *FI)
{
    auto *L = SurfaceParams<VrnMdlrSrfOnlyLclClass>(FI);
    if (L == nullptr)
        return;
    // The order is u minimum, u maximum, v minimum, v maximum. Names below relies on it, since
    // value i is labelled with name i.
    CagdRType D[4];
    CagdSrfDomain(L->Srf.Geom, &D[0], &D[1], &D[2], &D[3]);
    TarvexMdlrDllStatusPrintf(FI, 0, "Evaluated domain [%f  %f] x [%f  %f]", D[0], D[1], D[2], D[3]);
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    const char *Names[4] = {"UMin", "UMax", "VMin", "VMax"};
    for (int i = 0; i < 4; i++)
        IPListObjectAppend(List, VrnMdlrDllNamedMember(IPGenNUMObject(&D[i]), Names[i]));
    VrnMdlrDllInsertResult(FI, List, L->ResultName());
}

void VrnMdlrSrfEval(VrnMdlrFuncInfoClass *FI)
{
    auto *L = PointParams<VrnMdlrSrfEvalLclClass>(FI, "SEval");
    if (L == nullptr)
        return;
    const CagdSrfStruct *Srf = L->Srf.Geom;
    CagdRType R[CAGD_MAX_PT_SIZE] = {};
    CagdSrfEvalToData(Srf, L->U, L->V, R);
    // The result keeps the surface's own point type, so a rational surface gives a rational
    // control point. SurfacePoint is not used here because it would reduce the value to three
    // coordinates.
    TarvexMdlrDllReportCtlptRetValue(FI, "Evaluated position", Srf->PType, R);
    VrnMdlrDllInsertResult(FI, IPGenCTLPTObject(Srf->PType, R), L->ResultName());
}

void VrnMdlrSrfEvalTan(VrnMdlrFuncInfoClass *FI)
{
    auto *L = PointParams<VrnMdlrSrfEvalTangentLclClass>(FI, "STangent");
    if (L == nullptr)
        return;
    const CagdSrfStruct *Srf = L->Srf.Geom;
    // Every value other than the constant-v one falls back to constant-u, so a stray number from
    // the panel still selects a valid direction.
    const auto Dir = L->Dir == CAGD_CONST_V_DIR ? CAGD_CONST_V_DIR : CAGD_CONST_U_DIR;
    CagdRType T[3] = {0.0, 0.0, 0.0};
    VrnMdlrSrfTangent(Srf, L->U, L->V, Dir, L->Unit != 0, T);
    TarvexMdlrDllReportVectorRetValue(FI, "Evaluated tangent", T);
    VrnMdlrDllInsertResult(FI, IPGenVECObject(T[0], T[1], T[2]), L->ResultName());
    // The arrow is drawn after the insertion because a preview replaces the function's temporary
    // geometry; drawn earlier, it would be lost. It starts at the surface point, which is
    // evaluated only when needed.
    if (FI->CBFunc == 2) {
        CagdRType P[3];
        SurfacePoint(Srf, L->U, L->V, P);
        VrnMdlrDllDrawVector(FI, P, T);
    }
}

void VrnMdlrSrfEvalNrml(VrnMdlrFuncInfoClass *FI)
{
    auto *L = PointParams<VrnMdlrSrfEvalNormalLclClass>(FI, "SNormal");
    if (L == nullptr)
        return;
    const CagdSrfStruct *Srf = L->Srf.Geom;
    CagdRType N[3] = {0.0, 0.0, 0.0};
    // Unlike the tangent, the normal reports whether it could be computed. On failure nothing is
    // inserted or drawn.
    if (!VrnMdlrSrfNormal(Srf, L->U, L->V, L->Unit != 0, N)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Incorrect input - failed to evaluate surface normal.");
        return;
    }
    TarvexMdlrDllReportVectorRetValue(FI, "Evaluated normal", N);
    VrnMdlrDllInsertResult(FI, IPGenVECObject(N[0], N[1], N[2]), L->ResultName());
    if (FI->CBFunc == 2) {
        CagdRType P[3];
        SurfacePoint(Srf, L->U, L->V, P);
        VrnMdlrDllDrawVector(FI, P, N);
    }
}

void VrnMdlrSrfEvalCrvtr(VrnMdlrFuncInfoClass *FI)
{
    auto *L = PointParams<VrnMdlrSrfEvalCurvatureLclClass>(FI, "SCrvtr");
    if (L == nullptr)
        return;
    /* The preparation rides on the surface as an attribute, removed at   */
    /* the end whatever the evaluation gave.                               */
    auto *Srf = const_cast<CagdSrfStruct *>(L->Srf.Geom);
    const double u = L->U, v = L->V;
    // From here on there must be no early return: the failure branch reports and falls through, so
    // that the clean-up at the end is reached on both paths.
    SymbEvalSrfCurvPrep(Srf, true);
    CagdRType K[2];
    CagdVType D[2];
    if (!SymbEvalSrfCurvature(Srf, u, v, false, &K[0], &K[1], D[0], D[1]))
        ReportFailure(FI);
    else {
        if (L->UVDirs == 0) {
            CagdRType Su[3], Sv[3];
            VrnMdlrSrfTangent(Srf, u, v, CAGD_CONST_U_DIR, false, Su);
            VrnMdlrSrfTangent(Srf, u, v, CAGD_CONST_V_DIR, false, Sv);
            for (CagdVType &d : D)
                VrnMdlrSrfDirToEuclidean(Su, Sv, d);
        }
        TarvexMdlrDllReportVectorRetValue(FI, "Evaluated principle direction 1", D[0]);
        TarvexMdlrDllReportNumericRetValue(FI, "Evaluated principle curvature 1", K[0]);
        TarvexMdlrDllReportVectorRetValue(FI, "Evaluated principle direction 2", D[1]);
        TarvexMdlrDllReportNumericRetValue(FI, "Evaluated principle curvature 2", K[1]);
        // The list alternates direction and curvature: Dir1, K1, Dir2, K2. Code that reads members
        // by position depends on this order.
        IPObjectStruct *List = IPGenLISTObject(nullptr);
        const char *DirNames[2] = {"Dir1", "Dir2"}, *KNames[2] = {"K1", "K2"};
        for (int i = 0; i < 2; i++) {
            IPListObjectAppend(List, VrnMdlrDllNamedMember(IPGenVECObject(D[i][0], D[i][1], D[i][2]), DirNames[i]));
            IPListObjectAppend(List, VrnMdlrDllNamedMember(IPGenNUMObject(&K[i]), KNames[i]));
        }
        VrnMdlrDllInsertResult(FI, List, L->ResultName());
        if (FI->CBFunc == 2) {
            CagdRType P[3], N[3];
            SurfacePoint(Srf, u, v, P);
            for (const CagdVType &d : D)
                VrnMdlrDllDrawVector(FI, P, d);
            // A curvature circle needs the normal as well as a direction and its curvature. If the
            // normal fails, the arrows remain and the circles are left out; a null circle is
            // skipped on its own.
            if (VrnMdlrSrfNormal(Srf, u, v, true, N))
                for (int i = 0; i < 2; i++)
                    if (CagdCrvStruct *Circle = VrnMdlrDllCurvatureCircle(P, N, D[i], K[i]))
                        TarvexMdlrDllAddTempDisplayObject(FI, IPGenCRVObject(Circle), false, 3, 3, false);
        }
    }
    SymbEvalSrfCurvPrep(Srf, false);
    AttrIDFreeOneAttribute(&Srf->Attr, SYMB_CRVTR_ATTR_ID);
}

void VrnMdlrSrfEvalSilh(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrDllEvalParams<VrnMdlrSrfEvalSilhouetteLclClass>(
        FI, [](VrnMdlrSrfEvalSilhouetteLclClass *P) { return P->Srf.Geom != nullptr; },
        [FI] {
            // These limits are fixed, so they belong in the set-up callback and not after the
            // parameters are read. The symbolic tolerance starts at 1, the numeric step and
            // tolerances at 1e-5.
            TarvexMdlrDllSetRealInputDomain(FI, 1.0, VRN_MDLR_DLL_INFINITY, 4, 0);
            for (int i = 5; i <= 7; i++)
                TarvexMdlrDllSetRealInputDomain(FI, 1e-5, VRN_MDLR_DLL_INFINITY, i, 0);
        });
    if (L == nullptr)
        return;
    // Exactly one group is enabled at a time: with Numeric at 0, parameter 4 is open and 5 to 7
    // are closed, otherwise the reverse.
    TarvexMdlrDllEnableInputParameter(FI, L->Numeric == 0, 4, -1);
    for (int i = 5; i <= 7; i++)
        TarvexMdlrDllEnableInputParameter(FI, L->Numeric != 0, i, -1);
    IPPolygonStruct *Lines = nullptr;
    if (L->Numeric) {
        IPObjectStruct *Silh = MvarSrfSilhouette(L->Srf.Geom, L->ViewDir, L->Step, L->SubdivTol, L->NumericTol, true);
        // The numeric result may be a list, whose entry at index 1 is used, or a single object,
        // which is used directly. Anything that is not a poly object leaves Lines null and is
        // reported as a failure.
        IPObjectStruct *Space = Silh != nullptr && IP_IS_OLST_OBJ(Silh) ? IPListObjectGet(Silh, 1) : Silh;
        if (Space != nullptr && IP_IS_POLY_OBJ(Space)) {
            Lines = Space->U.Pl;
            // Lines takes over the polylines. Clearing the pointer keeps them alive when the
            // containing object is freed just below.
            Space->U.Pl = nullptr;
        }
        IPFreeObject(Silh);
    } else
        Lines = SymbSrfSilhouette(L->Srf.Geom, L->ViewDir, L->Tolerance, true);
    if (Lines == nullptr) {
        ReportFailure(FI);
        return;
    }
    VrnMdlrDllInsertResult(FI, IPGenPOLYLINEObject(Lines), L->ResultName());
}

void VrnMdlrSrfEvalBndry(VrnMdlrFuncInfoClass *FI)
{
    auto *L = SurfaceParams<VrnMdlrSrfOnlyLclClass>(FI);
    if (L == nullptr)
        return;
    CagdCrvStruct *Crvs[4] = {nullptr, nullptr, nullptr, nullptr};
    if (!CagdBndryCrvsFromSrf(L->Srf.Geom, Crvs)) {
        ReportFailure(FI);
        return;
    }
    /* The present curves chained in their order. */
    CagdCrvStruct *First = nullptr, **Tail = &First;
    for (CagdCrvStruct *C : Crvs)
        if (C != nullptr) {
            *Tail = C;
            // Tail points to the link to be filled next, so missing curves leave no gap: with the
            // second one null, the chain runs first, third, fourth. The final null store ends the
            // chain, or leaves First null if there were no curves.
            Tail = &C->Pnext;
        }
    *Tail = nullptr;
    if (First == nullptr) {
        ReportFailure(FI);
        return;
    }
    VrnMdlrCrvInsertResult(FI, First, L->ResultName());
}

void VrnMdlrSrfEvalPlgnTess(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrDllEvalParams<VrnMdlrSrfEvalPlgnTessLclClass>(
        FI, [](VrnMdlrSrfEvalPlgnTessLclClass *P) { return P->Obj.Geom != nullptr; },
        [FI] {
            TarvexMdlrDllSetRealInputDomain(FI, 1e-4, VRN_MDLR_DLL_INFINITY, 4, 0);
            TarvexMdlrDllSetRealInputDomain(FI, 0.0, VRN_MDLR_DLL_INFINITY, 5, 0);
        });
    if (L == nullptr)
        return;
    // The panel's integer flags become booleans here, while the tolerance and edge length go
    // through unchanged.
    IPObjectStruct *Polys =
        VrnMdlrSrfPolygonTess(L->Obj.Geom, L->Adaptive != 0, L->TrianglesOnly != 0, L->Tolerance, L->MaxEdgeLen);
    if (Polys == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to evaluate tessellation.");
        return;
    }
    VrnMdlrDllInsertResult(FI, Polys, L->ResultName());
}

void VrnMdlrSrfEvalPllnTess(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrDllEvalParams<VrnMdlrSrfEvalPllnTessLclClass>(
        FI, [](VrnMdlrSrfEvalPllnTessLclClass *P) { return P->Obj.Geom != nullptr; },
        [FI] {
            for (int i = 3; i <= 5; i++)
                TarvexMdlrDllSetIntInputDomain(FI, 2, VRN_MDLR_DLL_MAX_INT, i, 0);
            TarvexMdlrDllSetRealInputDomain(FI, 1e-4, VRN_MDLR_DLL_INFINITY, 6, 0);
        });
    if (L == nullptr)
        return;
    // NumIsos is passed as an array, so its three entries keep the order of parameters 3 to 5.
    IPObjectStruct *Lines = VrnMdlrSrfPolylineTess(L->Obj.Geom, L->Adaptive != 0, L->NumIsos, L->Tolerance);
    if (Lines == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to evaluate tessellation.");
        return;
    }
    VrnMdlrDllInsertResult(FI, Lines, L->ResultName());
}

void VrnMdlrSrfEvalInter(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrDllEvalParams<VrnMdlrSrfEvalIntersectionLclClass>(
        FI, [](VrnMdlrSrfEvalIntersectionLclClass *P) { return P->Srf1.Geom != nullptr && P->Srf2.Geom != nullptr; },
        [FI] {
            TarvexMdlrDllSetRealInputDomain(FI, 1e-5, VRN_MDLR_DLL_INFINITY, 3, 0);
            TarvexMdlrDllSetRealInputDomain(FI, 1e-5, VRN_MDLR_DLL_INFINITY, 4, 0);
            TarvexMdlrDllSetRealInputDomain(FI, 1e-14, VRN_MDLR_DLL_INFINITY, 5, 0);
            TarvexMdlrDllQuickOkApply(FI, true);
        });
    if (L == nullptr)
        return;
    const CagdSrfStruct *Srf = L->Srf1.Geom;
    MvarPolylineStruct *Pieces = MvarSrfSrfInter(Srf, L->Srf2.Geom, L->Step, L->SubdivTol, L->NumericTol);
    if (Pieces == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Surfaces do not intersect.");
        return;
    }
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (const MvarPolylineStruct *Piece = Pieces; Piece != nullptr; Piece = Piece->Pnext) {
        const MvarPtStruct *Pts = Piece->Pl;
        // Both output forms read the first two values of a point, so a piece with fewer is
        // skipped.
        if (Pts == nullptr || Pts->Dim < 2)
            continue;
        // A piece of a single point cannot form a curve, so it becomes a point object: the
        // position on the first surface if Euclidean, otherwise its parameter values.
        if (Pts->Pnext == nullptr) {
            if (L->Euclidean) {
                CagdRType P[3];
                SurfacePoint(Srf, Pts->Pt[0], Pts->Pt[1], P);
                IPListObjectAppend(List, IPGenPTObject(P[0], P[1], P[2]));
            } else {
                CagdRType C[CAGD_MAX_PT_SIZE] = {};
                // Place 0 is the weight's, so values start at place 1: (0.2, 0.5, 0.7, 0.1) is
                // stored as 0, 0.2, 0.5, 0.7, 0.1. With only two values, the last two places stay
                // zero.
                for (int i = 0; i < 4 && i < Pts->Dim; i++)
                    C[i + 1] = Pts->Pt[i];
                IPListObjectAppend(List, IPGenCTLPTObject(CAGD_PT_E4_TYPE, C));
            }
            continue;
        }
        /* The piece's points in order, as vertices of a polyline.        */
        IPVertexStruct *Vertices = nullptr;
        for (const MvarPtStruct *Pt = Pts; Pt != nullptr; Pt = Pt->Pnext) {
            // Each new vertex goes in front of the list, so points p0, p1, p2 end up as p2, p1,
            // p0. The reversal after the loop restores the order along the intersection.
            Vertices = IPAllocVertex2(Vertices);
            if (L->Euclidean)
                SurfacePoint(Srf, Pt->Pt[0], Pt->Pt[1], Vertices->Coord);
            else {
                // In parameter form the curve lies in the first surface's (u, v) plane, with z set
                // to zero.
                Vertices->Coord[0] = Pt->Pt[0];
                Vertices->Coord[1] = Pt->Pt[1];
                Vertices->Coord[2] = 0.0;
            }
        }
        IPPolygonStruct *Line = IPAllocPolygon(0, Vertices, nullptr);
        IPReverseVrtxList2(Line);
        if (CagdCrvStruct *Crv = UserPolyline2LinBsplineCrv(Line, true))
            IPListObjectAppend(List, IPGenCRVObject(Crv));
        // The polyline is only a step towards the linear curve and is freed whether or not the
        // conversion gave one.
        IPFreePolygon(Line);
    }
    MvarPolylineFreeList(Pieces);
    VrnMdlrDllInsertResult(FI, List, L->ResultName());
}

void VrnMdlrSrfEvalBlend(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrDllEvalParams<VrnMdlrSrfEvalBlendLclClass>(
        FI, [](VrnMdlrSrfEvalBlendLclClass *P) { return P->Srf1.Geom != nullptr && P->Srf2.Geom != nullptr; }, [] {});
    if (L == nullptr)
        return;
    // Making the surfaces compatible works through the two pointers and changes what they refer
    // to, so it is given copies and the input geometry stays as it was.
    CagdSrfStruct *A = CagdSrfCopy(L->Srf1.Geom), *B = CagdSrfCopy(L->Srf2.Geom);
    CagdSrfStruct *Blend = nullptr;
    if (!CagdMakeSrfsCompatible(&A, &B, true, true, true, true))
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to make the two input surfaces compatible.");
    else
        Blend = SymbTwoSrfsMorphing(A, B, L->Factor);
    // Both copies are freed on either path, once the blend has been computed from them. If
    // compatibility failed, Blend is still null and nothing is inserted.
    CagdSrfFree(A);
    CagdSrfFree(B);
    if (Blend != nullptr)
        VrnMdlrDllInsertResult(FI, IPGenSrfObject(nullptr, Blend, nullptr), L->ResultName());
}
