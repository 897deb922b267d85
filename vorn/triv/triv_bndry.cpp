/* Iso-surfaces of trivariates and the six boundary surfaces: the mesh is
 * collapsed along one direction through that direction's basis at t, in
 * homogeneous coordinates, so the surfaces are exact. */
#include "triv/triv_internal.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

using namespace vrn_triv;

// The result is parametrized by the two remaining directions in increasing order: (v, w) at
// constant u, (u, w) at constant v, (u, v) at constant w. Each control point is the basis-weighted
// sum of the mesh points in line with it along Dir. Returns NULL for a bad direction or record.
CagdSrfStruct *TrivSrfFromTV(const TrivTVStruct *TV, CagdRType t, CagdSrfDirType Dir)
{
    const int d = DirIndex(Dir);
    if (d < 0 || !TVOk(TV))
        return nullptr;
    // Strides let one loop serve all three cuts: in a 3 x 4 x 5 mesh cut at constant v, A is u
    // (length 3, stride 1) and B is w (length 5, stride 12).
    const TVDir Along = DirOf(TV, d), A = DirOf(TV, d == 0 ? 1 : 0), B = DirOf(TV, d == 2 ? 1 : 2);
    const CagdGeomType GType = TV->GType == TRIV_TVBSPLINE_TYPE
                                   ? CAGD_SBSPLINE_TYPE
                                   : (TV->GType == TRIV_TVPOWER_TYPE ? CAGD_SPOWER_TYPE : CAGD_SBEZIER_TYPE);
    const bool Bsp = GType == CAGD_SBSPLINE_TYPE;
    CagdSrfStruct *Srf = vrn_cagd::NewSrf(GType, TV->PType, A.Length, B.Length, A.Order, B.Order, A.Periodic,
                                          B.Periodic, Bsp ? A.KV : nullptr, Bsp ? B.KV : nullptr);
    if (Srf == nullptr)
        return nullptr;
    CagdRType Basis[CAGD_MAX_BSP_ORDER];
    int Off[CAGD_MAX_BSP_ORDER];
    DirWeights(Along, t, Basis, Off);
    for (int c = vrn_cagd::FirstCoord(TV->PType); c <= vrn_cagd::LastCoord(TV->PType); c++) {
        const CagdRType *P = TV->Points[c];
        CagdRType *Q = Srf->Points[c];
        for (int j = 0; j < B.Length; j++)
            for (int i = 0; i < A.Length; i++) {
                const CagdRType *Base = P + i * A.Stride + j * B.Stride;
                CagdRType Sum = 0.0;
                // Off already holds strided and wrapped offsets, so a periodic direction needs no
                // case of its own here.
                for (int m = 0; m < Along.Order; m++)
                    Sum += Basis[m] * Base[Off[m]];
                Q[i + j * A.Length] = Sum;
            }
    }
    return Srf;
}

namespace {

const CagdSrfDirType FaceDirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
/* Su x Sv of the iso-surfaces points along +u (v, w), -v (u, w) and +w   */
/* (u, v): the faces at UMin, VMax and WMin are turned over (their first  */
/* parameter reversed).                                                     */
const bool FaceFlip[6] = {true, false, false, true, true, false};

} // namespace

CagdBType TrivBndrySrfReversed(int Face)
{
    return Face >= 0 && Face < 6 && FaceFlip[Face];
}

// Takes (s, t) of a surface from TrivBndrySrfsFromTV back to the trivariate's parameters. Face
// must be that surface's place in the list, and UVW is left untouched on failure.
CagdBType TrivBndrySrfParamToTV(const TrivTVStruct *TV, int Face, CagdRType s, CagdRType t, CagdRType UVW[3])
{
    CagdRType Lim[6];
    if (Face < 0 || Face > 5 || !TrivTVDomain(TV, &Lim[0], &Lim[1], &Lim[2], &Lim[3], &Lim[4], &Lim[5]))
        return false;
    const int d = Face / 2, a = d == 0 ? 1 : 0, b = d == 2 ? 1 : 2;
    UVW[d] = Lim[Face];
    // Reversal mirrors the first parameter within its domain: on [1, 3], s = 1.5 comes from 2.5.
    UVW[a] = FaceFlip[Face] ? Lim[2 * a] + Lim[2 * a + 1] - s : s;
    UVW[b] = t;
    return true;
}

// The list is all or nothing: if one face fails, those already built are freed and NULL is
// returned.
CagdSrfStruct *TrivBndrySrfsFromTV(const TrivTVStruct *TV)
{
    CagdRType Lim[6];
    if (!TrivTVDomain(TV, &Lim[0], &Lim[1], &Lim[2], &Lim[3], &Lim[4], &Lim[5]))
        return nullptr;
    CagdSrfStruct *Head = nullptr, **Tail = &Head;
    // Lim runs UMin, UMax, VMin and so on, so f / 2 is the direction and an odd f the upper end: f
    // = 3 is VMax.
    for (int f = 0; f < 6; f++) {
        CagdSrfStruct *Srf = TrivSrfFromTV(TV, Lim[f], FaceDirs[f / 2]);
        if (Srf != nullptr && FaceFlip[f]) {
            CagdSrfStruct *Rev = CagdSrfReverse(Srf);
            CagdSrfFree(Srf);
            Srf = Rev;
        }
        if (Srf == nullptr) {
            CagdSrfFreeList(Head);
            return nullptr;
        }
        *Tail = Srf;
        Tail = &Srf->Pnext;
    }
    return Head;
}
