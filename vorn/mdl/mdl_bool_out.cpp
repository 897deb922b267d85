/* Regions of cut faces as trimmed surfaces, and model faces as trimmed
 * surfaces. A part that two faces share is sampled the same way from both,
 * so that the stitching finds it again. */
#include <algorithm>
#include <cmath>

#include "mdl/mdl_bool_internal.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/mdl_lib.h"

namespace vorn_mdl {

namespace {

/* The linear B-spline through Pts (first Dim coordinates), uniform knots, */
/* so that its reverse passes the same points at mirrored parameters.     */
CagdCrvStruct *LinearCrv(const std::vector<E3> &Pts, int Dim)
{
    // Order 2 makes the control points the points the curve passes.
    CagdCrvStruct *Crv = BspCrvNew(static_cast<int>(Pts.size()), 2, Dim == 2 ? CAGD_PT_E2_TYPE : CAGD_PT_E3_TYPE);
    if (Crv == nullptr)
        return nullptr;
    for (size_t i = 0; i < Pts.size(); i++)
        for (int c = 0; c < Dim; c++)
            Crv->Points[c + 1][i] = Pts[i][c];
    BspKnotUniformOpen(Crv->Length, 2, Crv->KnotVector);
    return Crv;
}

/* Crv replaced by its reverse. */
void Reverse(CagdCrvStruct *&Crv)
{
    // Lets a segment without an image go through the same steps as one with it.
    if (Crv == nullptr)
        return;
    CagdCrvStruct *R = CagdCrvReverse(Crv);
    CagdCrvFree(Crv);
    Crv = R;
}

// Relative parameter to native: 0.25 on a domain 2 to 6 is 3.
CagdRType Abs(const CagdCrvStruct *Crv, CagdRType r)
{
    CagdRType t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    return t0 + r * (t1 - t0);
}

/* The segments of a run of loop curve Crv between s0 and s1, cut at the */
/* segment's splits: exact pieces of its UV curve and of its image.       */
bool RunSegs(const BoolFace &F, const RegionPart &R, const SegSplits &Splits, std::vector<TrimCrvSegStruct *> &Out)
{
    const vorn_trim::LoopCrv &LC = F.D.Loops[R.Loop][R.Crv];
    const bool Along = F.Along[R.Loop][R.Crv];
    // A run with s0 above s1 goes against the image. It is cut in rising order here and turned
    // round piece by piece below.
    const CagdRType Lo = std::min(R.s0, R.s1), Hi = std::max(R.s0, R.s1);
    std::vector<CagdRType> Cuts{Lo};
    auto It = Splits.find(LC.Seg);
    if (It != Splits.end())
        for (CagdRType c : It->second)
            if (c > Lo + SplitTol && c < Hi - SplitTol)
                Cuts.push_back(c);
    Cuts.push_back(Hi);
    std::vector<TrimCrvSegStruct *> Segs;
    const CagdCrvStruct *Euc = LC.Seg != nullptr ? LC.Seg->EucCrv : nullptr;
    for (size_t k = 0; k + 1 < Cuts.size(); k++) {
        /* Both run with the image's parameter, then along the loop. */
        const CagdRType a = Cuts[k], b = Cuts[k + 1];
        // Where the curve runs against its image, the image's stretch a to b is the curve's 1 - b
        // to 1 - a: 0.2 to 0.5 becomes 0.5 to 0.8, and is reversed further down to match the
        // image.
        CagdCrvStruct *UV = Along ? CagdCrvRegionFromCrv(LC.Crv, Abs(LC.Crv, a), Abs(LC.Crv, b))
                                  : CagdCrvRegionFromCrv(LC.Crv, Abs(LC.Crv, 1 - b), Abs(LC.Crv, 1 - a));
        CagdCrvStruct *E = Euc != nullptr ? CagdCrvRegionFromCrv(Euc, Abs(Euc, a), Abs(Euc, b)) : nullptr;
        if (UV == nullptr || (Euc != nullptr && E == nullptr)) {
            // Only this run's segments are released; Out is untouched on failure, and what it
            // holds stays with the caller.
            CagdCrvFree(UV);
            CagdCrvFree(E);
            for (TrimCrvSegStruct *Seg : Segs)
                TrimCrvSegFree(Seg);
            return false;
        }
        if (!Along)
            Reverse(UV);
        if (R.s1 < R.s0) {
            Reverse(UV);
            Reverse(E);
        }
        Segs.push_back(TrimCrvSegNew(UV, E));
    }
    // The pieces' order has to turn as well as their directions. A run from 0.8 to 0.2 with a cut
    // at 0.5 is built as 0.2 to 0.5 and 0.5 to 0.8, and leaves as 0.8 to 0.5, then 0.5 to 0.2.
    if (R.s1 < R.s0)
        std::reverse(Segs.begin(), Segs.end());
    Out.insert(Out.end(), Segs.begin(), Segs.end());
    return true;
}

TrimCrvSegStruct *PieceSeg(const BoolPiece &P, int Side, bool Fwd)
{
    // The space points are the same for both faces and only the UV points depend on Side. Both
    // lists are reversed together, so that equal indices remain the same point of the piece.
    std::vector<E3> UV, E = P.E;
    for (const UV2 &p : P.UV[Side])
        UV.push_back({p[0], p[1], 0});
    if (!Fwd) {
        std::reverse(UV.begin(), UV.end());
        std::reverse(E.begin(), E.end());
    }
    return TrimCrvSegNew(LinearCrv(UV, 2), LinearCrv(E, 3));
}

TrimCrvStruct *ChainSegs(const std::vector<TrimCrvSegStruct *> &Segs)
{
    for (size_t i = 0; i + 1 < Segs.size(); i++)
        Segs[i]->Pnext = Segs[i + 1];
    return TrimCrvNew(Segs.empty() ? nullptr : Segs[0]);
}

} // namespace

TrimSrfStruct *RegionToTrimSrf(const BoolFace &F, int FaceIdx, const BoolRegion &R,
                               const std::vector<BoolPiece> &Pieces, const SegSplits &Splits)
{
    TrimCrvStruct *Loops = nullptr, *Last = nullptr;
    for (const std::vector<RegionPart> &Loop : R.Loops) {
        std::vector<TrimCrvSegStruct *> Segs;
        for (const RegionPart &Part : Loop)
            if (Part.IsPiece)
                Segs.push_back(
                    PieceSeg(Pieces[Part.Piece], Pieces[Part.Piece].Face[0] == FaceIdx ? 0 : 1, Part.Forward));
            else if (!RunSegs(F, Part, Splits, Segs)) {
                // Segs holds the segments of the loop in progress, not yet chained into Loops, so
                // the two are released separately.
                for (TrimCrvSegStruct *Seg : Segs)
                    TrimCrvSegFree(Seg);
                TrimCrvFreeList(Loops);
                return nullptr;
            }
        if (Segs.empty())
            continue;
        TrimCrvStruct *L = ChainSegs(Segs);
        // Appends at the tail, which keeps the order of the region's loops, outer first.
        Last = (Last == nullptr ? Loops : Last->Pnext) = L;
    }
    // The result gets its own copy of the surface. A region that yields no loop gives null.
    return Loops != nullptr ? TrimSrfNew(CagdSrfCopy(F.Face->Srf), Loops, true) : nullptr;
}

TrimSrfStruct *ModelToTrimSrfs(const MdlModelStruct *Mdl, const char *Caller)
{
    TrimSrfStruct *Chain = nullptr, *Last = nullptr;
    for (const MdlTrimSrfStruct *Face = Mdl->TrimSrfList; Face != nullptr; Face = Face->Pnext) {
        // A new one for each face, because ReadBoolFace appends to it. Only its curves and
        // directions are used here, not the sampled and reoriented loops.
        BoolFace F;
        if (!ReadBoolFace(Face, 0, Caller, F)) {
            // One unreadable face discards the surfaces already made.
            TrimSrfFreeList(Chain);
            return nullptr;
        }
        TrimCrvStruct *Loops = nullptr, *LastLoop = nullptr;
        for (size_t l = 0; l < F.D.Loops.size(); l++) {
            std::vector<TrimCrvSegStruct *> Segs;
            for (size_t c = 0; c < F.D.Loops[l].size(); c++) {
                const vorn_trim::LoopCrv &LC = F.D.Loops[l][c];
                CagdCrvStruct *UV = LC.Reversed ? CagdCrvReverse(LC.Crv) : CagdCrvCopy(LC.Crv), *Euc = nullptr;
                // The image must follow the UV curve as emitted. It is copied when it runs along
                // an unreversed curve or against a reversed one, where the two turns cancel, and
                // reversed in the other two cases.
                if (LC.Seg != nullptr && LC.Seg->EucCrv != nullptr)
                    Euc = F.Along[l][c] != LC.Reversed ? CagdCrvCopy(LC.Seg->EucCrv) : CagdCrvReverse(LC.Seg->EucCrv);
                Segs.push_back(TrimCrvSegNew(UV, Euc));
            }
            TrimCrvStruct *L = ChainSegs(Segs);
            LastLoop = (LastLoop == nullptr ? Loops : LastLoop->Pnext) = L;
        }
        TrimSrfStruct *T = TrimSrfNew(CagdSrfCopy(Face->Srf), Loops, true);
        Last = (Last == nullptr ? Chain : Last->Pnext) = T;
    }
    return Chain;
}

} // namespace vorn_mdl
