/* Gregory triangles to quartic Bezier triangles: the cubic boundary is
 * raised one degree and each corner's interior pair is averaged. */
#include "cagd/cagd_internal.h"
#include "trng/trng_internal.h"
#include "vorn/attribut.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/trng_lib.h"

namespace {

constexpr int CubicDeg = 3, QuarticDeg = 4, NumBndry = 9;

/* Record index of cubic boundary point (i, j), P(1,1,1) being absent. */
int BndryIndex(int i, int j)
{
    const int k = TrngMeshIndex(CubicDeg, i, j);
    return k > TrngMeshIndex(CubicDeg, 1, 1) ? k - 1 : k;
}

} // namespace

TrngTriangSrfStruct *TrngCnvrtGregory2BzrTriSrf(const TrngTriangSrfStruct *TriSrf)
{
    if (!vrn_trng::TriSrfOk(TriSrf))
        return nullptr;
    if (TriSrf->GType != TRNG_TRISRF_GREGORY_TYPE) {
        TrngFatalError(LIB_ERR_UNDEF_GEOM);
        return nullptr;
    }
    TrngTriangSrfStruct *Bzr = TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, TriSrf->PType, QuarticDeg + 1);
    if (Bzr == nullptr)
        return nullptr;
    const CagdPointType PType = TriSrf->PType;
    const int Dim = vrn_cagd::LastCoord(PType) + 1;
    auto Get = [&](int Idx, CagdRType *R) { vrn_cagd::GetCtlPt(TriSrf->Points, Idx, PType, R); };
    for (int i = QuarticDeg; i >= 0; i--)
        for (int j = 0; j <= QuarticDeg - i; j++) {
            const int k = QuarticDeg - i - j;
            CagdRType Q[CAGD_MAX_PT_SIZE] = {0}, P[CAGD_MAX_PT_SIZE] = {0};
            if (i > 0 && j > 0 && k > 0) {
                /* Interior (2,1,1), (1,2,1), (1,1,2): corner u, v or w. */
                const int Corner = i == 2 ? 0 : (j == 2 ? 1 : 2);
                CagdRType A[CAGD_MAX_PT_SIZE] = {0};
                Get(NumBndry + 2 * Corner, A);
                Get(NumBndry + 2 * Corner + 1, P);
                for (int c = 0; c < Dim; c++)
                    Q[c] = (A[c] + P[c]) / 2.0;
            } else {
                /* Degree raising: Q(i,j,k) = (i P(i-1,j,k) + j P(i,j-1,k) + k P(i,j,k-1)) / 4. */
                const int Src[3][2] = {{i - 1, j}, {i, j - 1}, {i, j}};
                const int Wt[3] = {i, j, k};
                for (int s = 0; s < 3; s++) {
                    if (Wt[s] == 0)
                        continue;
                    Get(BndryIndex(Src[s][0], Src[s][1]), P);
                    for (int c = 0; c < Dim; c++)
                        Q[c] += Wt[s] * P[c] / QuarticDeg;
                }
            }
            vrn_cagd::SetCtlPt(Bzr->Points, TrngMeshIndex(QuarticDeg, i, j), PType, Q);
        }
    Bzr->Attr = AttrCopyAttributes(TriSrf->Attr);
    return Bzr;
}
