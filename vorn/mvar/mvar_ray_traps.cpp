/* Ray traps: closed paths of a ray reflected from each of a list of
 * curves (or surfaces) in turn. */
#include <algorithm>
#include <array>
#include <cmath>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_apps.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

namespace vrn_mvar {
namespace {

/* One reflector of a trap: its coordinates (Space of them) and tangents   */
/* as multivariates of all the trap's parameters, its own from Start.     */
struct Reflector {
    const MvarMVStruct *MV;
    int Start = 0;
    std::vector<MVOwn> C;
    std::vector<std::vector<MVOwn>> Tans;
};

std::vector<MVOwn> Diff(const std::vector<MVOwn> &A, const std::vector<MVOwn> &B)
{
    std::vector<MVOwn> D;
    for (size_t c = 0; c < A.size(); c++)
        D.push_back(vrn_mvar::MVSub(A[c], B[c]));
    return D;
}

/* Values of a reflector at the trap's parameters t. */
void EvalAt(const MvarMVStruct *MV, const Point &t, int Start, int Space, double *P, double (*T)[3])
{
    CagdRType R[CAGD_MAX_PT_SIZE];
    MvarMVEvalToData(MV, &t[Start], R);
    for (int c = 0; c < Space; c++)
        P[c] = c < CAGD_NUM_OF_PT_COORD(MV->PType) ? R[c + 1] : 0.0;
    for (int d = 0; d < MV->Dim; d++) {
        MVOwn D(MvarMVDerive(MV, d));
        MvarMVEvalToData(D.get(), &t[Start], R);
        for (int c = 0; c < Space; c++)
            T[d][c] = c < CAGD_NUM_OF_PT_COORD(MV->PType) ? R[c + 1] : 0.0;
    }
}

double Dot(const double *a, const double *b, int n)
{
    double s = 0.0;
    for (int c = 0; c < n; c++)
        s += a[c] * b[c];
    return s;
}

/* The trap reflects at every reflector: the unit directions to the       */
/* neighbours add up to a normal; consecutive points are apart; with      */
/* Orient (planar), both neighbours lie on the side of Orient (-y', x').  */
bool TrueTrap(const std::vector<Reflector> &Rs, const Point &t, int Space, int Orient, double Tol, double MinDist)
{
    const int n = static_cast<int>(Rs.size());
    std::vector<std::array<double, 3>> P(n);
    std::vector<std::array<double[3], 2>> T(n);
    for (int i = 0; i < n; i++)
        EvalAt(Rs[i].MV, t, Rs[i].Start, Space, P[i].data(), T[i].data());
    for (int i = 0; i < n; i++) {
        const std::array<double, 3> &Prev = P[(i + n - 1) % n], &Next = P[(i + 1) % n];
        double a[3], b[3];
        for (int c = 0; c < Space; c++) {
            a[c] = Prev[c] - P[i][c];
            b[c] = Next[c] - P[i][c];
        }
        const double la = std::sqrt(Dot(a, a, Space)), lb = std::sqrt(Dot(b, b, Space));
        if (!(la > MinDist && lb > MinDist))
            return false;
        for (int d = 0; d < Rs[i].MV->Dim; d++) {
            const double lt = std::sqrt(Dot(T[i][d], T[i][d], Space));
            if (std::fabs(Dot(a, T[i][d], Space) / la + Dot(b, T[i][d], Space) / lb) > Tol * std::max(lt, 1.0))
                return false;
        }
        if (Orient != 0 && Space == 2) {
            const double N[2] = {-Orient * T[i][0][1], Orient * T[i][0][0]};
            if (!(Dot(a, N, 2) > 0.0 && Dot(b, N, 2) > 0.0))
                return false;
        }
    }
    return true;
}

MvarPtStruct *RayTraps(const std::vector<const MvarMVStruct *> &MVs, int Space, int Orient, double SubdivTol,
                       double NumTol, bool ExtraCnstrnts)
{
    const int n = static_cast<int>(MVs.size());
    int Dim = 0;
    for (const MvarMVStruct *MV : MVs) {
        if (!MVOk(MV))
            return nullptr;
        if (CAGD_IS_RATIONAL_PT(MV->PType)) {
            MvarFatalError(LIB_ERR_RATIONAL_NO_SUPPORT);
            return nullptr;
        }
        Dim += MV->Dim;
    }
    if (n < 2 || Dim > MVAR_MAX_DIM) {
        MvarFatalError(LIB_ERR_WRONG_DIM);
        return nullptr;
    }
    std::vector<Reflector> Rs(n);
    for (int i = 0, Start = 0; i < n; Start += MVs[i++]->Dim) {
        Rs[i].MV = MVs[i];
        Rs[i].Start = Start;
        Rs[i].C = PromotedCoords(MVs[i], Dim, Start);
        if (Rs[i].C.empty())
            return nullptr;
        while (static_cast<int>(Rs[i].C.size()) < Space)
            Rs[i].C.push_back(MVScale(Rs[i].C[0], 0.0));
        Rs[i].C.resize(Space);
        for (int d = 0; d < MVs[i]->Dim; d++) {
            std::vector<MVOwn> Tan;
            for (const MVOwn &c : Rs[i].C)
                Tan.emplace_back(MvarMVDerive(c.get(), Start + d));
            Rs[i].Tans.push_back(std::move(Tan));
        }
    }
    std::vector<MVOwn> Own;
    std::vector<const MvarMVStruct *> Cnstrs;
    std::vector<MvarConstraintType> Types;
    const auto Add = [&](MVOwn MV, MvarConstraintType T) {
        if (MV == nullptr)
            return false;
        Cnstrs.push_back(MV.get());
        Types.push_back(T);
        Own.push_back(std::move(MV));
        return true;
    };
    /* Equalities first: the solver takes the first Dim as its system.    */
    for (int i = 0; i < n; i++) {
        const std::vector<MVOwn> a = Diff(Rs[(i + n - 1) % n].C, Rs[i].C), b = Diff(Rs[(i + 1) % n].C, Rs[i].C);
        for (const std::vector<MVOwn> &T : Rs[i].Tans) {
            /* Two reflectors: the ray runs back along the common normal. */
            if (n == 2) {
                if (!Add(MVDot(b, T), MVAR_CNSTRNT_ZERO))
                    return nullptr;
                continue;
            }
            /* <a, T> / |a| = -<b, T> / |b|, squared: its sign is kept by  */
            /* the inequality <a, T> <b, T> < 0 or checked afterwards.       */
            MVOwn aT = MVDot(a, T), bT = MVDot(b, T);
            if (!Add(MVSub(MVMult(MVMult(aT, aT), MVDot(b, b)), MVMult(MVMult(bT, bT), MVDot(a, a))),
                     MVAR_CNSTRNT_ZERO))
                return nullptr;
        }
    }
    /* Consecutive points apart: what is left of a box closer than this is */
    /* a degenerate path, and the continua of those are pruned.             */
    const double MinDist = 10.0 * SubdivTol;
    for (int i = 0; i < n && n > 2; i++) {
        const std::vector<MVOwn> b = Diff(Rs[(i + 1) % n].C, Rs[i].C);
        if (!Add(MVAddConst(MVDot(b, b), -MinDist * MinDist), MVAR_CNSTRNT_POSITIVE))
            return nullptr;
    }
    if (ExtraCnstrnts && n > 2)
        for (int i = 0; i < n; i++) {
            const std::vector<MVOwn> a = Diff(Rs[(i + n - 1) % n].C, Rs[i].C), b = Diff(Rs[(i + 1) % n].C, Rs[i].C);
            for (const std::vector<MVOwn> &T : Rs[i].Tans)
                if (!Add(MVMult(MVDot(a, T), MVDot(b, T)), MVAR_CNSTRNT_NEGATIVE))
                    return nullptr;
        }
    std::vector<Point> Roots, Traps;
    if (!SolvePoints(Cnstrs, Types, SubdivTol, NumTol, Roots))
        return nullptr;
    for (const Point &t : Roots)
        if (TrueTrap(Rs, t, Space, Orient, std::sqrt(NumTol), MinDist))
            Traps.push_back(t);
    return PtsOf(Traps);
}

std::vector<const MvarMVStruct *> ChainMVs(std::vector<MVOwn> &Own)
{
    std::vector<const MvarMVStruct *> MVs;
    for (const MVOwn &MV : Own)
        MVs.push_back(MV.get());
    return MVs;
}

} // namespace
} // namespace vrn_mvar

MvarPtStruct *MvarComputeRayTraps(const CagdCrvStruct *Crvs, int Orient, CagdRType SubdivTol, CagdRType NumerTol,
                                  CagdBType UseExtraCnstrnts)
{
    std::vector<vrn_mvar::MVOwn> Own;
    for (const CagdCrvStruct *C = Crvs; C != nullptr; C = C->Pnext) {
        Own.emplace_back(MvarCnvrtCrvToMV(C));
        if (Own.back() == nullptr)
            return nullptr;
    }
    return vrn_mvar::RayTraps(vrn_mvar::ChainMVs(Own), 2,
                              Orient > 0   ? 1
                              : Orient < 0 ? -1
                                           : 0,
                              SubdivTol, NumerTol, UseExtraCnstrnts);
}

MvarPtStruct *MvarComputeRayTraps3D(const CagdSrfStruct *Srfs, int Orient, CagdRType SubdivTol, CagdRType NumerTol,
                                    CagdBType UseExtraCnstrnts)
{
    (void)Orient;
    std::vector<vrn_mvar::MVOwn> Own;
    for (const CagdSrfStruct *S = Srfs; S != nullptr; S = S->Pnext) {
        Own.emplace_back(MvarCnvrtSrfToMV(S));
        if (Own.back() == nullptr)
            return nullptr;
    }
    return vrn_mvar::RayTraps(vrn_mvar::ChainMVs(Own), 3, 0, SubdivTol, NumerTol, UseExtraCnstrnts);
}
