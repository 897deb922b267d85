/* Rounding and chamfering of the corners of a planar curve. */
#include <cmath>
#include <vector>

#include "bsp/bsp_c1_discont.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_round_chamfer.h"

namespace {

/* Position and derivative of a piece at t, in XY. */
void CornerEval(const CagdCrvStruct *Crv, CagdRType t, CagdRType P[2], CagdRType D[2])
{
    CagdRType E[2][3];
    CagdCrvEvalDerivsN(Crv, t, 1, E);
    P[0] = E[0][0];
    P[1] = E[0][1];
    D[0] = E[1][0];
    D[1] = E[1][1];
}

/* The centre of the circle of radius R that touches the piece at t on   */
/* the side Side (1 left, -1 right of the direction of travel).            */
bool CornerCentre(const CagdCrvStruct *Crv, CagdRType t, CagdRType R, int Side, CagdRType C[2])
{
    CagdRType P[2], D[2];
    CornerEval(Crv, t, P, D);
    const CagdRType L = std::hypot(D[0], D[1]);
    if (!(L > 1e-300))
        return false;
    C[0] = P[0] - Side * R * D[1] / L;
    C[1] = P[1] + Side * R * D[0] / L;
    return true;
}

/* Where the fillet of radius R touches the end of A (*ta) and the start  */
/* of B (*tb): Newton's method on centre(A, ta) = centre(B, tb), from the  */
/* points where a fillet of the two end tangents would touch.             */
bool CornerTouch(const CagdCrvStruct *A, const CagdCrvStruct *B, CagdRType R, int Side, CagdRType Turn, CagdRType *ta,
                 CagdRType *tb)
{
    CagdRType a0, a1, b0, b1, P[2], DA[2], DB[2];
    CagdCrvDomain(A, &a0, &a1);
    CagdCrvDomain(B, &b0, &b1);
    CornerEval(A, a1, P, DA);
    CornerEval(B, b0, P, DB);
    const CagdRType Back = R * std::tan(0.5 * Turn);
    *ta = a1 - Back / std::hypot(DA[0], DA[1]);
    *tb = b0 + Back / std::hypot(DB[0], DB[1]);
    const CagdRType Size = R + std::hypot(P[0], P[1]);
    for (int Iter = 0; Iter < 100; Iter++) {
        if (!(*ta > a0 && *ta <= a1 && *tb >= b0 && *tb < b1))
            return false;
        CagdRType CA[2], CB[2];
        if (!CornerCentre(A, *ta, R, Side, CA) || !CornerCentre(B, *tb, R, Side, CB))
            return false;
        const CagdRType F[2] = {CA[0] - CB[0], CA[1] - CB[1]};
        if (std::hypot(F[0], F[1]) < 1e-14 * Size)
            return true;
        /* The Jacobian by differences towards the inside of each piece. */
        const CagdRType ha = -1e-7 * (a1 - a0), hb = 1e-7 * (b1 - b0);
        CagdRType CA2[2], CB2[2];
        if (!CornerCentre(A, *ta + ha, R, Side, CA2) || !CornerCentre(B, *tb + hb, R, Side, CB2))
            return false;
        const CagdRType J[2][2] = {{(CA2[0] - CA[0]) / ha, -(CB2[0] - CB[0]) / hb},
                                   {(CA2[1] - CA[1]) / ha, -(CB2[1] - CB[1]) / hb}};
        const CagdRType Det = J[0][0] * J[1][1] - J[0][1] * J[1][0];
        if (!(std::fabs(Det) > 1e-300))
            return false;
        *ta -= (J[1][1] * F[0] - J[0][1] * F[1]) / Det;
        *tb -= (-J[1][0] * F[0] + J[0][0] * F[1]) / Det;
    }
    return false;
}

/* The corner between the end of A and the start of B: its turning angle  */
/* and the side it turns to; false when the tangents agree.                */
bool CornerTurn(const CagdCrvStruct *A, const CagdCrvStruct *B, CagdRType *Turn, int *Side)
{
    CagdRType a0, a1, b0, b1, P[2], DA[2], DB[2];
    CagdCrvDomain(A, &a0, &a1);
    CagdCrvDomain(B, &b0, &b1);
    CornerEval(A, a1, P, DA);
    CornerEval(B, b0, P, DB);
    const CagdRType Cross = DA[0] * DB[1] - DA[1] * DB[0], Dot = DA[0] * DB[0] + DA[1] * DB[1];
    *Turn = std::atan2(std::fabs(Cross), Dot);
    *Side = Cross > 0.0 ? 1 : -1;
    return *Turn > 1e-9 && *Turn < M_PI - 1e-9;
}

/* The pieces merged in order into one curve; the pieces are consumed.   */
CagdCrvStruct *JoinPieces(std::vector<CagdCrvStruct *> &Pieces)
{
    CagdCrvStruct *Out = Pieces[0];
    for (size_t i = 1; i < Pieces.size(); i++) {
        if (Out != nullptr) {
            CagdCrvStruct *Next = CagdMergeCrvCrv(Out, Pieces[i], true);
            CagdCrvFree(Out);
            Out = Next;
        }
        CagdCrvFree(Pieces[i]);
    }
    Pieces.clear();
    return Out;
}

} // namespace

CagdCrvStruct *MvarRoundChamferCrvAtC1Discont(const CagdCrvStruct *Crv, int Method, CagdRType Radius)
{
    if (Crv == nullptr || (Method < 1 || Method > 3) || !(Radius > 0.0)) {
        MvarFatalError(Crv == nullptr ? LIB_ERR_NULL_ARGUMENT : LIB_ERR_UNDEFINED);
        return nullptr;
    }
    const int Dim = CAGD_NUM_OF_PT_COORD(Crv->PType);
    bool Planar = Dim == 2;
    if (Dim == 3) {
        Planar = true;
        for (int i = 0; i < Crv->Length; i++)
            Planar = Planar && Crv->Points[3][i] == 0.0;
    }
    if (!Planar || Crv->GType == CAGD_CPOWER_TYPE) {
        MvarFatalError(Planar ? LIB_ERR_POWER_NO_SUPPORT : LIB_ERR_WRONG_DIM);
        return nullptr;
    }
    int n = 0;
    CagdRType *Knots = BspCrvC1DiscontParams(Crv, true, &n);
    if (n == 0)
        return CagdCrvCopy(Crv);
    CagdRType TMin, TMax;
    CagdCrvDomain(Crv, &TMin, &TMax);
    std::vector<CagdRType> Cuts = {TMin};
    Cuts.insert(Cuts.end(), Knots, Knots + n);
    Cuts.push_back(TMax);
    VornFree(Knots);
    std::vector<CagdCrvStruct *> Pieces;
    for (size_t i = 0; i + 1 < Cuts.size(); i++)
        Pieces.push_back(CagdCrvRegionFromCrv(Crv, Cuts[i], Cuts[i + 1]));
    /* Where each piece is cut back to at its start and at its end.        */
    std::vector<CagdRType> From(Cuts.begin(), Cuts.end() - 1), To(Cuts.begin() + 1, Cuts.end());
    std::vector<CagdCrvStruct *> Joints(Pieces.size(), nullptr);
    bool Ok = true;
    for (size_t i = 0; i + 1 < Pieces.size() && Ok; i++) {
        CagdRType Turn, ta, tb;
        int Side;
        if (Pieces[i] == nullptr || Pieces[i + 1] == nullptr) {
            Ok = false;
            break;
        }
        if (!CornerTurn(Pieces[i], Pieces[i + 1], &Turn, &Side))
            continue;
        if (!CornerTouch(Pieces[i], Pieces[i + 1], Radius, Side, Turn, &ta, &tb) || ta <= From[i]) {
            Ok = false;
            break;
        }
        To[i] = ta;
        From[i + 1] = tb;
        CagdRType Start[3] = {0, 0, 0}, End[3] = {0, 0, 0}, D[2];
        CornerEval(Pieces[i], ta, Start, D);
        CornerEval(Pieces[i + 1], tb, End, D);
        if (Method != 3) {
            CagdPtStruct S{}, C{}, E{};
            CagdRType Centre[2];
            CornerCentre(Pieces[i], ta, Radius, Side, Centre);
            S.Pt[0] = Start[0], S.Pt[1] = Start[1];
            E.Pt[0] = End[0], E.Pt[1] = End[1];
            C.Pt[0] = Centre[0], C.Pt[1] = Centre[1];
            Joints[i] = BzrCrvCreateArc(&S, &C, &E);
        } else
            Joints[i] = CagdMergePtPt2(Start, End);
        Ok = Joints[i] != nullptr;
    }
    /* The pieces cut back to where their corners' joints touch them.      */
    std::vector<CagdCrvStruct *> Chain;
    for (size_t i = 0; i < Pieces.size() && Ok; i++) {
        if (From[i] >= To[i]) {
            Ok = false;
            break;
        }
        Chain.push_back(CagdCrvRegionFromCrv(Pieces[i], From[i], To[i]));
        if (Joints[i] != nullptr) {
            Chain.push_back(Joints[i]);
            Joints[i] = nullptr;
        }
    }
    for (CagdCrvStruct *P : Pieces)
        CagdCrvFree(P);
    for (CagdCrvStruct *J : Joints)
        CagdCrvFree(J);
    CagdCrvStruct *Out = Ok && !Chain.empty() ? JoinPieces(Chain) : nullptr;
    for (CagdCrvStruct *P : Chain)
        CagdCrvFree(P);
    if (Out == nullptr) {
        MvarFatalError(LIB_ERR_NO_SOLUTION);
        return nullptr;
    }
    /* The curve keeps its dimension: a planar E3 curve stays E3.           */
    if (CAGD_NUM_OF_PT_COORD(Out->PType) != Dim) {
        CagdCrvStruct *Typed = CagdCoerceCrvTo(
            Out, CAGD_IS_RATIONAL_PT(Out->PType) ? CAGD_MAKE_PT_TYPE(true, Dim) : CAGD_MAKE_PT_TYPE(false, Dim), false);
        CagdCrvFree(Out);
        Out = Typed;
    }
    return Out;
}
