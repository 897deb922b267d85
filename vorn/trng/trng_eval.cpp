/* Triangular Bezier patches by de Casteljau over barycentric coordinates,
 * in homogeneous form; normals from the partials of the last level. */
#include <cmath>

#include "cagd/cagd_internal.h"
#include "trng/trng_internal.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/trng_lib.h"

namespace vrn_trng {

// The gate in front of evaluation and domain queries. The tests are ordered so that each relies on
// the earlier ones: null before any field, the point type before the coordinate loop. A failure is
// reported once, here, so callers just return.
bool TriSrfOk(const TrngTriangSrfStruct *TriSrf)
{
    if (TriSrf == nullptr) {
        TrngFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    if (TriSrf->GType != TRNG_TRISRF_BEZIER_TYPE && TriSrf->GType != TRNG_TRISRF_BSPLINE_TYPE &&
        TriSrf->GType != TRNG_TRISRF_GREGORY_TYPE) {
        TrngFatalError(LIB_ERR_UNDEF_GEOM);
        return false;
    }
    if (!CAGD_IS_VALID_PT_TYPE(TriSrf->PType)) {
        TrngFatalError(LIB_ERR_WRONG_PT_TYPE);
        return false;
    }
    for (int c = vrn_cagd::FirstCoord(TriSrf->PType); c <= vrn_cagd::LastCoord(TriSrf->PType); c++)
        if (TriSrf->Points[c] == nullptr) {
            TrngFatalError(LIB_ERR_WRONG_PT_TYPE);
            return false;
        }
    // Length has to equal Order, which limits B-spline surfaces to a single patch, and a Gregory
    // patch must be of order 4. A longer B-spline gets its own code below, to tell an unsupported
    // record from a malformed one.
    if (TriSrf->Order < 1 || TriSrf->Order > CAGD_MAX_BSP_ORDER || TriSrf->Length != TriSrf->Order ||
        (TriSrf->GType == TRNG_TRISRF_GREGORY_TYPE && TriSrf->Order != 4)) {
        TrngFatalError(TriSrf->GType == TRNG_TRISRF_BSPLINE_TYPE && TriSrf->Length > TriSrf->Order
                           ? LIB_ERR_NOT_IMPLEMENTED
                           : LIB_ERR_WRONG_LENGTH);
        return false;
    }
    return true;
}

bool NetOf(const TrngTriangSrfStruct *TriSrf, BzrNet &Net)
{
    if (!TriSrfOk(TriSrf))
        return false;
    TrngTriangSrfStruct *Bzr = nullptr;
    // For a Gregory patch TriSrf is redirected to a temporary Bezier form, so everything below
    // reads the converted degree and points. Bzr stays null for the other kinds.
    if (TriSrf->GType == TRNG_TRISRF_GREGORY_TYPE && (TriSrf = Bzr = TrngCnvrtGregory2BzrTriSrf(TriSrf)) == nullptr)
        return false;
    Net.Degree = TriSrf->Order - 1;
    Net.PType = TriSrf->PType;
    // Dim counts the weight slot even where the type has no weight, so coordinate c is always at
    // position c of a point.
    Net.Dim = vrn_cagd::LastCoord(TriSrf->PType) + 1;
    // Degree 3 gives 4 * 5 / 2 = 10 points.
    const int n = (Net.Degree + 1) * (Net.Degree + 2) / 2;
    Net.H.assign(static_cast<size_t>(n) * Net.Dim, 0.0);
    for (int p = 0; p < n; p++)
        vrn_cagd::GetCtlPt(TriSrf->Points, p, TriSrf->PType, &Net.H[static_cast<size_t>(p) * Net.Dim]);
    // The net holds its own copy by now, so the temporary can go.
    TrngTriSrfFreeList(Bzr);
    return true;
}

// R, and Du and Dv if wanted, need room for Net.Dim values. Du and Dv must be both given or both
// null, because only Du is tested.
void EvalNet(const BzrNet &Net, CagdRType u, CagdRType v, CagdRType *R, CagdRType *Du, CagdRType *Dv)
{
    const int Dim = Net.Dim, n = Net.Degree;
    const CagdRType w = 1.0 - u - v;
    std::vector<CagdRType> L(Net.H);
    /* Level l holds the points of degree l at the indices of that degree. */
    for (int l = n; l > 1; l--)
        for (int i = l - 1; i >= 0; i--)
            for (int j = 0; j <= l - 1 - i; j++) {
                // The levels share one array. D has the same index as A, (l - 1 - i)(l - i) / 2 +
                // j, while B and C lie further on. Indices are written in rising order, so no
                // value is overwritten before its last use; reversing either inner loop would
                // break this.
                CagdRType *D = &L[static_cast<size_t>(TrngMeshIndex(l - 1, i, j)) * Dim];
                const CagdRType *A = &L[static_cast<size_t>(TrngMeshIndex(l, i + 1, j)) * Dim],
                                *B = &L[static_cast<size_t>(TrngMeshIndex(l, i, j + 1)) * Dim],
                                *C = &L[static_cast<size_t>(TrngMeshIndex(l, i, j)) * Dim];
                for (int c = 0; c < Dim; c++)
                    D[c] = u * A[c] + v * B[c] + w * C[c];
            }
    // A constant patch has no level of degree 1 to take partials from.
    if (n == 0) {
        for (int c = 0; c < Dim; c++) {
            R[c] = L[c];
            if (Du != nullptr)
                Du[c] = Dv[c] = 0.0;
        }
        return;
    }
    const CagdRType *A = &L[static_cast<size_t>(TrngMeshIndex(1, 1, 0)) * Dim],
                    *B = &L[static_cast<size_t>(TrngMeshIndex(1, 0, 1)) * Dim],
                    *C = &L[static_cast<size_t>(TrngMeshIndex(1, 0, 0)) * Dim];
    for (int c = 0; c < Dim; c++) {
        R[c] = u * A[c] + v * B[c] + w * C[c];
        if (Du != nullptr) {
            // Since w = 1 - u - v, moving along u trades C for A, so the partial is the degree
            // times their difference.
            Du[c] = n * (A[c] - C[c]);
            Dv[c] = n * (B[c] - C[c]);
        }
    }
}

// Du and Dv are required here, even for a caller that wants no normal. Returns false only for a
// zero weight, before anything is written.
bool HomogToE3(const BzrNet &Net, const CagdRType *R, const CagdRType *Du, const CagdRType *Dv, CagdRType E3[3],
               CagdRType Nrml[3])
{
    const CagdRType h = R[0];
    if (h == 0.0)
        return false;
    const bool Rational = CAGD_IS_RATIONAL_PT(Net.PType);
    CagdRType Eu[3], Ev[3];
    for (int c = 0; c < 3; c++) {
        // Coordinates the type lacks count as zero, so a planar patch lies in z = 0.
        const bool Has = c + 1 < Net.Dim;
        const CagdRType x = Has ? R[c + 1] : 0.0, xu = Has ? Du[c + 1] : 0.0, xv = Has ? Dv[c + 1] : 0.0;
        if (Rational) {
            E3[c] = x / h;
            // The quotient rule for (x / h), needed because the weight varies over the patch too.
            Eu[c] = (xu * h - x * Du[0]) / (h * h);
            Ev[c] = (xv * h - x * Dv[0]) / (h * h);
        } else {
            E3[c] = x;
            Eu[c] = xu;
            Ev[c] = xv;
        }
    }
    Nrml[0] = Eu[1] * Ev[2] - Eu[2] * Ev[1];
    Nrml[1] = Eu[2] * Ev[0] - Eu[0] * Ev[2];
    Nrml[2] = Eu[0] * Ev[1] - Eu[1] * Ev[0];
    const CagdRType Len = std::sqrt(Nrml[0] * Nrml[0] + Nrml[1] * Nrml[1] + Nrml[2] * Nrml[2]);
    // Where the partials vanish or are parallel the normal is set to zero, which TrngTriSrfEvalE3
    // reads as no normal.
    for (int c = 0; c < 3; c++)
        Nrml[c] = Len > 0.0 ? Nrml[c] / Len : 0.0;
    return true;
}

} // namespace vrn_trng

using namespace vrn_trng;

namespace {

/* Clamps (u, v) onto the triangle; reports a parameter well outside it. */
void ClampBary(CagdRType &u, CagdRType &v)
{
    const CagdRType Tol = 1e-10;
    // The negated form also catches NaN. Values within Tol of the border are clamped without a
    // report.
    if (!(u >= -Tol && v >= -Tol && u + v <= 1.0 + Tol))
        TrngFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
    u = std::isfinite(u) ? std::fmax(u, 0.0) : 0.0;
    v = std::isfinite(v) ? std::fmax(v, 0.0) : 0.0;
    // Dividing by the sum moves the point straight towards the corner w = 1 until it meets the
    // opposite edge: (3, 1) becomes (0.75, 0.25).
    if (u + v > 1.0) {
        const CagdRType s = u + v;
        u /= s;
        v /= s;
    }
}

} // namespace

int TrngMeshIndex(int n, int i, int j)
{
    // Rows run from i = n down to 0, and row i starts after the shorter rows before it. For n = 2
    // the pairs (2,0), (1,0), (1,1), (0,0), (0,1), (0,2) get 0 to 5.
    return (n - i) * (n - i + 1) / 2 + j;
}

CagdRType *TrngTriSrfEvalToData(const TrngTriangSrfStruct *TriSrf, CagdRType u, CagdRType v, CagdRType *R)
{
    BzrNet Net;
    if (R == nullptr || !NetOf(TriSrf, Net))
        return nullptr;
    ClampBary(u, v);
    CagdRType H[CAGD_MAX_PT_SIZE];
    EvalNet(Net, u, v, H, nullptr, nullptr);
    // Only the coordinates of the point type are written, so R[0] keeps its old content when there
    // is no weight.
    for (int c = vrn_cagd::FirstCoord(Net.PType); c < Net.Dim; c++)
        R[c] = H[c];
    return R;
}

CagdBType TrngTriSrfEvalE3(const TrngTriangSrfStruct *TriSrf, CagdRType u, CagdRType v, CagdRType E3[3],
                           CagdRType Normal[3])
{
    BzrNet Net;
    if (!NetOf(TriSrf, Net))
        return false;
    ClampBary(u, v);
    CagdRType H[CAGD_MAX_PT_SIZE], Du[CAGD_MAX_PT_SIZE], Dv[CAGD_MAX_PT_SIZE], N[3];
    EvalNet(Net, u, v, H, Du, Dv);
    if (!HomogToE3(Net, H, Du, Dv, E3, N)) {
        TrngFatalError(LIB_ERR_DEGENERATE);
        return false;
    }
    if (Normal != nullptr)
        for (int c = 0; c < 3; c++)
            Normal[c] = N[c];
    // The result tells whether a normal exists, not just whether the point was found: with a zero
    // normal it is false although E3 is filled, as for any patch of order 1.
    return N[0] != 0.0 || N[1] != 0.0 || N[2] != 0.0;
}
