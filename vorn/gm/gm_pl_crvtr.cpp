/* Curvature of a sampled surface at mesh vertices: the height of the
 * neighbouring vertices above the tangent plane is fitted by a polynomial,
 * whose graph's fundamental forms give the curvatures at the vertex. */
#include <algorithm>
#include <cmath>
#include <vector>

#include <Eigen/Dense>

#include "gm/gm_mesh_topo.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace {

constexpr int MinDegree = 2, MaxDegree = 4;
int GlblFitDegree = 2;

/* Monomials u^i v^j with 1 <= i + j <= Degree. */
int NumUnknowns(int Degree)
{
    return (Degree + 1) * (Degree + 2) / 2 - 1;
}

/* The neighbours of a welded vertex along polygon edges. */
std::vector<std::vector<int>> Neighbours(const GMMeshTopoStruct &T)
{
    std::vector<std::vector<int>> Nb(T.Pts.size());
    for (const std::vector<int> &Ids : T.Ids)
        for (size_t k = 0; Ids.size() >= 2 && k < Ids.size(); k++) {
            const int a = Ids[k], b = Ids[(k + 1) % Ids.size()];
            if (a != b) {
                Nb[a].push_back(b);
                Nb[b].push_back(a);
            }
        }
    for (std::vector<int> &n : Nb) {
        std::sort(n.begin(), n.end());
        n.erase(std::unique(n.begin(), n.end()), n.end());
    }
    return Nb;
}

/* The vertices within Rings edge steps of Id (Id excluded), grown ring by  */
/* ring beyond that until there are at least Need or no more.               */
std::vector<int> Neighbourhood(const std::vector<std::vector<int>> &Nb, int Id, int Rings, size_t Need,
                               std::vector<int> &Mark)
{
    std::vector<int> Res, Front = {Id};
    Mark[Id] = Id;
    for (int r = 0; !Front.empty() && (r < Rings || Res.size() < Need); r++) {
        std::vector<int> Next;
        for (int a : Front)
            for (int b : Nb[a])
                if (Mark[b] != Id) {
                    Mark[b] = Id;
                    Next.push_back(b);
                }
        Res.insert(Res.end(), Next.begin(), Next.end());
        Front.swap(Next);
    }
    return Res;
}

struct Curvatures {
    VrnRType K1, K2, Gauss, Mean;
};

/* Fits the height along -N of the points Q around P (scaled by the mean   */
/* distance) and returns the curvatures of the fitted graph at P; false     */
/* when the fit is singular.                                                 */
bool FitCurvatures(const GMPt3 &P, const Eigen::Vector3d &N, const std::vector<GMPt3> &Q, int Degree, Curvatures &C)
{
    Eigen::Vector3d e1 = std::fabs(N[0]) < 0.6 ? Eigen::Vector3d::UnitX() : Eigen::Vector3d::UnitY();
    e1 = (e1 - e1.dot(N) * N).normalized();
    const Eigen::Vector3d e2 = N.cross(e1), p(P[0], P[1], P[2]);
    VrnRType s = 0.0;
    for (const GMPt3 &q : Q)
        s += (Eigen::Vector3d(q[0], q[1], q[2]) - p).norm();
    s /= Q.size();
    if (!(s > 0.0))
        return false;
    const int n = NumUnknowns(Degree);
    Eigen::MatrixXd A(Q.size(), n);
    Eigen::VectorXd h(Q.size());
    for (size_t r = 0; r < Q.size(); r++) {
        const Eigen::Vector3d d = (Eigen::Vector3d(Q[r][0], Q[r][1], Q[r][2]) - p) / s;
        const VrnRType u = d.dot(e1), v = d.dot(e2);
        h[r] = -d.dot(N);
        int c = 0;
        for (int Deg = 1; Deg <= Degree; Deg++)
            for (int j = 0; j <= Deg; j++)
                A(r, c++) = std::pow(u, Deg - j) * std::pow(v, j);
    }
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> QR(A);
    if (QR.rank() < n)
        return false;
    const Eigen::VectorXd x = QR.solve(h);
    /* Columns: u, v, u^2, uv, v^2, ...; second derivatives back to world  */
    /* units by 1/s.                                                        */
    const VrnRType hu = x[0], hv = x[1], huu = 2.0 * x[2] / s, huv = x[3] / s, hvv = 2.0 * x[4] / s;
    const VrnRType E = 1.0 + hu * hu, F = hu * hv, G = 1.0 + hv * hv, W = std::sqrt(1.0 + hu * hu + hv * hv),
                   L = huu / W, M = huv / W, Nn = hvv / W, Det = E * G - F * F;
    C.Gauss = (L * Nn - M * M) / Det;
    C.Mean = (E * Nn - 2.0 * F * M + G * L) / (2.0 * Det);
    const VrnRType Disc = std::sqrt(std::max(C.Mean * C.Mean - C.Gauss, 0.0));
    C.K1 = C.Mean + Disc;
    C.K2 = C.Mean - Disc;
    return std::isfinite(C.K1) && std::isfinite(C.K2);
}

} // namespace

int GMPlCrvtrSetFitDegree(int Degree)
{
    const int Old = GlblFitDegree;
    GlblFitDegree = std::clamp(Degree, MinDegree, MaxDegree);
    return Old;
}

void GMPlCrvtrSetCurvatureAttr(IPPolygonStruct *Pls, int NumOfRings, VrnBType EstimateNormals)
{
    const GMMeshTopoStruct T = GMMeshTopo(Pls, 0.0);
    const std::vector<std::vector<int>> Nb = Neighbours(T);
    const std::vector<GMPt3> FaceN = GMAreaNormalsAtVertices(T);
    /* The mesh vertices of each welded one; the first gives its own normal. */
    std::vector<std::vector<IPVertexStruct *>> Uses(T.Pts.size());
    for (size_t p = 0; p < T.Rings.size(); p++)
        for (size_t k = 0; k < T.Rings[p].size(); k++)
            Uses[T.Ids[p][k]].push_back(T.Rings[p][k]);
    std::vector<int> Mark(T.Pts.size(), -1);
    const int Rings = std::max(NumOfRings, 1);
    for (size_t Id = 0; Id < T.Pts.size(); Id++) {
        const IPVertexStruct *V0 = Uses[Id].front();
        Eigen::Vector3d N(FaceN[Id][0], FaceN[Id][1], FaceN[Id][2]);
        if (!EstimateNormals && (V0->Tags & IP_VRTX_NORMAL_TAG))
            N = Eigen::Vector3d(V0->Normal[0], V0->Normal[1], V0->Normal[2]);
        if (!(N.norm() > 0.0) || !N.allFinite())
            continue;
        N.normalize();
        const size_t Need = NumUnknowns(GlblFitDegree) * 3 / 2;
        const std::vector<int> Hood = Neighbourhood(Nb, (int)Id, Rings, Need, Mark);
        std::vector<GMPt3> Q;
        for (int q : Hood)
            Q.push_back(T.Pts[q]);
        /* Too few points or points on too few lines (at borders) for the   */
        /* degree: a lower one.                                              */
        Curvatures C = {};
        int Degree = GlblFitDegree;
        while (Degree >= MinDegree &&
               (Q.size() < (size_t)NumUnknowns(Degree) || !FitCurvatures(T.Pts[Id], N, Q, Degree, C)))
            Degree--;
        if (Degree < MinDegree)
            continue;
        for (IPVertexStruct *V : Uses[Id]) {
            AttrSetRealAttrib(&V->Attr, "K1Curv", C.K1);
            AttrSetRealAttrib(&V->Attr, "K2Curv", C.K2);
            AttrSetRealAttrib(&V->Attr, "GaussCurv", C.Gauss);
            AttrSetRealAttrib(&V->Attr, "MeanCurv", C.Mean);
        }
    }
}
