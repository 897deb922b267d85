/* The direction machinery of multivariates: control rows along one
 * direction seen as curves, so that every operation of one direction
 * (derivative, subdivision, refinement, degree raise, reversal, extension)
 * is the curve operation applied row by row - exact, since each of them is
 * linear in the control points (homogeneous ones for rational types). */
#include <cstring>
#include <memory>

#include "mvar/mvar_internal.h"
#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"

namespace {

// The deleter walks Pnext, so a pointer to the head of a list frees the whole list; MapDir
// therefore links its results after releasing them.
struct MVDeleter {
    void operator()(MvarMVStruct *MV) const { MvarMVFreeList(MV); }
};
using MVPtr = std::unique_ptr<MvarMVStruct, MVDeleter>;

struct CrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFreeList(Crv); }
};
using CrvPtr = std::unique_ptr<CagdCrvStruct, CrvDeleter>;

// Replaces the knots of direction d. Lengths, Orders and Periodic of d must be set before, since
// they give the size n. KV, when given, must hold n knots and is copied. If the allocation fails,
// the slot stays null and false is returned.
bool SetKnots(MvarMVStruct *MV, int d, const CagdRType *KV)
{
    const int L = MV->Lengths[d], K = MV->Orders[d], n = vrn_cagd::KVLen(L, K, MV->Periodic[d]);
    VornFree(MV->KnotVectors[d]);
    MV->KnotVectors[d] = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * static_cast<size_t>(n)));
    if (MV->KnotVectors[d] == nullptr)
        return false;
    // Without KV the direction must have Length equal to Order for the knots to fit the mesh: with
    // both 4, n is 8 and the loop writes 0 0 0 0 1 1 1 1.
    if (KV != nullptr)
        std::memcpy(MV->KnotVectors[d], KV, sizeof(CagdRType) * static_cast<size_t>(n));
    else /* A Bezier direction as a B-spline: 0^K 1^K. */
        for (int i = 0; i < n; i++)
            MV->KnotVectors[d][i] = i < K ? 0.0 : 1.0;
    return true;
}

int RowCount(const CagdCrvStruct *Crvs)
{
    int n = 0;
    for (; Crvs != nullptr; Crvs = Crvs->Pnext)
        n++;
    return n;
}

} // namespace

namespace vrn_mvar {

bool DirOk(const MvarMVStruct *MV, int d)
{
    if (!MVOk(MV))
        return false;
    if (d < 0 || d >= MV->Dim) {
        MvarFatalError(LIB_ERR_DIR_NOT_VALID);
        return false;
    }
    return true;
}

MVDir DirOf(const MvarMVStruct *MV, int d)
{
    const vrn_cagd::BasisKind Kind = MV->GType == MVAR_BSPLINE_TYPE ? vrn_cagd::BASIS_BSPLINE
                                     : MV->GType == MVAR_POWER_TYPE ? vrn_cagd::BASIS_POWER
                                                                    : vrn_cagd::BASIS_BEZIER;
    return {Kind,
            MV->GType == MVAR_BSPLINE_TYPE ? MV->KnotVectors[d] : nullptr,
            MV->Lengths[d],
            MV->Orders[d],
            MV->SubSpaces[d],
            MV->Periodic[d]};
}

MvarMVStruct *NonPowerCopy(const MvarMVStruct *MV)
{
    return MV->GType == MVAR_POWER_TYPE ? MvarCnvrtPwr2BzrMV(MV) : MvarMVCopy(MV);
}

// Allocates the target of a row operation: direction Skip takes the given Length, Order, Periodic
// and KV, the others follow MV, and -1 for Skip keeps them as they are. The control points are
// left for the caller to fill.
MvarMVStruct *NewLikeOf(const MvarMVStruct *MV, MvarGeomType GType, CagdPointType PType, int Skip, int Length,
                        int Order, CagdBType Periodic, const CagdRType *KV)
{
    std::vector<int> Lengths(MV->Lengths, MV->Lengths + MV->Dim);
    if (Skip >= 0)
        Lengths[Skip] = Length;
    MVPtr New(MvarMVNew(MV->Dim, GType, PType, Lengths.data()));
    if (New == nullptr)
        return nullptr;
    for (int d = 0; d < MV->Dim; d++) {
        New->Orders[d] = d == Skip ? Order : MV->Orders[d];
        New->Periodic[d] = d == Skip ? Periodic : MV->Periodic[d];
        if (GType != MVAR_BSPLINE_TYPE)
            continue;
        // When MV has no knots but the result is a B-spline, a null Src makes SetKnots write the 0
        // and 1 knots, so an operation that turns one direction into a B-spline leaves the others
        // with valid knots.
        const CagdRType *Src = d == Skip ? KV : (MV->GType == MVAR_BSPLINE_TYPE ? MV->KnotVectors[d] : nullptr);
        if (!SetKnots(New.get(), d, Src))
            return nullptr;
    }
    return New.release();
}

MvarMVStruct *NewLike(const MvarMVStruct *MV, int Skip, int Length, int Order, CagdBType Periodic, const CagdRType *KV)
{
    return NewLikeOf(MV, MV->GType, MV->PType, Skip, Length, Order, Periodic, KV);
}

MvarMVStruct *MapDir(const MvarMVStruct *MV, int d, const RowOp &Op)
{
    if (!DirOk(MV, d))
        return nullptr;
    MVPtr Bzr(MV->GType == MVAR_POWER_TYPE ? MvarCnvrtPwr2BzrMV(MV) : nullptr);
    const MvarMVStruct *S = Bzr != nullptr ? Bzr.get() : MV;
    if (S == nullptr)
        return nullptr;
    const MVDir D = DirOf(S, d);
    // Each row is one setting of the other indices. With Lengths 4 and 3 and d = 1, Stride is 4,
    // there are 12 / 3 = 4 rows, and row 2 holds points 2, 6 and 10.
    const int Rows = NumPts(S) / D.Length;
    const int c0 = vrn_cagd::FirstCoord(S->PType), c1 = vrn_cagd::LastCoord(S->PType);
    CrvPtr Row(vrn_cagd::NewCrv(S->GType == MVAR_BSPLINE_TYPE ? CAGD_CBSPLINE_TYPE : CAGD_CBEZIER_TYPE, S->PType,
                                D.Length, D.Order, D.Periodic, D.KV));
    if (Row == nullptr)
        return nullptr;
    std::vector<MVPtr> Out;
    for (int r = 0; r < Rows; r++) {
        const int Start = RowStart(r, D.Stride, D.Length);
        for (int c = c0; c <= c1; c++)
            for (int i = 0; i < D.Length; i++)
                Row->Points[c][i] = S->Points[c][Start + i * D.Stride];
        CrvPtr Res(Op(Row.get()));
        if (Res == nullptr)
            return nullptr;
        // The first row's result fixes how many multivariates come out and their shapes, say two
        // for a subdivision. Later rows must agree in count, length, order and point type, since
        // they fill the same meshes; their knots are taken to equal those of the first.
        if (r == 0) {
            for (const CagdCrvStruct *e = Res.get(); e != nullptr; e = e->Pnext) {
                const bool Bsp = e->GType == CAGD_CBSPLINE_TYPE;
                const MvarGeomType GType = Bsp ? MVAR_BSPLINE_TYPE : S->GType;
                Out.emplace_back(
                    NewLikeOf(S, GType, e->PType, d, e->Length, e->Order, e->Periodic, Bsp ? e->KnotVector : nullptr));
                if (Out.back() == nullptr)
                    return nullptr;
            }
        } else if (RowCount(Res.get()) != static_cast<int>(Out.size())) {
            MvarFatalError(LIB_ERR_INCOMPATIBLE);
            return nullptr;
        }
        size_t k = 0;
        for (const CagdCrvStruct *e = Res.get(); e != nullptr; e = e->Pnext, k++) {
            MvarMVStruct *M = Out[k].get();
            if (M->Lengths[d] != e->Length || M->Orders[d] != e->Order || M->PType != e->PType) {
                MvarFatalError(LIB_ERR_INCOMPATIBLE);
                return nullptr;
            }
            // The old Stride still serves, as it is the product of the lengths before d and those
            // do not change; just the row length differs.
            const int NewStart = RowStart(r, D.Stride, e->Length);
            for (int c = vrn_cagd::FirstCoord(e->PType); c <= vrn_cagd::LastCoord(e->PType); c++)
                for (int i = 0; i < e->Length; i++)
                    M->Points[c][NewStart + i * D.Stride] = e->Points[c][i];
        }
    }
    MvarMVStruct *Head = nullptr;
    // Linking from the last to the first keeps the order of Op's curves. Each one is released
    // before it is linked, else a deleter would free its followers twice.
    for (size_t k = Out.size(); k-- > 0;) {
        MvarMVStruct *M = Out[k].release();
        M->Pnext = Head;
        M->Attr = AttrCopyAttributes(MV->Attr);
        Head = M;
    }
    return Head;
}

MvarMVStruct *OpenBspCopy(const MvarMVStruct *MV)
{
    MVPtr Cur(MVOk(MV) ? NonPowerCopy(MV) : nullptr);
    if (Cur == nullptr)
        return nullptr;
    if (Cur->GType == MVAR_BEZIER_TYPE) {
        MVPtr Bsp(NewLikeOf(Cur.get(), MVAR_BSPLINE_TYPE, Cur->PType, -1, 0, 0, 0, nullptr));
        if (Bsp == nullptr)
            return nullptr;
        CopyMesh(Cur.get(), Bsp->Points);
        return Bsp.release();
    }
    // Directions are opened one after another, each on the result of the one before, because
    // opening a periodic direction can change its length and with it the rows of the next.
    for (int d = 0; d < Cur->Dim; d++) {
        MVPtr Next(MapDir(Cur.get(), d, [](const CagdCrvStruct *Row) { return vrn_cagd::AsOpenBsp(Row); }));
        if (Next == nullptr)
            return nullptr;
        Cur = std::move(Next);
    }
    return Cur.release();
}

} // namespace vrn_mvar
