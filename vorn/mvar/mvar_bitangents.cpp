/* Bi-tangent planes of two surfaces: the 1-D zero set over both parameter
 * planes where the normals are parallel and the chord lies in the common
 * tangent plane, mapped to the pairs of contact points. */
#include "mvar/mvar_srf_frame.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_srf_crvtr.h"

namespace vrn_mvar {
namespace {

/* The polyline of the points of MV along the traced points (directions */
/* Start, Start + 1 over the unit domains).                              */
MvarPolylineStruct *BiTanContacts(const MvarPolylineStruct *Traced, const MvarMVStruct *MV, int Start)
{
    CagdRType Lo[2], Hi[2];
    MvarMVDomain(MV, Lo, Hi, -1);
    auto *Pl = static_cast<MvarPolylineStruct *>(VornMalloc(sizeof(MvarPolylineStruct)));
    Pl->Pnext = nullptr;
    Pl->Attr = nullptr;
    MvarPtStruct **Tail = &Pl->Pl;
    for (const MvarPtStruct *p = Traced->Pl; p != nullptr; p = p->Pnext) {
        CagdRType R[CAGD_MAX_PT_SIZE];
        const CagdRType At[2] = {FromUnit(p->Pt[Start], Lo[0], Hi[0]), FromUnit(p->Pt[Start + 1], Lo[1], Hi[1])};
        MvarMVEvalToData(MV, At, R);
        const bool Rat = CAGD_IS_RATIONAL_PT(MV->PType);
        const int n = CAGD_NUM_OF_PT_COORD(MV->PType);
        *Tail = MvarPtNew(3);
        for (int c = 0; c < 3; c++)
            (*Tail)->Pt[c] = c < n ? (Rat ? R[c + 1] / R[0] : R[c + 1]) : 0.0;
        Tail = &(*Tail)->Pnext;
    }
    *Tail = nullptr;
    return Pl;
}

} // namespace
} // namespace vrn_mvar

MvarPolylineStruct *MvarMVBiTangents(const MvarMVStruct *MV1, const MvarMVStruct *MV2, CagdRType SubdivTol,
                                     CagdRType NumericTol)
{
    using namespace vrn_mvar;
    using vrn_mvar::MVOwn;
    if (MV1 == nullptr || MV2 == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (!(SubdivTol > 0.0) || !(NumericTol > 0.0)) {
        MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    if (MvarMVsSame(MV1, MV2, 1e-12)) {
        /* Every pair of a point with itself. */
        MvarFatalError(LIB_ERR_DEGENERATE);
        return nullptr;
    }
    SrfFrame A, B;
    if (!SrfFrameOfMV(MV1, 4, 0, A) || !SrfFrameOfMV(MV2, 4, 2, B))
        return nullptr;
    const MVVec Chord = HomogDiff(A.H, B.H);
    const MVOwn C1 = Normalized(MVDot(Chord, A.N)), C2 = Normalized(MVDot(B.Tu, A.N)),
                C3 = Normalized(MVDot(B.Tv, A.N)), R1 = RegularPart(A), R2 = RegularPart(B);
    if (C1 == nullptr || C2 == nullptr || C3 == nullptr || R1 == nullptr || R2 == nullptr)
        return nullptr;
    if (IdenticallyZero(C2.get()) && IdenticallyZero(C3.get())) {
        /* Two planes of one normal: every pair of their points. */
        MvarFatalError(LIB_ERR_DEGENERATE);
        return nullptr;
    }
    const MvarMVStruct *MVs[5] = {C1.get(), C2.get(), C3.get(), R1.get(), R2.get()};
    const MvarConstraintType Types[5] = {MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_POSITIVE,
                                         MVAR_CNSTRNT_POSITIVE};
    const MvarZeroPrblmStruct Prb{MVs, 5, Types, SubdivTol, NumericTol, SubdivTol};
    MvarPolylineStruct *Traced = MvarMVsZeros1D(&Prb);
    MvarPolylineStruct *Head = nullptr, **Tail = &Head;
    for (const MvarPolylineStruct *T = Traced; T != nullptr; T = T->Pnext) {
        *Tail = BiTanContacts(T, MV1, 0);
        (*Tail)->Pnext = BiTanContacts(T, MV2, 2);
        Tail = &(*Tail)->Pnext->Pnext;
    }
    MvarPolylineFreeList(Traced);
    return Head;
}
