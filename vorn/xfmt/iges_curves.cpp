/* IGES curve entities as exact B-splines with the map from the file's     */
/* parameter to ours: 126 B-splines, 100 circular and 104 conic arcs as   */
/* rational quadratics, 110 lines and 106 paths as linear curves, 102     */
/* composites merged into one curve, 130 offsets of constant distance.    */
#include <algorithm>
#include <cmath>
#include <cstring>

#include <Eigen/Dense>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/mat_lib.h"
#include "xfmt/iges_read.h"

namespace xfmt::iges {

namespace {

/* Control points of a composite (one merged curve) at most: beyond lies  */
/* a file that multiplies shared segments out of all proportion.         */
constexpr long long MaxCompositePoints = 1 << 21;

/* A linear B-spline through Pts (triples), knots 0, 1, ..., n - 1. */
CagdCrvStruct *Linear(const std::vector<double> &Pts)
{
    int n = int(Pts.size() / 3);
    CagdCrvStruct *C = BspCrvNew(n, 2, CAGD_PT_E3_TYPE);
    for (int i = 0; i < n + 2; i++)
        C->KnotVector[i] = std::fmin(std::fmax(i - 1, 0), n - 1);
    for (int i = 0; i < n; i++)
        for (int j = 0; j < 3; j++)
            C->Points[j + 1][i] = Pts[3 * i + j];
    return C;
}

/* The curve moved by the row-vector matrix M (translate, then scale s    */
/* about C for a similarity of the arc's plane).                          */
void Scale(CagdCrvStruct *Crv, const double *C, double s)
{
    VrnMatType M = {{s, 0, 0, 0}, {0, s, 0, 0}, {0, 0, s, 0}, {0, 0, 0, 1}};
    for (int j = 0; j < 3; j++)
        M[3][j] = C[j] * (1 - s);
    CagdCrvMatTransform(Crv, M);
}

void Translate(CagdCrvStruct *Crv, const double *D)
{
    VrnMatType M;
    MatGenUnitMat(M);
    for (int j = 0; j < 3; j++)
        M[3][j] = D[j];
    CagdCrvMatTransform(Crv, M);
}

/* Balanced merge of V[l, r): linear in the result's size per level. */
CagdCrvStruct *MergeRange(const std::vector<const CagdCrvStruct *> &V, size_t l, size_t r)
{
    if (r - l == 1)
        return CagdCrvCopy(V[l]);
    if (r - l == 2)
        return CagdMergeCrvCrv(V[l], V[l + 1], 0);
    size_t m = (l + r) / 2;
    CagdCrvStruct *A = MergeRange(V, l, m), *B = A ? MergeRange(V, m, r) : nullptr;
    CagdCrvStruct *C = B ? CagdMergeCrvCrv(A, B, 0) : nullptr;
    CagdCrvFree(A);
    CagdCrvFree(B);
    return C;
}

/* Offset of a curve at distance d along unit(C' x V), sampled with its   */
/* derivative for fitting.                                               */
struct OffsetFn {
    const CagdCrvStruct *Crv;
    double V[3], d;
    static bool Eval(void *Data, double t, double P[3], double D[3])
    {
        auto *O = static_cast<OffsetFn *>(Data);
        double Dv[3][3];
        if (!CagdCrvEvalDerivsE3(O->Crv, t, 2, Dv))
            return false;
        double w[3], dw[3];
        Cross(Dv[1], O->V, w);
        Cross(Dv[2], O->V, dw);
        double L = std::sqrt(Dot(w, w));
        if (!(L > 1e-300))
            return false;
        double u[3] = {w[0] / L, w[1] / L, w[2] / L}, k = Dot(u, dw);
        for (int j = 0; j < 3; j++) {
            P[j] = Dv[0][j] + O->d * u[j];
            D[j] = Dv[1][j] + O->d * (dw[j] - u[j] * k) / L;
        }
        return true;
    }
};

std::vector<double> InteriorKnots(const CagdCrvStruct *C)
{
    std::vector<double> K;
    double a, b;
    CagdCrvDomain(C, &a, &b);
    for (int i = 0; i < C->Length + C->Order; i++)
        if (C->KnotVector[i] > a && C->KnotVector[i] < b && (K.empty() || K.back() != C->KnotVector[i]))
            K.push_back(C->KnotVector[i]);
    return K;
}

} // namespace

std::shared_ptr<Curve> CopyCurve(const Curve &C)
{
    auto R = std::make_shared<Curve>();
    R->Crv = CagdCrvCopy(C.Crv);
    R->Map = C.Map;
    R->Kind = C.Kind;
    std::copy(C.Centre, C.Centre + 3, R->Centre);
    std::copy(C.Normal, C.Normal + 3, R->Normal);
    return R;
}

void MapCurve(Curve &C, const VrnMatType M)
{
    CagdCrvMatTransform(C.Crv, M);
    if (C.Kind != Shape::Arc)
        return;
    /* An arc stays one under a similarity only. */
    double Col[3][3], L[3];
    for (int j = 0; j < 3; j++) {
        for (int i = 0; i < 3; i++)
            Col[j][i] = M[i][j];
        L[j] = std::sqrt(Dot(Col[j], Col[j]));
    }
    bool Similar = std::fabs(L[0] - L[1]) <= 1e-12 * L[0] && std::fabs(L[0] - L[2]) <= 1e-12 * L[0] &&
                   std::fabs(Dot(Col[0], Col[1])) <= 1e-12 * L[0] * L[0] &&
                   std::fabs(Dot(Col[0], Col[2])) <= 1e-12 * L[0] * L[0] &&
                   std::fabs(Dot(Col[1], Col[2])) <= 1e-12 * L[0] * L[0];
    double N[3];
    for (int j = 0; j < 3; j++)
        N[j] = C.Normal[0] * M[0][j] + C.Normal[1] * M[1][j] + C.Normal[2] * M[2][j];
    double Det = Col[0][0] * (Col[1][1] * Col[2][2] - Col[1][2] * Col[2][1]) -
                 Col[0][1] * (Col[1][0] * Col[2][2] - Col[1][2] * Col[2][0]) +
                 Col[0][2] * (Col[1][0] * Col[2][1] - Col[1][1] * Col[2][0]);
    double P[3];
    for (int j = 0; j < 3; j++)
        P[j] = C.Centre[0] * M[0][j] + C.Centre[1] * M[1][j] + C.Centre[2] * M[2][j] + M[3][j];
    std::copy(P, P + 3, C.Centre);
    /* The turning sense follows a mirror; the normal is the image one.    */
    if (!Similar || !Unit(N) || M[0][3] != 0 || M[1][3] != 0 || M[2][3] != 0) {
        C.Kind = Shape::Other;
        return;
    }
    if (Det < 0)
        N[0] = -N[0], N[1] = -N[1], N[2] = -N[2];
    std::copy(N, N + 3, C.Normal);
}

bool Reader::Weights(const Entity &E, const std::vector<double> &W, const std::vector<double> &Pt, long long Prop3,
                     bool *Rational)
{
    *Rational = false;
    for (size_t i = 0; i < W.size(); i++) {
        if (!(W[i] > 0)) {
            Warn(E, "weight %zu is not positive", i + 1);
            return false;
        }
        *Rational = *Rational || (Prop3 == 0 && W[i] != W[0]);
    }
    for (size_t i = 0; i < Pt.size(); i++)
        if (!std::isfinite((*Rational ? W[i / 3] : 1.0) * Pt[i])) {
            Warn(E, "control point %zu out of range", i / 3 + 1);
            return false;
        }
    return true;
}

/* 126: rational where its weights differ, cut to its parameter range. */
Curve *Reader::Spline(const Entity &E)
{
    long long K, M, Prop3;
    if (!Int(E, 0, K) || !Int(E, 1, M) || !Int(E, 4, Prop3))
        return nullptr;
    if (K < 0 || M < 1 || K < M || K + 1 > (long long)E.P.size() || M + 1 > CAGD_MAX_BSP_ORDER) {
        Warn(E, "bad B-spline sizes: upper index %lld, degree %lld", K, M);
        return nullptr;
    }
    size_t n = size_t(K + 1), Ord = size_t(M + 1), NK = n + Ord;
    std::vector<double> Kn, W, Pt, Rng;
    if (!Reals(E, 6, NK, Kn) || !Reals(E, 6 + NK, n, W) || !Reals(E, 6 + NK + n, 3 * n, Pt) ||
        !Reals(E, 6 + NK + 4 * n, 2, Rng))
        return nullptr;
    for (size_t i = 1; i < NK; i++)
        if (Kn[i] < Kn[i - 1]) {
            Warn(E, "knots decrease at knot %zu", i + 1);
            return nullptr;
        }
    if (!(Kn[Ord - 1] < Kn[n])) {
        Warn(E, "empty parameter domain");
        return nullptr;
    }
    bool Rational;
    if (!Weights(E, W, Pt, Prop3, &Rational))
        return nullptr;
    auto *R = new Curve;
    R->Crv = BspCrvNew(int(n), int(Ord), CAGD_MAKE_PT_TYPE(Rational, 3));
    CagdCrvStruct *C = R->Crv;
    std::copy(Kn.begin(), Kn.end(), C->KnotVector);
    for (size_t i = 0; i < n; i++) {
        double w = Rational ? W[i] : 1.0;
        if (Rational)
            C->Points[0][i] = w;
        for (int j = 0; j < 3; j++)
            C->Points[j + 1][i] = w * Pt[3 * i + j];
    }
    double T0 = Kn[Ord - 1], T1 = Kn[n];
    if (Rng[0] < Rng[1] && (Rng[0] > T0 || Rng[1] < T1)) {
        T0 = std::fmax(Rng[0], T0), T1 = std::fmin(Rng[1], T1);
        R->Crv = CagdCrvRegionFromCrv(C, T0, T1);
        CagdCrvFree(C);
    }
    R->Map = ParamMap::Affine(T0, T1, T0, T1);
    return R;
}

/* 100: counter-clockwise from its start to its end about its centre in   */
/* the plane z = ZT (a full circle when they coincide); its parameter is  */
/* the angle.                                                            */
Curve *Reader::Arc(const Entity &E)
{
    std::vector<double> R;
    if (!Reals(E, 0, 7, R))
        return nullptr;
    double Z = R[0], C[2] = {R[1], R[2]};
    double Rad = std::hypot(R[3] - C[0], R[4] - C[1]);
    if (!(Rad > 0) || !std::isfinite(Rad) || !(Rad > 1e-12 * (std::fabs(C[0]) + std::fabs(C[1])))) {
        Warn(E, "arc of no radius");
        return nullptr;
    }
    double A0 = std::atan2(R[4] - C[1], R[3] - C[0]), A1 = std::atan2(R[6] - C[1], R[5] - C[0]);
    double Sweep = A1 - A0;
    while (Sweep <= 1e-12)
        Sweep += 2 * M_PI;
    Sweep = std::fmin(Sweep, 2 * M_PI);
    CagdPtStruct Cen = {};
    Cen.Pt[0] = C[0], Cen.Pt[1] = C[1], Cen.Pt[2] = Z;
    auto *Res = new Curve;
    Res->Crv = CagdCrvCreateArc(&Cen, Rad, A0 * 180 / M_PI, (A0 + Sweep) * 180 / M_PI);
    Res->Map = ParamMap::Arc(A0, A0 + Sweep, Res->Crv->KnotVector, Res->Crv->Length);
    Res->Kind = Shape::Arc;
    std::copy(Cen.Pt, Cen.Pt + 3, Res->Centre);
    return Res;
}

/* 104: the conic A x^2 + B xy + C y^2 + D x + E y + F = 0 at z = ZT from */
/* its start to its end point, built in its principal frame: an ellipse  */
/* counter-clockwise as the unit circle's arc mapped (its parameter the  */
/* eccentric angle), a hyperbola's branch as rational quadratic spans of */
/* x = a cosh s, y = b sinh s, a parabola as one polynomial quadratic.   */
Curve *Reader::Conic(const Entity &E)
{
    std::vector<double> R;
    if (!Reals(E, 0, 11, R))
        return nullptr;
    double Scale = 0;
    for (int i = 0; i < 6; i++)
        Scale = std::fmax(Scale, std::fabs(R[i]));
    if (!(Scale > 0)) {
        Warn(E, "conic of no coefficients");
        return nullptr;
    }
    for (int i = 0; i < 6; i++)
        R[i] /= Scale;
    double A = R[0], B = R[1], Cc = R[2], D = R[3], Ee = R[4], Fc = R[5], Z = R[6];
    Eigen::Vector2d P0(R[7], R[8]), P1(R[9], R[10]);
    Eigen::Matrix2d Q;
    Q << A, B / 2, B / 2, Cc;
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> Eig(Q);
    Eigen::Vector2d L = Eig.eigenvalues();
    Eigen::Matrix2d Rot = Eig.eigenvectors();
    if (Rot.determinant() < 0)
        Rot.col(1) = -Rot.col(1);
    const Eigen::Vector2d Lin(D, Ee);
    const double LMax = std::fmax(std::fabs(L[0]), std::fabs(L[1])), Eps = 1e-12;
    auto *Res = new Curve;
    auto Fail = [&](const char *Why) {
        Warn(E, "conic arc %s", Why);
        delete Res;
        return nullptr;
    };
    /* Local (x, y) -> Org + x E1 + y E2 at height Z. */
    auto Place = [&](const Eigen::Vector2d &Org, const Eigen::Vector2d &E1, const Eigen::Vector2d &E2) {
        VrnMatType M = {{E1[0], E1[1], 0, 0}, {E2[0], E2[1], 0, 0}, {0, 0, 1, 0}, {Org[0], Org[1], Z, 1}};
        CagdCrvMatTransform(Res->Crv, M);
    };
    if (LMax > Eps && std::fabs(L[0] * L[1]) > Eps * LMax * LMax) {
        Eigen::Vector2d Cen = Q.inverse() * (-0.5 * Lin);
        double G = Fc + 0.5 * Lin.dot(Cen);
        if (std::fabs(G) <= Eps)
            return Fail("of two lines or a point");
        if (L[0] * L[1] > 0) {
            if (G * L[0] > 0)
                return Fail("of no real points");
            double a = std::sqrt(-G / L[0]), b = std::sqrt(-G / L[1]);
            auto Phi = [&](const Eigen::Vector2d &P) {
                Eigen::Vector2d q = Rot.transpose() * (P - Cen);
                return std::atan2(q[1] / b, q[0] / a);
            };
            double F0 = Phi(P0), Sweep = Phi(P1) - F0;
            while (Sweep <= 1e-12)
                Sweep += 2 * M_PI;
            Sweep = std::fmin(Sweep, 2 * M_PI);
            CagdPtStruct O = {};
            Res->Crv = CagdCrvCreateArc(&O, 1.0, F0 * 180 / M_PI, (F0 + Sweep) * 180 / M_PI);
            Place(Cen, a * Rot.col(0), b * Rot.col(1));
            Res->Map = ParamMap::Arc(F0, F0 + Sweep, Res->Crv->KnotVector, Res->Crv->Length);
            return Res;
        }
        /* Hyperbola: the transverse axis is the one whose term opposes G. */
        int T = G * L[0] < 0 ? 0 : 1, N = 1 - T;
        double a = std::sqrt(-G / L[T]), b = std::sqrt(G / L[N]);
        Eigen::Vector2d E1 = Rot.col(T), E2 = T == 0 ? Eigen::Vector2d(Rot.col(1)) : Eigen::Vector2d(-Rot.col(0));
        Eigen::Vector2d q0(E1.dot(P0 - Cen), E2.dot(P0 - Cen)), q1(E1.dot(P1 - Cen), E2.dot(P1 - Cen));
        if (q0[0] * q1[0] <= 0)
            return Fail("with its ends on two branches");
        double Side = q0[0] > 0 ? 1 : -1, s0 = std::asinh(q0[1] / b), s1 = std::asinh(q1[1] / b);
        int n = std::max(1, int(std::ceil(std::fabs(s1 - s0))));
        if (!(std::fabs(s1 - s0) > 0) || n > 64)
            return Fail("of no length or too long");
        Res->Crv = BspCrvNew(2 * n + 1, 3, CAGD_PT_P3_TYPE);
        CagdCrvStruct *C = Res->Crv;
        double h = (s1 - s0) / (2 * n);
        for (int i = 0; i < 2 * n + 4; i++)
            C->KnotVector[i] = std::fmin(std::fmax((i - 1) / 2, 0), n);
        for (int i = 0; i <= 2 * n; i++) {
            double s = s0 + h * i, w = i % 2 ? std::cosh(h) : 1.0;
            double x = Side * a * std::cosh(s) / w, y = b * std::sinh(s) / w;
            C->Points[0][i] = w, C->Points[1][i] = w * x, C->Points[2][i] = w * y, C->Points[3][i] = 0;
        }
        Place(Cen, E1, E2);
        Res->Map.Known = false;
        Res->Map.Pieces.push_back({0, 1, 0, double(n), 0});
        return Res;
    }
    if (LMax <= Eps)
        return Fail("of a line at most");
    /* Parabola: l s^2 + d1 s + d2 r + F = 0 across (s) and along (r) its   */
    /* axis, so r is a quadratic polynomial in s.                           */
    int Qi = std::fabs(L[0]) > std::fabs(L[1]) ? 0 : 1;
    Eigen::Vector2d Es = Rot.col(Qi), Er = Rot.col(1 - Qi);
    double l = L[Qi], d1 = Lin.dot(Es), d2 = Lin.dot(Er);
    if (std::fabs(d2) <= Eps)
        return Fail("of parallel lines");
    auto At = [&](double s) { return Eigen::Vector2d(s * Es + (-(l * s * s + d1 * s + Fc) / d2) * Er); };
    double s0 = Es.dot(P0), s1 = Es.dot(P1);
    if (!(std::fabs(s1 - s0) > 0))
        return Fail("of no length");
    Eigen::Vector2d B0 = At(s0), B2 = At(s1), B1 = 2 * At((s0 + s1) / 2) - (B0 + B2) / 2;
    Res->Crv = BspCrvNew(3, 3, CAGD_PT_E3_TYPE);
    const Eigen::Vector2d *Pts[3] = {&B0, &B1, &B2};
    for (int i = 0; i < 6; i++)
        Res->Crv->KnotVector[i] = i < 3 ? 0 : 1;
    for (int i = 0; i < 3; i++)
        Res->Crv->Points[1][i] = (*Pts[i])[0], Res->Crv->Points[2][i] = (*Pts[i])[1], Res->Crv->Points[3][i] = Z;
    Res->Map.Known = false;
    Res->Map.Pieces.push_back({0, 1, 0, 1, 0});
    return Res;
}

/* 102: its segments merged into one curve (joined C0 where they meet),   */
/* its parameter running through theirs in turn.                          */
Curve *Reader::Composite(Entity &E)
{
    long long N;
    if (!Int(E, 0, N))
        return nullptr;
    if (N < 1 || N >= (long long)E.P.size()) {
        Warn(E, "composite curve of %lld segments with %zu parameters", N, E.P.size());
        return nullptr;
    }
    std::vector<const Curve *> Segs;
    long long Points = 0;
    for (long long i = 0; i < N; i++) {
        Entity *S = RefAt(E, size_t(i + 1), "segment");
        const Curve *C = S ? CurveOf(*S) : nullptr;
        if (C == nullptr) {
            Warn(E, "segment %lld unusable", i + 1);
            return nullptr;
        }
        Segs.push_back(C);
        Points += C->Crv->Length;
    }
    if (Points > MaxCompositePoints) {
        Warn(E, "composite curve of %lld control points in all is too large", Points);
        return nullptr;
    }
    std::vector<const CagdCrvStruct *> V;
    auto *R = new Curve;
    double T = Segs[0]->Map.First(), S, Dummy;
    CagdCrvDomain(Segs[0]->Crv, &S, &Dummy);
    for (const Curve *C : Segs) {
        V.push_back(C->Crv);
        double a, b;
        CagdCrvDomain(C->Crv, &a, &b);
        double dT = T - C->Map.First(), dS = S - a;
        R->Map.Known = R->Map.Known && C->Map.Known;
        for (const MapPiece &P : C->Map.Pieces)
            R->Map.Pieces.push_back({P.T0 + dT, P.T1 + dT, P.S0 + dS, P.S1 + dS, P.Half});
        T += C->Map.Last() - C->Map.First();
        S += b - a;
    }
    R->Crv = MergeRange(V, 0, V.size());
    if (R->Crv == nullptr) {
        Warn(E, "its segments do not merge");
        delete R;
        return nullptr;
    }
    if (Segs.size() == 1) {
        R->Kind = Segs[0]->Kind;
        std::copy(Segs[0]->Centre, Segs[0]->Centre + 3, R->Centre);
        std::copy(Segs[0]->Normal, Segs[0]->Normal + 3, R->Normal);
    }
    return R;
}

/* 130: the base curve offset in the plane of normal V at a constant       */
/* distance d along T x V (T the unit tangent): exact for lines and arcs  */
/* in that plane, otherwise fitted within 1e-11 of the curve's size.      */
Curve *Reader::OffsetCurve(Entity &E)
{
    long long Flag;
    std::vector<double> R;
    Entity *B = RefAt(E, 0, "base curve");
    if (B == nullptr || !Int(E, 1, Flag) || !Reals(E, 5, 9, R))
        return nullptr;
    double d = R[0], V[3] = {R[4], R[5], R[6]}, TT1 = R[7], TT2 = R[8];
    if (Flag != 1) {
        Warn(E, "offset curves of varying distance are not supported");
        return nullptr;
    }
    if (!Unit(V)) {
        Warn(E, "offset plane of no normal");
        return nullptr;
    }
    const Curve *C = CurveOf(*B);
    if (C == nullptr)
        return nullptr;
    auto Res = new Curve;
    Res->Map = C->Map;
    double a, b, Size = CrvSize(C->Crv);
    CagdCrvDomain(C->Crv, &a, &b);
    if (C->Kind == Shape::Line) {
        double P[3], Q[3], T[3], N[3];
        CagdCrvEvalE3(C->Crv, a, P);
        CagdCrvEvalE3(C->Crv, b, Q);
        for (int j = 0; j < 3; j++)
            T[j] = Q[j] - P[j];
        Cross(T, V, N);
        if (Unit(N)) {
            Res->Crv = CagdCrvCopy(C->Crv);
            for (double &x : N)
                x *= d;
            Translate(Res->Crv, N);
            Res->Kind = Shape::Line;
        }
    } else if (C->Kind == Shape::Arc && std::fabs(std::fabs(Dot(C->Normal, V)) - 1) < 1e-12) {
        /* T x V points away from the centre where the arc turns about V. */
        double P[3];
        CagdCrvEvalE3(C->Crv, a, P);
        double r = std::hypot(P[0] - C->Centre[0], P[1] - C->Centre[1], P[2] - C->Centre[2]);
        double r2 = r + (Dot(C->Normal, V) > 0 ? d : -d);
        if (!(r2 > 1e-12 * r)) {
            Warn(E, "offset of an arc to no radius");
            delete Res;
            return nullptr;
        }
        Res->Crv = CagdCrvCopy(C->Crv);
        Scale(Res->Crv, C->Centre, r2 / r);
        Res->Kind = Shape::Arc;
        std::copy(C->Centre, C->Centre + 3, Res->Centre);
        std::copy(C->Normal, C->Normal + 3, Res->Normal);
    }
    if (Res->Crv == nullptr) {
        OffsetFn Fn{C->Crv, {V[0], V[1], V[2]}, d};
        Res->Crv = FitCurve(OffsetFn::Eval, &Fn, a, b, InteriorKnots(C->Crv), 3, 1e-11 * (Size + std::fabs(d)));
        if (Res->Crv == nullptr) {
            Warn(E, "offset curve could not be fitted (the base curve turns too sharply)");
            delete Res;
            return nullptr;
        }
    }
    /* A part of the offset only: its parameters no longer follow the file. */
    if (TT1 < TT2 && C->Map.Known) {
        double s0 = C->Map.Eval(TT1), s1 = C->Map.Eval(TT2);
        if (s0 > a + 1e-12 * (b - a) || s1 < b - 1e-12 * (b - a)) {
            CagdCrvStruct *Part = CagdCrvRegionFromCrv(Res->Crv, std::fmax(s0, a), std::fmin(s1, b));
            CagdCrvFree(Res->Crv);
            Res->Crv = Part;
            Res->Map.Known = false;
        }
    }
    return Res;
}

Curve *Reader::MakeCurve(Entity &E)
{
    switch (E.Type) {
    case 100: return Arc(E);
    case 102: return Composite(E);
    case 104: return Conic(E);
    case 126: return Spline(E);
    case 130: return OffsetCurve(E);
    case 110:
    case 106: {
        std::vector<double> Pts;
        bool Closed;
        if (E.Type == 106 && !(E.Form >= 11 && E.Form <= 13) && E.Form != 63) {
            Warn(E, "copious data of form %d is not a curve", E.Form);
            return nullptr;
        }
        if (!Path(E, Pts, Closed))
            return nullptr;
        if (Closed)
            Pts.insert(Pts.end(), Pts.begin(), Pts.begin() + 3);
        if (Pts.size() < 6) {
            Warn(E, "a path of one point");
            return nullptr;
        }
        auto *R = new Curve;
        R->Crv = Linear(Pts);
        double n = double(Pts.size() / 3 - 1);
        R->Map = ParamMap::Affine(0, n, 0, n);
        R->Kind = E.Type == 110 ? Shape::Line : Shape::Other;
        return R;
    }
    default: Warn(E, "not a curve entity this reader knows"); return nullptr;
    }
}

} // namespace xfmt::iges
