/* Point evaluation of multivariates: the bases of all directions once,
 * then the Order_0 x ... block of the mesh under them, the first direction
 * innermost over contiguous points (unrolled for the common orders), the
 * others weighted row by row. */
#include <vector>

#include "mvar/mvar_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

using namespace vrn_mvar;

namespace {

/* The bases and mesh offsets of every direction at one point. */
struct PointBases {
    const CagdRType *B[MVAR_MAX_DIM];
    const int *Off[MVAR_MAX_DIM];
    int Ord[MVAR_MAX_DIM];
    int First0; /* The first point of a contiguous direction 0, else -1. */
};

/* One row along direction 0 weighted by its basis B (order K, 0: any). */
template <int K> inline CagdRType RowSum(const CagdRType *P, const CagdRType *B, int Order)
{
    CagdRType Sum = 0.0;
    for (int i = 0; i < (K > 0 ? K : Order); i++)
        Sum += B[i] * P[i];
    return Sum;
}

/* Three directions of order K each (the tricubic case at K = 4), every */
/* loop unrolled.                                                         */
template <int K> void SumCube(const MvarMVStruct *MV, const PointBases &PB, int c0, int c1, CagdRType *Acc)
{
    const CagdRType *B0 = PB.B[0], *B1 = PB.B[1], *B2 = PB.B[2];
    const int *Off1 = PB.Off[1], *Off2 = PB.Off[2];
    /* The rows weighted into one row (lane by lane, so the compiler may  */
    /* use vector lanes), then that row weighted by direction 0's basis.  */
    for (int c = c0; c <= c1; c++) {
        const CagdRType *P = MV->Points[c] + PB.First0;
        CagdRType Row[K] = {};
        for (int k = 0; k < K; k++)
            for (int j = 0; j < K; j++) {
                const CagdRType W = B2[k] * B1[j], *Q = P + Off2[k] + Off1[j];
                for (int i = 0; i < K; i++)
                    Row[i] += W * Q[i];
            }
        Acc[c] = RowSum<K>(Row, B0, K);
    }
}

template <int K> void SumContiguous(const MvarMVStruct *MV, const PointBases &PB, int c0, int c1, CagdRType *Acc)
{
    const int Dim = MV->Dim, Ord0 = PB.Ord[0];
    const CagdRType *B0 = PB.B[0];
    if (Dim == 1) {
        for (int c = c0; c <= c1; c++)
            Acc[c] = RowSum<K>(MV->Points[c] + PB.First0, B0, Ord0);
        return;
    }
    if (Dim <= 3) {
        /* Rows summed into planes, planes into the point: short chains of */
        /* independent sums.                                              */
        const int Ord1 = PB.Ord[1], Ord2 = Dim == 3 ? PB.Ord[2] : 1;
        const CagdRType *B1 = PB.B[1], *B2 = Dim == 3 ? PB.B[2] : nullptr;
        for (int c = c0; c <= c1; c++) {
            const CagdRType *P = MV->Points[c] + PB.First0;
            CagdRType Sum = 0.0;
            for (int k = 0; k < Ord2; k++) {
                const CagdRType *Q = P + (Dim == 3 ? PB.Off[2][k] : 0);
                CagdRType Plane = 0.0;
                for (int j = 0; j < Ord1; j++)
                    Plane += B1[j] * RowSum<K>(Q + PB.Off[1][j], B0, Ord0);
                Sum += (Dim == 3 ? B2[k] : 1.0) * Plane;
            }
            Acc[c] = Sum;
        }
        return;
    }
    int Idx[MVAR_MAX_DIM] = {0};
    for (;;) {
        CagdRType W = 1.0;
        int Base = PB.First0;
        for (int d = 1; d < Dim; d++) {
            W *= PB.B[d][Idx[d]];
            Base += PB.Off[d][Idx[d]];
        }
        for (int c = c0; c <= c1; c++)
            Acc[c] += W * RowSum<K>(MV->Points[c] + Base, B0, Ord0);
        int d = 1;
        while (d < Dim && ++Idx[d] == PB.Ord[d])
            Idx[d++] = 0;
        if (d >= Dim)
            return;
    }
}

/* A periodic direction 0: its points by their wrapped offsets. */
void SumWrapped(const MvarMVStruct *MV, const PointBases &PB, int c0, int c1, CagdRType *Acc)
{
    const int Dim = MV->Dim;
    int Idx[MVAR_MAX_DIM] = {0};
    for (;;) {
        CagdRType W = 1.0;
        int Base = 0;
        for (int d = 1; d < Dim; d++) {
            W *= PB.B[d][Idx[d]];
            Base += PB.Off[d][Idx[d]];
        }
        for (int c = c0; c <= c1; c++) {
            const CagdRType *P = MV->Points[c] + Base;
            CagdRType Row = 0.0;
            for (int i = 0; i < PB.Ord[0]; i++)
                Row += PB.B[0][i] * P[PB.Off[0][i]];
            Acc[c] += W * Row;
        }
        int d = 1;
        while (d < Dim && ++Idx[d] == PB.Ord[d])
            Idx[d++] = 0;
        if (d >= Dim)
            return;
    }
}

} // namespace

CagdRType *MvarMVEvalToData(const MvarMVStruct *MV, const CagdRType *Params, CagdRType *R)
{
    if (R == nullptr || Params == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (!MVOk(MV))
        return nullptr;
    const int Dim = MV->Dim;
    /* Bases and offsets on the stack for the usual sizes. */
    int Total = 0;
    for (int d = 0; d < Dim; d++)
        Total += MV->Orders[d];
    CagdRType BStack[256];
    int OffStack[256];
    std::vector<CagdRType> BHeap;
    std::vector<int> OffHeap;
    if (Total > 256) {
        BHeap.resize(Total);
        OffHeap.resize(Total);
    }
    CagdRType *BBuf = Total > 256 ? BHeap.data() : BStack;
    int *OffBuf = Total > 256 ? OffHeap.data() : OffStack;
    PointBases PB;
    PB.First0 = -1;
    for (int d = 0, At = 0; d < Dim; At += MV->Orders[d++]) {
        const MVDir D = DirOf(MV, d);
        int First = 0;
        vrn_cagd::DirBasis(D.Kind, D.KV, D.Length, D.Order, D.Periodic, Params[d], 0, BBuf + At, &First);
        for (int j = 0; j < D.Order; j++)
            OffBuf[At + j] = (D.Periodic ? (First + j) % D.Length : First + j) * D.Stride;
        PB.B[d] = BBuf + At;
        PB.Off[d] = OffBuf + At;
        PB.Ord[d] = D.Order;
        if (d == 0 && !D.Periodic)
            PB.First0 = First;
    }
    const int c0 = vrn_cagd::FirstCoord(MV->PType), c1 = vrn_cagd::LastCoord(MV->PType);
    CagdRType Acc[CAGD_MAX_PT_SIZE] = {0.0};
    if (PB.First0 < 0)
        SumWrapped(MV, PB, c0, c1, Acc);
    else if (Dim == 3 && PB.Ord[0] == 4 && PB.Ord[1] == 4 && PB.Ord[2] == 4)
        SumCube<4>(MV, PB, c0, c1, Acc);
    else if (PB.Ord[0] == 4)
        SumContiguous<4>(MV, PB, c0, c1, Acc);
    else if (PB.Ord[0] == 3)
        SumContiguous<3>(MV, PB, c0, c1, Acc);
    else
        SumContiguous<0>(MV, PB, c0, c1, Acc);
    for (int c = c0; c <= c1; c++)
        R[c] = Acc[c];
    return R;
}

int MvarGetPointsMeshIndices(const MvarMVStruct *MV, const int *Indices)
{
    if (!MVOk(MV) || Indices == nullptr)
        return -1;
    int Index = 0;
    for (int d = 0; d < MV->Dim; d++) {
        if (Indices[d] < 0 || Indices[d] > MV->Lengths[d] - 1) {
            MvarFatalError(LIB_ERR_INVALID_INDEX);
            return -1;
        }
        Index += Indices[d] * MV->SubSpaces[d];
    }
    return Index;
}
