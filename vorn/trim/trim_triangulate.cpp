/* Ear clipping of the counter-clockwise faces of trimmed cells. Faces may */
/* carry repeated, straight and spike vertices where loops run along cell  */
/* sides; those leave without a triangle.                                   */
#include <cmath>

#include "trim/trim_tess.h"

namespace vorn_trim {

namespace {

CagdRType Cross(const UVPt &o, const UVPt &a, const UVPt &b)
{
    return (a.u - o.u) * (b.v - o.v) - (a.v - o.v) * (b.u - o.u);
}

/* p inside or on triangle abc (counter-clockwise). */
bool InTriangle(const UVPt &p, const UVPt &a, const UVPt &b, const UVPt &c, CagdRType Eps)
{
    return Cross(a, b, p) >= -Eps && Cross(b, c, p) >= -Eps && Cross(c, a, p) >= -Eps;
}

bool Same(const UVPt &a, const UVPt &b)
{
    return a.u == b.u && a.v == b.v;
}

} // namespace

void TriangulatePolygon(const UVLoop &Poly, std::vector<int> &Tris, std::vector<unsigned char> &Diagonal)
{
    std::vector<int> Idx;
    for (int i = 0; i < (int)Poly.size(); i++)
        if (Idx.empty() || !Same(Poly[Idx.back()], Poly[i]))
            Idx.push_back(i);
    while (Idx.size() > 1 && Same(Poly[Idx.back()], Poly[Idx.front()]))
        Idx.pop_back();
    if (Idx.size() < 3)
        return;
    CagdRType Min[2] = {1e300, 1e300}, Max[2] = {-1e300, -1e300};
    for (int i : Idx) {
        Min[0] = std::min(Min[0], Poly[i].u);
        Max[0] = std::max(Max[0], Poly[i].u);
        Min[1] = std::min(Min[1], Poly[i].v);
        Max[1] = std::max(Max[1], Poly[i].v);
    }
    const CagdRType Size = std::max(Max[0] - Min[0], Max[1] - Min[1]), Eps = 1e-13 * Size * Size;
    if (!(Size > 0.0))
        return;
    /* Diag[k]: the edge from Idx[k] to the next one is a diagonal. */
    std::vector<unsigned char> Diag(Idx.size(), 0);

    auto Emit = [&](int p, int i, int q, unsigned char Dp, unsigned char Di, unsigned char Dq) {
        if (Cross(Poly[p], Poly[i], Poly[q]) <= Eps)
            return;
        Tris.insert(Tris.end(), {p, i, q});
        Diagonal.insert(Diagonal.end(), {Dp, Di, Dq});
    };
    auto Remove = [&](size_t k, unsigned char NewDiag) {
        const size_t m = Idx.size(), kp = (k + m - 1) % m;
        Diag[kp] = NewDiag;
        Idx.erase(Idx.begin() + k);
        Diag.erase(Diag.begin() + k);
    };

    while (Idx.size() > 3) {
        const size_t m = Idx.size();
        bool Progress = false;
        size_t Best = 0;
        CagdRType BestCross = -1e300;
        for (size_t k = 0; k < m && !Progress; k++) {
            const size_t kp = (k + m - 1) % m, kn = (k + 1) % m;
            const UVPt &P = Poly[Idx[kp]], &I = Poly[Idx[k]], &Q = Poly[Idx[kn]];
            const CagdRType c = Cross(P, I, Q);
            if (std::fabs(c) <= Eps) {
                /* Straight or doubling back: no area to cover at I. */
                Remove(k, Diag[kp] && Diag[k]);
                Progress = true;
                break;
            }
            if (c > BestCross) {
                BestCross = c;
                Best = k;
            }
            if (c < 0.0)
                continue;
            bool Ear = true;
            for (size_t j = 0; j < m && Ear; j++) {
                const UVPt &X = Poly[Idx[j]];
                if (j == kp || j == k || j == kn || Same(X, P) || Same(X, I) || Same(X, Q))
                    continue;
                Ear = !InTriangle(X, P, I, Q, Eps);
            }
            if (Ear) {
                Emit(Idx[kp], Idx[k], Idx[kn], Diag[kp], Diag[k], 1);
                Remove(k, 1);
                Progress = true;
            }
        }
        if (!Progress) {
            /* No clean ear (touching or crossing pieces): cut the most convex. */
            const size_t kp = (Best + m - 1) % m, kn = (Best + 1) % m;
            Emit(Idx[kp], Idx[Best], Idx[kn], Diag[kp], Diag[Best], 1);
            Remove(Best, 1);
        }
    }
    if (Idx.size() == 3)
        Emit(Idx[0], Idx[1], Idx[2], Diag[0], Diag[1], Diag[2]);
}

} // namespace vorn_trim
