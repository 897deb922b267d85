/* Mould reliefs along a surface's isoclines, and the parabolic events of
 * its aspect graph. */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/symb_lib.h"
#include "vorn/trim_lib.h"
#include "vorn/user_lib.h"
#include "vorn/user_mold.h"

namespace {

// Splits or extends a surface at the curve where its normal makes a given angle with a direction,
// and maps its parabolic lines to directions in space. Both relief functions start from isocline
// polylines in the parameter plane: one trims along them and sorts the pieces by the sign of
// LeanField at an InnerPoint, the other raises ruled strips from them through Polyline. The aspect
// graph instead evaluates Partials along the lines from UserSrfParabolicLines. Traced polylines
// are freed inside; the returned lists belong to the caller.
double Length(const CagdRType *V)
{
    return std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
}

/* N^ . VDir^ - cos Angle at (u, v): positive within Angle of VDir. */
double LeanField(const CagdSrfStruct *Srf, const CagdVType VDir, double Cos, double u, double v)
{
    // The vector sits in slots 1 to 3, hence four entries. A missing normal yields 0, which the
    // caller counts as not steep.
    CagdRType N[4];
    if (CagdSrfNormalToData(Srf, u, v, true, N) == nullptr)
        return 0.0;
    return (N[1] * VDir[0] + N[2] * VDir[1] + N[3] * VDir[2]) / Length(VDir) - Cos;
}

/* A parameter point well inside the trimmed piece: the centroid of its   */
/* largest triangle in the parameter plane.                               */
bool InnerPoint(const TrimSrfStruct *Piece, double &u, double &v)
{
    IPPolygonStruct *Tris = TrimSrf2Polygons(Piece, 8, true, false, false);
    double Best = -1.0;
    for (const IPPolygonStruct *T = Tris; T != nullptr; T = T->Pnext) {
        double UV[3][2];
        int n = 0;
        for (const IPVertexStruct *V = T->PVertex; V != nullptr && n < 3; V = V->Pnext) {
            const VrnRType *p = AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV);
            if (p == nullptr)
                break;
            UV[n][0] = p[0];
            UV[n++][1] = p[1];
        }
        if (n < 3)
            continue;
        // Twice the area, enough for comparing: (0,0), (2,0), (0,1) give 2. A point near the rim
        // could lie on the isocline, where the sign of LeanField decides nothing.
        const double Area =
            std::fabs((UV[1][0] - UV[0][0]) * (UV[2][1] - UV[0][1]) - (UV[2][0] - UV[0][0]) * (UV[1][1] - UV[0][1]));
        if (Area > Best) {
            Best = Area;
            u = (UV[0][0] + UV[1][0] + UV[2][0]) / 3;
            v = (UV[0][1] + UV[1][1] + UV[2][1]) / 3;
        }
    }
    IPFreePolygonList(Tris);
    return Best > 0.0;
}

/* An order-2 E3 B-spline through the points. */
CagdCrvStruct *Polyline(const std::vector<std::array<double, 3>> &Pts)
{
    const int n = static_cast<int>(Pts.size());
    CagdCrvStruct *Crv = BspCrvNew(n, 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(n, 2, Crv->KnotVector);
    for (int i = 0; i < n; i++)
        for (int c = 0; c < 3; c++)
            Crv->Points[c + 1][i] = Pts[i][c];
    return Crv;
}

/* The partials Su, Sv, Suu, Suv, Svv of a surface. */
struct Partials {
    // Owned here and freed by the destructor, so copying is barred: two owners would free the same
    // surfaces twice.
    CagdSrfStruct *D[5] = {};
    explicit Partials(const CagdSrfStruct *Srf)
    {
        D[0] = CagdSrfDerive(Srf, CAGD_CONST_U_DIR);
        D[1] = CagdSrfDerive(Srf, CAGD_CONST_V_DIR);
        if (D[0] != nullptr && D[1] != nullptr) {
            D[2] = CagdSrfDerive(D[0], CAGD_CONST_U_DIR);
            D[3] = CagdSrfDerive(D[0], CAGD_CONST_V_DIR);
            D[4] = CagdSrfDerive(D[1], CAGD_CONST_V_DIR);
        }
    }
    ~Partials()
    {
        for (CagdSrfStruct *S : D)
            CagdSrfFree(S);
    }
    Partials(const Partials &) = delete;
    Partials &operator=(const Partials &) = delete;
    bool Ok() const
    {
        return std::all_of(D, D + 5, [](const CagdSrfStruct *S) { return S != nullptr; });
    }
    /* The unit direction in space of the null vector of the second      */
    /* fundamental form, which is of rank one on a parabolic line.       */
    bool NullDir(double u, double v, double Dir[3]) const
    {
        CagdRType P[5][3];
        for (int i = 0; i < 5; i++)
            CagdSrfEvalE3(D[i], u, v, P[i]);
        // Left unnormalised: its length scales L, M and N alike, which does not turn the null
        // direction.
        const double n[3] = {P[0][1] * P[1][2] - P[0][2] * P[1][1], P[0][2] * P[1][0] - P[0][0] * P[1][2],
                             P[0][0] * P[1][1] - P[0][1] * P[1][0]};
        auto II = [&](int i) { return P[i][0] * n[0] + P[i][1] * n[1] + P[i][2] * n[2]; };
        const double L = II(2), M = II(3), N = II(4);
        // With LN = M^2 both (-M, L) and (N, -M) are null vectors; the larger diagonal entry picks
        // one that does not vanish. L, M, N = 4, 2, 1 gives (-2, 4), and 0, 0, 2 gives (2, 0)
        // where the other would be zero. At a flat point both vanish and the length test below
        // refuses.
        const double du = std::fabs(L) >= std::fabs(N) ? -M : N, dv = std::fabs(L) >= std::fabs(N) ? L : -M;
        for (int c = 0; c < 3; c++)
            Dir[c] = P[0][c] * du + P[1][c] * dv;
        const double l = Length(Dir);
        if (!(l > 0.0))
            return false;
        for (int c = 0; c < 3; c++)
            Dir[c] /= l;
        return true;
    }
};

} // namespace

// The isocline is the border between pieces, so one inner point decides for a whole piece. With
// Angle 60, Cos is 0.5: a normal square to VDir gives -0.5 and is kept when Steep is set, one
// along VDir gives 0.5 and is kept when Steep is zero. Pieces without an inner point are dropped.
TrimSrfStruct *UserMoldReliefAngle2Srf(const CagdSrfStruct *Srf, const CagdVType VDir, CagdRType Angle, int Steep,
                                       CagdRType Tolerance)
{
    IPPolygonStruct *Cntrs = SymbSrfIsocline(Srf, VDir, Angle, Tolerance, false);
    // No contours is a failure only with bad arguments; otherwise the trimming goes on with an
    // empty list.
    if (Cntrs == nullptr && (Srf == nullptr || VDir == nullptr || !(Length(VDir) > 0.0)))
        return nullptr; /* Reported by the isocline. */
    TrimSrfStruct *Pieces = TrimSrfsFromContours(Srf, Cntrs);
    IPFreePolygonList(Cntrs);
    const double Cos = std::cos(Angle * M_PI / 180.0);
    TrimSrfStruct *Kept = nullptr, **Tail = &Kept;
    while (Pieces != nullptr) {
        TrimSrfStruct *P = Pieces;
        Pieces = Pieces->Pnext;
        P->Pnext = nullptr;
        double u, v;
        if (InnerPoint(P, u, v) && (LeanField(Srf, VDir, Cos, u, v) < 0.0) == (Steep != 0)) {
            *Tail = P;
            Tail = &P->Pnext;
        } else
            TrimSrfFree(P);
    }
    return Kept;
}

CagdSrfStruct *UserMoldRuledRelief2Srf(const CagdSrfStruct *Srf, const CagdVType VDir, CagdRType Angle,
                                       CagdRType Tolerance)
{
    const double Sin = std::sin(Angle * M_PI / 180.0), Cos = std::cos(Angle * M_PI / 180.0);
    IPPolygonStruct *Cntrs = SymbSrfIsocline(Srf, VDir, Angle, Tolerance, false);
    // Sin divides the ruling below, so angles of 0 and 180 degrees are refused.
    if (Cntrs == nullptr || std::fabs(Sin) < 1e-12) {
        IPFreePolygonList(Cntrs);
        return nullptr;
    }
    const double L = Length(VDir);
    const double D[3] = {VDir[0] / L, VDir[1] / L, VDir[2] / L};
    CagdSrfStruct *Res = nullptr, **Tail = &Res;
    for (const IPPolygonStruct *Pl = Cntrs; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<std::array<double, 3>> Base, Top;
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
            CagdRType P[3], N[4];
            CagdSrfEvalE3(Srf, V->Coord[0], V->Coord[1], P);
            // A point without a normal is left out of both rows, so Base and Top stay paired index
            // by index.
            if (CagdSrfNormalToData(Srf, V->Coord[0], V->Coord[1], true, N) == nullptr)
                continue;
            Base.push_back({P[0], P[1], P[2]});
            std::array<double, 3> E;
            // On the isocline N . D = Cos, so D - Cos N is the tangential part of D, of length
            // Sin; the division makes it a unit vector and L gives the ruling the length of VDir.
            // At 30 degrees, N = (0.5, 0, 0.866) and D = (0, 0, 1) give (-0.866, 0, 0.5).
            for (int c = 0; c < 3; c++)
                E[c] = P[c] + L * (D[c] - Cos * N[c + 1]) / Sin;
            Top.push_back(E);
        }
        if (Base.size() < 2)
            continue;
        CagdCrvStruct *B = Polyline(Base), *T = Polyline(Top);
        *Tail = CagdRuledSrf(B, T, 2, 2);
        CagdCrvFree(B);
        CagdCrvFree(T);
        if (*Tail != nullptr)
            Tail = &(*Tail)->Pnext;
    }
    IPFreePolygonList(Cntrs);
    return Res;
}

IPPolygonStruct *UserSrfTopoAspectGraph(const CagdSrfStruct *Srf, CagdRType Tolerance)
{
    if (Srf == nullptr || !(Tolerance > 0.0)) {
        VornFatalErrorPrintf("UserSrfTopoAspectGraph: %s",
                             Srf == nullptr ? "no surface" : "the tolerance must be positive");
        return nullptr;
    }
    /* K zero throughout (the parabolic-line tracer refuses it): none of  */
    /* these events. K's numerator scales as the sixth power of size.     */
    CagdSrfStruct *K = SymbSrfGaussCurvature(Srf, true);
    if (K == nullptr)
        return nullptr;
    CagdBBoxStruct Box;
    CagdSrfBBox(Srf, &Box);
    const double Diag = std::hypot(Box.Max[0] - Box.Min[0], Box.Max[1] - Box.Min[1], Box.Max[2] - Box.Min[2]);
    double MaxK = 0.0;
    for (int i = 0; i < K->ULength * K->VLength; i++)
        MaxK = std::max(MaxK, std::fabs(K->Points[1][i]));
    CagdSrfFree(K);
    // Scaling the surface by 10 multiplies both sides by 10^6, so the verdict does not depend on
    // size. The negated test also stops on a box without extent.
    if (!(MaxK > 1e-9 * std::pow(Diag, 6)))
        return nullptr;
    Partials Dv(Srf);
    // NullDir needs u and v, so the lines are requested in parameters. Tolerance is relative to
    // the longer side of the domain: 0.01 on a side of 2 gives a grid step of 0.02.
    IPObjectStruct *Lines = Dv.Ok() ? UserSrfParabolicLines(Srf, Tolerance, Tolerance, 1e-10, false, false) : nullptr;
    if (Lines == nullptr)
        return nullptr;
    IPPolygonStruct *Res = nullptr;
    // A null direction has no preferred sign, so each line yields a curve of unit vectors and its
    // mirror image through the origin.
    for (const IPPolygonStruct *Pl = Lines->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        for (double Sign : {1.0, -1.0}) {
            IPVertexStruct *Head = nullptr, **Tail = &Head;
            for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
                double D[3];
                if (!Dv.NullDir(V->Coord[0], V->Coord[1], D))
                    continue;
                IPVertexStruct *P = IPAllocVertex2(nullptr);
                for (int c = 0; c < 3; c++)
                    P->Coord[c] = Sign * D[c];
                *Tail = P;
                Tail = &P->Pnext;
            }
            if (Head != nullptr && Head->Pnext != nullptr)
                Res = IPAppendPolyLists(Res, IPAllocPolygon(0, Head, nullptr));
            else
                IPFreeVertexList(Head);
        }
    IPFreeObject(Lines);
    return Res;
}
