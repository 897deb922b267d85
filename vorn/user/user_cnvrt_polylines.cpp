/* Linear curves as polylines. */
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/user_cnvrt.h"

// Turns each curve of a list into one polyline through its control points, in list order, which
// for order 2 traces the curve itself. Curves of another order or without points are reported and
// skipped, and the rest are still converted.
IPPolygonStruct *UserCnvrtLinBspCrvs2VornPolylines(const CagdCrvStruct *Crvs, int FilterIdentical)
{
    IPPolygonStruct *First = nullptr, *Last = nullptr;
    for (const CagdCrvStruct *Crv = Crvs; Crv != nullptr; Crv = Crv->Pnext) {
        if (Crv->Order != 2 || Crv->Length < 1) {
            UserFatalError(LIB_ERR_WRONG_ORDER);
            continue;
        }
        // A periodic curve gets its first point again at the end: with 4 points the indices run 0,
        // 1, 2, 3, 0.
        const int n = Crv->Length + (Crv->Periodic ? 1 : 0);
        IPVertexStruct *Head = nullptr, *Tail = nullptr;
        for (int i = 0; i < n; i++) {
            VrnPtType P;
            CagdCoerceToE3(P, Crv->Points, i % Crv->Length, Crv->PType);
            // Compares exactly and only with the last vertex kept, so a closing point survives.
            if (FilterIdentical && Tail != nullptr && P[0] == Tail->Coord[0] && P[1] == Tail->Coord[1] &&
                P[2] == Tail->Coord[2])
                continue;
            IPVertexStruct *V = IPAllocVertex2(nullptr);
            for (int j = 0; j < 3; j++)
                V->Coord[j] = P[j];
            (Tail != nullptr ? Tail->Pnext : Head) = V;
            Tail = V;
        }
        IPPolygonStruct *Pl = IPAllocPolygon(0, Head, nullptr);
        (Last != nullptr ? Last->Pnext : First) = Pl;
        Last = Pl;
    }
    return First;
}
