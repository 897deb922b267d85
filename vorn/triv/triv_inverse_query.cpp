/* Parameters of points on a trivariate: for each vertex the (u, v, w)
 * where the trivariate's Euclidean point is the vertex, by Newton's method
 * started at the nearest of a grid of samples. */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "triv/triv_internal.h"
#include "vorn/attribut.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

using namespace vrn_triv;

namespace {

using P3 = std::array<CagdRType, 3>;

/* Samples per direction of the starting grid: two a control span, 4..16. */
int GridSize(int Length)
{
    // The result counts intervals, so a direction has one more sample than this. Length 3 gives 6
    // intervals and 7 samples, and length 20 is held at 16.
    return std::clamp(2 * Length, 4, 16);
}

// Working state for one trivariate, shared by all the vertices of an object. TV, Lo, Hi and the
// derivatives D must be set before use, and Sample has to succeed before Solve, which reads
// Params, Points and Scale.
struct Query {
    const TrivTVStruct *TV;
    // The partial derivatives along u, v and w, in that order; Solve evaluates them as the columns
    // of its Jacobian.
    TVOwn D[3];
    CagdRType Lo[3], Hi[3];
    // Parallel arrays: Params[s] is the parameter triple whose image is Points[s].
    std::vector<P3> Params, Points;
    CagdRType Scale = 0.0;

    bool Point(const P3 &t, P3 &P) const { return TrivTVEvalE3(TV, t[0], t[1], t[2], P.data()); }

    /* The grid's samples (parameters and points) and the size of the hull. */
    bool Sample()
    {
        const int n[3] = {GridSize(TV->ULength), GridSize(TV->VLength), GridSize(TV->WLength)};
        CagdRType Min[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, Max[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (int k = 0; k <= n[2]; k++)
            for (int j = 0; j <= n[1]; j++)
                for (int i = 0; i <= n[0]; i++) {
                    const int ijk[3] = {i, j, k};
                    P3 t, P;
                    // Index 0 lands on Lo and index n on Hi, so the faces of the domain are
                    // sampled as well.
                    for (int d = 0; d < 3; d++)
                        t[d] = Lo[d] + (Hi[d] - Lo[d]) * ijk[d] / n[d];
                    if (!Point(t, P))
                        return false;
                    Params.push_back(t);
                    Points.push_back(P);
                    for (int d = 0; d < 3; d++)
                        Min[d] = std::min(Min[d], P[d]), Max[d] = std::max(Max[d], P[d]);
                }
        // Scale becomes the longest side of the box around the samples, which ties Solve's
        // tolerance to the size of the model.
        for (int d = 0; d < 3; d++)
            Scale = std::max(Scale, Max[d] - Min[d]);
        return true;
    }

    /* The parameters of X; false when Newton's method did not reach it. */
    bool Solve(const CagdRType *X, P3 &t) const
    {
        size_t Best = 0;
        CagdRType BestD = HUGE_VAL;
        // Squared distances are enough for picking the nearest sample, and the strict comparison
        // keeps the first one on a tie.
        for (size_t s = 0; s < Points.size(); s++) {
            const CagdRType dx = Points[s][0] - X[0], dy = Points[s][1] - X[1], dz = Points[s][2] - X[2];
            const CagdRType d = dx * dx + dy * dy + dz * dz;
            if (d < BestD)
                BestD = d, Best = s;
        }
        t = Params[Best];
        // The tolerance grows with the model but never drops below 1e-12; a Scale of 50 gives
        // 5e-11.
        const CagdRType Tol = 1e-12 * std::max(Scale, 1.0);
        for (int Iter = 0; Iter < 60; Iter++) {
            P3 P, J[3];
            if (!Point(t, P))
                return false;
            const CagdRType r[3] = {X[0] - P[0], X[1] - P[1], X[2] - P[2]};
            if (std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]) <= Tol)
                return true;
            for (int d = 0; d < 3; d++)
                if (!TrivTVEvalE3(D[d].get(), t[0], t[1], t[2], J[d].data()))
                    return false;
            /* Solve [Tu Tv Tw] dt = r by Cramer's rule. */
            auto Det = [](const P3 &a, const P3 &b, const P3 &c) {
                return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                       a[2] * (b[0] * c[1] - b[1] * c[0]);
            };
            const P3 R = {r[0], r[1], r[2]};
            const CagdRType Dt = Det(J[0], J[1], J[2]);
            // With a vanishing determinant the three tangents no longer span space and the step is
            // undefined. The search stops there and t keeps the last iterate.
            if (std::fabs(Dt) < 1e-300)
                return false;
            const CagdRType Step[3] = {Det(R, J[1], J[2]) / Dt, Det(J[0], R, J[2]) / Dt, Det(J[0], J[1], R) / Dt};
            // Clamping each coordinate keeps the next evaluation inside the domain, so a solution
            // on a boundary face can still be approached when a full step overshoots it.
            for (int d = 0; d < 3; d++)
                t[d] = std::clamp(t[d] + Step[d], Lo[d], Hi[d]);
        }
        // The loop tests the residual before stepping, so the sixtieth step has not been checked
        // yet. This last test accepts a residual up to 1000 times the tolerance.
        P3 P;
        return Point(t, P) && std::sqrt((X[0] - P[0]) * (X[0] - P[0]) + (X[1] - P[1]) * (X[1] - P[1]) +
                                        (X[2] - P[2]) * (X[2] - P[2])) <= 1e3 * Tol;
    }
};

} // namespace

CagdBType TrivInverseQueryPolys(IPObjectStruct *PObj, const TrivTVStruct *TV)
{
    if (PObj == nullptr || !IP_IS_POLY_OBJ(PObj)) {
        TrivFatalError(LIB_ERR_WRONG_OBJ_TYPE);
        return false;
    }
    if (!TVOk(TV))
        return false;
    Query Q;
    Q.TV = TV;
    if (!TrivTVDomain(TV, &Q.Lo[0], &Q.Hi[0], &Q.Lo[1], &Q.Hi[1], &Q.Lo[2], &Q.Hi[2]))
        return false;
    static const CagdSrfDirType Dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
    for (int d = 0; d < 3; d++)
        if ((Q.D[d] = TVOwn(TrivTVDerive(TV, Dirs[d]))) == nullptr)
            return false;
    if (!Q.Sample())
        return false;
    bool All = true;
    // The inner loop ends at a null link or on returning to the first vertex, so open and circular
    // vertex lists both work, and a polygon without vertices is passed over.
    for (IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        IPVertexStruct *V = Pl->PVertex;
        do {
            if (V == nullptr)
                break;
            P3 t;
            // Solve stands first so that && cannot skip it: after one failure the remaining
            // vertices are still solved. A failed vertex also gets attributes, from the last
            // iterate, and only the return value tells that something was not reached.
            All = Q.Solve(V->Coord, t) && All;
            AttrIDSetUVAttrib(&V->Attr, IP_ATTR_ID_UV, t[0], t[1]);
            AttrIDSetRealAttrib(&V->Attr, TRIV_ATTR_ID_W_PARAM, t[2]);
            V = V->Pnext;
        } while (V != nullptr && V != Pl->PVertex);
    }
    return All;
}
