/* Structural operations of trivariates: reversal, derivatives, regions,
 * subdivision, refinement, degree raising and mesh layers, done by the
 * multivariates' tensor-product code on the 3-variate of the trivariate. */
#include <algorithm>

#include "triv/triv_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

namespace vrn_triv {

// Converts a chain in order into a new chain owned by the caller and leaves the input alone. If
// one conversion fails, the part already built is freed. Null therefore stands for a failure as
// well as for an empty input.
TrivTVStruct *TVsOfMVs(const MvarMVStruct *MVs)
{
    TrivTVStruct *Head = nullptr, **Tail = &Head;
    for (const MvarMVStruct *M = MVs; M != nullptr; M = M->Pnext) {
        TrivTVStruct *TV = MvarCnvrtMVToTV(M);
        if (TV == nullptr) {
            TrivTVFreeList(Head);
            return nullptr;
        }
        *Tail = TV;
        // Tail points at the link to fill next, so the first element needs no special case.
        Tail = &TV->Pnext;
    }
    return Head;
}

} // namespace vrn_triv

using namespace vrn_triv;

// DirIndex maps the direction to a variable index and is negative for one it does not accept, in
// which case no operation runs. The other direction-based wrappers here follow the same pattern.
TrivTVStruct *TrivTVReverseDir(const TrivTVStruct *TV, CagdSrfDirType Dir)
{
    const int d = DirIndex(Dir);
    return d < 0 ? nullptr : ViaMV(TV, [d](const MvarMVStruct *M) { return MvarMVReverseDir(M, d); });
}

TrivTVStruct *TrivTVReverse2Dirs(const TrivTVStruct *TV, CagdSrfDirType Dir1, CagdSrfDirType Dir2)
{
    // The second direction is looked up only if the first is valid, so testing d2 alone covers
    // both.
    const int d1 = DirIndex(Dir1), d2 = d1 < 0 ? -1 : DirIndex(Dir2);
    return d2 < 0 ? nullptr : ViaMV(TV, [d1, d2](const MvarMVStruct *M) { return MvarMVReverse(M, d1, d2); });
}

// The inverse query and the iso-surface normals take their partial derivatives from here, one call
// per direction. The result is a new trivariate, which they hold in an owning pointer.
TrivTVStruct *TrivTVDerive(const TrivTVStruct *TV, CagdSrfDirType Dir)
{
    const int d = DirIndex(Dir);
    return d < 0 ? nullptr : ViaMV(TV, [d](const MvarMVStruct *M) { return MvarMVDerive(M, d); });
}

TrivTVStruct *TrivTVRegionFromTV(const TrivTVStruct *TV, CagdRType t1, CagdRType t2, CagdSrfDirType Dir)
{
    const int d = DirIndex(Dir);
    return d < 0 ? nullptr : ViaMV(TV, [=](const MvarMVStruct *M) { return MvarMVRegionFromMV(M, t1, t2, d); });
}

TrivTVStruct *TrivTVSubdivAtParam(const TrivTVStruct *TV, CagdRType t, CagdSrfDirType Dir)
{
    const int d = DirIndex(Dir);
    return d < 0 ? nullptr : ViaMV(TV, [=](const MvarMVStruct *M) { return MvarMVSubdivAtParam(M, t, d); });
}

TrivTVStruct *TrivTVRefineAtParams(const TrivTVStruct *TV, CagdSrfDirType Dir, CagdBType Replace, const CagdRType *t,
                                   int n)
{
    const int d = DirIndex(Dir);
    return d < 0 ? nullptr
                 : ViaMV(TV, [=](const MvarMVStruct *M) { return MvarMVRefineAtParams(M, d, Replace, t, n); });
}

TrivTVStruct *TrivTVDegreeRaiseN(const TrivTVStruct *TV, CagdSrfDirType Dir, int NewOrder)
{
    const int d = DirIndex(Dir);
    return d < 0 ? nullptr : ViaMV(TV, [=](const MvarMVStruct *M) {
        // Degree raising takes the orders of all three directions, so the other two are passed on
        // as they are. NewOrder is an order, one more than the degree.
        int Orders[3] = {M->Orders[0], M->Orders[1], M->Orders[2]};
        Orders[d] = NewOrder;
        return MvarMVDegreeRaiseN(M, Orders);
    });
}

TrivTVStruct *TrivCnvrtBzr2BspTV(const TrivTVStruct *TV)
{
    return ViaMV(TV, MvarCnvrtBzr2BspMV);
}

// Extracts a layer of control points, not a surface at a parameter value: Index counts control
// points along Dir, so an inner layer need not lie on the trivariate.
CagdSrfStruct *TrivSrfFromMesh(const TrivTVStruct *TV, int Index, CagdSrfDirType Dir)
{
    const int d = DirIndex(Dir);
    if (d < 0 || !TVOk(TV))
        return nullptr;
    if (Index < 0 || Index >= DirOf(TV, d).Length) {
        TrivFatalError(LIB_ERR_INVALID_INDEX);
        return nullptr;
    }
    // Both intermediate multivariates are owned by these holders and freed on every return; a null
    // from one step carries through to the result.
    const MVChain M(MvarCnvrtTVToMV(TV));
    const MVChain Layer(M != nullptr ? MvarMVFromMesh(M.get(), Index, d) : nullptr);
    return Layer != nullptr ? MvarCnvrtMVToSrf(Layer.get()) : nullptr;
}

// Reads or replaces one control point. With Write unset, the point goes into CtlPt and the
// function returns null, so null does not mean failure in that mode. With Write set, the change is
// made on a new copy and TV stays as it was.
TrivTVStruct *TrivEditSingleTVPt(const TrivTVStruct *TV, CagdCtlPtStruct *CtlPt, int UIndex, int VIndex, int WIndex,
                                 CagdBType Write)
{
    if (!TVOk(TV))
        return nullptr;
    // The point type of CtlPt is checked only for writing; a read overwrites it with the type of
    // TV.
    if (CtlPt == nullptr || (Write && !CAGD_IS_VALID_PT_TYPE(CtlPt->PtType))) {
        TrivFatalError(CtlPt == nullptr ? LIB_ERR_NULL_ARGUMENT : LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    if (UIndex < 0 || UIndex >= TV->ULength || VIndex < 0 || VIndex >= TV->VLength || WIndex < 0 ||
        WIndex >= TV->WLength) {
        TrivFatalError(LIB_ERR_INVALID_INDEX);
        return nullptr;
    }
    // U runs fastest and UVPlane is the step between W layers. With ULength 4 and UVPlane 12,
    // indices (1, 2, 1) give 1 + 8 + 12 = 21.
    const int Index = UIndex + VIndex * TV->ULength + WIndex * TV->UVPlane;
    if (!Write) {
        CtlPt->PtType = TV->PType;
        vrn_cagd::GetCtlPt(TV->Points, Index, TV->PType, CtlPt->Coords);
        return nullptr;
    }
    TrivTVStruct *New = TrivTVCopy(TV);
    if (New != nullptr) {
        CagdRType P[CAGD_MAX_PT_SIZE];
        // The index -1 goes with a single point's coordinate array, unlike the per-coordinate
        // arrays of a mesh. The point is converted to the type of the copy, so its own type may
        // differ.
        CagdCoercePointTo(P, New->PType, CtlPt->Coords, -1, CtlPt->PtType);
        vrn_cagd::SetCtlPt(New->Points, Index, New->PType, P);
    }
    return New;
}

// Fills Srfs with six separate surfaces that the caller owns, and writes to the array only once
// all of them exist, so a failure leaves it untouched.
CagdBType TrivBndrySrfsFromTVToData(const TrivTVStruct *TV, CagdBType OrientOut, CagdSrfStruct *Srfs[6])
{
    CagdRType Lim[6];
    if (Srfs == nullptr || !TrivTVDomain(TV, &Lim[0], &Lim[1], &Lim[2], &Lim[3], &Lim[4], &Lim[5]))
        return false;
    CagdSrfStruct *Chain = nullptr;
    if (OrientOut)
        Chain = TrivBndrySrfsFromTV(TV);
    else {
        static const CagdSrfDirType Dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
        CagdSrfStruct **Tail = &Chain;
        // Lim holds minimum and maximum in turn for U, V and W, so f / 2 is the direction: f = 3
        // is the face at the maximum of V.
        for (int f = 0; f < 6; f++) {
            *Tail = TrivSrfFromTV(TV, Lim[f], Dirs[f / 2]);
            if (*Tail == nullptr) {
                // The failed slot is null and ends the chain, so this frees just the faces made so
                // far.
                CagdSrfFreeList(Chain);
                return false;
            }
            Tail = &(*Tail)->Pnext;
        }
    }
    if (Chain == nullptr)
        return false;
    for (int f = 0; f < 6; f++) {
        Srfs[f] = Chain;
        // Step on before clearing the link below, otherwise the rest of the chain would be lost.
        Chain = Chain->Pnext;
        Srfs[f]->Pnext = nullptr;
    }
    return true;
}
