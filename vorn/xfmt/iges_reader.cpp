/* IGES reader: entities of a parsed file into curves, surfaces, trimmed   */
/* surfaces, polys, points and lists. Every pointer is checked before use */
/* and every count against the parameters actually present.              */
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <map>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/mat_lib.h"
#include "vorn/vrn_base.h"
#include "xfmt/iges_internal.h"
#include "xfmt/xfmt_internal.h"

IPIgesLoadParamsStruct IPIgesLoadDfltParams = {0, 0, 1, 0, 1, 1};

void IPIgesLoadFileSetDefaultParameters(int ClipTrimmedSrfs, int DumpAll, int IgnoreGrouping, int ConvertApprox,
                                        int ApplyTransforms, int Messages)
{
    IPIgesLoadDfltParams = {ClipTrimmedSrfs != 0, DumpAll != 0, IgnoreGrouping != 0,
                            ConvertApprox != 0,   ApplyTransforms != 0, Messages != 0};
}

namespace {

using xfmt::iges::Entity;
using xfmt::iges::Param;

constexpr int MaxDepth = 32;    /* Nesting of groups, composites and matrices. */

/* Collects the objects of one level; polys of one kind merge into the     */
/* first of that kind.                                                     */
class Collector {
  public:
    void Add(IPObjectStruct *O)
    {
        if (O == nullptr)
            return;
        if (IP_IS_POLY_OBJ(O)) {
            if (O->U.Pl == nullptr) {
                IPFreeObject(O);
                return;
            }
            int Kind = O->Tags & IP_OBJ_POLY_KIND_MASK;
            auto It = Merge.find(Kind);
            if (It != Merge.end()) {
                It->second->Pnext = O->U.Pl;
                It->second = IPGetLastPoly(O->U.Pl);
                O->U.Pl = nullptr;
                IPFreeObject(O);
                return;
            }
            Merge[Kind] = IPGetLastPoly(O->U.Pl);
        }
        Objs.push_back(O);
    }
    std::vector<IPObjectStruct *> Objs;

  private:
    std::map<int, IPPolygonStruct *> Merge;    /* Kind -> last polygon of its object. */
};

class Reader {
  public:
    Reader(const char *FileName, xfmt::iges::File &F, const IPIgesLoadParamsStruct &Prm)
        : FileName(FileName), F(F), Prm(Prm), Busy(F.Ents.size(), 0)
    {
    }
    IPObjectStruct *Run();

  private:
    const char *FileName;
    xfmt::iges::File &F;
    const IPIgesLoadParamsStruct &Prm;
    std::vector<char> Busy;
    std::map<int, int> Unsupported;     /* Type -> count. */
    int Depth = 0;

    void Warn(const Entity &E, const char *Fmt, ...) __attribute__((format(printf, 3, 4)));
    Entity *Ref(long long Ptr, const Entity &From, const char *What);
    bool Reals(const Entity &E, size_t First, size_t Count, std::vector<double> &R);
    bool Int(const Entity &E, size_t i, long long &I);
    bool Matrix(const Entity &E, VrnMatType M);
    void Transform(const Entity &E, IPObjectStruct *O);
    void Color(const Entity &E, IPObjectStruct *O);
    bool Weights(const Entity &E, const std::vector<double> &W, const std::vector<double> &Pt, long long Prop3,
                 bool *Rational);
    CagdCrvStruct *Spline(const Entity &E, int Dim);
    CagdCrvStruct *Linear(const std::vector<double> &Pts, int Dim);
    CagdCrvStruct *Arc(const Entity &E, int Dim);
    bool Path(const Entity &E, std::vector<double> &Pts, bool &Closed);
    bool Segments(Entity &E, int Dim, std::vector<CagdCrvStruct *> &Segs);
    CagdSrfStruct *Surface(Entity &E);
    TrimCrvStruct *Loop(Entity &E, const Entity &Srf);
    IPObjectStruct *Trimmed(Entity &E);
    IPObjectStruct *Group(Entity &E);
    IPObjectStruct *Object(Entity &E);
    IPObjectStruct *ObjectOf(Entity &E);
    void MarkReferenced(std::vector<char> &Refd);
};

/* Marks an entity as being built, against reference cycles and depth. */
class Enter {
  public:
    Enter(std::vector<char> &Busy, size_t i, int &Depth) : Busy(Busy), i(i), Depth(Depth)
    {
        Ok = !Busy[i] && Depth < MaxDepth;
        if (Ok)
            Busy[i] = 1, Depth++;
    }
    ~Enter()
    {
        if (Ok)
            Busy[i] = 0, Depth--;
    }
    bool Ok;

  private:
    std::vector<char> &Busy;
    size_t i;
    int &Depth;
};

void Reader::Warn(const Entity &E, const char *Fmt, ...)
{
    va_list Args, Copy;
    va_start(Args, Fmt);
    va_copy(Copy, Args);
    int Len = std::vsnprintf(nullptr, 0, Fmt, Copy);
    va_end(Copy);
    std::string Text(Len > 0 ? size_t(Len) : 0, '\0');
    if (Len > 0)
        std::vsnprintf(Text.data(), Text.size() + 1, Fmt, Args);
    va_end(Args);
    xfmt::Warn(FileName, F.DFirstLine + E.DLine - 1, "entity D%d (type %d): %s", E.DLine, E.Type, Text.c_str());
}

Entity *Reader::Ref(long long Ptr, const Entity &From, const char *What)
{
    if (Ptr < 1 || Ptr % 2 == 0 || (Ptr - 1) / 2 >= (long long)F.Ents.size()) {
        Warn(From, "%s pointer %lld is not a directory entry", What, Ptr);
        return nullptr;
    }
    Entity *E = &F.Ents[size_t((Ptr - 1) / 2)];
    return E->Ok ? E : nullptr;     /* A broken entity was reported already. */
}

bool Reader::Int(const Entity &E, size_t i, long long &I)
{
    if (i >= E.P.size() || !xfmt::iges::ToInt(E.P[i], I)) {
        Warn(E, i >= E.P.size() ? "parameter %zu missing" : "parameter %zu is not an integer", i + 1);
        return false;
    }
    return true;
}

bool Reader::Reals(const Entity &E, size_t First, size_t Count, std::vector<double> &R)
{
    if (First > E.P.size() || Count > E.P.size() - First) {
        Warn(E, "%zu parameters expected, %zu present", First + Count, E.P.size());
        return false;
    }
    R.resize(Count);
    for (size_t i = 0; i < Count; i++)
        if (!xfmt::iges::ToReal(E.P[First + i], R[i])) {
            Warn(E, "parameter %zu is not a number", First + i + 1);
            return false;
        }
    return true;
}

/* The row-vector matrix of E's 124 chain (unit without one). */
bool Reader::Matrix(const Entity &E, VrnMatType M)
{
    MatGenUnitMat(M);
    const Entity *Cur = &E;
    for (int n = 0; Prm.ApplyTransforms && Cur->XformPtr != 0; n++) {
        Entity *T = Ref(Cur->XformPtr, *Cur, "matrix");
        std::vector<double> R;
        if (T == nullptr || n >= MaxDepth || T->Type != 124 || !Reals(*T, 0, 12, R)) {
            if (T != nullptr && (n >= MaxDepth || T->Type != 124))
                Warn(*Cur, "matrix pointer to a chain too long or not to a matrix entity");
            return false;
        }
        VrnMatType A, Prod;
        MatGenUnitMat(A);
        for (int i = 0; i < 3; i++) {
            for (int j = 0; j < 3; j++)
                A[j][i] = R[4 * i + j];
            A[3][i] = R[4 * i + 3];
        }
        MatMultTwo4by4(Prod, M, A);
        std::memcpy(M, Prod, sizeof(VrnMatType));
        Cur = T;
    }
    return true;
}

void Reader::Transform(const Entity &E, IPObjectStruct *O)
{
    VrnMatType M;
    if (E.XformPtr == 0 || !Matrix(E, M) || MatIsUnitMatrix(M, 0.0))
        return;
    switch (O->ObjType) {
        case IP_OBJ_CURVE:
            for (CagdCrvStruct *c = O->U.Crvs; c; c = c->Pnext)
                CagdCrvMatTransform(c, M);
            break;
        case IP_OBJ_SURFACE:
            CagdSrfMatTransform(O->U.Srfs, M);
            break;
        case IP_OBJ_TRIMSRF:
            CagdSrfMatTransform(O->U.TrimSrfs->Srf, M);
            break;
        case IP_OBJ_POINT:
            xfmt::MapPoint(M, O->U.Pt, O->U.Pt);
            break;
        case IP_OBJ_POLY:
            for (IPPolygonStruct *Pl = O->U.Pl; Pl; Pl = Pl->Pnext) {
                IPVertexStruct *V = Pl->PVertex;
                do {
                    xfmt::MapPoint(M, V->Coord, V->Coord);
                    V = V->Pnext;
                } while (V && V != Pl->PVertex);
                if (IP_IS_POLYGON_OBJ(O))
                    IPUpdatePolyPlane(Pl);
            }
            break;
        case IP_OBJ_LIST_OBJ:
            for (int i = 0; i < IPListObjectLength(O); i++) {
                IPObjectStruct *Sub = IPListObjectGet(O, i);
                if (IP_IS_CRV_OBJ(Sub))
                    for (CagdCrvStruct *c = Sub->U.Crvs; c; c = c->Pnext)
                        CagdCrvMatTransform(c, M);
            }
            break;
        default:
            break;
    }
}

void Reader::Color(const Entity &E, IPObjectStruct *O)
{
    static const int Std[9][3] = {{0, 0, 0},       {0, 0, 0},     {255, 0, 0},   {0, 255, 0},    {0, 0, 255},
                                  {255, 255, 0}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    if (E.Color > 0 && E.Color <= 8) {
        AttrIDSetObjectRGBColor(O, Std[E.Color][0], Std[E.Color][1], Std[E.Color][2]);
    } else if (E.Color < 0) {
        Entity *C = Ref(-(long long)E.Color, E, "colour");
        std::vector<double> R;
        if (C != nullptr && C->Type == 314 && Reals(*C, 0, 3, R)) {
            int c[3];
            for (int j = 0; j < 3; j++)
                c[j] = int(std::lround(std::fmin(std::fmax(R[j], 0.0), 100.0) * 2.55));
            AttrIDSetObjectRGBColor(O, c[0], c[1], c[2]);
        }
    }
}

/* Whether every weight is positive and the weighted coordinates stay     */
/* finite; *Rational where the weights differ and the entity does not say */
/* it is polynomial (Prop3).                                              */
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

/* 126: a B-spline of Dim (2 or 3) coordinates, rational where its weights */
/* differ, cut to its parameter range.                                     */
CagdCrvStruct *Reader::Spline(const Entity &E, int Dim)
{
    long long K, M, Prop3;
    if (!Int(E, 0, K) || !Int(E, 1, M) || !Int(E, 4, Prop3))
        return nullptr;
    if (K < 0 || M < 1 || K < M || K + 1 > (long long)E.P.size()) {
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
    CagdCrvStruct *C = BspCrvNew(int(n), int(Ord), CAGD_MAKE_PT_TYPE(Rational, Dim));
    std::copy(Kn.begin(), Kn.end(), C->KnotVector);
    for (size_t i = 0; i < n; i++) {
        double w = Rational ? W[i] : 1.0;
        if (Rational)
            C->Points[0][i] = w;
        for (int j = 0; j < Dim; j++)
            C->Points[j + 1][i] = w * Pt[3 * i + j];
    }
    double T0 = Kn[Ord - 1], T1 = Kn[n];
    if (Rng[0] < Rng[1] && (Rng[0] > T0 || Rng[1] < T1)) {
        CagdCrvStruct *R = CagdCrvRegionFromCrv(C, std::fmax(Rng[0], T0), std::fmin(Rng[1], T1));
        CagdCrvFree(C);
        C = R;
    }
    return C;
}

/* 100: a circular arc, counter-clockwise from its start to its end about */
/* its centre in the plane z = ZT (a full circle when they coincide), as  */
/* rational quadratic spans of at most 90 degrees.                        */
CagdCrvStruct *Reader::Arc(const Entity &E, int Dim)
{
    std::vector<double> R;
    if (!Reals(E, 0, 7, R))
        return nullptr;
    double Z = R[0], C[2] = {R[1], R[2]};
    double Rad = std::hypot(R[3] - C[0], R[4] - C[1]);
    if (!(Rad > 0) || !std::isfinite(Rad)) {
        Warn(E, "arc of no radius");
        return nullptr;
    }
    double A0 = std::atan2(R[4] - C[1], R[3] - C[0]), A1 = std::atan2(R[6] - C[1], R[5] - C[0]);
    double Sweep = A1 - A0;
    while (Sweep <= 1e-12)
        Sweep += 2 * M_PI;
    int n = int(std::ceil(Sweep / (M_PI / 2) - 1e-9));
    double h = Sweep / n, w = std::cos(h / 2);
    CagdCrvStruct *Crv = BspCrvNew(2 * n + 1, 3, CAGD_MAKE_PT_TYPE(true, Dim));
    for (int i = 0; i < 2 * n + 4; i++)
        Crv->KnotVector[i] = std::fmin(std::fmax((i - 1) / 2, 0), n);
    for (int i = 0; i <= 2 * n; i++) {
        double a = A0 + h * i / 2, r = i % 2 ? Rad / w : Rad, wi = i % 2 ? w : 1.0;
        double P[3] = {C[0] + r * std::cos(a), C[1] + r * std::sin(a), Z};
        Crv->Points[0][i] = wi;
        for (int j = 0; j < Dim; j++)
            Crv->Points[j + 1][i] = wi * P[j];
    }
    return Crv;
}

/* A linear B-spline through Pts (Dim of each three coordinates used). */
CagdCrvStruct *Reader::Linear(const std::vector<double> &Pts, int Dim)
{
    int n = int(Pts.size() / 3);
    CagdCrvStruct *C = BspCrvNew(n, 2, CAGD_MAKE_PT_TYPE(false, Dim));
    for (int i = 0; i < n + 2; i++)
        C->KnotVector[i] = std::fmin(std::fmax(i - 1, 0), n - 1);
    for (int i = 0; i < n; i++)
        for (int j = 0; j < Dim; j++)
            C->Points[j + 1][i] = Pts[3 * i + j];
    return C;
}

/* The points of a 106 (forms 1-3, 11-13, 63) or 110, as triples. */
bool Reader::Path(const Entity &E, std::vector<double> &Pts, bool &Closed)
{
    std::vector<double> R;
    Closed = false;
    if (E.Type == 110) {
        if (!Reals(E, 0, 6, Pts))
            return false;
        return true;
    }
    long long IP, N;
    if (!Int(E, 0, IP) || !Int(E, 1, N))
        return false;
    if (IP < 1 || IP > 3 || N < 1 || N > (long long)E.P.size()) {
        Warn(E, "bad copious data: interpretation %lld, %lld points", IP, N);
        return false;
    }
    size_t Tuple = IP == 1 ? 2 : IP == 2 ? 3 : 6;
    double ZT = 0;
    size_t First = 2;
    if (IP == 1) {
        if (!Reals(E, 2, 1, R))
            return false;
        ZT = R[0], First = 3;
    }
    if (!Reals(E, First, Tuple * size_t(N), R))
        return false;
    Pts.resize(3 * size_t(N));
    for (size_t i = 0; i < size_t(N); i++) {
        Pts[3 * i] = R[Tuple * i];
        Pts[3 * i + 1] = R[Tuple * i + 1];
        Pts[3 * i + 2] = IP == 1 ? ZT : R[Tuple * i + 2];
    }
    size_t L = Pts.size() - 3;
    /* Closed when the last point repeats the first of at least three others. */
    bool Repeat = N > 3 && std::equal(Pts.begin(), Pts.begin() + 3, Pts.begin() + L);
    Closed = Repeat || (E.Form == 63 && N > 2);
    if (Repeat)
        Pts.resize(L);
    return true;
}

/* Parameter- (Dim 2) or model-space (Dim 3) curve segments of a 126, 110, */
/* 106 path or 102 composite of them.                                      */
bool Reader::Segments(Entity &E, int Dim, std::vector<CagdCrvStruct *> &Segs)
{
    CagdCrvStruct *C = nullptr;
    if (E.Type == 126) {
        C = Spline(E, Dim);
    } else if (E.Type == 100) {
        C = Arc(E, Dim);
    } else if (E.Type == 110 || (E.Type == 106 && E.Form >= 11 && E.Form <= 63)) {
        std::vector<double> Pts;
        bool Closed;
        if (!Path(E, Pts, Closed))
            return false;
        if (Closed)
            Pts.insert(Pts.end(), Pts.begin(), Pts.begin() + 3);
        if (Pts.size() < 6) {
            Warn(E, "a path of one point");
            return false;
        }
        C = Linear(Pts, Dim);
    } else if (E.Type == 102) {
        long long N;
        if (!Int(E, 0, N))
            return false;
        if (N < 1 || N >= (long long)E.P.size()) {
            Warn(E, "composite curve of %lld segments with %zu parameters", N, E.P.size());
            return false;
        }
        for (long long i = 0; i < N; i++) {
            long long Ptr;
            Entity *S;
            if (!Int(E, size_t(i + 1), Ptr) || (S = Ref(Ptr, E, "segment")) == nullptr)
                return false;
            Enter In(Busy, size_t(S->DLine / 2), Depth);
            if (!In.Ok) {
                Warn(E, "refers to itself or nests too deep");
                return false;
            }
            if (!Segments(*S, Dim, Segs))
                return false;
        }
        return true;
    } else {
        Warn(E, "not a curve entity this reader knows");
        return false;
    }
    if (C == nullptr)
        return false;
    IPObjectStruct Tmp;
    std::memset(&Tmp, 0, sizeof(Tmp));
    Tmp.ObjType = IP_OBJ_CURVE;
    Tmp.U.Crvs = C;
    Transform(E, &Tmp);
    Segs.push_back(C);
    return true;
}

/* 128. */
CagdSrfStruct *Reader::Surface(Entity &E)
{
    if (E.Type != 128) {
        Warn(E, "a trimmed surface's base surface must be a B-spline surface (128)");
        return nullptr;
    }
    long long K1, K2, M1, M2, Prop3;
    if (!Int(E, 0, K1) || !Int(E, 1, K2) || !Int(E, 2, M1) || !Int(E, 3, M2) || !Int(E, 6, Prop3))
        return nullptr;
    long long NP = (long long)E.P.size();
    if (K1 < 0 || K2 < 0 || M1 < 1 || M2 < 1 || K1 < M1 || K2 < M2 || K1 >= NP || K2 >= NP ||
        (K1 + 1) * (K2 + 1) > NP) {
        Warn(E, "bad B-spline surface sizes: upper indices %lld, %lld, degrees %lld, %lld", K1, K2, M1, M2);
        return nullptr;
    }
    size_t nu = size_t(K1 + 1), nv = size_t(K2 + 1), ou = size_t(M1 + 1), ov = size_t(M2 + 1), n = nu * nv;
    std::vector<double> U, V, W, Pt, Rng;
    size_t At = 9;
    if (!Reals(E, At, nu + ou, U) || !Reals(E, At + nu + ou, nv + ov, V) ||
        !Reals(E, At + nu + ou + nv + ov, n, W) || !Reals(E, At + nu + ou + nv + ov + n, 3 * n, Pt) ||
        !Reals(E, At + nu + ou + nv + ov + 4 * n, 4, Rng))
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
    const double Dom[4] = {U[ou - 1], U[nu], V[ov - 1], V[nv]};
    for (int d = 0; d < 2; d++) {
        double a = Rng[2 * d], b = Rng[2 * d + 1];
        if (a < b && (a > Dom[2 * d] || b < Dom[2 * d + 1])) {
            CagdSrfStruct *R = CagdSrfRegionFromSrf(S, std::fmax(a, Dom[2 * d]), std::fmin(b, Dom[2 * d + 1]),
                                                    d == 0 ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR);
            CagdSrfFree(S);
            S = R;
        }
    }
    IPObjectStruct Tmp;
    std::memset(&Tmp, 0, sizeof(Tmp));
    Tmp.ObjType = IP_OBJ_SURFACE;
    Tmp.U.Srfs = S;
    Transform(E, &Tmp);
    return S;
}

/* One trimming loop from a 142 curve on surface. */
TrimCrvStruct *Reader::Loop(Entity &E, const Entity &Srf)
{
    long long Sptr, Bptr;
    if (E.Type != 142) {
        Warn(E, "a trimming loop must be a curve on surface (142)");
        return nullptr;
    }
    if (!Int(E, 1, Sptr) || !Int(E, 2, Bptr))
        return nullptr;
    if (Sptr != Srf.DLine)
        Warn(E, "curve on surface names surface D%lld, not D%d of its trimmed surface", Sptr, Srf.DLine);
    Entity *B = Bptr == 0 ? nullptr : Ref(Bptr, E, "parameter curve");
    std::vector<CagdCrvStruct *> Segs;
    if (B == nullptr || !Segments(*B, 2, Segs)) {
        if (Bptr == 0)
            Warn(E, "trimming loop without a parameter-space curve; skipped");
        for (CagdCrvStruct *c : Segs)
            CagdCrvFree(c);
        return nullptr;
    }
    TrimCrvSegStruct *List = nullptr;
    for (size_t i = Segs.size(); i-- > 0;) {
        TrimCrvSegStruct *S = TrimCrvSegNew(Segs[i], nullptr);
        S->Pnext = List;
        List = S;
    }
    return TrimCrvNew(List);
}

/* 144. */
IPObjectStruct *Reader::Trimmed(Entity &E)
{
    long long Pts, N1, N2, Pto;
    if (!Int(E, 0, Pts) || !Int(E, 1, N1) || !Int(E, 2, N2) || !Int(E, 3, Pto))
        return nullptr;
    if (N2 < 0 || N2 > (long long)E.P.size() - 4) {
        Warn(E, "%lld inner boundaries with %zu parameters", N2, E.P.size());
        return nullptr;
    }
    Entity *SE = Ref(Pts, E, "surface");
    CagdSrfStruct *Srf = SE ? Surface(*SE) : nullptr;
    if (Srf == nullptr)
        return nullptr;
    TrimCrvStruct *Outer = nullptr, *Inner = nullptr;
    if (N1 != 0) {
        Entity *OE = Ref(Pto, E, "outer boundary");
        Outer = OE ? Loop(*OE, *SE) : nullptr;
        if (Outer == nullptr)
            Warn(E, "outer boundary unusable: the surface's domain bounds it");
    }
    for (long long i = 0; i < N2; i++) {
        long long Ptr;
        Entity *IE = Int(E, size_t(4 + i), Ptr) ? Ref(Ptr, E, "inner boundary") : nullptr;
        TrimCrvStruct *L = IE ? Loop(*IE, *SE) : nullptr;
        if (L != nullptr)
            Inner = static_cast<TrimCrvStruct *>(CagdListAppend(Inner, L));
    }
    if (Prm.ClipTrimmedSrfs && Outer != nullptr) {
        /* The parameter box of the outer loop's control points. */
        double Box[4] = {VORN_INFNTY, -VORN_INFNTY, VORN_INFNTY, -VORN_INFNTY};
        for (TrimCrvSegStruct *S = Outer->TrimCrvSegList; S; S = S->Pnext)
            for (int i = 0; i < S->UVCrv->Length; i++) {
                double uv[2];
                CagdCoerceToE2(uv, S->UVCrv->Points, i, S->UVCrv->PType);
                Box[0] = std::fmin(Box[0], uv[0]), Box[1] = std::fmax(Box[1], uv[0]);
                Box[2] = std::fmin(Box[2], uv[1]), Box[3] = std::fmax(Box[3], uv[1]);
            }
        double Dom[4];
        CagdSrfDomain(Srf, &Dom[0], &Dom[1], &Dom[2], &Dom[3]);
        for (int d = 0; d < 2; d++) {
            double a = std::fmax(Box[2 * d], Dom[2 * d]), b = std::fmin(Box[2 * d + 1], Dom[2 * d + 1]);
            if (a < b && (a > Dom[2 * d] || b < Dom[2 * d + 1])) {
                CagdSrfStruct *R = CagdSrfRegionFromSrf(Srf, a, b, d == 0 ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR);
                CagdSrfFree(Srf);
                Srf = R;
            }
        }
    }
    TrimSrfStruct *TS;
    if (Outer != nullptr) {
        Outer->Pnext = Inner;
        TS = TrimSrfNew(Srf, Outer, true);
    } else {
        TS = TrimSrfNew(Srf, Inner, false);
    }
    if (TS == nullptr) {
        Warn(E, "the trimming loops do not make a trimmed surface");
        return nullptr;
    }
    return IPGenTRIMSRFObject(TS);
}

/* 402: a list of the members' objects, or the one poly object they make. */
IPObjectStruct *Reader::Group(Entity &E)
{
    long long N;
    if (!Int(E, 0, N))
        return nullptr;
    if (N < 0 || N >= (long long)E.P.size()) {
        Warn(E, "group of %lld members with %zu parameters", N, E.P.size());
        return nullptr;
    }
    Collector C;
    for (long long i = 0; i < N; i++) {
        long long Ptr;
        Entity *M = Int(E, size_t(i + 1), Ptr) ? Ref(Ptr, E, "member") : nullptr;
        if (M != nullptr)
            C.Add(Object(*M));
    }
    if (C.Objs.size() == 1 && IP_IS_POLY_OBJ(C.Objs[0]))
        return C.Objs[0];
    IPObjectStruct *L = IPGenLISTObject(nullptr);
    for (IPObjectStruct *O : C.Objs)
        IPListObjectAppend(L, O);
    return L;
}

IPObjectStruct *Reader::ObjectOf(Entity &E)
{
    switch (E.Type) {
        case 116: {
            std::vector<double> R;
            return Reals(E, 0, 3, R) ? IPGenPTObject(R[0], R[1], R[2]) : nullptr;
        }
        case 110:
        case 106: {
            std::vector<double> Pts;
            bool Closed;
            if (!Path(E, Pts, Closed))
                return nullptr;
            bool Points = E.Type == 106 && E.Form <= 3;
            if (!Points && Pts.size() < 6) {
                Warn(E, "a path of one point");
                return nullptr;
            }
            IPVertexStruct *V = nullptr;
            for (size_t i = Pts.size() / 3; i-- > 0;) {
                V = IPAllocVertex2(V);
                std::memcpy(V->Coord, &Pts[3 * i], sizeof(V->Coord));
            }
            IPPolygonStruct *Pl = IPAllocPolygon(0, V, nullptr);
            if (Points)
                return IPGenPOINTLISTObject(Pl);
            if (!Closed)
                return IPGenPOLYLINEObject(Pl);
            if (IPUpdatePolyPlane(Pl))
                Pl->Tags |= IP_POLY_PLANE_TAG;
            return IPGenPOLYObject(Pl);
        }
        case 100:
        case 126:
        case 102: {
            std::vector<CagdCrvStruct *> Segs;
            if (!Segments(E, 3, Segs)) {
                for (CagdCrvStruct *c : Segs)
                    CagdCrvFree(c);
                return nullptr;
            }
            if (Segs.size() == 1)
                return IPGenCRVObject(Segs[0]);
            IPObjectStruct *L = IPGenLISTObject(nullptr);
            for (CagdCrvStruct *c : Segs)
                IPListObjectAppend(L, IPGenCRVObject(c));
            return L;
        }
        case 128: {
            CagdSrfStruct *S = Surface(E);
            return S ? IPGenSRFObject(S) : nullptr;
        }
        case 144:
            return Trimmed(E);
        case 402:
            return Group(E);
        default:
            Unsupported[E.Type]++;
            return nullptr;
    }
}

/* The object of an entity with its name, colour and (for points and     */
/* polys, whose builders do not) its matrix.                              */
IPObjectStruct *Reader::Object(Entity &E)
{
    Enter In(Busy, size_t(E.DLine / 2), Depth);
    if (!In.Ok) {
        Warn(E, "refers to itself or nests too deep");
        return nullptr;
    }
    IPObjectStruct *O = ObjectOf(E);
    if (O == nullptr)
        return nullptr;
    if (E.Type == 116 || E.Type == 110 || E.Type == 106 || E.Type == 102 || E.Type == 144)
        Transform(E, O);
    if (!E.Label.empty())
        IPSetObjectName(O, xfmt::OneLine(E.Label).c_str());
    Color(E, O);
    IPObjectStruct *Polys = nullptr;
    if (Prm.ConvertApprox && (IP_IS_CRV_OBJ(O) || IP_IS_SRF_OBJ(O) || IP_IS_TRIMSRF_OBJ(O)) &&
        (Polys = IPConvertFreeForm(O, &IPFFCState)) != nullptr) {
        /* What cannot be converted stays as it is. */
        IPFreeObject(O);
        if (Polys->Pnext != nullptr) {
            O = IPGenLISTObject(nullptr);
            while (Polys) {
                IPObjectStruct *Next = Polys->Pnext;
                Polys->Pnext = nullptr;
                IPListObjectAppend(O, Polys);
                Polys = Next;
            }
        } else {
            O = Polys;
        }
    }
    return O;
}

/* Entities that are parts of others, hence not objects of their own. */
void Reader::MarkReferenced(std::vector<char> &Refd)
{
    auto Mark = [&](const Param &P) {
        long long Ptr;
        if (xfmt::iges::ToInt(P, Ptr) && Ptr >= 1 && Ptr % 2 == 1 && (Ptr - 1) / 2 < (long long)Refd.size())
            Refd[size_t((Ptr - 1) / 2)] = 1;
    };
    for (const Entity &E : F.Ents) {
        if (!E.Ok)
            continue;
        size_t From = 0, To = 0;
        if (E.Type == 144)
            From = 0, To = E.P.size();
        else if (E.Type == 142)
            From = 1, To = std::min<size_t>(4, E.P.size());
        else if (E.Type == 102 || (E.Type == 402 && !Prm.IgnoreGrouping))
            From = 1, To = E.P.size();
        for (size_t i = From; i < To; i++)
            if (E.Type != 144 || i == 0 || i >= 3)
                Mark(E.P[i]);
    }
}

IPObjectStruct *Reader::Run()
{
    std::vector<char> Refd(F.Ents.size(), 0);
    MarkReferenced(Refd);
    Collector Top;
    for (size_t i = 0; i < F.Ents.size(); i++) {
        Entity &E = F.Ents[i];
        if (Prm.DumpAll)
            VornInformationMsgPrintf("%s: D%d type %d form %d status %02d%02d%02d%02d%s%s%s\n", FileName, E.DLine,
                                     E.Type, E.Form, E.Status[0], E.Status[1], E.Status[2], E.Status[3],
                                     E.Label.empty() ? "" : " \"", E.Label.c_str(), E.Label.empty() ? "" : "\"");
        bool Physical = E.Status[1] == 1 || E.Status[1] == 3;
        if (!E.Ok || Refd[i] || Physical || E.Type == 124 || E.Type == 314 || E.Type == 142 ||
            (E.Type == 402 && Prm.IgnoreGrouping))
            continue;
        Top.Add(Object(E));
    }
    for (auto [Type, Count] : Unsupported)
        xfmt::Warn(FileName, F.DFirstLine, "%d entities of type %d are not supported; skipped", Count, Type);
    return xfmt::SingleOrList(Top.Objs);
}

} // namespace

IPObjectStruct *IPIgesLoadFile(const char *FileName, const IPIgesLoadParamsStruct *Params)
{
    const IPIgesLoadParamsStruct &Prm = Params ? *Params : IPIgesLoadDfltParams;
    std::string Data;
    if (!xfmt::ReadWholeFile(FileName, Data))
        return nullptr;
    xfmt::iges::File F;
    if (!xfmt::iges::ParseFile(FileName, Data, F))
        return nullptr;
    IPObjectStruct *PObj = Reader(FileName, F, Prm).Run();
    if (PObj == nullptr && Prm.Messages)
        VornWarningMsgPrintf("%s: no geometry read.\n", FileName);
    else if (Prm.Messages)
        VornInformationMsgPrintf("Read %zu IGES entities from \"%s\".\n", F.Ents.size(), FileName);
    return PObj;
}
