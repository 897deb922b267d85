/* Planar curves cut at the intersections of every pair of them. */
#include <vector>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/crv_arrangement.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_inter.h"

// Intersects every pair of curves in a linked list once and records each meeting under both
// curves. A second pass turns each input into a copy carrying its meetings as an attribute, or
// into the pieces it divides into there, as SplitCrvs chooses. Results are chained in input order,
// and no curve is tested against itself. Null comes back for a tolerance that is not positive, an
// empty list, or a failed copy or division.
CagdCrvStruct *CagdCrvCrvInterArrangment(const CagdCrvStruct *Crvs, CagdBType SplitCrvs, CagdRType Tol)
{
    if (!(Tol > 0.0)) {
        CagdFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    std::vector<const CagdCrvStruct *> C;
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext)
        C.push_back(c);
    std::vector<CagdPtStruct *> Params(C.size(), nullptr);
    auto Add = [&](std::size_t i, double t, std::size_t j, double s) {
        CagdPtStruct *P = CagdPtNew();
        P->Pt[0] = t;
        P->Pt[1] = static_cast<double>(j);
        P->Pt[2] = s;
        P->Pnext = Params[i];
        Params[i] = P;
    };
    for (std::size_t i = 0; i < C.size(); i++)
        for (std::size_t j = i + 1; j < C.size(); j++) {
            CagdPtStruct *Pts = CagdCrvCrvInter(C[i], C[j], Tol);
            for (const CagdPtStruct *p = Pts; p != nullptr; p = p->Pnext) {
                // Curves 0 and 2 meeting at 0.3 and 0.7 give curve 0 the entry (0.3, 2, 0.7) and
                // curve 2 the entry (0.7, 0, 0.3).
                Add(i, p->Pt[0], j, p->Pt[1]);
                Add(j, p->Pt[1], i, p->Pt[0]);
            }
            CagdPtFreeList(Pts);
        }
    CagdCrvStruct *Head = nullptr, **Tail = &Head;
    for (std::size_t i = 0; i < C.size(); i++) {
        CagdCrvStruct *R;
        if (!SplitCrvs) {
            R = CagdCrvCopy(C[i]);
            if (R != nullptr && Params[i] != nullptr)
                AttrIDSetRefPtrAttrib(&R->Attr, CAGD_CRV_INTER_PARAMS_ATTR, Params[i]);
            else
                CagdPtFreeList(Params[i]);
        } else {
            CagdRType TMin, TMax;
            CagdCrvDomain(C[i], &TMin, &TMax);
            int n = 0;
            R = Params[i] != nullptr ? CagdCrvSubdivAtParams(C[i], Params[i], 1e-10 * (TMax - TMin), &n)
                                     : CagdCrvCopy(C[i]);
            CagdPtFreeList(Params[i]);
        }
        // The list has been freed or handed to the attribute by now, so the failure cleanup below
        // must not reach it again.
        Params[i] = nullptr;
        if (R == nullptr) {
            for (CagdPtStruct *&P : Params)
                CagdPtFreeList(P);
            CagdCrvFreeList(Head);
            return nullptr;
        }
        *Tail = R;
        // A divided curve yields several linked pieces, so the tail moves past them all before the
        // next result is attached.
        while (*Tail != nullptr)
            Tail = &(*Tail)->Pnext;
    }
    return Head;
}
