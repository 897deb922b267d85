/* The lower envelope of planar curves, in y over x or in distance along  */
/* the rays from a point: the curves cut at their intersections and where */
/* they turn back, and the pieces nothing lies below kept.                */
#include <algorithm>
#include <cmath>
#include <vector>

#include "symb/symb_crv_loops.h"
#include "vorn/cagd_lib.h"
#include "vorn/crv_arrangement.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_lib.h"

namespace {

using vrn_crv_loops::CrvOwn;

/* A piece's abscissa (x, or the angle about the origin) and ordinate (y, */
/* or the distance) at t.                                                  */
struct EnvelopeFrame {
    const CagdRType *O;
    bool At(const CagdCrvStruct *C, double t, double &u, double &v) const
    {
        CagdRType E[3];
        if (!CagdCrvEvalE3(C, t, E))
            return false;
        if (O == nullptr) {
            u = E[0];
            v = E[1];
        } else {
            u = std::atan2(E[1] - O[1], E[0] - O[0]);
            v = std::hypot(E[0] - O[0], E[1] - O[1]);
        }
        return true;
    }
    /* Where the piece turns back: the zeros of x'(t), or of the angular  */
    /* speed (C - O) x C'; and, about a point, where it crosses the ray    */
    /* of angle pi, so that the angle stays continuous along each piece.   */
    double Turn(const CagdCrvStruct *C, double t, int Kind) const
    {
        CagdRType D[2][3];
        if (!CagdCrvEvalDerivsE3(C, t, 1, D))
            return 0.0;
        if (O == nullptr)
            return D[1][0];
        if (Kind == 0)
            return (D[0][0] - O[0]) * D[1][1] - (D[0][1] - O[1]) * D[1][0];
        return D[0][0] < O[0] ? D[0][1] - O[1] : 1.0;
    }
};

/* Parameters of the sign changes of F over the curve's domain. */
template <typename F> void SignChanges(const CagdCrvStruct *C, const F &f, CagdPtStruct *&Out)
{
    CagdRType Lo, Hi;
    CagdCrvDomain(C, &Lo, &Hi);
    const int n = 256;
    double a = Lo, fa = f(a);
    auto Cut = [&Out](double t) {
        CagdPtStruct *P = CagdPtNew();
        P->Pt[0] = t;
        P->Pnext = Out;
        Out = P;
    };
    for (int i = 1; i <= n; i++) {
        double b = Lo + (Hi - Lo) * i / n, fb = f(b);
        if (fb == 0.0 && i < n)
            Cut(b); /* a zero on a sample, often on a knot */
        else if ((fa < 0.0 && fb > 0.0) || (fa > 0.0 && fb < 0.0)) {
            double x = a, y = b, fx = fa;
            for (int k = 0; k < 60; k++) {
                const double m = 0.5 * (x + y), fm = f(m);
                if ((fm < 0.0) == (fx < 0.0)) {
                    x = m;
                    fx = fm;
                } else
                    y = m;
            }
            Cut(0.5 * (x + y));
        }
        a = b;
        fa = fb;
    }
}

struct EnvPiece {
    CagdCrvStruct *C;
    double Lo, Hi, ULo, UHi, UMid; /* parameter domain, abscissa range and middle */
};

/* An angle taken on the branch nearest to Ref (about a point; x as is). */
double Unwrap(const EnvelopeFrame &F, double u, double Ref)
{
    return F.O == nullptr ? u : Ref + std::remainder(u - Ref, 2.0 * M_PI);
}

/* The ordinate of a monotone piece at abscissa u, by bisection. */
bool OrdinateAt(const EnvelopeFrame &F, const EnvPiece &P, double u, double &v)
{
    double a = P.Lo, b = P.Hi, ua, ub, va, vb;
    if (!F.At(P.C, a, ua, va) || !F.At(P.C, b, ub, vb))
        return false;
    const bool Up = Unwrap(F, ub, P.UMid) > Unwrap(F, ua, P.UMid);
    for (int k = 0; k < 60; k++) {
        const double m = 0.5 * (a + b);
        double um, vm;
        if (!F.At(P.C, m, um, vm))
            return false;
        if ((Unwrap(F, um, P.UMid) < u) == Up)
            a = m;
        else
            b = m;
    }
    double um;
    return F.At(P.C, 0.5 * (a + b), um, v);
}

} // namespace

CagdCrvStruct *SymbCrvsLowerEnvelop(const CagdCrvStruct *Crvs, const CagdRType *Pt, CagdRType Tol)
{
    if (Crvs == nullptr) {
        SymbFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    CrvOwn Cut(CagdCrvCrvInterArrangment(Crvs, 1, Tol > 0.0 ? Tol : 1e-8));
    if (Cut == nullptr)
        return nullptr;
    const EnvelopeFrame F{Pt};
    std::vector<EnvPiece> Pieces;
    CrvOwn All;
    CagdCrvStruct **Tail = nullptr;
    for (const CagdCrvStruct *C = Cut.get(); C != nullptr; C = C->Pnext) {
        CagdPtStruct *Params = nullptr;
        for (int Kind = 0; Kind < (Pt == nullptr ? 1 : 2); Kind++)
            SignChanges(
                C, [&](double t) { return F.Turn(C, t, Kind); }, Params);
        CagdRType Lo, Hi;
        CagdCrvDomain(C, &Lo, &Hi);
        int n = 0;
        CagdCrvStruct *Parts =
            Params != nullptr ? CagdCrvSubdivAtParams(C, Params, 1e-10 * (Hi - Lo), &n) : CagdCrvCopy(C);
        CagdPtFreeList(Params);
        if (Parts == nullptr)
            return nullptr;
        if (All == nullptr)
            All.reset(Parts);
        else
            *Tail = Parts;
        for (Tail = &Parts->Pnext; *Tail != nullptr; Tail = &(*Tail)->Pnext)
            ;
    }
    for (CagdCrvStruct *C = All.get(); C != nullptr; C = C->Pnext) {
        EnvPiece P{C, 0, 0, 0, 0, 0};
        CagdCrvDomain(C, &P.Lo, &P.Hi);
        double va, vb, vm;
        if (!F.At(C, P.Lo, P.ULo, va) || !F.At(C, P.Hi, P.UHi, vb) || !F.At(C, 0.5 * (P.Lo + P.Hi), P.UMid, vm))
            return nullptr;
        P.ULo = Unwrap(F, P.ULo, P.UMid);
        P.UHi = Unwrap(F, P.UHi, P.UMid);
        if (P.ULo > P.UHi)
            std::swap(P.ULo, P.UHi);
        Pieces.push_back(P);
    }
    std::vector<const EnvPiece *> Lowest;
    for (const EnvPiece &P : Pieces) {
        if (P.UHi - P.ULo < Tol)
            continue;
        double um, vm;
        if (!F.At(P.C, 0.5 * (P.Lo + P.Hi), um, vm))
            return nullptr;
        const double Tiny = 1e-9 * std::max(1.0, std::fabs(vm));
        bool Below = false;
        for (const EnvPiece &Q : Pieces) {
            double v;
            if (&Q != &P && um > Q.ULo && um < Q.UHi && OrdinateAt(F, Q, um, v) && v < vm - Tiny) {
                Below = true;
                break;
            }
        }
        if (!Below)
            Lowest.push_back(&P);
    }
    std::sort(Lowest.begin(), Lowest.end(), [](const EnvPiece *a, const EnvPiece *b) { return a->ULo < b->ULo; });
    CagdCrvStruct *Head = nullptr, **Out = &Head;
    for (const EnvPiece *P : Lowest) {
        *Out = CagdCrvCopy(P->C);
        if (*Out == nullptr) {
            CagdCrvFreeList(Head);
            return nullptr;
        }
        Out = &(*Out)->Pnext;
    }
    return Head;
}
