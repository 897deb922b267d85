/* Flecnodal curves and points of polynomial surfaces: asymptotic directions
 * whose tangent line has contact of order four, over (u, v, t) with the
 * direction in one of two charts. */
#include <algorithm>
#include <cmath>

#include "mvar/mvar_srf_frame.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_srf_crvtr.h"

namespace vrn_mvar {
namespace {

// Traces flecnodal curves and finds the flecnodal points where the two asymptotic directions
// coincide. FlecChartOf writes the conditions as scalar fields over (u, v, t), once for each of
// two charts that together cover all tangent directions. The curves come from two equalities in
// these three unknowns, the points from three, and both keep to the regular part of the surface.
// FlecToSrf then turns each solution in place from unit parameters into surface parameters and an
// angle.
constexpr double FlecPi = 3.14159265358979323846;

/* The conditions of one chart: (a, b) = (1, t) (chart 0) or (t, 1). */
struct FlecChart {
    // For the direction w = a Su + b Sv: Asym is zero where w is asymptotic, Flec where the
    // contact also reaches the next order, and Double where Asym has a double root in t. Regular
    // is used as a strict inequality.
    MVOwn Asym, Flec, Double, Regular;
};

bool FlecChartOf(const CagdSrfStruct *Srf, int Chart, FlecChart &C)
{
    SrfFrame Fr;
    if (!SrfFrameOf(Srf, 3, 0, Fr))
        return false;
    const MVOwn T = LinearCoord(3, 2, -1.0, 1.0);
    if (T == nullptr)
        return false;
    // The constant 1 is built from T so that it is a multivariate over the same three directions
    // and can be multiplied with the other fields.
    const MVOwn One = MVAddConst(MVScale(T, 0.0), 1.0);
    // Keeping one component at 1 and the other in [-1, 1] avoids infinite slopes: (2, -1) is t =
    // -0.5 in chart 0, and (1, 3) is t = 1/3 in chart 1.
    const MVOwn &a = Chart == 0 ? One : T, &b = Chart == 0 ? T : One;
    /* The tangents are the partials themselves (weight one). */
    const MVVec &Su = Fr.Tu, &Sv = Fr.Tv;
    const MVVec Suu = VecDerive(Su, 0), Suv = VecDerive(Su, 1), Svv = VecDerive(Sv, 1);
    const MVVec Suuu = VecDerive(Suu, 0), Suuv = VecDerive(Suu, 1), Suvv = VecDerive(Suv, 1), Svvv = VecDerive(Svv, 1);
    const MVOwn aa = MVMult(a, a), ab = MVMult(a, b), bb = MVMult(b, b);
    // Second and third derivatives of the surface along the fixed parameter direction (a, b), with
    // the binomial factors 1, 2, 1 here and 1, 3, 3, 1 below.
    const MVVec Sww =
        VecAdd(VecAdd(VecMultScalar(Suu, aa), VecMultScalar(Suv, MVScale(ab, 2.0))), VecMultScalar(Svv, bb));
    const MVVec Swww =
        VecAdd(VecAdd(VecMultScalar(Suuu, MVMult(aa, a)), VecMultScalar(Suuv, MVScale(MVMult(aa, b), 3.0))),
               VecAdd(VecMultScalar(Suvv, MVScale(MVMult(a, bb), 3.0)), VecMultScalar(Svvv, MVMult(bb, b))));
    const MVOwn pu = MVDot(Sww, Su), pv = MVDot(Sww, Sv);
    // PhiA / W2 and PhiB / W2 are the coefficients of the tangential part of Sww in Su and Sv, by
    // Cramer's rule on the first fundamental form. A curve that follows its tangent line must bend
    // by their negatives in the parameter plane to cancel that part.
    const MVOwn PhiA = MVSub(MVMult(Fr.G, pu), MVMult(Fr.F, pv)), PhiB = MVSub(MVMult(Fr.E, pv), MVMult(Fr.F, pu));
    const MVOwn IIwu = MVAdd(MVMult(a, Fr.L), MVMult(b, Fr.M)), IIwv = MVAdd(MVMult(a, Fr.M), MVMult(b, Fr.NN));
    const MVOwn W2 = MVSub(MVMult(Fr.E, Fr.G), MVMult(Fr.F, Fr.F));
    MVOwn Asym = MVDot(Sww, Fr.N);
    // The normal part of that curve's third derivative is Swww.N - 3 (PhiA IIwu + PhiB IIwv) / W2.
    // Multiplying by W2 keeps it polynomial and, where W2 is positive, leaves its zeros unchanged.
    MVOwn Flec = MVSub(MVMult(W2, MVDot(Swww, Fr.N)), MVScale(MVAdd(MVMult(PhiA, IIwu), MVMult(PhiB, IIwv)), 3.0));
    if (Asym == nullptr || Flec == nullptr)
        return false;
    // As a quadratic in t, Asym shares a root with its t derivative just where its two roots
    // merge.
    C.Double = Normalized(MVOwn(MvarMVDerive(Asym.get(), 2)));
    C.Asym = Normalized(Asym);
    C.Flec = Normalized(Flec);
    C.Regular = RegularPart(Fr);
    return C.Double != nullptr && C.Regular != nullptr;
}

bool FlecInputOk(const CagdSrfStruct *Srf, double SubdivTol, double NumericTol)
{
    if (Srf == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    if (CAGD_IS_RATIONAL_PT(Srf->PType)) {
        MvarFatalError(LIB_ERR_RATIONAL_NO_SUPPORT);
        return false;
    }
    // Written as negated comparisons so that NaN is rejected too.
    if (!(SubdivTol > 0.0) || !(NumericTol > 0.0)) {
        MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return false;
    }
    return true;
}

/* A point (s1, s2, s3) of the unit domains as (u, v, theta): s3 maps to */
/* the chart's t in [-1, 1], the direction (a, b) of the unit plane to    */
/* (a (U1 - U0), b (V1 - V0)) of the surface's.                          */
void FlecToSrf(const CagdSrfStruct *Srf, int Chart, double *Pt)
{
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    const double t = FromUnit(Pt[2], -1.0, 1.0), a = Chart == 0 ? 1.0 : t, b = Chart == 0 ? t : 1.0;
    // Opposite directions are one line, so angles are folded by pi. With U1 - U0 = 2 and V1 - V0 =
    // 1, t = -1 in chart 1 gives atan2(1, -2), about 153 degrees, which becomes about -27.
    const double Theta = std::atan2(b * (V1 - V0), a * (U1 - U0));
    /* Within the chart's range of angles: (-pi/4, 3pi/4]. */
    Pt[2] = Theta <= -FlecPi / 4 ? Theta + FlecPi : (Theta > 3 * FlecPi / 4 ? Theta - FlecPi : Theta);
    Pt[0] = FromUnit(Pt[0], U0, U1);
    Pt[1] = FromUnit(Pt[1], V0, V1);
}

} // namespace
} // namespace vrn_mvar

MvarPolylineStruct *MvarSrfFlecnodalCrvs(const CagdSrfStruct *Srf, CagdRType Step, CagdRType SubdivTol,
                                         CagdRType NumericTol)
{
    using namespace vrn_mvar;
    if (!FlecInputOk(Srf, SubdivTol, NumericTol))
        return nullptr;
    if (!(Step > 0.0)) {
        MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    MvarPolylineStruct *Head = nullptr, **Tail = &Head;
    for (int Chart = 0; Chart < 2; Chart++) {
        FlecChart C;
        if (!FlecChartOf(Srf, Chart, C)) {
            // A failure in the second chart also drops the curves of the first, so the caller gets
            // no partial list.
            MvarPolylineFreeList(Head);
            return nullptr;
        }
        if (IdenticallyZero(C.Asym.get()) || IdenticallyZero(C.Flec.get()))
            continue; /* A ruled direction: its lines lie on the surface. */
        const MvarMVStruct *MVs[3] = {C.Asym.get(), C.Flec.get(), C.Regular.get()};
        const MvarConstraintType Types[3] = {MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_POSITIVE};
        const MvarZeroPrblmStruct Prb{MVs, 3, Types, SubdivTol, NumericTol, Step};
        *Tail = MvarMVsZeros1D(&Prb);
        // Only the polylines just appended are converted, each once; Tail ends at the last link,
        // ready for the next chart. Curves of the two charts are not joined where they meet at |t|
        // = 1.
        for (; *Tail != nullptr; Tail = &(*Tail)->Pnext)
            for (MvarPtStruct *p = (*Tail)->Pl; p != nullptr; p = p->Pnext)
                FlecToSrf(Srf, Chart, p->Pt);
    }
    return Head;
}

MvarPtStruct *MvarSrfFlecnodalPts(const CagdSrfStruct *Srf, CagdRType SubdivTol, CagdRType NumericTol)
{
    using namespace vrn_mvar;
    if (!FlecInputOk(Srf, SubdivTol, NumericTol))
        return nullptr;
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    const double Same = 1e-7 * std::max(U1 - U0, V1 - V0);
    std::vector<Point> Kept;
    for (int Chart = 0; Chart < 2; Chart++) {
        FlecChart C;
        if (!FlecChartOf(Srf, Chart, C))
            return nullptr;
        if (IdenticallyZero(C.Asym.get()) || IdenticallyZero(C.Flec.get()) || IdenticallyZero(C.Double.get()))
            continue;
        std::vector<Point> Roots;
        if (!SolvePoints({C.Asym.get(), C.Double.get(), C.Flec.get(), C.Regular.get()},
                         {MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_POSITIVE}, SubdivTol,
                         NumericTol, Roots))
            return nullptr;
        // Roots are copied because the conversion overwrites them. Comparing happens after it,
        // since the same direction has different t values in the two charts.
        for (Point r : Roots) {
            FlecToSrf(Srf, Chart, r.data());
            bool Dup = false;
            for (const Point &q : Kept) {
                // The remainder treats angles pi apart as equal: 3pi/4 against -pi/4 + 1e-9 gives
                // a difference of 1e-9, so a root on the border of both charts is kept once.
                const double dTheta = std::fabs(std::remainder(r[2] - q[2], FlecPi));
                Dup = Dup || (std::fabs(r[0] - q[0]) <= Same && std::fabs(r[1] - q[1]) <= Same && dTheta <= 1e-6);
            }
            if (!Dup)
                Kept.push_back(r);
        }
    }
    // Sorting makes the order of the result independent of the chart in which a point was found.
    std::sort(Kept.begin(), Kept.end(), [](const Point &a, const Point &b) { return LexLess(a, b); });
    return PtsOf(Kept);
}
