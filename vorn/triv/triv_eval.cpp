/* Trivariate domains and point evaluation: the three bases are computed
 * once and the Order^3 block of the mesh under them is summed. */
#include "triv/triv_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/triv_eval.h"

namespace vrn_triv {

// Puts the u, v and w fields in one form so that callers can loop over directions. The strides are
// 1, ULength and UVPlane: in a 3 x 4 x 5 mesh, point (i, j, k) is at i + 3j + 12k.
TVDir DirOf(const TrivTVStruct *TV, int d)
{
    const vrn_cagd::BasisKind Kind =
        TV->GType == TRIV_TVBSPLINE_TYPE
            ? vrn_cagd::BASIS_BSPLINE
            : (TV->GType == TRIV_TVPOWER_TYPE ? vrn_cagd::BASIS_POWER : vrn_cagd::BASIS_BEZIER);
    switch (d) {
    case 0: return {Kind, TV->UKnotVector, TV->ULength, TV->UOrder, 1, TV->UPeriodic};
    case 1: return {Kind, TV->VKnotVector, TV->VLength, TV->VOrder, TV->ULength, TV->VPeriodic};
    default: return {Kind, TV->WKnotVector, TV->WLength, TV->WOrder, TV->UVPlane, TV->WPeriodic};
    }
}

// Entry check for the functions that index the mesh directly. Passing it guarantees the coordinate
// arrays exist and that an order fits buffers of CAGD_MAX_BSP_ORDER entries.
bool TVOk(const TrivTVStruct *TV)
{
    if (TV == nullptr) {
        TrivFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    if (TV->GType != TRIV_TVBEZIER_TYPE && TV->GType != TRIV_TVBSPLINE_TYPE && TV->GType != TRIV_TVPOWER_TYPE) {
        TrivFatalError(LIB_ERR_UNDEF_GEOM);
        return false;
    }
    if (!CAGD_IS_VALID_PT_TYPE(TV->PType)) {
        TrivFatalError(LIB_ERR_WRONG_PT_TYPE);
        return false;
    }
    // The range starts at the weights only for rational types, so a polynomial record may leave
    // slot 0 NULL.
    for (int c = vrn_cagd::FirstCoord(TV->PType); c <= vrn_cagd::LastCoord(TV->PType); c++)
        if (TV->Points[c] == nullptr) {
            TrivFatalError(LIB_ERR_WRONG_PT_TYPE);
            return false;
        }
    // UVPlane is the w stride, so a stale value would misplace each layer after the first.
    if (TV->UVPlane != TV->ULength * TV->VLength) {
        TrivFatalError(LIB_ERR_WRONG_LENGTH);
        return false;
    }
    const bool Bsp = TV->GType == TRIV_TVBSPLINE_TYPE;
    for (int d = 0; d < 3; d++) {
        const TVDir D = DirOf(TV, d);
        // An open B-spline needs at least Order control points, while a periodic one reuses points
        // by wrapping and may have fewer. Bezier and power forms have exactly Order points and
        // cannot be periodic.
        bool Ok = D.Length >= 1 && D.Order >= 1 && D.Order <= CAGD_MAX_BSP_ORDER;
        if (Ok && Bsp)
            Ok = D.KV != nullptr && (D.Periodic ? D.Length >= 2 : D.Length >= D.Order);
        else if (Ok)
            Ok = D.Order == D.Length && !D.Periodic;
        if (!Ok) {
            TrivFatalError(LIB_ERR_WRONG_ORDER);
            return false;
        }
    }
    return true;
}

int DirIndex(CagdSrfDirType Dir)
{
    switch (Dir) {
    case CAGD_CONST_U_DIR: return 0;
    case CAGD_CONST_V_DIR: return 1;
    case CAGD_CONST_W_DIR: return 2;
    default: TrivFatalError(LIB_ERR_DIR_NOT_VALID); return -1;
    }
}

// Basis and Offsets must each have room for D.Order entries. With a periodic length of 5, order 4,
// stride 12 and First = 3, the layers are 3, 4, 0, 1 and the offsets 36, 48, 0, 12.
void DirWeights(const TVDir &D, CagdRType t, CagdRType *Basis, int *Offsets)
{
    int First = 0;
    vrn_cagd::DirBasis(D.Kind, D.KV, D.Length, D.Order, D.Periodic, t, 0, Basis, &First);
    for (int j = 0; j < D.Order; j++)
        Offsets[j] = ((First + j) % D.Length) * D.Stride;
}

} // namespace vrn_triv

using namespace vrn_triv;

// The outputs are written only once the record has passed TVOk, so they keep their old values on
// failure.
CagdBType TrivTVDomain(const TrivTVStruct *TV, CagdRType *UMin, CagdRType *UMax, CagdRType *VMin, CagdRType *VMax,
                       CagdRType *WMin, CagdRType *WMax)
{
    if (!TVOk(TV))
        return false;
    CagdRType *Min[3] = {UMin, VMin, WMin}, *Max[3] = {UMax, VMax, WMax};
    for (int d = 0; d < 3; d++) {
        const TVDir D = DirOf(TV, d);
        vrn_cagd::DirDomain(D.Kind, D.KV, D.Length, D.Order, D.Periodic, Min[d], Max[d]);
    }
    return true;
}

// Writes the raw coordinates to R, homogeneous for rational types; R[0] is set only when there are
// weights. R needs a slot for each coordinate index up to the last.
CagdRType *TrivTVEvalToData(const TrivTVStruct *TV, CagdRType u, CagdRType v, CagdRType w, CagdRType *R)
{
    if (R == nullptr || !TVOk(TV))
        return nullptr;
    const CagdRType t[3] = {u, v, w};
    CagdRType B[3][CAGD_MAX_BSP_ORDER];
    int Off[3][CAGD_MAX_BSP_ORDER], Ord[3];
    for (int d = 0; d < 3; d++) {
        const TVDir D = DirOf(TV, d);
        DirWeights(D, t[d], B[d], Off[d]);
        Ord[d] = D.Order;
    }
    const int c0 = vrn_cagd::FirstCoord(TV->PType), c1 = vrn_cagd::LastCoord(TV->PType);
    for (int c = c0; c <= c1; c++) {
        const CagdRType *P = TV->Points[c];
        CagdRType Sum = 0.0;
        // Summing rows, then planes, then the block saves multiplications: at order 4 it takes 64
        // + 16 + 4 = 84 per coordinate instead of 192.
        for (int k = 0; k < Ord[2]; k++) {
            CagdRType Plane = 0.0;
            for (int j = 0; j < Ord[1]; j++) {
                const CagdRType *Row = P + Off[2][k] + Off[1][j];
                CagdRType RowSum = 0.0;
                for (int i = 0; i < Ord[0]; i++)
                    RowSum += B[0][i] * Row[Off[0][i]];
                Plane += B[1][j] * RowSum;
            }
            Sum += B[2][k] * Plane;
        }
        R[c] = Sum;
    }
    return R;
}

// Always yields three Euclidean coordinates on success: missing ones become 0 and those past the
// third are dropped. A zero weight is reported as degenerate.
CagdBType TrivTVEvalE3(const TrivTVStruct *TV, CagdRType u, CagdRType v, CagdRType w, CagdRType E3[3])
{
    CagdRType R[CAGD_MAX_PT_SIZE];
    if (TrivTVEvalToData(TV, u, v, w, R) == nullptr)
        return false;
    const bool Rational = CAGD_IS_RATIONAL_PT(TV->PType);
    if (Rational && R[0] == 0.0) {
        TrivFatalError(LIB_ERR_DEGENERATE);
        return false;
    }
    const int n = vrn_cagd::LastCoord(TV->PType);
    for (int c = 0; c < 3; c++)
        E3[c] = c < n ? (Rational ? R[c + 1] / R[0] : R[c + 1]) : 0.0;
    return true;
}
