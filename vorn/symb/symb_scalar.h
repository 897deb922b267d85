/* Scalar splits and merges of any free-form record with the Points and
 * PType layout of cagd_types.h, through shallow views handed to the
 * record's deep copy. Internal to the kernel. */
#ifndef VORN_SYMB_SYMB_SCALAR_H
#define VORN_SYMB_SYMB_SCALAR_H

#include "vorn/cagd_types.h"

namespace vrn_symb {

/* A new E1 record of Rec's geometry holding only coordinate array Coord. */
template <typename T, typename CopyF> T *ScalarOf(const T *Rec, int Coord, CopyF Copy)
{
    T View = *Rec;
    View.Pnext = nullptr;
    View.Attr = nullptr;
    View.PType = CAGD_PT_E1_TYPE;
    for (CagdRType *&P : View.Points)
        P = nullptr;
    View.Points[1] = Rec->Points[Coord];
    return Copy(&View);
}

/* A new record of NumCoords coordinates (rational when W is given) from */
/* E1 scalars Coords[0..NumCoords) of one geometry (Same decides).       */
/* NULL when a scalar is not E1 or the geometries differ.                */
template <typename T, typename CopyF, typename SameF>
T *MergeScalars(const T *W, const T *const *Coords, int NumCoords, CopyF Copy, SameF Same)
{
    const T *First = W != nullptr ? W : Coords[0];
    if (First == nullptr || NumCoords < 1 || NumCoords > CAGD_MAX_PT_COORD)
        return nullptr;
    for (int i = -1; i < NumCoords; i++) {
        const T *S = i < 0 ? W : Coords[i];
        if (i < 0 && S == nullptr)
            continue;
        if (S == nullptr || S->PType != CAGD_PT_E1_TYPE || !Same(First, S))
            return nullptr;
    }
    T View = *First;
    View.Pnext = nullptr;
    View.Attr = nullptr;
    View.PType = CAGD_MAKE_PT_TYPE(W != nullptr, NumCoords);
    for (CagdRType *&P : View.Points)
        P = nullptr;
    View.Points[0] = W != nullptr ? W->Points[1] : nullptr;
    for (int i = 0; i < NumCoords; i++)
        View.Points[i + 1] = Coords[i]->Points[1];
    return Copy(&View);
}

/* Knot vectors equal within a relative 1e-12 (both NULL counts as equal). */
bool SameKnots(const CagdRType *a, const CagdRType *b, int n);

/* One geometry: kind, lengths, orders, periodicity and knots (point types */
/* and control points aside).                                             */
bool SameCrv(const CagdCrvStruct *a, const CagdCrvStruct *b);
bool SameSrf(const CagdSrfStruct *a, const CagdSrfStruct *b);

} // namespace vrn_symb

#endif
