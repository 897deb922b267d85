/* IGES surface entities as exact rational B-splines with the maps from    */
/* the file's parameters to ours: 128 B-spline surfaces, 120 surfaces of  */
/* revolution (the profile turned about the axis by rational quadratic    */
/* arcs), 122 tabulated cylinders (extrusions), 118 ruled surfaces, 108    */
/* planes (a frame; their patches come from their loops) and 140 offsets  */
/* where the offset is again such a surface.                              */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/mat_lib.h"
#include "xfmt/iges_read.h"

namespace xfmt::iges {

namespace {

/* Any unit vector perpendicular to the unit N. */
void Perpendicular(const double *N, double *E)
{
    double A[3] = {0, 0, 0};
    A[std::fabs(N[0]) < 0.6 ? 0 : std::fabs(N[1]) < 0.6 ? 1 : 2] = 1;
    Cross(N, A, E);
    Unit(E);
}

void MapPoint(const VrnMatType M, double *P)
{
    double R[3];
    for (int j = 0; j < 3; j++)
        R[j] = P[0] * M[0][j] + P[1] * M[1][j] + P[2] * M[2][j] + M[3][j];
    std::copy(R, R + 3, P);
}

void MapVector(const VrnMatType M, double *V)
{
    double R[3];
    for (int j = 0; j < 3; j++)
        R[j] = V[0] * M[0][j] + V[1] * M[1][j] + V[2] * M[2][j];
    std::copy(R, R + 3, V);
}

/* The curve of C over our domain scaled to [0, 1], with its map's ranges */
/* both normalised.                                                       */
std::shared_ptr<Curve> Normalised(const Curve &C)
{
    std::shared_ptr<Curve> R = CopyCurve(C);
    double a, b;
    CagdCrvDomain(R->Crv, &a, &b);
    CagdCrvSetDomain(R->Crv, 0, 1);
    R->Map = C.Map.Normalised();
    for (MapPiece &P : R->Map.Pieces)
        P.S0 = (P.S0 - a) / (b - a), P.S1 = (P.S1 - a) / (b - a);
    return R;
}

/* A curve reparametrised by a monotone function of its parameter. */
struct ReparamFn {
    const CagdCrvStruct *Crv;
    const ParamMap *From, *To; /* s -> To(From^-1(s)). */
    static bool Eval(void *Data, double s, double P[3], double D[3])
    {
        auto *R = static_cast<ReparamFn *>(Data);
        double t = R->From->Inverse(s), dFrom, dTo, Dv[2][3];
        R->From->Eval(t, &dFrom);
        double u = R->To->Eval(t, &dTo);
        if (!(std::fabs(dFrom) > 0) || !CagdCrvEvalDerivsE3(R->Crv, u, 1, Dv))
            return false;
        for (int j = 0; j < 3; j++)
            P[j] = Dv[0][j], D[j] = Dv[1][j] * dTo / dFrom;
        return true;
    }
};

/* Offsets a line or arc profile by d along the side N (a unit vector at  */
/* its middle, perpendicular to it in its plane): the line moves, the arc */
/* keeps its centre and parametrisation. NULL when an arc would vanish.   */
std::shared_ptr<Curve> OffsetProfile(const Curve &C, const double *N, double d)
{
    std::shared_ptr<Curve> R = CopyCurve(C);
    VrnMatType M;
    MatGenUnitMat(M);
    if (C.Kind == Shape::Line) {
        for (int j = 0; j < 3; j++)
            M[3][j] = d * N[j];
    } else {
        double a, b, P[3];
        CagdCrvDomain(C.Crv, &a, &b);
        CagdCrvEvalE3(C.Crv, (a + b) / 2, P);
        double Rad[3] = {P[0] - C.Centre[0], P[1] - C.Centre[1], P[2] - C.Centre[2]};
        double r = std::sqrt(Dot(Rad, Rad)), r2 = r + (Dot(Rad, N) > 0 ? d : -d);
        if (!(r2 > 1e-12 * r))
            return nullptr;
        double s = r2 / r;
        for (int j = 0; j < 3; j++)
            M[j][j] = s, M[3][j] = C.Centre[j] * (1 - s);
    }
    CagdCrvMatTransform(R->Crv, M);
    return R;
}

} // namespace

void MapSurface(Surface &S, const VrnMatType M)
{
    if (S.Srf != nullptr)
        CagdSrfMatTransform(S.Srf, M);
    MapPoint(M, S.Org);
    MapVector(M, S.E1);
    MapVector(M, S.E2);
    MapVector(M, S.Axis);
    if (S.Profile)
        MapCurve(*S.Profile, M);
    /* The frame stays orthonormal: E1 kept, E2 and N made from it. */
    Cross(S.E1, S.E2, S.N);
    if (!Unit(S.N) || !Unit(S.E1)) {
        S.Kind = SrfShape::Other;
        return;
    }
    Cross(S.N, S.E1, S.E2);
}

/* 128, cut to its parameter range. */
Surface *Reader::SplineSurface(const Entity &E)
{
    long long K1, K2, M1, M2, Prop3;
    if (!Int(E, 0, K1) || !Int(E, 1, K2) || !Int(E, 2, M1) || !Int(E, 3, M2) || !Int(E, 6, Prop3))
        return nullptr;
    long long NP = (long long)E.P.size();
    if (K1 < 0 || K2 < 0 || M1 < 1 || M2 < 1 || K1 < M1 || K2 < M2 || K1 >= NP || K2 >= NP ||
        (K1 + 1) * (K2 + 1) > NP || M1 + 1 > CAGD_MAX_BSP_ORDER || M2 + 1 > CAGD_MAX_BSP_ORDER) {
        Warn(E, "bad B-spline surface sizes: upper indices %lld, %lld, degrees %lld, %lld", K1, K2, M1, M2);
        return nullptr;
    }
    size_t nu = size_t(K1 + 1), nv = size_t(K2 + 1), ou = size_t(M1 + 1), ov = size_t(M2 + 1), n = nu * nv;
    std::vector<double> U, V, W, Pt, Rng;
    size_t At = 9;
    if (!Reals(E, At, nu + ou, U) || !Reals(E, At + nu + ou, nv + ov, V) || !Reals(E, At + nu + ou + nv + ov, n, W) ||
        !Reals(E, At + nu + ou + nv + ov + n, 3 * n, Pt) || !Reals(E, At + nu + ou + nv + ov + 4 * n, 4, Rng))
        return nullptr;
    for (const auto *Kn : {&U, &V}) {
        size_t Len = Kn == &U ? nu : nv, Ord = Kn == &U ? ou : ov;
        for (size_t i = 1; i < Kn->size(); i++)
            if ((*Kn)[i] < (*Kn)[i - 1]) {
                Warn(E, "%c knots decrease", Kn == &U ? 'u' : 'v');
                return nullptr;
            }
        if (!((*Kn)[Ord - 1] < (*Kn)[Len])) {
            Warn(E, "empty %c domain", Kn == &U ? 'u' : 'v');
            return nullptr;
        }
    }
    bool Rational;
    if (!Weights(E, W, Pt, Prop3, &Rational))
        return nullptr;
    CagdSrfStruct *S = BspSrfNew(int(nu), int(nv), int(ou), int(ov), CAGD_MAKE_PT_TYPE(Rational, 3));
    std::copy(U.begin(), U.end(), S->UKnotVector);
    std::copy(V.begin(), V.end(), S->VKnotVector);
    for (size_t i = 0; i < n; i++) {
        double w = Rational ? W[i] : 1.0;
        if (Rational)
            S->Points[0][i] = w;
        for (int j = 0; j < 3; j++)
            S->Points[j + 1][i] = w * Pt[3 * i + j];
    }
    /* The parameter range of the file, when inside the knots' domain. */
    double Dom[4] = {U[ou - 1], U[nu], V[ov - 1], V[nv]};
    for (int d = 0; d < 2; d++) {
        double a = Rng[2 * d], b = Rng[2 * d + 1];
        if (a < b && (a > Dom[2 * d] || b < Dom[2 * d + 1])) {
            Dom[2 * d] = std::fmax(a, Dom[2 * d]), Dom[2 * d + 1] = std::fmin(b, Dom[2 * d + 1]);
            CagdSrfStruct *R =
                CagdSrfRegionFromSrf(S, Dom[2 * d], Dom[2 * d + 1], d == 0 ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR);
            CagdSrfFree(S);
            S = R;
        }
    }
    auto *Res = new Surface;
    Res->Srf = S;
    Res->U = ParamMap::Affine(Dom[0], Dom[1], Dom[0], Dom[1]);
    Res->V = ParamMap::Affine(Dom[2], Dom[3], Dom[2], Dom[3]);
    return Res;
}

/* 108: A x + B y + C z = D, a frame on it whose normal is (A, B, C). */
Surface *Reader::Plane(const Entity &E)
{
    std::vector<double> R;
    if (!Reals(E, 0, 4, R))
        return nullptr;
    double N[3] = {R[0], R[1], R[2]}, L = std::sqrt(Dot(N, N));
    if (!Unit(N)) {
        Warn(E, "plane of no normal");
        return nullptr;
    }
    auto *S = new Surface;
    S->Kind = SrfShape::Plane;
    std::copy(N, N + 3, S->N);
    for (int j = 0; j < 3; j++)
        S->Org[j] = N[j] * R[3] / L;
    Perpendicular(N, S->E1);
    Cross(N, S->E1, S->E2);
    S->U.Known = S->V.Known = false;
    return S;
}

/* The surface of Profile turned about the axis through A along the unit  */
/* Dir from angle SA to TA (right-handed), u along the profile and v the  */
/* angle as the file has them.                                            */
static Surface *Revolve(std::shared_ptr<Curve> Profile, const double *A, const double *Dir, double SA, double TA)
{
    double X[3], Y[3];
    Perpendicular(Dir, X);
    Cross(Dir, X, Y);
    VrnMatType ToAxis, FromAxis;
    MatGenUnitMat(ToAxis);
    MatGenUnitMat(FromAxis);
    const double *Cols[3] = {X, Y, Dir};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            ToAxis[i][j] = Cols[j][i], FromAxis[j][i] = Cols[j][i];
    for (int j = 0; j < 3; j++) {
        ToAxis[3][j] = -Dot(A, Cols[j]);
        FromAxis[3][j] = A[j];
    }
    CagdCrvStruct *Local = CagdCrvCopy(Profile->Crv);
    CagdCrvMatTransform(Local, ToAxis);
    CagdSrfStruct *Turned = CagdSurfaceRev2(Local, false, SA * 180 / M_PI, TA * 180 / M_PI);
    CagdCrvFree(Local);
    if (Turned == nullptr)
        return nullptr;
    CagdSrfMatTransform(Turned, FromAxis);
    auto *S = new Surface;
    S->Srf = CagdSrfReverse2(Turned);
    CagdSrfFree(Turned);
    S->U = Profile->Map;
    S->V = ParamMap::Arc(SA, TA, S->Srf->VKnotVector, S->Srf->VLength);
    S->Kind = SrfShape::Revolution;
    std::copy(A, A + 3, S->Org);
    std::copy(Dir, Dir + 3, S->Axis);
    S->SA = SA, S->TA = TA;
    S->Profile = std::move(Profile);
    return S;
}

/* 120: the profile turned about the axis line from its start to its end. */
Surface *Reader::Revolution(Entity &E)
{
    std::vector<double> R;
    Entity *LE = RefAt(E, 0, "axis"), *GE = RefAt(E, 1, "profile");
    if (LE == nullptr || GE == nullptr || !Reals(E, 2, 2, R))
        return nullptr;
    if (LE->Type != 110) {
        Warn(E, "the axis must be a line (110), not type %d", LE->Type);
        return nullptr;
    }
    double SA = R[0], TA = R[1];
    /* Files round a full turn. */
    if (std::fabs(TA - SA - 2 * M_PI) < 1e-8)
        TA = SA + 2 * M_PI;
    if (!(TA > SA) || TA - SA > 2 * M_PI) {
        Warn(E, "turn from %g to %g is not within one revolution", SA, TA);
        return nullptr;
    }
    const Curve *L = CurveOf(*LE), *G = CurveOf(*GE);
    if (L == nullptr || G == nullptr)
        return nullptr;
    double a, b, A[3], B[3];
    CagdCrvDomain(L->Crv, &a, &b);
    CagdCrvEvalE3(L->Crv, a, A);
    CagdCrvEvalE3(L->Crv, b, B);
    double Dir[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]};
    if (!Unit(Dir)) {
        Warn(E, "axis of no length");
        return nullptr;
    }
    Surface *S = Revolve(CopyCurve(*G), A, Dir, SA, TA);
    if (S == nullptr)
        Warn(E, "the profile cannot be turned");
    return S;
}

/* 122: the directrix moved along the line from its start to the given    */
/* point; u runs over the directrix normalised to [0, 1].                 */
static Surface *Extrude(std::shared_ptr<Curve> Profile, const double *Vec)
{
    CagdVecStruct V = {};
    std::copy(Vec, Vec + 3, V.Vec);
    auto *S = new Surface;
    S->Srf = CagdExtrudeSrf(Profile->Crv, &V);
    if (S->Srf == nullptr) {
        delete S;
        return nullptr;
    }
    S->U = Profile->Map.Known ? Profile->Map.Normalised() : Profile->Map;
    S->V = ParamMap::Affine(0, 1, 0, 1);
    S->Kind = SrfShape::Extrusion;
    std::copy(Vec, Vec + 3, S->Axis);
    S->Profile = std::move(Profile);
    return S;
}

Surface *Reader::Tabulated(Entity &E)
{
    std::vector<double> R;
    Entity *DE = RefAt(E, 0, "directrix");
    if (DE == nullptr || !Reals(E, 1, 3, R))
        return nullptr;
    const Curve *C = CurveOf(*DE);
    if (C == nullptr)
        return nullptr;
    double a, b, P[3];
    CagdCrvDomain(C->Crv, &a, &b);
    CagdCrvEvalE3(C->Crv, a, P);
    double Vec[3] = {R[0] - P[0], R[1] - P[1], R[2] - P[2]};
    if (!(std::sqrt(Dot(Vec, Vec)) > 1e-12 * CrvSize(C->Crv))) {
        Warn(E, "extrusion of no length");
        return nullptr;
    }
    return Extrude(CopyCurve(*C), Vec);
}

/* 118: straight rulings between the two curves at equal parameters (form */
/* 1) or equal arc length (form 0, the same for lines and circular arcs), */
/* the second reversed by the direction flag. Curves whose parameters our */
/* records follow differently are brought to one by refitting the second. */
Surface *Reader::Ruled(Entity &E)
{
    long long Flip;
    Entity *AE = RefAt(E, 0, "first curve"), *BE = RefAt(E, 1, "second curve");
    if (AE == nullptr || BE == nullptr || !Int(E, 2, Flip))
        return nullptr;
    const Curve *A = CurveOf(*AE), *B = CurveOf(*BE);
    if (A == nullptr || B == nullptr)
        return nullptr;
    if (E.Form == 0 && (A->Kind == Shape::Other || B->Kind == Shape::Other))
        Warn(E, "ruled by arc length: the rulings join points of equal parameters instead");
    std::shared_ptr<Curve> C1 = Normalised(*A), C2 = Normalised(*B);
    if (Flip == 1) {
        CagdCrvStruct *R = CagdCrvReverse(C2->Crv);
        CagdCrvFree(C2->Crv);
        C2->Crv = R;
        C2->Map = C2->Map.Reversed(0, 1);
    }
    std::shared_ptr<Curve> Fitted;
    if (C1->Map.Known && C2->Map.Known && !C1->Map.SameShape(C2->Map)) {
        ReparamFn Fn{C2->Crv, &C1->Map, &C2->Map};
        std::vector<double> Breaks;
        for (const MapPiece &P : C1->Map.Pieces)
            Breaks.push_back(P.S0);
        for (const MapPiece &P : C2->Map.Pieces)
            Breaks.push_back(C1->Map.Eval(C2->Map.Inverse(P.S0)));
        CagdCrvStruct *R = FitCurve(ReparamFn::Eval, &Fn, 0, 1, Breaks, 3, 1e-11 * CrvSize(C2->Crv));
        if (R == nullptr) {
            Warn(E, "the second curve cannot be brought to the first one's parameters");
            return nullptr;
        }
        CagdCrvFree(C2->Crv);
        C2->Crv = R;
        Fitted = C2;
    }
    auto *S = new Surface;
    S->Srf = CagdRuledSrf(C1->Crv, C2->Crv, 2, 2);
    if (S->Srf == nullptr) {
        Warn(E, "the curves do not make a ruled surface");
        delete S;
        return nullptr;
    }
    S->U = C1->Map;
    S->U.Known = C1->Map.Known && C2->Map.Known;
    S->V = ParamMap::Affine(0, 1, 0, 1);
    /* Rulings between unequal weights run with a rational parameter. */
    S->V.Known = Fitted == nullptr && CAGD_IS_RATIONAL_PT(C1->Crv->PType) == CAGD_IS_RATIONAL_PT(C2->Crv->PType) &&
                 (!CAGD_IS_RATIONAL_PT(C1->Crv->PType) || C1->Map.SameShape(C2->Map));
    return S;
}

/* 140: the base moved by d along its unit normal Su x Sv (a plane's own  */
/* normal). Exact for planes, planar surfaces and revolutions or         */
/* extrusions of lines and arcs, whose offsets are again such surfaces.   */
Surface *Reader::OffsetSurface(Entity &E)
{
    std::vector<double> R;
    Entity *BE = RefAt(E, 4, "base surface");
    if (BE == nullptr || !Reals(E, 0, 4, R))
        return nullptr;
    const double d = R[3];
    const Surface *B = SurfaceOf(*BE);
    if (B == nullptr)
        return nullptr;
    if (B->Kind == SrfShape::Plane) {
        auto *S = new Surface(*B);
        S->Profile = nullptr;
        for (int j = 0; j < 3; j++)
            S->Org[j] += d * B->N[j];
        return S;
    }
    auto Unsupported = [&]() {
        Warn(E, "offset of a free-form surface (D%d, type %d) is not supported", BE->DLine, BE->Type);
        return nullptr;
    };
    const Curve *P = B->Profile.get();
    if (P != nullptr && P->Kind != Shape::Other &&
        (B->Kind == SrfShape::Revolution || B->Kind == SrfShape::Extrusion)) {
        /* The normal at the profile's middle: in the meridian plane for a  */
        /* revolution, across the direction for an extrusion.              */
        double a, b, D[2][3], Sv[3] = {0, 0, 0}, N[3];
        CagdCrvDomain(P->Crv, &a, &b);
        CagdCrvEvalDerivsE3(P->Crv, (a + b) / 2, 1, D);
        if (B->Kind == SrfShape::Revolution) {
            double r[3] = {D[0][0] - B->Org[0], D[0][1] - B->Org[1], D[0][2] - B->Org[2]};
            Cross(B->Axis, r, Sv);
        } else {
            std::copy(B->Axis, B->Axis + 3, Sv);
        }
        Cross(D[1], Sv, N);
        /* A profile in one plane with the axis (the direction across it). */
        bool Planar = true;
        if (P->Kind == Shape::Arc) {
            double Off[3] = {P->Centre[0] - B->Org[0], P->Centre[1] - B->Org[1], P->Centre[2] - B->Org[2]},
                   Ax[3] = {B->Axis[0], B->Axis[1], B->Axis[2]};
            Unit(Ax);
            Planar = B->Kind == SrfShape::Revolution
                         ? std::fabs(Dot(P->Normal, Ax)) < 1e-12 &&
                               std::fabs(Dot(Off, P->Normal)) < 1e-12 * (SrfSize(B->Srf) + 1)
                         : std::fabs(std::fabs(Dot(P->Normal, Ax)) - 1) < 1e-12;
        }
        if (Planar && Unit(N)) {
            std::shared_ptr<Curve> O = OffsetProfile(*P, N, d);
            if (O == nullptr) {
                Warn(E, "offset to no radius");
                return nullptr;
            }
            return B->Kind == SrfShape::Revolution ? Revolve(O, B->Org, B->Axis, B->SA, B->TA) : Extrude(O, B->Axis);
        }
    }
    /* A planar base: every control point moves by d N. */
    CagdSrfStruct *Srf = B->Srf;
    double Dom[4], D[3][3], N[3];
    CagdSrfDomain(Srf, &Dom[0], &Dom[1], &Dom[2], &Dom[3]);
    CagdSrfEvalDerivsE3(Srf, (Dom[0] + Dom[1]) / 2, (Dom[2] + Dom[3]) / 2, 1, D);
    Cross(D[1], D[2], N);
    if (!Unit(N))
        return Unsupported();
    int n = Srf->ULength * Srf->VLength;
    bool Rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    double Tol = 1e-12 * SrfSize(Srf);
    for (int i = 0; i < n; i++) {
        double Q[3];
        CagdCoerceToE3(Q, Srf->Points, i, Srf->PType);
        double Off[3] = {Q[0] - D[0][0], Q[1] - D[0][1], Q[2] - D[0][2]};
        if (std::fabs(Dot(Off, N)) > Tol)
            return Unsupported();
    }
    auto *S = new Surface;
    S->Srf = CagdSrfCopy(Srf);
    for (int i = 0; i < n; i++) {
        double w = Rational ? S->Srf->Points[0][i] : 1.0;
        for (int j = 0; j < 3; j++)
            S->Srf->Points[j + 1][i] += w * d * N[j];
    }
    S->U = B->U;
    S->V = B->V;
    return S;
}

Surface *Reader::MakeSurface(Entity &E)
{
    switch (E.Type) {
    case 108: return Plane(E);
    case 118: return Ruled(E);
    case 120: return Revolution(E);
    case 122: return Tabulated(E);
    case 128: return SplineSurface(E);
    case 140: return OffsetSurface(E);
    default: Warn(E, "not a surface entity this reader knows"); return nullptr;
    }
}

} // namespace xfmt::iges
