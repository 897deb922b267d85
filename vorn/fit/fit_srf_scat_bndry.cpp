/* Surfaces bounded by four curves and fitted inside to scattered data: the
 * boundary rows and columns of the control mesh are the curves' control
 * points; the interior ones solve a sparse least-squares problem of the
 * data with a faint membrane term. */
#include <algorithm>
#include <cmath>
#include <vector>

#include <Eigen/Sparse>

#include "cagd/cagd_internal.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/fit_approx.h"
#include "vorn/lib_errors.h"

namespace {

// MIN_ORDER is the least order of either direction. MAX_LENGTH caps the length asked for from the
// number of points; curves that are longer already stay longer.
const int MIN_ORDER = 4, MAX_LENGTH = 64;

/* Two opposite boundaries brought onto one basis of order MIN_ORDER at   */
/* least and at least MinLen control points (spans halved as needed).    */
bool CommonBasis(CagdCrvStruct *&A, CagdCrvStruct *&B, int MinLen)
{
    // The rest relies on both curves having one order and one knot vector: A alone is tested
    // below, and knots computed from A are inserted into B.
    if (!CagdMakeCrvsCompatible(&A, &B, 1, 1))
        return false;
    if (A->Order < MIN_ORDER) {
        // Both new curves are made before the old ones are freed. The references then take the
        // results even if one is null, so the caller's array never keeps a freed curve.
        CagdCrvStruct *RA = CagdCrvDegreeRaiseN(A, MIN_ORDER), *RB = CagdCrvDegreeRaiseN(B, MIN_ORDER);
        CagdCrvFree(A);
        CagdCrvFree(B);
        A = RA;
        B = RB;
        if (A == nullptr || B == nullptr)
            return false;
    }
    // Each pass adds one knot per nonempty span, so the length can overshoot: a single cubic span
    // with MinLen = 8 goes through 4, 5, 7 and 11 control points.
    while (A->Length < MinLen) {
        std::vector<CagdRType> Mids;
        // Only spans inside the domain are halved. Empty ones are passed over, since a midpoint
        // there would just repeat the knot once more.
        for (int i = A->Order - 1; i < A->Length; i++)
            if (A->KnotVector[i + 1] > A->KnotVector[i])
                Mids.push_back((A->KnotVector[i] + A->KnotVector[i + 1]) / 2);
        CagdCrvStruct *RA = CagdCrvRefineAtParams(A, 0, Mids.data(), static_cast<int>(Mids.size())),
                      *RB = CagdCrvRefineAtParams(B, 0, Mids.data(), static_cast<int>(Mids.size()));
        CagdCrvFree(A);
        CagdCrvFree(B);
        A = RA;
        B = RB;
        if (A == nullptr || B == nullptr)
            return false;
    }
    return true;
}

// Compares control point i1 of one array with i2 of another over coordinates 1 to Dim, leaving out
// slot 0.
double Dist(const CagdRType *const *P1, int i1, const CagdRType *const *P2, int i2, int Dim)
{
    double d2 = 0.0;
    for (int c = 1; c <= Dim; c++)
        d2 += (P1[c][i1] - P2[c][i2]) * (P1[c][i1] - P2[c][i2]);
    return std::sqrt(d2);
}

} // namespace

// UMinCrv and UMaxCrv run along v, VMinCrv and VMaxCrv along u. Data points are (u, v, values)
// with both parameters in [0, 1]; PtList may be NULL, and the membrane alone then fills the
// inside. The work is done on copies of the curves. From the making of those copies on, failures
// only clear Ok, so that the cleanup at the end is reached; the caller owns the returned surface.
CagdSrfStruct *BspSrfInterpScatPtsC0Bndry(const CagdCtlPtStruct *PtList, const CagdCrvStruct *UMinCrv,
                                          const CagdCrvStruct *UMaxCrv, const CagdCrvStruct *VMinCrv,
                                          const CagdCrvStruct *VMaxCrv)
{
    const CagdCrvStruct *In[4] = {UMinCrv, UMaxCrv, VMinCrv, VMaxCrv};
    int Dim = 1, n = 0;
    for (const CagdCrvStruct *c : In) {
        if (c == nullptr) {
            CagdFatalError(VORN_ERR_NULL_ARGUMENT);
            return nullptr;
        }
        if (CAGD_IS_RATIONAL_PT(c->PType)) {
            CagdFatalError(CAGD_ERR_RATIONAL_NO_SUPPORT);
            return nullptr;
        }
        Dim = std::max(Dim, CAGD_NUM_OF_PT_COORD(c->PType));
    }
    for (const CagdCtlPtStruct *P = PtList; P != nullptr; P = P->Pnext, n++)
        if (!CAGD_IS_VALID_PT_TYPE(P->PtType)) {
            CagdFatalError(CAGD_ERR_UNSUPPORT_PT);
            return nullptr;
        }
    // A data point must have room for its two parameters besides the Dim values.
    if (Dim + 2 > CAGD_MAX_PT_COORD) {
        CagdFatalError(CAGD_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    const CagdPointType EType = CAGD_MAKE_PT_TYPE(false, Dim);
    // Without its two boundary lines a mesh of this length has about as many interior coefficients
    // as there are points, or more: n = 30 gives 6 + 2 = 8 and 36 interior ones, n = 200 gives 17.
    // The cap takes over beyond n = 3844.
    const int MinLen = std::min(MAX_LENGTH, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))) + 2);
    CagdCrvStruct *C[4];
    for (int k = 0; k < 4; k++)
        C[k] = vrn_cagd::OpenUnitCrv(In[k], EType);
    /* C[0], C[1] run along v and give the V basis; C[2], C[3] the U one. */
    bool Ok = C[0] != nullptr && C[1] != nullptr && C[2] != nullptr && C[3] != nullptr &&
              CommonBasis(C[2], C[3], MinLen) && CommonBasis(C[0], C[1], MinLen);
    CagdSrfStruct *Srf = nullptr;
    if (Ok) {
        const int UL = C[2]->Length, VL = C[0]->Length, UO = C[2]->Order, VO = C[0]->Order;
        double Size = 0.0;
        for (const CagdCrvStruct *Crv : C) {
            CagdBBoxStruct Box;
            CagdCrvBBox(Crv, &Box);
            for (int c = 0; c < 3; c++)
                Size = std::max(Size, std::fabs(Box.Max[c] - Box.Min[c]));
        }
        // Relative for large shapes, absolute for small ones: an extent of 9 gives 1e-5. The
        // corner test compares end control points, which are the curves' ends when the knots are
        // open.
        const double Tol = 1e-6 * (1.0 + Size);
        /* Corners: S(0,0), S(1,0), S(0,1), S(1,1). */
        Ok = Dist(C[2]->Points, 0, C[0]->Points, 0, Dim) <= Tol &&
             Dist(C[2]->Points, UL - 1, C[1]->Points, 0, Dim) <= Tol &&
             Dist(C[3]->Points, 0, C[0]->Points, VL - 1, Dim) <= Tol &&
             Dist(C[3]->Points, UL - 1, C[1]->Points, VL - 1, Dim) <= Tol;
        if (!Ok)
            CagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        else
            Srf = BspSrfNew(UL, VL, UO, VO, EType);
        if (Srf != nullptr) {
            std::copy(C[2]->KnotVector, C[2]->KnotVector + UL + UO, Srf->UKnotVector);
            std::copy(C[0]->KnotVector, C[0]->KnotVector + VL + VO, Srf->VKnotVector);
            // Mesh index with u running fastest.
            auto At = [&](int i, int j) { return i + j * UL; };
            std::vector<char> Known(static_cast<size_t>(UL) * VL, 0);
            // Corners are written twice and keep the values of C[0] and C[1], written last; the
            // corner test has bounded the difference by Tol.
            for (int c = 1; c <= Dim; c++) {
                for (int i = 0; i < UL; i++) {
                    Srf->Points[c][At(i, 0)] = C[2]->Points[c][i];
                    Srf->Points[c][At(i, VL - 1)] = C[3]->Points[c][i];
                }
                for (int j = 0; j < VL; j++) {
                    Srf->Points[c][At(0, j)] = C[0]->Points[c][j];
                    Srf->Points[c][At(UL - 1, j)] = C[1]->Points[c][j];
                }
            }
            for (int i = 0; i < UL; i++)
                Known[At(i, 0)] = Known[At(i, VL - 1)] = 1;
            for (int j = 0; j < VL; j++)
                Known[At(0, j)] = Known[At(UL - 1, j)] = 1;
            /* Unknown index of every interior coefficient. */
            std::vector<int> Unk(Known.size(), -1);
            // Ends as (UL - 2) * (VL - 2): an 8 by 8 mesh has 36 unknowns.
            int M = 0;
            for (size_t k = 0; k < Known.size(); k++)
                if (!Known[k])
                    Unk[k] = M++;
            if (M > 0) {
                using Triplet = Eigen::Triplet<double>;
                std::vector<Triplet> Rows;
                std::vector<std::vector<double>> Rhs(Dim);
                int Row = 0;
                const CagdPointType DataType = CAGD_MAKE_PT_TYPE(false, Dim + 2);
                CagdRType Bu[CAGD_MAX_BSP_ORDER], Bv[CAGD_MAX_BSP_ORDER];
                for (const CagdCtlPtStruct *P = PtList; P != nullptr && Ok; P = P->Pnext, Row++) {
                    CagdRType E[CAGD_MAX_PT_SIZE];
                    CagdCoercePointTo(E, DataType, P->Coords, -1, P->PtType);
                    const double u = E[1], v = E[2];
                    // Written as a negated test so that a NaN parameter is refused too.
                    if (!(u >= 0.0 && u <= 1.0 && v >= 0.0 && v <= 1.0)) {
                        CagdFatalError(CAGD_ERR_OUT_OF_RANGE);
                        Ok = false;
                        break;
                    }
                    int Fu, Fv;
                    BspBasisFuncEval(Srf->UKnotVector, UL + UO, UO, u, Bu, &Fu);
                    BspBasisFuncEval(Srf->VKnotVector, VL + VO, VO, v, Bv, &Fv);
                    // Slots 1 and 2 hold u and v, so the values start at slot 3.
                    for (int c = 0; c < Dim; c++)
                        Rhs[c].push_back(E[c + 3]);
                    for (int b = 0; b < VO; b++)
                        for (int a = 0; a < UO; a++) {
                            const int k = At(Fu + a, Fv + b);
                            const double w = Bu[a] * Bv[b];
                            // A boundary coefficient is already fixed, so its share moves to the
                            // right-hand side: weight 0.25 and value 4 take 1 off. The value
                            // pushed just above is the one that back() changes.
                            if (Unk[k] >= 0)
                                Rows.emplace_back(Row, Unk[k], w);
                            else
                                for (int c = 0; c < Dim; c++)
                                    Rhs[c].back() -= w * Srf->Points[c + 1][k];
                        }
                }
                if (Ok) {
                    // A keeps one empty row when there are no data, which makes A' * A a zero
                    // matrix of the right size.
                    Eigen::SparseMatrix<double> A(std::max(Row, 1), M), N(M, M), L(M, M);
                    A.setFromTriplets(Rows.begin(), Rows.end());
                    /* Membrane: differences of neighbouring coefficients. */
                    std::vector<Triplet> Lap;
                    std::vector<std::vector<double>> LapRhs(Dim, std::vector<double>(M, 0.0));
                    // Adds the equations of (x1 - x2)^2 for one pair of neighbours, once from
                    // either end. A fixed end gets no equation; its value enters the right-hand
                    // side of the other. A pair with both ends fixed adds nothing.
                    auto Couple = [&](int k1, int k2) {
                        for (int s = 0; s < 2; s++) {
                            const int p = s == 0 ? k1 : k2, q = s == 0 ? k2 : k1;
                            if (Unk[p] < 0)
                                continue;
                            Lap.emplace_back(Unk[p], Unk[p], 1.0);
                            if (Unk[q] >= 0)
                                Lap.emplace_back(Unk[p], Unk[q], -1.0);
                            else
                                for (int c = 0; c < Dim; c++)
                                    LapRhs[c][Unk[p]] += Srf->Points[c + 1][q];
                        }
                    };
                    // Looking only to the next i and the next j visits each neighbouring pair
                    // once.
                    for (int j = 0; j < VL; j++)
                        for (int i = 0; i < UL; i++) {
                            if (i + 1 < UL)
                                Couple(At(i, j), At(i + 1, j));
                            if (j + 1 < VL)
                                Couple(At(i, j), At(i, j + 1));
                        }
                    // setFromTriplets sums repeated entries, which Couple relies on: an interior
                    // coefficient collects 1.0 from each of its four neighbours, a diagonal of 4.
                    L.setFromTriplets(Lap.begin(), Lap.end());
                    N = A.transpose() * A;
                    // Without data the membrane is the whole system and its factor cancels out, so
                    // 1 will do. With data it is kept tiny against the mean squared column norm of
                    // A.
                    const double Lambda = Row > 0 ? 1e-9 * std::max(1.0, A.squaredNorm() / M) : 1.0;
                    // Every interior coefficient is tied through its neighbours to the fixed
                    // boundary, so L is positive definite and N can be factorised even where no
                    // data reach.
                    N += Lambda * L;
                    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> Chol(N);
                    Ok = Chol.info() == Eigen::Success;
                    // The coordinates share the matrix and differ only in the right-hand side, so
                    // one factorisation serves them all.
                    for (int c = 0; c < Dim && Ok; c++) {
                        Eigen::VectorXd b = Eigen::VectorXd::Zero(M);
                        // With no data Rhs is empty while A still has its one row, so the product
                        // has to be left out.
                        if (Row > 0)
                            b = A.transpose() * Eigen::Map<const Eigen::VectorXd>(Rhs[c].data(), Row);
                        b += Lambda * Eigen::Map<const Eigen::VectorXd>(LapRhs[c].data(), M);
                        const Eigen::VectorXd X = Chol.solve(b);
                        Ok = Chol.info() == Eigen::Success && X.allFinite();
                        // Only interior entries are written; the boundary keeps the curves'
                        // control points exactly.
                        for (size_t k = 0; k < Known.size() && Ok; k++)
                            if (Unk[k] >= 0)
                                Srf->Points[c + 1][k] = X[Unk[k]];
                    }
                    if (!Ok)
                        CagdFatalError(CAGD_ERR_NO_SOLUTION);
                }
            }
        }
    }
    // The copies are needed only until the mesh is filled, so they are released on success and on
    // failure alike.
    for (CagdCrvStruct *c : C)
        CagdCrvFree(c);
    // A failure during the data loop or the solve leaves a surface whose interior isn't complete,
    // so it is freed rather than returned.
    if (!Ok) {
        CagdSrfFree(Srf);
        return nullptr;
    }
    return Srf;
}
