/* Contours of surfaces by planes: the signed distance to the plane is
 * contoured over a grid of the parameter plane, every point put on the
 * zero set by bisection, and chords that stray further than the
 * tolerance are split at the contour between their ends. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "user/user_contour_grid.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/user_lib.h"

namespace {

using vrn_user::ContourUV;

// Cuts a surface with a plane and returns the cut as polylines, in the parameter plane or in
// space. CntrFunc gives the plane equation's value at a surface point; only its sign and zeros are
// used, so the plane's normal need not have unit length. UserCntrSrfWithPlane samples it on a
// grid, traces the zero lines, lets Refine add points found by ZeroAcross, and turns each line
// into a polyline through CntrPolyline. UserCntrEvalToE3 is a separate step that maps polylines of
// parameter values onto a surface.
struct CntrFunc {
    const CagdSrfStruct *Srf;
    const VrnRType *Plane;
    double operator()(double u, double v) const
    {
        CagdRType E3[3];
        CagdSrfEvalE3(Srf, u, v, E3);
        return Plane[0] * E3[0] + Plane[1] * E3[1] + Plane[2] * E3[2] + Plane[3];
    }
};

/* The zero of F on the segment through m along n, within |s| <= 1, found */
/* from the sign change nearest m; false when there is none.               */
bool ZeroAcross(const CntrFunc &F, const ContourUV &m, const ContourUV &n, ContourUV &Out)
{
    const double f0 = F(m.u, m.v);
    if (f0 == 0.0) {
        Out = m;
        return true;
    }
    // Widens the reach step by step so that a near sign change wins over a far one. With a zero at
    // s = 0.2, both sides fail at 0.125, then +0.25 shows the change and the bisection runs on [0,
    // 0.25].
    for (double Reach : {0.125, 0.25, 0.5, 1.0})
        for (double Sign : {1.0, -1.0}) {
            double a = 0.0, b = Sign * Reach, fa = f0;
            if ((F(m.u + b * n.u, m.v + b * n.v) < 0.0) == (fa < 0.0))
                continue;
            // Keeps a on the side of f0's sign and b on the other. Even from a reach of 1 about 50
            // halvings bring the interval to 1e-15, so the cap of 60 is only a stop.
            for (int k = 0; k < 60 && std::fabs(b - a) > 1e-15; k++) {
                const double c = (a + b) / 2, fc = F(m.u + c * n.u, m.v + c * n.v);
                if ((fc < 0.0) == (fa < 0.0)) {
                    a = c;
                    fa = fc;
                } else
                    b = c;
            }
            Out = {m.u + (a + b) / 2 * n.u, m.v + (a + b) / 2 * n.v};
            return true;
        }
    return false;
}

/* Appends the points after p up to q, splitting the chord while its      */
/* middle is further than Tol from the contour point across it.          */
void Refine(const CntrFunc &F, const ContourUV &p, const ContourUV &q, double Tol, int Depth,
            std::vector<ContourUV> &Out)
{
    // n is the chord turned by a right angle and as long as the chord, so ZeroAcross searches up
    // to one chord length to either side of the middle.
    const ContourUV m = {(p.u + q.u) / 2, (p.v + q.v) / 2}, n = {p.v - q.v, q.u - p.u};
    ContourUV r;
    // A tolerance of 0 switches splitting off. The depth limit ends the recursion where the
    // tolerance cannot be met, and a chord with no zero across its middle is kept as it is.
    if (Depth < 16 && Tol > 0.0 && (n.u != 0.0 || n.v != 0.0) && ZeroAcross(F, m, n, r)) {
        CagdRType P[3], Q[3], R[3];
        CagdSrfEvalE3(F.Srf, p.u, p.v, P);
        CagdSrfEvalE3(F.Srf, q.u, q.v, Q);
        CagdSrfEvalE3(F.Srf, r.u, r.v, R);
        // The distance is taken in space, not in the parameter plane, so the tolerance has the
        // units of the surface.
        if (std::hypot((P[0] + Q[0]) / 2 - R[0], (P[1] + Q[1]) / 2 - R[1], (P[2] + Q[2]) / 2 - R[2]) > Tol) {
            // The first half ends by appending r and the second by appending q, so the points come
            // out in order and r appears once. The caller must have put p in already.
            Refine(F, p, r, Tol, Depth + 1, Out);
            Refine(F, r, q, Tol, Depth + 1, Out);
            return;
        }
    }
    Out.push_back(q);
}

IPPolygonStruct *CntrPolyline(const CagdSrfStruct *Srf, const std::vector<ContourUV> &L, bool Euclidean)
{
    IPVertexStruct *Head = NULL, **Tail = &Head;
    for (const ContourUV &p : L) {
        IPVertexStruct *V = IPAllocVertex2(NULL);
        if (!Euclidean) {
            V->Coord[0] = p.u;
            V->Coord[1] = p.v;
            V->Coord[2] = 0.0;
        } else if (CAGD_NUM_OF_PT_COORD(Srf->PType) == 1) {
            CagdRType E3[3];
            CagdSrfEvalE3(Srf, p.u, p.v, E3);
            // With a single coordinate there is no position in space, so the vertex takes the
            // evaluated value followed by u and v. UserCntrEvalToE3 reads u and v from these same
            // two slots.
            V->Coord[0] = E3[0];
            V->Coord[1] = p.u;
            V->Coord[2] = p.v;
        } else
            CagdSrfEvalE3(Srf, p.u, p.v, V->Coord);
        *Tail = V;
        Tail = &V->Pnext;
    }
    return IPAllocPolygon(0, Head, NULL);
}

} // namespace

// FineNess has two meanings: with ChordalTol set it is the largest chord deviation in space,
// otherwise the number of grid cells per Bezier piece. NULL is returned for refused input and also
// when the plane misses the surface.
IPPolygonStruct *UserCntrSrfWithPlane(const CagdSrfStruct *Srf, const VrnPlaneType Plane, VrnRType FineNess,
                                      int ChordalTol, int Euclidean)
{
    if (Srf == NULL || Plane == NULL) {
        VornFatalErrorPrintf("UserCntrSrfWithPlane: no surface or no plane");
        return NULL;
    }
    // Written as negated comparisons so that values that are not numbers are refused too.
    if (!(FineNess > 0.0) || !std::isfinite(FineNess) ||
        !(std::fabs(Plane[0]) + std::fabs(Plane[1]) + std::fabs(Plane[2]) > 0.0)) {
        VornFatalErrorPrintf("UserCntrSrfWithPlane: %s",
                             FineNess > 0.0 ? "the plane has no normal" : "the fineness or tolerance must be positive");
        return NULL;
    }
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    /* Cells per Bezier piece: the fineness, or 16 refined to the tolerance. */
    const int PerPiece = ChordalTol ? 16 : std::max(2, (int)std::ceil(std::min(FineNess, 1e3)));
    /* A piece spans two distinct knots: products of fields repeat knots. */
    auto Pieces = [&](const CagdRType *KV, int Len, int Order) {
        if (Srf->GType != CAGD_SBSPLINE_TYPE)
            return 1;
        int n = 1;
        // Counts only the interior knots that rise above their predecessor. For order 4, length 6
        // and knots 0 0 0 0 1 1 2 2 2 2 the repeated 1 counts once, giving 2 pieces, or 32 cells
        // at 16 per piece.
        for (int i = Order; i < Len; i++)
            n += KV[i] > KV[i - 1];
        return n;
    };
    const CntrFunc F = {Srf, Plane};
    vrn_user::ContourGrid G(F, U0, U1, V0, V1, PerPiece * Pieces(Srf->UKnotVector, Srf->ULength, Srf->UOrder),
                            PerPiece * Pieces(Srf->VKnotVector, Srf->VLength, Srf->VOrder), 0.0);
    IPPolygonStruct *Res = NULL;
    for (const std::vector<ContourUV> &L : vrn_user::TraceContours(G)) {
        // Refine appends only what follows its first point, so the line's start is put in by hand.
        std::vector<ContourUV> Pts = {L[0]};
        for (size_t i = 1; i < L.size(); i++)
            Refine(F, L[i - 1], L[i], ChordalTol ? FineNess : 0.0, 0, Pts);
        // Removes exact repeats of neighbours only; a closed line keeps its equal first and last
        // points, which are what closes it.
        Pts.erase(std::unique(Pts.begin(), Pts.end(),
                              [](const ContourUV &a, const ContourUV &b) { return a.u == b.u && a.v == b.v; }),
                  Pts.end());
        if (Pts.size() >= 2)
            Res = IPAppendPolyLists(Res, CntrPolyline(Srf, Pts, Euclidean != 0));
    }
    return Res;
}

IPPolygonStruct *UserCntrEvalToE3(const CagdSrfStruct *Srf, const IPPolygonStruct *Cntrs,
                                  UserCntrIsValidCntrPtFuncType ValidCntrPtFunc)
{
    if (Srf == NULL) {
        VornFatalErrorPrintf("UserCntrEvalToE3: no surface");
        return NULL;
    }
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    IPPolygonStruct *Res = NULL;
    IPVertexStruct *Run = NULL, **Tail = &Run;
    // Ends the current run: two or more vertices become a polyline, a lone one is freed. Tail must
    // point back at Run, or the next vertex would be linked onto the polyline just finished.
    auto EndRun = [&]() {
        if (Run != NULL && Run->Pnext != NULL)
            Res = IPAppendPolyLists(Res, IPAllocPolygon(0, Run, NULL));
        else
            IPFreeVertexList(Run);
        Run = NULL;
        Tail = &Run;
    };
    for (const IPPolygonStruct *Pl = Cntrs; Pl != NULL; Pl = Pl->Pnext) {
        for (const IPVertexStruct *V = Pl->PVertex; V != NULL; V = V->Pnext) {
            // Expects u and v in the second and third coordinates. Clamping keeps values that lie
            // just outside the domain from being evaluated there.
            const CagdRType u = std::clamp(V->Coord[1], U0, U1), v = std::clamp(V->Coord[2], V0, V1);
            if (ValidCntrPtFunc != NULL && !ValidCntrPtFunc(Srf, u, v)) {
                // A rejected point splits the line: a, b, rejected, c, d gives the two polylines
                // a-b and c-d.
                EndRun();
                continue;
            }
            IPVertexStruct *New = IPAllocVertex2(NULL);
            CagdSrfEvalE3(Srf, u, v, New->Coord);
            *Tail = New;
            Tail = &New->Pnext;
        }
        EndRun();
    }
    return Res;
}
