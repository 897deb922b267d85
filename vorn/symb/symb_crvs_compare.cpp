/* Whether two curves share an arc: the ends of either curve that lie on
 * the other bound the candidate arcs, and the longest candidate whose
 * samples all lie on the other curve, in order, is the common arc. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/lib_errors.h"
#include "vorn/symb_ff_inter.h"

namespace symb_crvs_compare {

struct Near {
    double t, Dist;
};

struct Curve {
    const CagdCrvStruct *C;
    double T0, T1;
    int Samples;
    void At(double t, double P[3]) const { CagdCrvEvalE3(C, t, P); }
    /* The nearest point to P: the best of the samples, refined by zooming. */
    Near Nearest(const double P[3]) const
    {
        auto D = [&](double t) {
            double Q[3];
            At(t, Q);
            return std::hypot(Q[0] - P[0], Q[1] - P[1], Q[2] - P[2]);
        };
        Near Best{T0, D(T0)};
        for (int i = 1; i <= Samples; i++) {
            const double t = T0 + (T1 - T0) * i / Samples, d = D(t);
            if (d < Best.Dist)
                Best = {t, d};
        }
        for (double h = (T1 - T0) / Samples; h > 1e-15 * (T1 - T0); h /= 4) {
            const Near Mid = Best;
            for (int k = -8; k <= 8; k++) {
                const double t = std::clamp(Mid.t + h * k / 8, T0, T1), d = D(t);
                if (d < Best.Dist)
                    Best = {t, d};
            }
        }
        return Best;
    }
};

/* A candidate end of the common arc: parameters on both curves. */
struct End {
    double t1, t2;
};

} // namespace symb_crvs_compare

SymbCrvsCompareType SymbCrvsCompare(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Eps,
                                    CagdRType *StartOvrlp1, CagdRType *EndOvrlp1, CagdRType *StartOvrlp2,
                                    CagdRType *EndOvrlp2)
{
    using namespace symb_crvs_compare;
    *StartOvrlp1 = *EndOvrlp1 = *StartOvrlp2 = *EndOvrlp2 = 0.0;
    if (Crv1 == nullptr || Crv2 == nullptr || !(Eps > 0.0)) {
        SymbFatalError(Eps > 0.0 ? LIB_ERR_NULL_ARGUMENT : LIB_ERR_UNDEFINED);
        return SYMB_CRVS_APART;
    }
    auto Make = [](const CagdCrvStruct *C) {
        Curve K{C, 0, 1, 64 * std::max(1, C->Length - C->Order + 1)};
        CagdCrvDomain(C, &K.T0, &K.T1);
        return K;
    };
    const Curve A = Make(Crv1), B = Make(Crv2);
    /* The ends of each curve that lie on the other. */
    std::vector<End> Ends;
    for (double t : {A.T0, A.T1}) {
        double P[3];
        A.At(t, P);
        const Near n = B.Nearest(P);
        if (n.Dist <= Eps)
            Ends.push_back({t, n.t});
    }
    for (double t : {B.T0, B.T1}) {
        double P[3];
        B.At(t, P);
        const Near n = A.Nearest(P);
        if (n.Dist <= Eps)
            Ends.push_back({n.t, t});
    }
    /* The longest arc between two of them whose samples lie on B in order. */
    bool Found = false;
    End Lo{}, Hi{};
    for (size_t i = 0; i < Ends.size(); i++)
        for (size_t j = 0; j < Ends.size(); j++) {
            const End a = Ends[i], b = Ends[j];
            if (!(b.t1 > a.t1) || (Found && b.t1 - a.t1 <= Hi.t1 - Lo.t1))
                continue;
            bool On = a.t2 != b.t2;
            double Prev = a.t2, Len = 0.0, Last[3];
            A.At(a.t1, Last);
            for (int k = 1; On && k <= A.Samples; k++) {
                double P[3];
                A.At(a.t1 + (b.t1 - a.t1) * k / A.Samples, P);
                Len += std::hypot(P[0] - Last[0], P[1] - Last[1], P[2] - Last[2]);
                std::copy(P, P + 3, Last);
                const Near n = B.Nearest(P);
                /* On B, and moving from a.t2 towards b.t2. */
                On = n.Dist <= Eps && (n.t - Prev) * (b.t2 - a.t2) >= -1e-12 && std::min(a.t2, b.t2) - 1e-12 <= n.t &&
                     n.t <= std::max(a.t2, b.t2) + 1e-12;
                Prev = n.t;
            }
            if (On && Len > Eps) {
                Found = true;
                Lo = a;
                Hi = b;
            }
        }
    if (!Found)
        return SYMB_CRVS_APART;
    *StartOvrlp1 = Lo.t1;
    *EndOvrlp1 = Hi.t1;
    *StartOvrlp2 = Lo.t2;
    *EndOvrlp2 = Hi.t2;
    const double Tol1 = 1e-9 * (A.T1 - A.T0), Tol2 = 1e-9 * (B.T1 - B.T0);
    const bool All1 = Lo.t1 - A.T0 <= Tol1 && A.T1 - Hi.t1 <= Tol1,
               All2 = std::min(Lo.t2, Hi.t2) - B.T0 <= Tol2 && B.T1 - std::max(Lo.t2, Hi.t2) <= Tol2;
    return All1 && All2 ? SYMB_CRVS_SAME : SYMB_CRVS_OVERLAP;
}
