/* Point evaluation of multivariates: the bases of all directions once,
 * then the Order_0 x ... block of the mesh under them, the first direction
 * innermost over contiguous points. */
#include "mvar/mvar_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

using namespace vrn_mvar;

CagdRType *MvarMVEvalToData(const MvarMVStruct *MV, const CagdRType *Params, CagdRType *R)
{
    if (R == nullptr || Params == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (!MVOk(MV))
        return nullptr;
    const int Dim = MV->Dim;
    CagdRType B[MVAR_MAX_DIM][CAGD_MAX_BSP_ORDER];
    int Off[MVAR_MAX_DIM][CAGD_MAX_BSP_ORDER], Ord[MVAR_MAX_DIM], Idx[MVAR_MAX_DIM];
    for (int d = 0; d < Dim; d++) {
        const MVDir D = DirOf(MV, d);
        int First = 0;
        vrn_cagd::DirBasis(D.Kind, D.KV, D.Length, D.Order, D.Periodic, Params[d], 0, B[d], &First);
        for (int j = 0; j < D.Order; j++)
            Off[d][j] = ((First + j) % D.Length) * D.Stride;
        Ord[d] = D.Order;
        Idx[d] = 0;
    }
    const int c0 = vrn_cagd::FirstCoord(MV->PType), c1 = vrn_cagd::LastCoord(MV->PType);
    CagdRType Acc[CAGD_MAX_PT_SIZE] = {0.0};
    /* Odometer over the block's rows (directions 1 .. Dim - 1). */
    for (;;) {
        CagdRType W = 1.0;
        int Base = 0;
        for (int d = 1; d < Dim; d++) {
            W *= B[d][Idx[d]];
            Base += Off[d][Idx[d]];
        }
        for (int c = c0; c <= c1; c++) {
            const CagdRType *P = MV->Points[c] + Base;
            CagdRType Row = 0.0;
            for (int i = 0; i < Ord[0]; i++)
                Row += B[0][i] * P[Off[0][i]];
            Acc[c] += W * Row;
        }
        int d = 1;
        while (d < Dim && ++Idx[d] == Ord[d])
            Idx[d++] = 0;
        if (d >= Dim)
            break;
    }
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
        if (Indices[d] < 0 || Indices[d] >= MV->Lengths[d]) {
            MvarFatalError(LIB_ERR_INVALID_INDEX);
            return -1;
        }
        Index += Indices[d] * MV->SubSpaces[d];
    }
    return Index;
}
