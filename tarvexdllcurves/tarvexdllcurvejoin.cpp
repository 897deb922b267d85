/* The edit operations that take curves from surfaces, offset them, join
 * curves and points, and round or chamfer corners. */
#include "TarvexDllCurves.h"

#include <cstdio>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/mvar_round_chamfer.h"
#include "vorn/symb_curves.h"

// Each operation reads its typed parameters, returns quietly while a needed pick is absent, calls
// the kernel and hands the curve, or null, to VrnMdlrCrvInsertOrReport, which turns null into the
// given message. Merging takes the longest path: ReadEntity turns each side into a JoinEntity,
// JoinEntities picks the kernel call for the mix of curves and points, and the joint may then be
// rounded or chamfered. Intermediate curves are freed here, while picked geometry is only
// borrowed.
VrnMdlrCrvFromSrfLclClass::VrnMdlrCrvFromSrfLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Srf);
    Bind(2, Param);
    Bind(3, Dir);
}

VrnMdlrCrvFromMeshLclClass::VrnMdlrCrvFromMeshLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Srf);
    Bind(2, Index);
    Bind(3, Dir);
}

VrnMdlrCrvOffsetLclClass::VrnMdlrCrvOffsetLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrCrvEditLclClass(Rec)
{
    Bind(2, Dist);
    Bind(3, Tol);
    Bind(4, XYOffset);
    Bind(5, BezierApprox);
}

VrnMdlrCrvMergeLclClass::VrnMdlrCrvMergeLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrDllLclDataClass(Rec)
{
    // Each entity takes four consecutive parameters: the first has 1 to 4, the second 5 to 8,
    // leaving 9 and 10 for the joint and radius. ReadEntity counts from the same starts, 1 and 5.
    int i = 1;
    for (Entity *E : {&First, &Second}) {
        BindChoice(i, E->Kind, "Local Point;Point/Curve Object:0");
        BindGeom(i + 1, E->Obj);
        Bind(i + 2, E->Reverse);
        Bind(i + 3, E->Pt);
        i += 4;
    }
    // The code tests the position in this text: 0 sharp, 1 rounded, 2 chamfered, 3 discontinuous.
    // Reordering the words would change what VrnMdlrCrvMerge does.
    BindChoice(9, Joint, "Sharp;Rounded;Chamfered;Discontinuous:0");
    Bind(10, Radius);
}

VrnMdlrCrvRoundChamferLclClass::VrnMdlrCrvRoundChamferLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrCrvEditLclClass(Rec)
{
    // Numbered differently from the merge's joint: here rounded is 0 and chamfered 1.
    BindChoice(2, Joint, "Rounded;Chamfered:0");
    Bind(3, Radius);
}

namespace {

/* A radius of at least 1e-5 in parameter Idx. */
void LimitRadius(VrnMdlrFuncInfoClass *FI, int Idx)
{
    TarvexMdlrDllSetRealInputDomain(FI, 1e-5, VRN_MDLR_DLL_INFINITY, Idx, 0);
}

/* A merge entity as the join takes it: a curve (its own, reversed when   */
/* asked, or the picked one) or a point.                                   */
struct JoinEntity {
    // Borrowed from the picked object, or equal to Reversed; null means the entity is the point in
    // Pt.
    const CagdCrvStruct *Crv = nullptr;
    // The one curve this struct owns, and so the only one the destructor frees.
    CagdCrvStruct *Reversed = nullptr;
    CagdPtStruct Pt{};

    JoinEntity() = default;
    // A copy would share Reversed and free it twice, so copying is ruled out.
    JoinEntity(const JoinEntity &) = delete;
    JoinEntity &operator=(const JoinEntity &) = delete;
    ~JoinEntity() { CagdCrvFree(Reversed); }
};

/* Reads entity E (its parameters from First on) into J; false when an    */
/* object is asked for and none is picked (the call ends).                 */
bool ReadEntity(VrnMdlrFuncInfoClass *FI, VrnMdlrCrvMergeLclClass::Entity &E, int First, JoinEntity &J)
{
    // Only the inputs that matter for the chosen kind stay enabled: object and reverse flag for a
    // picked object, the coordinates for a local point. For the second entity these are 6 and 7
    // against 8.
    TarvexMdlrDllEnableInputParameter(FI, E.Kind.Index == 1, First + 1, -1);
    TarvexMdlrDllEnableInputParameter(FI, E.Kind.Index == 1, First + 2, -1);
    TarvexMdlrDllEnableInputParameter(FI, E.Kind.Index == 0, First + 3, -1);
    // Starts at the local point, so every branch that finds nothing usable falls through to it.
    const double *At = E.Pt;
    if (E.Kind.Index == 1) {
        const IPObjectStruct *Obj = E.Obj.Geom;
        if (Obj == nullptr)
            return false;
        if (Obj->ObjType == IP_OBJ_POINT || Obj->ObjType == IP_OBJ_VECTOR)
            At = Obj->ObjType == IP_OBJ_POINT ? Obj->U.Pt : Obj->U.Vec;
        else if (Obj->ObjType == IP_OBJ_CTLPT) {
            // Writes the converted coordinates straight into J, so it must return before the copy
            // from At below overwrites them.
            CagdCoerceToE3(J.Pt.Pt, Obj->U.CtlPt.Coords, -1, Obj->U.CtlPt.PtType);
            return true;
        } else if (Obj->ObjType == IP_OBJ_CURVE && Obj->U.Crvs != nullptr) {
            J.Crv = Obj->U.Crvs;
            if (E.Reverse)
                J.Crv = J.Reversed = CagdCrvReverse(J.Crv);
            // Also false if the reversal gave no curve, which ends the merge.
            return J.Crv != nullptr;
        } else
            TarvexMdlrDllStatusPrintf(FI, 0, "Expected a curve or a point, defaulting to a local point.");
    } else if (E.Kind.Index != 0)
        TarvexMdlrDllStatusPrintf(FI, 0, "Expected a curve or a point, defaulting to a local point.");
    for (int i = 0; i < 3; i++)
        J.Pt.Pt[i] = At[i];
    return true;
}

/* The two entities joined; NULL when they cannot be (equal points).      */
CagdCrvStruct *JoinEntities(const JoinEntity &A, const JoinEntity &B, bool Interp)
{
    // Interp matters only between two curves; the mixed and point cases have no such choice.
    if (A.Crv != nullptr && B.Crv != nullptr)
        return CagdMergeCrvCrv(A.Crv, B.Crv, Interp);
    if (A.Crv != nullptr)
        return CagdMergeCrvPt(A.Crv, &B.Pt);
    if (B.Crv != nullptr)
        return CagdMergePtCrv(&A.Pt, B.Crv);
    double d2 = 0.0;
    for (int i = 0; i < 3; i++)
        d2 += (A.Pt.Pt[i] - B.Pt.Pt[i]) * (A.Pt.Pt[i] - B.Pt.Pt[i]);
    // The limit is on the squared distance, so points must be more than 1e-7 apart: at 1e-8 the
    // square is 1e-16 and null is returned.
    return d2 > 1e-14 ? CagdMergePtPt(&A.Pt, &B.Pt) : nullptr;
}

} // namespace

void VrnMdlrCrvFromSrf(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrCrvParams<VrnMdlrCrvFromSrfLclClass>(FI, [] {});
    if (L == nullptr || L->Srf.Geom == nullptr)
        return;
    const bool U = L->Dir == CAGD_CONST_U_DIR;
    // Only the direction held constant has a parameter to check; the other place gets the infinity
    // value. With constant U and Param 0.5 the check sees 0.5 for U.
    if (!TarvexMdlrDllVerifySurfaceDomain(FI, "CSurface", L->Srf.Geom, U ? L->Param : VRN_MDLR_DLL_INFINITY,
                                          U ? VRN_MDLR_DLL_INFINITY : L->Param, false))
        return;
    VrnMdlrCrvInsertOrReport(FI, CagdCrvFromSrf(L->Srf.Geom, L->Param, static_cast<CagdSrfDirType>(L->Dir)),
                             L->ResultName(), "Failed to extract curve from surface.");
}

void VrnMdlrCrvFromMesh(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrCrvParams<VrnMdlrCrvFromMeshLclClass>(FI, [] {});
    if (L == nullptr || L->Srf.Geom == nullptr)
        return;
    const CagdSrfStruct *Srf = L->Srf.Geom;
    // A constant-U curve is picked by its place along U, so the index is measured against ULength.
    // With ULength 4, indices 0 to 3 pass and 4 is refused.
    const int Size = L->Dir == CAGD_CONST_U_DIR ? Srf->ULength : Srf->VLength;
    if (L->Index < 0 || L->Index >= Size) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Index (%d) outside mesh size [0, %d].", L->Index, Size);
        VrnMdlrDllWithdrawPreview(FI);
        return;
    }
    VrnMdlrCrvInsertOrReport(FI, CagdCrvFromMesh(Srf, L->Index, static_cast<CagdSrfDirType>(L->Dir)), L->ResultName(),
                             "Failed to extract curve from mesh.");
}

void VrnMdlrCrvOffset(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrCrvParams<VrnMdlrCrvOffsetLclClass>(
        FI, [FI] { TarvexMdlrDllSetRealInputDomain(FI, 0.0, VRN_MDLR_DLL_INFINITY, 3, 0); });
    if (L == nullptr || L->Crv.Geom == nullptr)
        return;
    // The input range still admits 0, which the adaptive offset can't work with. The default is
    // written back to the dialog and this call ends without a curve.
    if (L->Tol <= 0.0) {
        L->Tol = 0.001;
        VrnMdlrDllWriteParam(FI, 3, &L->Tol);
        TarvexMdlrDllStatusPrintf(FI, 0, "Non-positive tolerance ignored.");
        return;
    }
    const bool Rational = CAGD_IS_RATIONAL_PT(L->Crv.Geom->PType);
    // Offsetting in XY uses a planar type and so drops Z; either way a rational curve stays
    // rational, keeping its weights.
    const CagdPointType Type =
        L->XYOffset ? (Rational ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE) : (Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    CagdCrvStruct *Coerced = CagdCoerceCrvTo(L->Crv.Geom, Type, false);
    CagdCrvStruct *Off =
        Coerced != nullptr ? SymbCrvAdapOffset(Coerced, L->Dist, L->Tol, nullptr, L->BezierApprox != 0) : nullptr;
    CagdCrvFree(Coerced);
    VrnMdlrCrvInsertOrReport(FI, Off, L->ResultName(), "Failed to compute offset curve.");
}

void VrnMdlrCrvMerge(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrCrvParams<VrnMdlrCrvMergeLclClass>(FI, [FI] { LimitRadius(FI, 10); });
    if (L == nullptr)
        return;
    JoinEntity A, B;
    // If the first entity can't be read, the second isn't looked at in this call.
    if (!ReadEntity(FI, L->First, 1, A) || !ReadEntity(FI, L->Second, 5, B))
        return;
    const int Joint = L->Joint.Index;
    TarvexMdlrDllEnableInputParameter(FI, Joint == 1 || Joint == 2, 10, -1);
    // Every joint but the discontinuous one asks the kernel to interpolate between the curves.
    CagdCrvStruct *Merged = JoinEntities(A, B, Joint != 3);
    if (Merged != nullptr && (Joint == 1 || Joint == 2)) {
        // Joint + 1 gives the kernel's codes, 2 to round and 3 to chamfer. If it returns null, the
        // sharp merged curve is kept as the result.
        if (CagdCrvStruct *Rounded = MvarRoundChamferCrvAtC1Discont(Merged, Joint + 1, L->Radius)) {
            CagdCrvFree(Merged);
            Merged = Rounded;
        }
    }
    VrnMdlrCrvInsertOrReport(FI, Merged, L->ResultName(), "Failed to compute merged curve.");
}

void VrnMdlrCrvRoundChamfer(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrCrvParams<VrnMdlrCrvRoundChamferLclClass>(FI, [FI] { LimitRadius(FI, 3); });
    if (L == nullptr || L->Crv.Geom == nullptr)
        return;
    // Same codes as in the merge, reached from the other numbering: index 0 becomes 2 and 1
    // becomes 3.
    VrnMdlrCrvInsertOrReport(FI, MvarRoundChamferCrvAtC1Discont(L->Crv.Geom, L->Joint.Index == 1 ? 3 : 2, L->Radius),
                             L->ResultName(), "Failed to compute rounded curve.");
}
