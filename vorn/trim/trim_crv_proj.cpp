/* Curves projected orthogonally on trimmed surfaces: the projection on the
 * whole surface, cut to the trimmed region, each cut put on the region's
 * boundary by bisection along the polyline's segment. */
#include <cmath>
#include <vector>

#include "trim/trim_tess.h"
#include "vorn/cagd_lib.h"
#include "vorn/mvar_crv_proj.h"
#include "vorn/trim_lib.h"

namespace {

/* A new point (u, v) of the parameter plane. */
MvarPtStruct *UVPoint(double u, double v)
{
    MvarPtStruct *P = MvarPtNew(2);
    P->Pt[0] = u;
    P->Pt[1] = v;
    return P;
}

} // namespace

MvarPolylineStruct *MvarMVOrthoCrvProjOnTrimSrf(const CagdCrvStruct *Crv, const TrimSrfStruct *TrimSrf, CagdRType Tol)
{
    // D and the loops are settled before the projection, so a bad trimmed surface returns NULL
    // with nothing to free.
    vorn_trim::TrimDomain D;
    if (!vorn_trim::DomainFromTrimSrf(TrimSrf, "MvarMVOrthoCrvProjOnTrimSrf", D))
        return NULL;
    CagdRType U0, U1, V0, V1;
    CagdSrfDomain(TrimSrf->Srf, &U0, &U1, &V0, &V1);
    const CagdRType Diag = std::hypot(U1 - U0, V1 - V0);
    std::vector<vorn_trim::UVLoop> Loops;
    // The loops are polygonised to a ten-millionth of the domain's diagonal, since the cuts below
    // are placed on these polygons and not on the curves themselves.
    if (!vorn_trim::LoopsToUV(D, 1e-7 * Diag, "MvarMVOrthoCrvProjOnTrimSrf", Loops))
        return NULL;
    // Tail addresses the link to be filled next, so the cut pieces keep the order of the
    // projection without a walk to the end of the list.
    MvarPolylineStruct *All = MvarMVOrthoCrvProjOnSrf(Crv, TrimSrf->Srf, Tol), *Head = NULL, **Tail = &Head;
    const auto Inside = [&Loops](const CagdRType *p) { return vorn_trim::InsideLoops(Loops, p[0], p[1]); };
    for (const MvarPolylineStruct *Pl = All; Pl != NULL; Pl = Pl->Pnext) {
        std::vector<MvarPtStruct *> Run;
        // Closes the piece collected in Run. With two points or more, the points are chained and
        // pass to a new polyline; a lone point makes no polyline and is freed. Run is emptied
        // either way, so no point is handed over twice.
        const auto EndRun = [&]() {
            if (Run.size() >= 2) {
                *Tail = static_cast<MvarPolylineStruct *>(VornMalloc(sizeof(MvarPolylineStruct)));
                (*Tail)->Pnext = NULL;
                (*Tail)->Attr = NULL;
                for (size_t i = 0; i + 1 < Run.size(); i++)
                    Run[i]->Pnext = Run[i + 1];
                Run.back()->Pnext = NULL;
                (*Tail)->Pl = Run[0];
                Tail = &(*Tail)->Pnext;
            } else
                for (MvarPtStruct *P : Run)
                    MvarPtFree(P);
            Run.clear();
        };
        const MvarPtStruct *Prev = NULL;
        bool PrevIn = false;
        for (const MvarPtStruct *P = Pl->Pl; P != NULL; Prev = P, P = P->Pnext) {
            const bool In = Inside(P->Pt);
            if (Prev != NULL && In != PrevIn) {
                /* The crossing of the segment with the region's boundary. */
                double a = 0.0, b = 1.0;
                // The point at a stays on Prev's side and the point at b on P's side, so the
                // crossing remains between them. With a diagonal of 1 the bracket falls below
                // 1e-13 after 44 halvings; the count of 60 bounds the work on large domains.
                for (int k = 0; k < 60 && (b - a) * Diag > 1e-13; k++) {
                    const double m = (a + b) / 2;
                    const CagdRType q[2] = {Prev->Pt[0] + m * (P->Pt[0] - Prev->Pt[0]),
                                            Prev->Pt[1] + m * (P->Pt[1] - Prev->Pt[1])};
                    (Inside(q) == PrevIn ? a : b) = m;
                }
                const double s = (a + b) / 2;
                Run.push_back(
                    UVPoint(Prev->Pt[0] + s * (P->Pt[0] - Prev->Pt[0]), Prev->Pt[1] + s * (P->Pt[1] - Prev->Pt[1])));
                // On the way out the crossing is the last point of the piece. On the way in it is
                // the first, and P follows it in the same pass.
                if (PrevIn)
                    EndRun();
            }
            if (In)
                Run.push_back(UVPoint(P->Pt[0], P->Pt[1]));
            PrevIn = In;
        }
        // A polyline that ends inside the region has no crossing to close its last piece.
        EndRun();
    }
    // The pieces hold points of their own, so the uncut projection can go as a whole.
    MvarPolylineFreeList(All);
    return Head;
}
