/* Models from surfaces and trimmed surfaces: loops and shared segments. */
#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mdl_lib.h"

namespace {

// Builds models whose neighbouring faces share boundary segments, and tests whether a model is
// closed. Surfaces go one by one through a Builder, which compares the image of each trimming
// segment, by a few samples, with the segments still bounding one surface. A match joins the two
// faces at one segment; anything else becomes a new segment that waits. Segments left with one
// surface are what the closedness test looks for.
constexpr int NumSamples = 5;
constexpr CagdRType RelTolerance = 1e-7;

struct Samples {
    CagdRType P[NumSamples][3];
};

bool SampleCrv(const CagdCrvStruct *Crv, Samples &S)
{
    CagdRType t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    // Both ends are included: on a domain 0 to 1 the samples lie at 0, 0.25, 0.5, 0.75 and 1. They
    // are even in the parameter, so one path run at different speeds may not match.
    for (int k = 0; k < NumSamples; k++)
        if (!CagdCrvEvalE3(Crv, t0 + (t1 - t0) * k / (NumSamples - 1), S.P[k]))
            return false;
    return true;
}

/* 1 when A and B pass the same points in the same order, -1 reversed, 0 else. */
int Match(const Samples &A, const Samples &B)
{
    // The tolerance grows with the largest coordinate but never falls below RelTolerance itself:
    // coordinates up to 200 allow 2e-5.
    CagdRType Size = 1;
    for (int k = 0; k < NumSamples; k++)
        for (int c = 0; c < 3; c++)
            Size = std::fmax(Size, std::fmax(std::fabs(A.P[k][c]), std::fabs(B.P[k][c])));
    auto Same = [&](bool Reversed) {
        for (int k = 0; k < NumSamples; k++) {
            const CagdRType *a = A.P[k], *b = B.P[Reversed ? NumSamples - 1 - k : k];
            if (std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]) > RelTolerance * Size)
                return false;
        }
        return true;
    };
    // The same order is tried first, so curves that match both ways count as unreversed.
    return Same(false) ? 1 : Same(true) ? -1 : 0;
}

/* The first sample repeated: what a segment collapsed to a point passes. */
Samples Pole(const Samples &S)
{
    Samples P;
    for (int k = 0; k < NumSamples; k++)
        for (int c = 0; c < 3; c++)
            P.P[k][c] = S.P[0][c];
    return P;
}

/* The model under construction: segments still bounding one surface wait */
/* for a second one.                                                       */
class Builder {
public:
    // Whatever was built is released with the Builder unless Release handed it over, so the early
    // returns on failure need no cleanup of the model.
    ~Builder() { MdlModelFree(Mdl); }
    bool AddTrimSrf(const TrimSrfStruct *TrimSrf);
    MdlModelStruct *Release()
    {
        MdlModelStruct *r = Mdl;
        Mdl = nullptr;
        return r;
    }

private:
    struct Waiting {
        MdlTrimSegStruct *Seg;
        Samples S;
    };
    /* Owns everything built so far. */
    MdlModelStruct *Mdl = MdlModelNew(nullptr, nullptr);
    // Tails of the model's two lists, kept so that additions need no walk and stay in order.
    MdlTrimSrfStruct *LastSrf = nullptr;
    MdlTrimSegStruct *LastSeg = nullptr;
    std::vector<Waiting> Open;

    MdlTrimSegRefStruct *AddSeg(MdlTrimSrfStruct *Srf, const TrimCrvSegStruct *Seg);
};

MdlTrimSegRefStruct *Builder::AddSeg(MdlTrimSrfStruct *Srf, const TrimCrvSegStruct *Seg)
{
    // A segment without an image gets one from the surface and its UV curve, since matching is
    // done in space.
    CagdCrvStruct *Euc = Seg->EucCrv != nullptr ? CagdCrvCopy(Seg->EucCrv) : MdlTrimSegEucCrv(Srf->Srf, Seg->UVCrv);
    Samples S;
    if (Euc == nullptr || !SampleCrv(Euc, S)) {
        CagdCrvFree(Euc);
        return nullptr;
    }
    // The first match is taken. It may belong to the same surface, as where a closed surface meets
    // itself at its seam.
    for (std::size_t i = 0; i < Open.size(); i++) {
        int m = Match(Open[i].S, S);
        if (m == 0)
            continue;
        // The waiting segment's image serves both faces, so this one is dropped.
        CagdCrvFree(Euc);
        MdlTrimSegStruct *Shared = Open[i].Seg;
        if ((Shared->UVCrvSecond = CagdCrvCopy(Seg->UVCrv)) == nullptr)
            return nullptr;
        Shared->SrfSecond = Srf;
        // No longer waiting: a segment bounds at most two surfaces, and a third equal curve starts
        // a new one.
        Open.erase(Open.begin() + static_cast<std::ptrdiff_t>(i));
        // The reference is marked reversed when this loop passes the shared image backwards.
        return MdlTrimSegRefNew(Shared, m < 0);
    }
    CagdCrvStruct *UV = CagdCrvCopy(Seg->UVCrv);
    MdlTrimSegStruct *New = UV != nullptr ? MdlTrimSegNew(UV, nullptr, Euc, Srf, nullptr) : nullptr;
    if (New == nullptr) {
        if (UV == nullptr)
            CagdCrvFree(Euc);
        return nullptr;
    }
    (LastSeg == nullptr ? Mdl->TrimSegList : LastSeg->Pnext) = New;
    LastSeg = New;
    Open.push_back({New, S});
    // The first user sets the segment's direction, so its own reference is never reversed.
    return MdlTrimSegRefNew(New, false);
}

bool Builder::AddTrimSrf(const TrimSrfStruct *TrimSrf)
{
    if (Mdl == nullptr)
        return false;
    /* Without loops the surface is bounded by its edges. */
    TrimSrfStruct *Bndry = TrimSrf->TrimCrvList == nullptr ? MdlBndryTrimSrf(TrimSrf->Srf) : nullptr;
    const TrimSrfStruct *From = Bndry != nullptr ? Bndry : TrimSrf;
    CagdSrfStruct *Copy = CagdSrfCopy(From->Srf);
    MdlTrimSrfStruct *Srf = Copy != nullptr ? MdlTrimSrfNew(Copy, nullptr) : nullptr;
    bool Ok = Srf != nullptr;
    if (Ok) {
        (LastSrf == nullptr ? Mdl->TrimSrfList : LastSrf->Pnext) = Srf;
        // Linked into the model before its loops are filled, so that a failure below leaves it to
        // the Builder's destructor. Loops are linked early in the same way.
        LastSrf = Srf;
    }
    MdlLoopStruct *LastLoop = nullptr;
    for (const TrimCrvStruct *Loop = From->TrimCrvList; Ok && Loop != nullptr; Loop = Loop->Pnext) {
        MdlLoopStruct *New = MdlLoopNew(nullptr);
        if ((Ok = New != nullptr)) {
            (LastLoop == nullptr ? Srf->LoopList : LastLoop->Pnext) = New;
            LastLoop = New;
        }
        MdlTrimSegRefStruct *LastRef = nullptr;
        for (const TrimCrvSegStruct *Seg = Loop->TrimCrvSegList; Ok && Seg != nullptr; Seg = Seg->Pnext) {
            MdlTrimSegRefStruct *Ref = AddSeg(Srf, Seg);
            if ((Ok = Ref != nullptr)) {
                (LastRef == nullptr ? New->SegRefList : LastRef->Pnext) = Ref;
                LastRef = Ref;
            }
        }
    }
    TrimSrfFree(Bndry);
    return Ok;
}

} // namespace

MdlModelStruct *MdlCnvrtTrimmedSrf2Mdl(const TrimSrfStruct *TrimSrf, CagdBType AllSrfs)
{
    if (TrimSrf == nullptr) {
        MdlFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    Builder B;
    // Without AllSrfs only the first surface is taken, even when others follow it.
    for (const TrimSrfStruct *t = TrimSrf; t != nullptr; t = AllSrfs ? t->Pnext : nullptr)
        if (!B.AddTrimSrf(t))
            return nullptr;
    return B.Release();
}

MdlModelStruct *MdlCnvrtSrf2Mdl(const CagdSrfStruct *Srf)
{
    if (Srf == nullptr) {
        MdlFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    TrimSrfStruct *TrimSrf = MdlBndryTrimSrf(Srf);
    MdlModelStruct *Mdl = TrimSrf != nullptr ? MdlCnvrtTrimmedSrf2Mdl(TrimSrf, false) : nullptr;
    TrimSrfFree(TrimSrf);
    return Mdl;
}

CagdBType MdlModelIsClosed(const MdlModelStruct *Mdl)
{
    // A model without segments counts as open.
    if (Mdl == nullptr || Mdl->TrimSegList == nullptr)
        return false;
    for (const MdlTrimSegStruct *Seg = Mdl->TrimSegList; Seg != nullptr; Seg = Seg->Pnext) {
        if (Seg->SrfFirst != nullptr && Seg->SrfSecond != nullptr)
            continue;
        /* A pole bounds nothing: its image is one point. */
        Samples S;
        // Compared with its own first point repeated, a segment matches only if all its samples
        // coincide within the tolerance. Any other segment with a single surface makes the model
        // open.
        if (Seg->EucCrv == nullptr || !SampleCrv(Seg->EucCrv, S) || Match(S, Pole(S)) == 0)
            return false;
    }
    return true;
}
