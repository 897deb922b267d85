/* Curvature at one parameter of a curve or surface, with the prepared
 * B-spline view kept on the geometry between evaluations. */
#include <algorithm>
#include <cmath>

#include "symb/symb_poly.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_lib.h"

using namespace vrn_symb;

namespace {

double Dot(const double *a, const double *b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void Cross(const double *a, const double *b, double *r)
{
    r[0] = a[1] * b[2] - a[2] * b[1];
    r[1] = a[2] * b[0] - a[0] * b[2];
    r[2] = a[0] * b[1] - a[1] * b[0];
}

// Divides v by its length in place, or leaves it as it was and returns false when the length is at
// most 1e-300 or NaN.
bool Normalize(double *v)
{
    const double l = std::sqrt(Dot(v, v));
    if (!(l > 1e-300))
        return false;
    for (int i = 0; i < 3; i++)
        v[i] /= l;
    return true;
}

// Falls back to Geom itself when no view was prepared. A prepared view is not compared with Geom,
// so the Prep call has to be repeated after Geom changes.
template <typename T> const T *ViewOf(const T *Geom)
{
    const T *View = static_cast<const T *>(AttrIDGetRefPtrAttrib(Geom->Attr, SYMB_CRVTR_ATTR_ID));
    return View != nullptr ? View : Geom;
}

bool InDomain(double t, double a, double b)
{
    // The slack has an absolute and a relative part: 2e-12 beyond each end for the domain [0, 1].
    const double Tol = 1e-12 * (1.0 + std::fabs(b - a));
    return t >= a - Tol && t <= b + Tol;
}

/* The first and second forms at (u, v) with the unit normal: E, F, G, L, */
/* M, N, and Su, Sv. False where the normal vanishes.                     */
bool FormsAt(const CagdSrfStruct *Srf, double u, double v, double I[3], double II[3], double Su[3], double Sv[3])
{
    CagdRType a, b, c, d;
    CagdSrfDomain(Srf, &a, &b, &c, &d);
    CagdRType D[6][3];
    if (!InDomain(u, a, b) || !InDomain(v, c, d) || !CagdSrfEvalDerivsE3(Srf, u, v, 2, D))
        return false;
    double n[3];
    Cross(D[1], D[2], n);
    if (!Normalize(n))
        return false;
    for (int i = 0; i < 3; i++) {
        Su[i] = D[1][i];
        Sv[i] = D[2][i];
    }
    I[0] = Dot(D[1], D[1]);
    I[1] = Dot(D[1], D[2]);
    I[2] = Dot(D[2], D[2]);
    II[0] = Dot(D[3], n);
    II[1] = Dot(D[4], n);
    II[2] = Dot(D[5], n);
    // E G - F^2 > 0 also makes E and G positive, so callers may divide by all three and by their
    // roots.
    return std::isfinite(II[0] + II[1] + II[2]) && I[0] * I[2] - I[1] * I[1] > 0.0;
}

/* A unit direction of (a, b) in the parameter plane, or in space. */
void Direction(double a, double b, const double *Su, const double *Sv, bool Euclidean, double *D)
{
    if (Euclidean)
        for (int i = 0; i < 3; i++)
            D[i] = a * Su[i] + b * Sv[i];
    else {
        D[0] = a;
        D[1] = b;
        D[2] = 0.0;
    }
    Normalize(D);
}

/* Keeps (Init) or frees the B-spline view of attribute 40. */
template <typename T, typename FreeF, typename ViewF> void Prep(T *Geom, CagdBType Init, FreeF Free, ViewF View)
{
    if (Geom == nullptr)
        return;
    T *Old = static_cast<T *>(AttrIDGetRefPtrAttrib(Geom->Attr, SYMB_CRVTR_ATTR_ID));
    // The old view is gone from here on, so one of the two settings below has to replace the
    // pointer before ViewOf reads it again. The new view is built from Geom, not from the old
    // view.
    Free(Old);
    if (Init)
        AttrIDSetRefPtrAttrib(&Geom->Attr, SYMB_CRVTR_ATTR_ID, View(Geom));
    else if (Old != nullptr)
        AttrIDSetRefPtrAttrib(&Geom->Attr, SYMB_CRVTR_ATTR_ID, nullptr);
}

} // namespace

void SymbEvalCrvCurvPrep(CagdCrvStruct *Crv, CagdBType Init)
{
    Prep(Crv, Init, CagdCrvFree, [](const CagdCrvStruct *c) {
        Breaks B;
        return CrvAsPieces(c, B);
    });
}

void SymbEvalSrfCurvPrep(CagdSrfStruct *Srf, CagdBType Init)
{
    Prep(Srf, Init, CagdSrfFree, [](const CagdSrfStruct *s) {
        Breaks U, V;
        return SrfAsPieces(s, U, V);
    });
}

// dk is the derivative of the curvature by the parameter t, not by arc length. The outputs start
// at zero, but the last test can return false after they are written, so they count only when the
// result is true.
CagdBType SymbEvalCrvCurvature(const CagdCrvStruct *Crv, CagdRType t, CagdRType *k, CagdRType *dk, CagdRType *Torsion)
{
    *k = *dk = *Torsion = 0.0;
    if (Crv == nullptr)
        return false;
    const CagdCrvStruct *C = ViewOf(Crv);
    CagdRType a, b, D[4][3];
    CagdCrvDomain(C, &a, &b);
    if (!InDomain(t, a, b) || !CagdCrvEvalDerivsN(C, t, 3, D))
        return false;
    double X[3], Xd[3];
    Cross(D[1], D[2], X);
    Cross(D[1], D[3], Xd); /* (C' x C'')' = C' x C'''. */
    const double s2 = Dot(D[1], D[1]), s = std::sqrt(s2);
    if (!(s > 1e-300))
        return false;
    // Needed for the quotient rule in dk: (c / s^3)' = c' / s^3 - 3 c s' / s^4.
    const double sd = Dot(D[1], D[2]) / s; /* |C'|' */
    // Only a curve type with fewer than three coordinates gets a signed curvature: a unit circle
    // gives 1 counterclockwise and -1 clockwise, while the same circle stored with three
    // coordinates gives 1 both ways.
    const bool Planar =
        D[0][2] == 0.0 && D[1][2] == 0.0 && D[2][2] == 0.0 && D[3][2] == 0.0 && CAGD_NUM_OF_PT_COORD(C->PType) < 3;
    double c, cd;
    if (Planar) {
        c = X[2];
        cd = Xd[2];
    } else {
        c = std::sqrt(Dot(X, X));
        // |X|' = X . X' / |X|, taken as 0 where X vanishes, as on a straight line.
        cd = c > 0.0 ? Dot(X, Xd) / c : 0.0;
    }
    *k = c / (s2 * s);
    *dk = cd / (s2 * s) - 3.0 * c * sd / (s2 * s2);
    const double XX = Dot(X, X);
    *Torsion = XX > 1e-300 ? Dot(X, D[3]) / XX : 0.0;
    return std::isfinite(*k) && std::isfinite(*dk) && std::isfinite(*Torsion);
}

CagdBType SymbEvalSrfCurvature(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdBType Euclidean, CagdRType *k1,
                               CagdRType *k2, CagdVType D1, CagdVType D2)
{
    *k1 = *k2 = 0.0;
    for (int i = 0; i < 3; i++)
        D1[i] = D2[i] = 0.0;
    double I[3], II[3], Su[3], Sv[3];
    if (Srf == nullptr || !FormsAt(ViewOf(Srf), u, v, I, II, Su, Sv))
        return false;
    const double Det = I[0] * I[2] - I[1] * I[1];
    // The signs follow the normal Su x Sv, and k1 is the larger root. E = G = 1, F = M = 0, L = 3,
    // N = 1 give H = 2, K = 3 and Disc = 1, hence k1 = 3 and k2 = 1.
    const double H = (I[0] * II[2] - 2.0 * I[1] * II[1] + I[2] * II[0]) / (2.0 * Det);
    const double K = (II[0] * II[2] - II[1] * II[1]) / Det;
    const double Disc = std::sqrt(std::max(H * H - K, 0.0));
    *k1 = H + Disc;
    *k2 = H - Disc;
    const double Scale = std::fabs(II[0]) / I[0] + std::fabs(II[1]) / std::sqrt(Det) + std::fabs(II[2]) / I[2];
    if (Disc <= 1e-9 * (Scale + 1e-300)) {
        /* An umbilic: every direction is principal. */
        Direction(1.0, 0.0, Su, Sv, Euclidean, D1);
        // (-F, E) is orthogonal to (1, 0) under the first form, so the two directions are
        // perpendicular in space.
        Direction(-I[1], I[0], Su, Sv, Euclidean, D2);
        return true;
    }
    const double k[2] = {*k1, *k2};
    double *D[2] = {D1, D2};
    for (int j = 0; j < 2; j++) {
        /* (II - k I) (a, b) = 0: the null vector of the better row. */
        const double r0a = II[0] - k[j] * I[0], r0b = II[1] - k[j] * I[1];
        const double r1a = II[1] - k[j] * I[1], r1b = II[2] - k[j] * I[2];
        // One row can vanish: for L = 3, N = 1 as above and k = 3 the first is (0, 0) and the
        // second (0, -2), which gives the u direction.
        if (std::hypot(r0a, r0b) >= std::hypot(r1a, r1b))
            Direction(-r0b, r0a, Su, Sv, Euclidean, D[j]);
        else
            Direction(-r1b, r1a, Su, Sv, Euclidean, D[j]);
    }
    return true;
}

// Returns the number of directions. D1 and D2 stay zero on 0, which includes flat points, and
// nearly coincide on 1.
int SymbEvalSrfAsympDir(const CagdSrfStruct *Srf, CagdRType u, CagdRType v, CagdBType Euclidean, CagdVType D1,
                        CagdVType D2)
{
    for (int i = 0; i < 3; i++)
        D1[i] = D2[i] = 0.0;
    double I[3], II[3], Su[3], Sv[3];
    if (Srf == nullptr || !FormsAt(ViewOf(Srf), u, v, I, II, Su, Sv))
        return 0;
    /* L a^2 + 2 M a b + N b^2 = 0, compared in units of the first form. */
    const double L = II[0] / I[0], M = II[1] / std::sqrt(I[0] * I[2]), N = II[2] / I[2];
    const double Size = std::fabs(L) + std::fabs(M) + std::fabs(N);
    const double Disc = M * M - L * N;
    if (Size <= 1e-12 || Disc < -1e-12 * Size * Size)
        return 0;
    const double r = std::sqrt(std::max(Disc, 0.0));
    const double su = 1.0 / std::sqrt(I[0]), sv = 1.0 / std::sqrt(I[2]);
    /* Directions in the scaled (a / su, b / sv) plane, mapped back. */
    auto Put = [&](double a, double b, double *D) { Direction(a * su, b * sv, Su, Sv, Euclidean, D); };
    if (std::max(std::fabs(L), std::fabs(N)) <= 1e-12 * Size) {
        Put(1.0, 0.0, D1); /* L = N = 0: the iso directions. */
        Put(0.0, 1.0, D2);
    } else if (std::fabs(L) >= std::fabs(N)) {
        // Solving with the larger of L and N as one component keeps the vector from vanishing. L =
        // 1, M = 0, N = -1 give r = 1 and the scaled directions (1, 1) and (-1, 1).
        Put(-M + r, L, D1);
        Put(-M - r, L, D2);
    } else {
        Put(N, -M + r, D1);
        Put(N, -M - r, D2);
    }
    return r <= 1e-9 * Size ? 1 : 2;
}
