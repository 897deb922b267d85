/* A ray against a surface by Bezier clipping: the surface seen from two
 * planes through the ray is a pair of scalar Bezier patches whose common
 * zeros are the hits. Each step cuts a parameter box down to where the
 * convex hulls of both patches' coefficients cross zero, in u and then in
 * v; a box that shrinks too little is halved. */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

namespace cagd_ray_clip {

/* The clip's limits: boxes narrower than this are hits; at most this many */
/* boxes per patch (tangent rays and rays in the surface).                 */
constexpr double Narrow = 1e-10;
constexpr int MaxBoxes = 20000;

/* A scalar Bezier patch of (m + 1) x (n + 1) coefficients, u fastest. */
struct Patch {
    int m, n;
    std::vector<double> c;
    double &at(int i, int j) { return c[i + j * (m + 1)]; }
    double at(int i, int j) const { return c[i + j * (m + 1)]; }
};

/* The patch over [a, b] in u (Dir 0) or v (Dir 1), by de Casteljau. */
Patch Region(const Patch &P, int Dir, double a, double b)
{
    Patch R = P;
    const int L = Dir == 0 ? P.m : P.n, Rows = Dir == 0 ? P.n : P.m;
    std::vector<double> w(L + 1);
    for (int r = 0; r <= Rows; r++) {
        for (int k = 0; k <= L; k++)
            w[k] = Dir == 0 ? P.at(k, r) : P.at(r, k);
        /* Right part at a, then the left part of that at (b - a) / (1 - a). */
        for (int s = 1; s <= L; s++)
            for (int k = 0; k <= L - s; k++)
                w[k] = (1 - a) * w[k] + a * w[k + 1];
        const double t = a < 1 ? (b - a) / (1 - a) : 1.0;
        for (int s = 1; s <= L; s++)
            for (int k = L; k >= s; k--)
                w[k] = (1 - t) * w[k - 1] + t * w[k];
        for (int k = 0; k <= L; k++)
            (Dir == 0 ? R.at(k, r) : R.at(r, k)) = w[k];
    }
    return R;
}

/* Where the convex hull of the points (k / L, coefficient) along Dir     */
/* meets zero: [Lo, Hi] inside [0, 1], or false when it does not.          */
bool HullZeros(const Patch &P, int Dir, double &Lo, double &Hi)
{
    const int L = Dir == 0 ? P.m : P.n, Rows = Dir == 0 ? P.n : P.m;
    std::vector<double> Min(L + 1, HUGE_VAL), Max(L + 1, -HUGE_VAL);
    for (int k = 0; k <= L; k++)
        for (int r = 0; r <= Rows; r++) {
            const double d = Dir == 0 ? P.at(k, r) : P.at(r, k);
            Min[k] = std::min(Min[k], d);
            Max[k] = std::max(Max[k], d);
        }
    Lo = HUGE_VAL;
    Hi = -HUGE_VAL;
    auto Take = [&](double x) {
        Lo = std::min(Lo, x);
        Hi = std::max(Hi, x);
    };
    for (int k = 0; k <= L; k++) {
        const double x = L > 0 ? static_cast<double>(k) / L : 0.5;
        if (Min[k] <= 0 && Max[k] >= 0)
            Take(x);
        for (int q = k + 1; q <= L; q++) {
            const double y = static_cast<double>(q) / L;
            /* Segments from column k's extremes to column q's crossing zero. */
            for (double A : {Min[k], Max[k]})
                for (double B : {Min[q], Max[q]})
                    if ((A < 0 && B > 0) || (A > 0 && B < 0))
                        Take(x + (y - x) * A / (A - B));
        }
    }
    return Lo <= Hi;
}

/* Value and partials of a patch at (u, v) in [0, 1]^2. */
void Eval(const Patch &P, double u, double v, double &F, double &Fu, double &Fv)
{
    auto Basis = [](int L, double t, std::vector<double> &B, std::vector<double> &D) {
        B.assign(L + 1, 0.0);
        D.assign(L + 1, 0.0);
        std::vector<double> Low(L > 0 ? L : 1, 0.0);
        /* Bernstein of degree L - 1 for the derivative, then of degree L. */
        std::vector<double> b{1.0};
        for (int d = 1; d <= L; d++) {
            if (d == L)
                Low = b;
            std::vector<double> nb(d + 1, 0.0);
            for (int k = 0; k < d; k++) {
                nb[k] += (1 - t) * b[k];
                nb[k + 1] += t * b[k];
            }
            b = nb;
        }
        B = b;
        for (int k = 0; k <= L && L > 0; k++)
            D[k] = L * ((k > 0 ? Low[k - 1] : 0.0) - (k < L ? Low[k] : 0.0));
    };
    std::vector<double> Bu, Du, Bv, Dv;
    Basis(P.m, u, Bu, Du);
    Basis(P.n, v, Bv, Dv);
    F = Fu = Fv = 0.0;
    for (int j = 0; j <= P.n; j++)
        for (int i = 0; i <= P.m; i++) {
            F += P.at(i, j) * Bu[i] * Bv[j];
            Fu += P.at(i, j) * Du[i] * Bv[j];
            Fv += P.at(i, j) * Bu[i] * Dv[j];
        }
}

/* Newton's method on both patches from (u, v); false when it leaves     */
/* [0, 1]^2 or does not converge.                                         */
bool Polish(const Patch &A, const Patch &B, double &u, double &v)
{
    for (int It = 0; It < 30; It++) {
        double F, Fu, Fv, G, Gu, Gv;
        Eval(A, u, v, F, Fu, Fv);
        Eval(B, u, v, G, Gu, Gv);
        const double Det = Fu * Gv - Fv * Gu;
        if (!(std::fabs(Det) > 0.0))
            break; /* Singular (tangent): keep the point reached. */
        const double du = (F * Gv - Fv * G) / Det, dv = (Fu * G - F * Gu) / Det;
        u -= du;
        v -= dv;
        if (!(u >= -1e-9 && u <= 1 + 1e-9 && v >= -1e-9 && v <= 1 + 1e-9))
            return false;
        if (std::fabs(du) + std::fabs(dv) < 1e-15)
            break;
    }
    u = std::clamp(u, 0.0, 1.0);
    v = std::clamp(v, 0.0, 1.0);
    return true;
}

struct Box {
    Patch A, B;
    double U0, U1, V0, V1;
};

/* The hits (u, v) in [0, 1]^2 of the patch pair. */
std::vector<std::array<double, 2>> Clip(const Patch &A, const Patch &B)
{
    std::vector<std::array<double, 2>> Hits;
    std::vector<Box> Todo{{A, B, 0, 1, 0, 1}};
    for (int Boxes = 0; !Todo.empty() && Boxes < MaxBoxes; Boxes++) {
        Box X = std::move(Todo.back());
        Todo.pop_back();
        bool Empty = false;
        for (int Pass = 0; !Empty; Pass++) {
            const double OldU = X.U1 - X.U0, OldV = X.V1 - X.V0;
            for (int Dir = 0; Dir < 2 && !Empty; Dir++) {
                double aLo, aHi, bLo, bHi;
                if (!HullZeros(X.A, Dir, aLo, aHi) || !HullZeros(X.B, Dir, bLo, bHi)) {
                    Empty = true;
                    break;
                }
                const double Lo = std::max(aLo, bLo), Hi = std::min(aHi, bHi);
                if (Lo > Hi) {
                    Empty = true;
                    break;
                }
                X.A = Region(X.A, Dir, Lo, Hi);
                X.B = Region(X.B, Dir, Lo, Hi);
                double &P0 = Dir == 0 ? X.U0 : X.V0, &P1 = Dir == 0 ? X.U1 : X.V1;
                const double W = P1 - P0;
                P1 = P0 + Hi * W;
                P0 = P0 + Lo * W;
            }
            if (Empty)
                break;
            const double U = X.U1 - X.U0, V = X.V1 - X.V0;
            if (U < Narrow && V < Narrow) {
                Hits.push_back({(X.U0 + X.U1) / 2, (X.V0 + X.V1) / 2});
                Empty = true;
                break;
            }
            if (((U > 0.8 * OldU || U < Narrow) && (V > 0.8 * OldV || V < Narrow)) || Pass > 100) {
                /* Too little gained: halve the wider side. */
                const int Dir = U >= V ? 0 : 1;
                Box L = X, R = X;
                L.A = Region(X.A, Dir, 0, 0.5);
                L.B = Region(X.B, Dir, 0, 0.5);
                R.A = Region(X.A, Dir, 0.5, 1);
                R.B = Region(X.B, Dir, 0.5, 1);
                const double Mid = Dir == 0 ? (X.U0 + X.U1) / 2 : (X.V0 + X.V1) / 2;
                (Dir == 0 ? L.U1 : L.V1) = Mid;
                (Dir == 0 ? R.U0 : R.V0) = Mid;
                Todo.push_back(std::move(L));
                Todo.push_back(std::move(R));
                Empty = true;
            }
        }
    }
    if (!Todo.empty())
        CagdFatalError(CAGD_ERR_TOO_COMPLEX); /* Stopped at the box limit. */
    return Hits;
}

} // namespace cagd_ray_clip

CagdBType CagdRayTraceBzrSrf(const CagdPType StPt, const CagdVType Dir, const CagdSrfStruct *Srf,
                             CagdUVStruct **IntrPrm, CagdPtStruct **IntrPt)
{
    using namespace cagd_ray_clip;
    *IntrPrm = nullptr;
    *IntrPt = nullptr;
    const double Len2 = Dir[0] * Dir[0] + Dir[1] * Dir[1] + Dir[2] * Dir[2];
    if (Srf == nullptr || Srf->GType != CAGD_SBEZIER_TYPE || CAGD_NUM_OF_PT_COORD(Srf->PType) < 3 || !(Len2 > 0.0)) {
        CagdFatalError(Srf == nullptr                         ? CAGD_ERR_UNDEF_SRF
                       : Srf->GType != CAGD_SBEZIER_TYPE      ? CAGD_ERR_BZR_SRF_EXPECT
                       : CAGD_NUM_OF_PT_COORD(Srf->PType) < 3 ? CAGD_ERR_WRONG_PT_TYPE
                                                              : CAGD_ERR_DIR_NOT_VALID);
        return false;
    }
    /* Two unit normals of planes through the ray: across the direction's */
    /* smallest component, and across both.                               */
    const double L = std::sqrt(Len2), d[3] = {Dir[0] / L, Dir[1] / L, Dir[2] / L};
    const int k = std::fabs(d[0]) <= std::fabs(d[1]) && std::fabs(d[0]) <= std::fabs(d[2]) ? 0
                  : std::fabs(d[1]) <= std::fabs(d[2])                                     ? 1
                                                                                           : 2;
    double e[3] = {0, 0, 0}, n[2][3];
    e[k] = 1.0;
    for (int c = 0; c < 3; c++)
        n[0][c] = d[(c + 1) % 3] * e[(c + 2) % 3] - d[(c + 2) % 3] * e[(c + 1) % 3];
    for (int c = 0; c < 3; c++)
        n[1][c] = d[(c + 1) % 3] * n[0][(c + 2) % 3] - d[(c + 2) % 3] * n[0][(c + 1) % 3];
    const bool Rat = CAGD_IS_RATIONAL_PT(Srf->PType);
    Patch P[2];
    for (int p = 0; p < 2; p++) {
        const double *N = n[p], NO = N[0] * StPt[0] + N[1] * StPt[1] + N[2] * StPt[2];
        P[p] = Patch{Srf->ULength - 1, Srf->VLength - 1, std::vector<double>(Srf->ULength * Srf->VLength)};
        for (size_t i = 0; i < P[p].c.size(); i++)
            P[p].c[i] = N[0] * Srf->Points[1][i] + N[1] * Srf->Points[2][i] + N[2] * Srf->Points[3][i] -
                        NO * (Rat ? Srf->Points[0][i] : 1.0);
    }
    /* Hits on the ray's forward half, by distance, near doubles once. */
    struct Hit {
        double t, u, v;
        CagdRType E[3];
    };
    std::vector<Hit> Hits;
    for (auto [u, v] : Clip(P[0], P[1])) {
        if (!Polish(P[0], P[1], u, v))
            continue;
        Hit H{0, u, v, {}};
        CagdSrfEvalE3(Srf, u, v, H.E);
        H.t = ((H.E[0] - StPt[0]) * Dir[0] + (H.E[1] - StPt[1]) * Dir[1] + (H.E[2] - StPt[2]) * Dir[2]) / Len2;
        if (H.t < -1e-12)
            continue;
        bool Seen = false;
        for (const Hit &O : Hits)
            Seen = Seen || (std::fabs(O.u - u) < 1e-8 && std::fabs(O.v - v) < 1e-8);
        if (!Seen)
            Hits.push_back(H);
    }
    if (Hits.empty())
        return false;
    std::sort(Hits.begin(), Hits.end(), [](const Hit &a, const Hit &b) { return a.t < b.t; });
    for (auto h = Hits.rbegin(); h != Hits.rend(); ++h) {
        CagdUVStruct *UV = CagdUVNew();
        CagdPtStruct *Pt = CagdPtNew();
        UV->UV[0] = h->u;
        UV->UV[1] = h->v;
        std::copy(h->E, h->E + 3, Pt->Pt);
        UV->Pnext = *IntrPrm;
        Pt->Pnext = *IntrPt;
        *IntrPrm = UV;
        *IntrPt = Pt;
    }
    return true;
}
