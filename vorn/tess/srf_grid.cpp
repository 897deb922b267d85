/*
 * Evaluates a surface at every pairing of the U and V parameters held in a grid, giving positions
 * and, on request, normals. Basis values are tabulated once per direction; each V row then reduces
 * the control mesh to a single row of blended points, which the U basis combines point by point. A
 * lease lends out one grid kept per thread so that its buffers are reused between surfaces. The
 * parameters must be in the grid before evaluation starts.
 */
#include "tess/srf_grid.h"

#include <cmath>

#include "cagd/cagd_internal.h"
#include "vorn/cagd_lib.h"

namespace vorn_tess {

namespace {

// 16777216 bytes over both buffers. With 8-byte reals and normals that is about 349525 grid
// points, at six numbers each.
constexpr size_t MaxKeptGridBytes = 16u << 20;

thread_local SrfGrid KeptGrid;
// True while a lease holds KeptGrid. Both are per thread, so no lock is needed.
thread_local bool KeptGridOut = false;

} // namespace

GridLease::GridLease()
{
    // A lease taken while another is alive on this thread gets a grid of its own; sharing would
    // overwrite points still in use. The kept grid comes with whatever its last user left in it.
    if (KeptGridOut) {
        Own = std::make_unique<SrfGrid>();
        G = Own.get();
    } else {
        KeptGridOut = true;
        G = &KeptGrid;
    }
}

GridLease::~GridLease()
{
    // A lease with its own grid must leave the flag alone, since the kept grid is still out to an
    // outer lease.
    if (Own != nullptr)
        return;
    // Capacity is tested because that is the memory held, and fresh vectors are assigned because
    // clear() would keep it.
    if ((G->Pos.capacity() + G->Nrm.capacity()) * sizeof(VrnRType) > MaxKeptGridBytes) {
        G->Pos = std::vector<VrnRType>();
        G->Nrm = std::vector<VrnRType>();
    }
    KeptGridOut = false;
}

void EvalSrfGrid(const CagdSrfStruct *Srf, const TessDir &UDir, const TessDir &VDir, SrfGrid &G, bool WithNormals)
{
    const int NU = G.NU(), NV = G.NV(), ULen = UDir.Len, UK = UDir.Order, VK = VDir.Order;
    const bool Rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    const int NumCoords = std::min(3, CAGD_NUM_OF_PT_COORD(Srf->PType));
    /* Homogeneous components: D = weight (1 when polynomial) + 3 coords. */
    constexpr int D = 4;
    DirBasis UB, VB;
    EvalDirBasis(UDir, G.U, UB);
    EvalDirBasis(VDir, G.V, VB);
    G.Pos.assign((size_t)NU * NV * 3, 0.0);
    // Zeros matter here: a point whose normal cannot be found keeps a zero vector. Without normals
    // the array is emptied, so none from an earlier surface remain.
    if (WithNormals)
        G.Nrm.assign((size_t)NU * NV * 3, 0.0);
    else
        G.Nrm.clear();

    CagdRType RefU, RefV;
    vrn_cagd::SrfPartialScales(Srf, &RefU, &RefV);

    /* Row[i * D + c] = sum_j Nv_j P(i, j)[c]; RowV with the derivatives. */
    std::vector<CagdRType> Row((size_t)ULen * D), RowV((size_t)ULen * D);
    // A NULL entry stands for a component the surface lacks: weight 1 for entry 0, and 0 for a
    // coordinate, so a planar surface gets z = 0.
    const CagdRType *Pts[D] = {Rational ? Srf->Points[0] : NULL, NULL, NULL, NULL};
    for (int c = 0; c < NumCoords; c++)
        Pts[c + 1] = Srf->Points[c + 1];

    for (int jv = 0; jv < NV; jv++) {
        const CagdRType *Nv = &VB.N[(size_t)jv * VK], *dNv = &VB.dN[(size_t)jv * VK];
        const int VFirst = VB.First[jv];
        std::fill(Row.begin(), Row.end(), 0.0);
        std::fill(RowV.begin(), RowV.end(), 0.0);
        for (int b = 0; b < VK; b++) {
            const size_t Off = (size_t)VDir.Index(VFirst + b) * ULen;
            const CagdRType n = Nv[b], dn = dNv[b];
            for (int c = 0; c < D; c++) {
                const CagdRType *Src = Pts[c];
                CagdRType *R = &Row[c], *RV = &RowV[c];
                if (Src == NULL) {
                    // A constant weight of 1 still goes through the sums, so the later steps need
                    // no separate polynomial case.
                    if (c == 0)
                        for (int i = 0; i < ULen; i++) {
                            R[i * D] += n;
                            RV[i * D] += dn;
                        }
                    continue;
                }
                Src += Off;
                for (int i = 0; i < ULen; i++) {
                    R[i * D] += n * Src[i];
                    RV[i * D] += dn * Src[i];
                }
            }
        }

        for (int iu = 0; iu < NU; iu++) {
            const CagdRType *Nu = &UB.N[(size_t)iu * UK], *dNu = &UB.dN[(size_t)iu * UK];
            const int UFirst = UB.First[iu];
            CagdRType S[D] = {0}, Su[D] = {0}, Sv[D] = {0};
            for (int a = 0; a < UK; a++) {
                const CagdRType *R = &Row[(size_t)UDir.Index(UFirst + a) * D],
                                *RV = &RowV[(size_t)UDir.Index(UFirst + a) * D];
                for (int c = 0; c < D; c++) {
                    S[c] += Nu[a] * R[c];
                    Su[c] += dNu[a] * R[c];
                    Sv[c] += Nu[a] * RV[c];
                }
            }
            // U runs fastest: with NU = 5, iu = 2 and jv = 3 the offset is 3 * (2 + 15) = 51.
            const size_t Idx = 3 * ((size_t)iu + (size_t)jv * NU);
            // A zero weight is replaced by 1 to avoid dividing by zero.
            const CagdRType w = S[0] != 0.0 ? S[0] : 1.0;
            CagdRType P[3], Pu[3], Pv[3];
            for (int c = 0; c < 3; c++) {
                P[c] = S[c + 1] / w;
                // Quotient rule, using the point already divided. For x = 6, w = 2, x' = 5, w' =
                // 1: P = 3 and the partial is (5 - 1 * 3) / 2 = 1.
                Pu[c] = (Su[c + 1] - Su[0] * P[c]) / w;
                Pv[c] = (Sv[c + 1] - Sv[0] * P[c]) / w;
                G.Pos[Idx + c] = P[c];
            }
            if (!WithNormals)
                continue;
            CagdRType n[3] = {Pu[1] * Pv[2] - Pu[2] * Pv[1], Pu[2] * Pv[0] - Pu[0] * Pv[2],
                              Pu[0] * Pv[1] - Pu[1] * Pv[0]};
            // Len / (LenU * LenV) is the sine of the angle between the partials, so the last test
            // below rejects nearly parallel ones at any scale.
            const CagdRType Len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]),
                            LenU = std::sqrt(Pu[0] * Pu[0] + Pu[1] * Pu[1] + Pu[2] * Pu[2]),
                            LenV = std::sqrt(Pv[0] * Pv[0] + Pv[1] * Pv[1] + Pv[2] * Pv[2]);
            /* Partials are measured against the surface's size: at a pole one */
            /* is a rounding residue whose cross product points anywhere.      */
            if (LenU > vrn_cagd::DegeneratePartial * RefU && LenV > vrn_cagd::DegeneratePartial * RefV &&
                Len > 1e-12 * LenU * LenV) {
                for (int c = 0; c < 3; c++)
                    G.Nrm[Idx + c] = n[c] / Len;
            } else {
                /* A pole: the evaluator finds the limit direction. */
                CagdRType R[CAGD_MAX_PT_SIZE];
                // On NULL the normal stays zero. R is read from index 1, where the coordinates
                // start.
                if (vrn_cagd::SrfNormalScaled(Srf, G.U[iu], G.V[jv], true, RefU, RefV, R) != NULL)
                    for (int c = 0; c < 3; c++)
                        G.Nrm[Idx + c] = R[c + 1];
            }
        }
    }
}

} // namespace vorn_tess
