/* Multivariates rebuilt from the layers of others: fixed parameters and
 * control layers (one direction fewer), exchanged directions, promotion to
 * more directions, and merges along a direction. */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "mvar/mvar_internal.h"
#include "vorn/attribut.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

using namespace vrn_mvar;

namespace {

// Builds new multivariates by describing each direction of the result, allocating a record from
// those descriptions and filling its mesh from control layers of the source. Fixing a parameter or
// a layer goes through Collapse, exchange and promotion go through Rearranged, and merges first
// bring both inputs to matching open B-spline forms and then lay their layers end to end. Inputs
// are read, not changed; results belong to the caller. Intermediate records sit in MVHold so that
// an early return frees them.
struct MVDel {
    void operator()(MvarMVStruct *MV) const { MvarMVFreeList(MV); }
};
using MVHold = std::unique_ptr<MvarMVStruct, MVDel>;

/* One direction of a record to be made; KV NULL for a constant or a       */
/* non-B-spline direction (0^K 1^K).                                        */
struct DirSpec {
    // KV is borrowed: the vector behind it must stay alive and unmoved until NewFromSpecs has
    // copied the knots.
    int Length, Order;
    CagdBType Periodic;
    const CagdRType *KV;
};

DirSpec SpecOf(const MvarMVStruct *MV, int d)
{
    return {MV->Lengths[d], MV->Orders[d], MV->Periodic[d],
            MV->GType == MVAR_BSPLINE_TYPE ? MV->KnotVectors[d] : nullptr};
}
// One control layer of order 1, so the value does not depend on the parameter of that direction.
constexpr DirSpec ConstDir = {1, 1, 0, nullptr};

// Sets up the directions but not the points; callers fill the mesh and copy the attributes. The
// record stays in a hold until the end, so a failed knot allocation frees what was built so far.
MvarMVStruct *NewFromSpecs(MvarGeomType GType, CagdPointType PType, const std::vector<DirSpec> &Specs)
{
    std::vector<int> Lengths;
    for (const DirSpec &s : Specs)
        Lengths.push_back(s.Length);
    MVHold New(MvarMVNew(static_cast<int>(Specs.size()), GType, PType, Lengths.data()));
    if (New == nullptr)
        return nullptr;
    for (size_t d = 0; d < Specs.size(); d++) {
        New->Orders[d] = Specs[d].Order;
        New->Periodic[d] = Specs[d].Periodic;
        if (GType != MVAR_BSPLINE_TYPE)
            continue;
        const int n = vrn_cagd::KVLen(Specs[d].Length, Specs[d].Order, Specs[d].Periodic);
        New->KnotVectors[d] = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * static_cast<size_t>(n)));
        if (New->KnotVectors[d] == nullptr)
            return nullptr;
        // Without a source vector the first Order knots are 0 and the rest 1.
        for (int i = 0; i < n; i++)
            New->KnotVectors[d][i] = Specs[d].KV != nullptr ? Specs[d].KV[i] : (i < Specs[d].Order ? 0.0 : 1.0);
    }
    return New.release();
}

/* Fills every point of New from Src(new multi-index) -> source index of MV. */
template <typename SrcIndex> void FillMesh(MvarMVStruct *New, const MvarMVStruct *MV, SrcIndex Src)
{
    // Idx is the multi-index of point p, first direction fastest, so it must advance in step with
    // p.
    std::vector<int> Idx(New->Dim, 0);
    const int n = NumPts(New);
    for (int p = 0; p < n; p++) {
        const int s = Src(Idx.data());
        for (int c = vrn_cagd::FirstCoord(New->PType); c <= vrn_cagd::LastCoord(New->PType); c++)
            New->Points[c][p] = MV->Points[c][s];
        // Advance with carry: an index that reaches its length returns to 0 and the next one
        // steps. With lengths 2 and 3, (1, 0) becomes (0, 1).
        for (int d = 0; d < New->Dim && ++Idx[d] == New->Lengths[d]; d++)
            Idx[d] = 0;
    }
}

/* The (Dim - 1)-variate sum_j W[j] * layer Layers[j] of direction Dir. */
MvarMVStruct *Collapse(const MvarMVStruct *MV, int Dir, const CagdRType *W, const int *Layers, int n)
{
    std::vector<DirSpec> Specs;
    for (int d = 0; d < MV->Dim; d++)
        if (d != Dir)
            Specs.push_back(SpecOf(MV, d));
    MvarMVStruct *New = NewFromSpecs(MV->GType, MV->PType, Specs);
    if (New == nullptr)
        return nullptr;
    std::vector<int> Idx(New->Dim, 0);
    const int Total = NumPts(New);
    for (int p = 0; p < Total; p++) {
        // Base is the source point with index 0 along Dir. New has no such direction, so e counts
        // its indices while d counts those of MV. With source strides 1, 2, 6 and Dir 1, Idx (1,
        // 2) gives 1 * 1 + 2 * 6 = 13, and layer 2 then lies at 13 + 2 * 2 = 17.
        int Base = 0;
        for (int d = 0, e = 0; d < MV->Dim; d++)
            if (d != Dir)
                Base += Idx[e++] * MV->SubSpaces[d];
        // Coordinates are combined as stored; for rational points the weight is summed like the
        // others and nothing is divided by it.
        for (int c = vrn_cagd::FirstCoord(MV->PType); c <= vrn_cagd::LastCoord(MV->PType); c++) {
            CagdRType Sum = 0.0;
            for (int j = 0; j < n; j++)
                Sum += W[j] * MV->Points[c][Base + Layers[j] * MV->SubSpaces[Dir]];
            New->Points[c][p] = Sum;
        }
        for (int d = 0; d < New->Dim && ++Idx[d] == New->Lengths[d]; d++)
            Idx[d] = 0;
    }
    New->Attr = AttrCopyAttributes(MV->Attr);
    return New;
}

/* The multivariate whose direction n is MV's direction From[n], or a     */
/* constant direction where From[n] is -1.                                 */
MvarMVStruct *Rearranged(const MvarMVStruct *MV, const std::vector<int> &From)
{
    std::vector<DirSpec> Specs;
    for (int d : From)
        Specs.push_back(d < 0 ? ConstDir : SpecOf(MV, d));
    MvarMVStruct *New = NewFromSpecs(MV->GType, MV->PType, Specs);
    if (New == nullptr)
        return nullptr;
    // Constant directions have length 1, so their index stays 0 and they add nothing to the source
    // index. From should name each direction of MV once, or layers would be lost or repeated.
    FillMesh(New, MV, [&](const int *Idx) {
        int s = 0;
        for (size_t n = 0; n < From.size(); n++)
            if (From[n] >= 0)
                s += Idx[n] * MV->SubSpaces[From[n]];
        return s;
    });
    New->Attr = AttrCopyAttributes(MV->Attr);
    return New;
}

bool CollapseOk(const MvarMVStruct *MV, int Dir)
{
    if (!DirOk(MV, Dir))
        return false;
    // A univariate has no direction left once one is dropped.
    if (MV->Dim < 2) {
        MvarFatalError(LIB_ERR_WRONG_DIM);
        return false;
    }
    return true;
}

/* Layer Index of direction Dir of MV into layer At of New (same lengths in */
/* the other directions), scaled by s and added when Add.                  */
void CopyLayer(MvarMVStruct *New, int At, const MvarMVStruct *MV, int Index, int Dir, CagdRType s, bool Add)
{
    // One stride serves both meshes because the directions before Dir have equal lengths; just the
    // lengths along Dir may differ. With stride 2, row 3 starts at 1 + 2 * 3 = 7 in a mesh of
    // length 3 and at 1 + 2 * 5 = 11 in one of length 5.
    const int Rows = NumPts(MV) / MV->Lengths[Dir], Stride = MV->SubSpaces[Dir];
    for (int r = 0; r < Rows; r++) {
        const int From = RowStart(r, Stride, MV->Lengths[Dir]) + Index * Stride;
        const int To = RowStart(r, Stride, New->Lengths[Dir]) + At * Stride;
        for (int c = vrn_cagd::FirstCoord(MV->PType); c <= vrn_cagd::LastCoord(MV->PType); c++)
            New->Points[c][To] = (Add ? New->Points[c][To] : 0.0) + s * MV->Points[c][From];
    }
}

/* The largest coordinate difference of the last layer of A and the first  */
/* of B in direction Dir.                                                   */
CagdRType JointGap(const MvarMVStruct *A, const MvarMVStruct *B, int Dir)
{
    // Expects the forms left by MergeForms, with the same rows in both meshes. The stored
    // coordinates are compared, weights of rational points included.
    const int Rows = NumPts(A) / A->Lengths[Dir], Stride = A->SubSpaces[Dir];
    CagdRType Gap = 0.0;
    for (int r = 0; r < Rows; r++) {
        const int a = RowStart(r, Stride, A->Lengths[Dir]) + (A->Lengths[Dir] - 1) * Stride;
        const int b = RowStart(r, Stride, B->Lengths[Dir]);
        for (int c = vrn_cagd::FirstCoord(A->PType); c <= vrn_cagd::LastCoord(A->PType); c++)
            Gap = std::max(Gap, std::fabs(A->Points[c][a] - B->Points[c][b]));
    }
    return Gap;
}

// Compares knots directly, so both records must be B-splines. The tolerance is absolute and
// nothing is rescaled: domains [0, 1] and [0, 2] in another direction do not match.
bool SameOtherDirs(const MvarMVStruct *A, const MvarMVStruct *B, int Dir)
{
    if (A->Dim != B->Dim || A->PType != B->PType)
        return false;
    for (int d = 0; d < A->Dim; d++) {
        if (d == Dir)
            continue;
        if (A->Lengths[d] != B->Lengths[d] || A->Orders[d] != B->Orders[d] || A->Periodic[d] != B->Periodic[d])
            return false;
        const int n = vrn_cagd::KVLen(A->Lengths[d], A->Orders[d], A->Periodic[d]);
        for (int i = 0; i < n; i++)
            if (std::fabs(A->KnotVectors[d][i] - B->KnotVectors[d][i]) > 1e-10)
                return false;
    }
    return true;
}

/* Both in open B-spline form with the larger order in Dir. */
bool MergeForms(const MvarMVStruct *MV1, const MvarMVStruct *MV2, int Dir, MVHold &A, MVHold &B)
{
    A.reset(OpenBspCopy(MV1));
    B.reset(OpenBspCopy(MV2));
    if (A == nullptr || B == nullptr)
        return false;
    for (MVHold *M : {&A, &B}) {
        // Orders 3 and 4 give K = 4 on both passes: the first raises A, the second finds B already
        // there.
        const int K = std::max(A->Orders[Dir], B->Orders[Dir]);
        if ((*M)->Orders[Dir] == K)
            continue;
        std::vector<int> Orders((*M)->Orders, (*M)->Orders + (*M)->Dim);
        Orders[Dir] = K;
        // The raised copy is made before reset frees the record it is made from.
        M->reset(MvarMVDegreeRaiseN(M->get(), Orders.data()));
        if (*M == nullptr)
            return false;
    }
    if (!SameOtherDirs(A.get(), B.get(), Dir)) {
        MvarFatalError(LIB_ERR_INCOMPATIBLE);
        return false;
    }
    return true;
}

} // namespace

MvarMVStruct *MvarMVFromMV(const MvarMVStruct *MV, CagdRType t, int Dir)
{
    if (!CollapseOk(MV, Dir))
        return nullptr;
    // A power basis input therefore gives a Bezier result. D points into Src, which has to outlive
    // it.
    MVHold Src(NonPowerCopy(MV));
    if (Src == nullptr)
        return nullptr;
    const MVDir D = DirOf(Src.get(), Dir);
    CagdRType W[CAGD_MAX_BSP_ORDER];
    int Layers[CAGD_MAX_BSP_ORDER], First = 0;
    vrn_cagd::DirBasis(D.Kind, D.KV, D.Length, D.Order, D.Periodic, t, 0, W, &First);
    // At most Order layers carry weight at t. The modulo wraps them round a periodic direction:
    // length 5, order 4 and First 3 use layers 3, 4, 0, 1.
    for (int j = 0; j < D.Order; j++)
        Layers[j] = (First + j) % D.Length;
    return Collapse(Src.get(), Dir, W, Layers, D.Order);
}

// Takes a control layer as it stands, with weight 1 and no evaluation, so an interior layer
// generally does not lie on MV itself.
MvarMVStruct *MvarMVFromMesh(const MvarMVStruct *MV, int Index, int Dir)
{
    if (!CollapseOk(MV, Dir))
        return nullptr;
    if (Index < 0 || Index >= MV->Lengths[Dir]) {
        MvarFatalError(LIB_ERR_INVALID_INDEX);
        return nullptr;
    }
    const CagdRType One = 1.0;
    return Collapse(MV, Dir, &One, &Index, 1);
}

// Exchanges the two directions; neither has its parameter turned round. Equal directions give a
// plain copy.
MvarMVStruct *MvarMVReverse(const MvarMVStruct *MV, int Dir1, int Dir2)
{
    if (!DirOk(MV, Dir1) || !DirOk(MV, Dir2))
        return nullptr;
    std::vector<int> From(MV->Dim);
    for (int d = 0; d < MV->Dim; d++)
        From[d] = d == Dir1 ? Dir2 : (d == Dir2 ? Dir1 : d);
    return Rearranged(MV, From);
}

MvarMVStruct *MvarPromoteMVToMV2(const MvarMVStruct *MV, int NewDim, int StartAxis)
{
    if (!MVOk(MV))
        return nullptr;
    if (NewDim > MVAR_MAX_DIM || StartAxis < 0 || StartAxis + MV->Dim > NewDim) {
        MvarFatalError(LIB_ERR_WRONG_DIM);
        return nullptr;
    }
    // The directions of MV keep their order from StartAxis on and the others are constant: two
    // directions into four from axis 1 give -1, 0, 1, -1.
    std::vector<int> From(NewDim, -1);
    for (int d = 0; d < MV->Dim; d++)
        From[StartAxis + d] = d;
    return Rearranged(MV, From);
}

MvarMVStruct *MvarPromoteMVToMV(const MvarMVStruct *MV, int Axis)
{
    if (!MVOk(MV))
        return nullptr;
    if (Axis < 0 || Axis > MV->Dim || MV->Dim + 1 > MVAR_MAX_DIM) {
        MvarFatalError(LIB_ERR_DIR_NOT_VALID);
        return nullptr;
    }
    // Directions from Axis on move up by one. For two directions and Axis 1 the sources are 0, -1,
    // 1; Axis equal to Dim appends the constant direction.
    std::vector<int> From(MV->Dim + 1);
    for (int d = 0; d <= MV->Dim; d++)
        From[d] = d < Axis ? d : (d == Axis ? -1 : d - 1);
    return Rearranged(MV, From);
}

// MV2 is moved along Dir to start where MV1 ends. Without Discont the two end layers become one
// shared layer; with it both are kept and the result may jump there.
MvarMVStruct *MvarMergeMVMV(const MvarMVStruct *MV1, const MvarMVStruct *MV2, int Dir, CagdBType Discont)
{
    if (!DirOk(MV1, Dir) || !DirOk(MV2, Dir))
        return nullptr;
    if (MV1->Dim != MV2->Dim) {
        MvarFatalError(LIB_ERR_WRONG_DIM);
        return nullptr;
    }
    MVHold A, B;
    if (!MergeForms(MV1, MV2, Dir, A, B))
        return nullptr;
    const int K = A->Orders[Dir], L1 = A->Lengths[Dir], L2 = B->Lengths[Dir];
    const int L = L1 + L2 - (Discont ? 0 : 1);
    const CagdRType *KV1 = A->KnotVectors[Dir], *KV2 = B->KnotVectors[Dir];
    // The first K knots of MV2 are dropped, and without Discont the last knot of MV1 too, leaving
    // L + K. For K = 3, 0 0 0 1 1 1 and 2 2 2 5 5 5 have Shift -1 and join as 0 0 0 1 1 4 4 4, the
    // joint knot K - 1 fold; with Discont it stays K fold.
    const CagdRType Shift = KV1[L1] - KV2[K - 1];
    std::vector<CagdRType> KV(KV1, KV1 + L1 + K - (Discont ? 0 : 1));
    for (int i = K; i < L2 + K; i++)
        KV.push_back(KV2[i] + Shift);
    // Spec points into KV, so KV must not grow from here until New is made.
    DirSpec Spec = {L, K, 0, KV.data()};
    std::vector<DirSpec> Specs;
    for (int d = 0; d < A->Dim; d++)
        Specs.push_back(d == Dir ? Spec : SpecOf(A.get(), d));
    MvarMVStruct *New = NewFromSpecs(MVAR_BSPLINE_TYPE, A->PType, Specs);
    if (New == nullptr)
        return nullptr;
    for (int i = 0; i < L1; i++)
        CopyLayer(New, i, A.get(), i, Dir, 1.0, false);
    // Without Discont, layer 0 of B falls on L1 - 1, replacing the last layer just copied from A
    // by the mean of the two.
    for (int i = 0; i < L2; i++) {
        const int At = L1 + i - (Discont ? 0 : 1);
        if (!Discont && i == 0) { /* The end layers meet: their mean. */
            CopyLayer(New, At, A.get(), L1 - 1, Dir, 0.5, false);
            CopyLayer(New, At, B.get(), 0, Dir, 0.5, true);
        } else {
            CopyLayer(New, At, B.get(), i, Dir, 1.0, false);
        }
    }
    New->Attr = AttrCopyAttributes(MV1->Attr);
    return New;
}

// Merges from left to right into Cur, so the domain along Dir starts where the first one does. A
// list of one comes back as a copy.
MvarMVStruct *MvarMergeMVList(const MvarMVStruct *MVList, int Dir, CagdRType Tol, CagdBType InterpDiscont)
{
    if (!MVOk(MVList))
        return nullptr;
    MVHold Cur(MvarMVCopy(MVList));
    for (const MvarMVStruct *Next = MVList->Pnext; Next != nullptr && Cur != nullptr; Next = Next->Pnext) {
        MVHold A, B;
        if (!DirOk(Next, Dir) || !MergeForms(Cur.get(), Next, Dir, A, B))
            return nullptr;
        // Measured on the matched forms, since the raw inputs may differ in order or mesh size. A
        // joint wider than Tol fails the merge, or with InterpDiscont is kept as a jump with both
        // end layers; nothing is interpolated.
        const bool Gap = JointGap(A.get(), B.get(), Dir) > Tol;
        if (Gap && !InterpDiscont) {
            MvarFatalError(LIB_ERR_INCOMPATIBLE);
            return nullptr;
        }
        Cur.reset(MvarMergeMVMV(A.get(), B.get(), Dir, Gap));
    }
    // The result leaves as a single record, not a chain.
    if (Cur != nullptr)
        Cur->Pnext = nullptr;
    return Cur.release();
}

TrivTVStruct *MvarMergeTVList(const TrivTVStruct *TVList, int Dir, CagdRType Tol, CagdBType InterpDiscont)
{
    if (TVList == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    // The chain of converted records is a temporary owned here. A failed conversion stores NULL at
    // its tail, so the part already built can be freed as a list.
    MvarMVStruct *MVs = nullptr, **Tail = &MVs;
    for (const TrivTVStruct *TV = TVList; TV != nullptr; TV = TV->Pnext) {
        *Tail = MvarCnvrtTVToMV(TV);
        if (*Tail == nullptr) {
            MvarMVFreeList(MVs);
            return nullptr;
        }
        Tail = &(*Tail)->Pnext;
    }
    MVHold Merged(MvarMergeMVList(MVs, Dir, Tol, InterpDiscont));
    // The merge works on copies and leaves the chain alone, so it is freed whether or not the
    // merge succeeded.
    MvarMVFreeList(MVs);
    return Merged != nullptr ? MvarCnvrtMVToTV(Merged.get()) : nullptr;
}
