/* Offsets trimmed at their self-intersections, in the solver's order of */
/* parameters, and the trimmed offset made in one call.                   */
#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_offset.h"
#include "vorn/symb_offset.h"

// Trims an offset curve where it crosses itself through the symbolic library's trimming, on an
// offset given by the caller or on one built here from the curve and a distance. The second way
// can also join the kept pieces: one walk over the list grows a current curve by each next piece
// that starts where it ends. Pieces that do not merge stay separate curves of the returned list.
CagdCrvStruct *MvarCrvTrimGlblOffsetSelfInter(const CagdCrvStruct *Crv, const CagdCrvStruct *OffCrv,
                                              CagdRType SubdivTol, CagdRType TrimAmount, CagdRType NumericTol)
{
    // TrimAmount goes before SubdivTol here, the reverse of this function's own order; both are
    // CagdRType, so a mix-up would still compile.
    return SymbCrvTrimGlblOffsetSelfInter(Crv, OffCrv, TrimAmount, SubdivTol, NumericTol);
}

CagdCrvStruct *MvarCrvTrimGlblOffsetSelfInter2(const CagdCrvStruct *Crv, CagdRType OffDist, int JoinPieces,
                                               CagdRType Tol, CagdRType NumericTol)
{
    // Written as a negation so that a NaN tolerance is refused too.
    if (!(Tol > 0.0)) {
        MvarFatalError(LIB_ERR_UNDEFINED);
        return nullptr;
    }
    CagdCrvStruct *Off = SymbCrvSubdivOffset(Crv, OffDist, Tol, false);
    CagdCrvStruct *Kept = Off != nullptr ? SymbCrvTrimGlblOffsetSelfInter(Crv, Off, 0.01, Tol, NumericTol) : nullptr;
    CagdCrvFree(Off);
    if (Kept == nullptr || !JoinPieces)
        return Kept;
    /* Neighbours meet at the crossing that cut them apart. */
    CagdCrvStruct *Out = nullptr, *Cur = Kept;
    // The successor is read before the link is cleared, or the rest of the list would be lost.
    Kept = Kept->Pnext;
    Cur->Pnext = nullptr;
    while (Kept != nullptr) {
        CagdCrvStruct *Next = Kept;
        Kept = Kept->Pnext;
        Next->Pnext = nullptr;
        CagdRType a0, a1, b0, b1, E[3] = {0, 0, 0}, S[3] = {0, 0, 0};
        CagdCrvDomain(Cur, &a0, &a1);
        CagdCrvDomain(Next, &b0, &b1);
        CagdCrvEvalE3(Cur, a1, E);
        CagdCrvEvalE3(Next, b0, S);
        // The gap allowed is ten times Tol: with Tol 0.001, ends up to 0.01 apart are merged. A
        // wider gap or a failed merge both give null and start a new curve.
        CagdCrvStruct *Merged = std::hypot(E[0] - S[0], E[1] - S[1], E[2] - S[2]) <= 10.0 * Tol
                                    ? CagdMergeCrvCrv(Cur, Next, true)
                                    : nullptr;
        if (Merged != nullptr) {
            CagdCrvFree(Cur);
            CagdCrvFree(Next);
            Cur = Merged;
        } else {
            Cur->Pnext = Out;
            Out = Cur;
            Cur = Next;
        }
    }
    // Finished curves were pushed at the front, so the list runs last to first until it is
    // reversed.
    Cur->Pnext = Out;
    return static_cast<CagdCrvStruct *>(CagdListReverse(Cur));
}
