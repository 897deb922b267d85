/* Fixtures of the trimmed-tessellation tests: planar and paraboloid     */
/* patches over [0,1]^2, UV loops and a polygon measure.                   */
#ifndef VORN_TRIM_TESTS_TRIM_FIXTURES_H
#define VORN_TRIM_TESTS_TRIM_FIXTURES_H

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"

namespace trim_fixtures {

/* Biquadratic Bezier patch over [0,1]^2 with x = u, y = v and z = k (u^2 + v^2). */
inline CagdSrfStruct *Paraboloid(CagdRType k)
{
    // Order 3 each way makes a 3 x 3 net, stored with u running fastest: point (i, j) is at i + 3
    // * j.
    CagdSrfStruct *Srf = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    // Bernstein coefficients of t^2 are 0, 0, 1 and those of t are 0, 1/2, 1. At u = v = 0.5 the
    // weights 1/4, 1/2, 1/4 give z = k (1/4 + 1/4) = k / 2.
    const CagdRType Sq[3] = {0.0, 0.0, 1.0};
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            Srf->Points[1][i + 3 * j] = i / 2.0;
            Srf->Points[2][i + 3 * j] = j / 2.0;
            Srf->Points[3][i + 3 * j] = k * (Sq[i] + Sq[j]);
        }
    return Srf;
}

// With k = 0 every z coefficient vanishes, yet the net keeps its nine points, which TwoFaceModel
// overwrites to lift the square.
inline CagdSrfStruct *UnitSquare()
{
    return Paraboloid(0.0);
}

inline CagdCrvStruct *Circle(CagdRType cx, CagdRType cy, CagdRType r)
{
    CagdPtStruct C = {NULL, NULL, {cx, cy, 0.0}};
    return BspCrvCreateCircle(&C, r);
}

/* A closed polyline through the points (order 2). */
inline CagdCrvStruct *PolyCrv(const std::vector<std::array<CagdRType, 2>> &P)
{
    // Nothing here closes the curve: P must repeat its first point at the end, as the square in
    // TwoFaceModel does.
    const int n = (int)P.size();
    CagdCrvStruct *Crv = BspCrvNew(n, 2, CAGD_PT_E2_TYPE);
    for (int i = 0; i < n; i++) {
        Crv->Points[1][i] = P[i][0];
        Crv->Points[2][i] = P[i][1];
    }
    // Doubled end knots make the curve start and end on P's end points. For n = 5 they are 0 0 1 2
    // 3 4 4.
    for (int i = 0; i < n + 2; i++)
        Crv->KnotVector[i] = std::min(std::max(i - 1, 0), n - 1);
    return Crv;
}

inline TrimCrvStruct *Loop(CagdCrvStruct *Crv)
{
    return TrimCrvNew(TrimCrvSegNew(Crv, NULL));
}

// Built from the last curve to the first, so that the list keeps the order of Crvs; an empty
// vector gives NULL.
inline TrimCrvStruct *Loops(std::vector<CagdCrvStruct *> Crvs)
{
    TrimCrvStruct *Head = NULL;
    for (size_t i = Crvs.size(); i-- > 0;) {
        TrimCrvStruct *L = Loop(Crvs[i]);
        L->Pnext = Head;
        Head = L;
    }
    return Head;
}

// P, N and UV run in parallel, with one entry for each vertex of each polygon; corners shared by
// polygons are repeated.
struct Mesh {
    double Area = 0.0;
    int Polys = 0;
    std::vector<std::array<double, 3>> P, N;
    std::vector<std::array<double, 2>> UV;
};

// Newell's sums give a normal twice as long as the polygon's area. The unit square at z = 0 sums
// to (0, 0, 2), hence area 1.
inline Mesh Measure(const IPPolygonStruct *Pl)
{
    Mesh M;
    for (; Pl != NULL; Pl = Pl->Pnext, M.Polys++) {
        double Nw[3] = {0, 0, 0};
        for (const IPVertexStruct *V = Pl->PVertex; V != NULL; V = V->Pnext) {
            // The last vertex pairs with the first. The vertex list must end in NULL, or the walk
            // would not stop.
            const IPVertexStruct *W = V->Pnext != NULL ? V->Pnext : Pl->PVertex;
            const double *a = V->Coord, *b = W->Coord;
            Nw[0] += (a[1] - b[1]) * (a[2] + b[2]);
            Nw[1] += (a[2] - b[2]) * (a[0] + b[0]);
            Nw[2] += (a[0] - b[0]) * (a[1] + b[1]);
            M.P.push_back({a[0], a[1], a[2]});
            M.N.push_back({V->Normal[0], V->Normal[1], V->Normal[2]});
            const VrnRType *uv = AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV);
            // NAN stands in for a missing UV, which keeps UV aligned with P.
            M.UV.push_back({uv != NULL ? uv[0] : NAN, uv != NULL ? uv[1] : NAN});
        }
        M.Area += std::sqrt(Nw[0] * Nw[0] + Nw[1] * Nw[1] + Nw[2] * Nw[2]) / 2.0;
    }
    return M;
}

// Global because the hook is a plain function and has no object to store into.
inline std::vector<std::string> GlblMsgs;
inline void MsgHook(const char *Msg)
{
    GlblMsgs.push_back(Msg);
}

/* Fatal-error messages while in scope. */
class Messages {
public:
    // Clearing here drops what an earlier or enclosing scope collected.
    Messages() : Old(VornSetFatalErrorFunc(MsgHook)) { GlblMsgs.clear(); }
    ~Messages() { VornSetFatalErrorFunc(Old); }
    const std::vector<std::string> &Got() const { return GlblMsgs; }

private:
    VornFatalErrorFuncType Old;
};

/* A model of two faces: a disk at z = 0 and a unit square at z = 1; one  */
/* segment is shared, each face reading its own UV curve of it.            */
inline MdlModelStruct *TwoFaceModel(double r)
{
    CagdSrfStruct *Top = UnitSquare();
    for (int i = 0; i < 9; i++)
        Top->Points[3][i] = 1.0;
    MdlTrimSrfStruct *A = MdlTrimSrfNew(UnitSquare(), NULL), *B = MdlTrimSrfNew(Top, NULL);
    MdlTrimSegStruct *Seg =
        MdlTrimSegNew(Circle(.5, .5, r), PolyCrv({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}), NULL, A, B);
    A->LoopList = MdlLoopNew(MdlTrimSegRefNew(Seg, false));
    B->LoopList = MdlLoopNew(MdlTrimSegRefNew(Seg, true));
    // Linked before the model is made, which receives both faces through A.
    A->Pnext = B;
    return MdlModelNew(A, Seg);
}

} // namespace trim_fixtures

#endif
