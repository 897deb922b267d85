/* Umbilics of surfaces: the isolated zeros of the traceless part of the
 * Weingarten map, posed on the surface's differential frame to the 0-D
 * zero solver. */
#include <cmath>
#include <vector>

#include "mvar/mvar_srf_frame.h"
#include "vorn/cagd_lib.h"
#include "vorn/user_lib.h"

MvarPtStruct *UserSrfUmbilicalPts(const CagdSrfStruct *Srf, VrnRType SubdivTol, VrnRType NumericTol)
{
    using namespace vrn_mvar;
    if (Srf == nullptr) {
        VornFatalErrorPrintf("UserSrfUmbilicalPts: no surface");
        return nullptr;
    }
    if (!(SubdivTol > 0.0) || !(NumericTol > 0.0)) {
        VornFatalErrorPrintf("UserSrfUmbilicalPts: the tolerances must be positive (subdivision %g, numeric %g)",
                             SubdivTol, NumericTol);
        return nullptr;
    }
    SrfFrame Fr;
    if (!SrfFrameOf(Srf, 2, 0, Fr))
        return nullptr;
    /* W21, W12 and W11 - W22 up to the factor 1 / (EG - F^2). */
    MVOwn W21 = MVSub(MVMult(Fr.E, Fr.M), MVMult(Fr.F, Fr.L)), W12 = MVSub(MVMult(Fr.G, Fr.M), MVMult(Fr.F, Fr.NN)),
          Diag = MVSub(MVMult(Fr.G, Fr.L), MVMult(Fr.E, Fr.NN));
    MVOwn Regular = RegularPart(Fr);
    if (W21 == nullptr || W12 == nullptr || Diag == nullptr || Regular == nullptr)
        return nullptr;
    /* Zero throughout, against the size of its terms. */
    const double Scale = MaxCoef(Fr.E.get()) * MaxCoef(Fr.L.get()) + MaxCoef(Fr.G.get()) * MaxCoef(Fr.NN.get());
    const auto Vanishes = [&](const MVOwn &P) { return !(MaxCoef(P.get()) > 1e-10 * Scale); };
    const bool Z21 = Vanishes(W21), Z12 = Vanishes(W12), ZD = Vanishes(Diag);
    if (Z21 && Z12 && ZD) {
        VornFatalErrorPrintf("UserSrfUmbilicalPts: every point of the surface is umbilic");
        return nullptr;
    }
    /* E W12 - G W21 = F (W11 - W22) ties the three: with W11 - W22 or both */
    /* off-diagonal parts zero throughout, what is left is one condition.  */
    if (ZD || (Z21 && Z12)) {
        VornFatalErrorPrintf("UserSrfUmbilicalPts: the umbilics of the surface are not isolated");
        return nullptr;
    }
    const MVOwn A = Normalized(Z21 ? W12 : W21), B = Normalized(Diag);
    std::vector<Point> Roots;
    if (!SolvePoints({A.get(), B.get(), Regular.get()}, {MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_POSITIVE},
                     SubdivTol, NumericTol, Roots))
        return nullptr;
    /* Roots at one point of space (the seam of a closed surface). */
    CagdBBoxStruct BBox;
    CagdSrfBBox(Srf, &BBox);
    const double Same =
        1e-7 * std::hypot(BBox.Max[0] - BBox.Min[0], BBox.Max[1] - BBox.Min[1], BBox.Max[2] - BBox.Min[2]);
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    std::vector<Point> Kept;
    std::vector<std::vector<double>> At;
    for (Point r : Roots) {
        r[0] = FromUnit(r[0], U0, U1);
        r[1] = FromUnit(r[1], V0, V1);
        CagdRType P[3];
        CagdSrfEvalE3(Srf, r[0], r[1], P);
        bool Dup = false;
        for (const auto &q : At)
            Dup = Dup || std::hypot(P[0] - q[0], P[1] - q[1], P[2] - q[2]) <= Same;
        if (!Dup) {
            Kept.push_back(r);
            At.push_back({P[0], P[1], P[2]});
        }
    }
    return PtsOf(Kept);
}
