/* Gradient, Hessian and iso-surface curvature of the scalar field of a
 * trivariate, from its first and second partial derivative trivariates
 * (built once per frame). */
#include <cmath>

#include "triv/triv_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

// Holds the derivative trivariates that the gradient, Hessian and curvature queries evaluate.
// TrivEvalTVCurvaturePrelude builds it, any number of queries may then read it, and
// TrivEvalTVCurvaturePostlude frees it. It keeps no pointer to the source trivariate. Mixed
// partials are symmetric, so only DD[i][j] with i <= j is filled and the rest stay NULL.
struct TrivTVCurvatureStruct {
    vrn_triv::TVOwn D[3]; /* d/du, d/dv, d/dw. */
    vrn_triv::TVOwn DD[3][3]; /* DD[i][j], i <= j, of D[i] along j. */
};

namespace {

/* The first Euclidean coordinate of TV at UVW. */
bool Scalar(const TrivTVStruct *TV, const CagdRType *UVW, CagdRType *F)
{
    CagdRType R[CAGD_MAX_PT_SIZE];
    if (TrivTVEvalToData(TV, UVW[0], UVW[1], UVW[2], R) == nullptr)
        return false;
    *F = CAGD_IS_RATIONAL_PT(TV->PType) ? R[1] / R[0] : R[1];
    // Rejects the infinity or NaN that a zero weight produces, so callers see a failure instead of
    // a bad number.
    return std::isfinite(*F);
}

const CagdSrfDirType Dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};

} // namespace

TrivTVCurvatureStruct *TrivEvalTVCurvaturePrelude(const TrivTVStruct *TV)
{
    if (!vrn_triv::TVOk(TV))
        return nullptr;
    auto *H = new TrivTVCurvatureStruct;
    for (int i = 0; i < 3; i++) {
        H->D[i].reset(TrivTVDerive(TV, Dirs[i]));
        // Step i completes column i of DD: D[0] to D[i] exist by then, and each is differentiated
        // along i. A missing D[j] ends the loop, and the check below finds the gap.
        for (int j = 0; j <= i && H->D[j] != nullptr; j++)
            H->DD[j][i].reset(TrivTVDerive(H->D[j].get(), Dirs[i]));
    }
    for (int i = 0; i < 3; i++)
        for (int j = i; j < 3; j++)
            if (H->D[i] == nullptr || H->DD[i][j] == nullptr) {
                delete H;
                return nullptr;
            }
    return H;
}

void TrivEvalTVCurvaturePostlude(TrivTVCurvatureStruct *Handle)
{
    delete Handle;
}

// Evaluates the three first partials at UVW. On failure the leading entries of Grad may already be
// written.
CagdBType TrivEvalGradient(const TrivTVCurvatureStruct *Handle, const CagdRType *UVW, CagdRType Grad[3])
{
    if (Handle == nullptr || UVW == nullptr) {
        TrivFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    for (int i = 0; i < 3; i++)
        if (!Scalar(Handle->D[i].get(), UVW, &Grad[i]))
            return false;
    return true;
}

CagdBType TrivEvalHessian(const TrivTVCurvatureStruct *Handle, const CagdRType *UVW, CagdRType Hessian[3][3])
{
    if (Handle == nullptr || UVW == nullptr) {
        TrivFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    for (int i = 0; i < 3; i++)
        for (int j = i; j < 3; j++) {
            if (!Scalar(Handle->DD[i][j].get(), UVW, &Hessian[i][j]))
                return false;
            Hessian[j][i] = Hessian[i][j];
        }
    return true;
}

// Curvatures of the iso-surface through UVW, measured in parameter space with the normal along the
// gradient. For a squared distance field at radius 2, the gradient has length 4 and the Hessian is
// twice the identity, so both curvatures are 2 / 4 = 0.5, the inverse radius.
CagdBType TrivEvalCurvature(const TrivTVCurvatureStruct *Handle, const CagdRType *UVW, CagdRType *K1, CagdRType *K2,
                            CagdRType Dir1[3], CagdRType Dir2[3])
{
    CagdRType g[3], H[3][3];
    if (!TrivEvalGradient(Handle, UVW, g) || !TrivEvalHessian(Handle, UVW, H))
        return false;
    const CagdRType Len = std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
    // The iso-surface has no defined normal where the gradient vanishes. The negated test also
    // catches NaN.
    if (!(Len > 1e-14)) {
        TrivFatalError(LIB_ERR_ZERO_LENGTH_VEC);
        return false;
    }
    const CagdRType n[3] = {g[0] / Len, g[1] / Len, g[2] / Len};
    /* An orthonormal tangent pair: e1 across the normal's smallest        */
    /* component, e2 = n x e1.                                             */
    const int m = std::fabs(n[0]) <= std::fabs(n[1]) && std::fabs(n[0]) <= std::fabs(n[2]) ? 0
                  : std::fabs(n[1]) <= std::fabs(n[2])                                     ? 1
                                                                                           : 2;
    CagdRType e1[3] = {0, 0, 0}, e2[3];
    // The smallest component of a unit normal is at most 0.577 in size, so this axis keeps a
    // length of at least 0.816 after projection and the division below cannot be by zero.
    e1[m] = 1.0;
    const CagdRType Dot = n[m];
    CagdRType e1Len = 0.0;
    for (int c = 0; c < 3; c++) {
        e1[c] -= Dot * n[c];
        e1Len += e1[c] * e1[c];
    }
    e1Len = std::sqrt(e1Len);
    for (int c = 0; c < 3; c++)
        e1[c] /= e1Len;
    e2[0] = n[1] * e1[2] - n[2] * e1[1];
    e2[1] = n[2] * e1[0] - n[0] * e1[2];
    e2[2] = n[0] * e1[1] - n[1] * e1[0];
    auto Form = [&](const CagdRType *a, const CagdRType *b) {
        CagdRType s = 0.0;
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++)
                s += a[i] * H[i][j] * b[j];
        // Dividing the Hessian's second derivative by the gradient's length makes the result
        // independent of the field's scale.
        return s / Len;
    };
    /* The shape operator in (e1, e2) and its eigen pairs, K1 >= K2. */
    const CagdRType a = Form(e1, e1), b = Form(e1, e2), d = Form(e2, e2);
    const CagdRType Mean = 0.5 * (a + d), Rad = std::hypot(0.5 * (a - d), b);
    *K1 = Mean + Rad;
    *K2 = Mean - Rad;
    // Half this angle turns e1 to the direction of K1. With a = 1, d = 3, b = 0, the curvatures
    // are 3 and 1, the angle is 90 degrees and Dir1 is e2. When K1 equals K2 every tangent
    // direction qualifies, and atan2(0, 0) = 0 picks e1.
    const CagdRType Angle = 0.5 * std::atan2(2.0 * b, a - d), c = std::cos(Angle), s = std::sin(Angle);
    for (int i = 0; i < 3; i++) {
        Dir1[i] = c * e1[i] + s * e2[i];
        Dir2[i] = -s * e1[i] + c * e2[i];
    }
    return true;
}
