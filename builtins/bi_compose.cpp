/* Composition, morphing and multi-resolution decomposition of free-forms:
 * COMPOSE, CMORPH, SMORPH, CMULTIRES; curve decomposition: DECOMPOSE. */
#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/mvar_lib.h"
#include "vorn/symb_curves.h"
#include "vorn/symb_lib.h"
#include "vorn/triv_lib.h"

#include "bi_common.h"

namespace {

// Composes, morphs and decomposes free-form geometry for script calls. COMPOSE checks its
// arguments once and then hands control to a helper chosen by the kind of its first operand, while
// the second operand may be a chain of records that are composed one by one. Trivariates take a
// detour through multivariates and are converted back, so those helpers own temporaries which they
// release on success and on failure alike. Results are new records wrapped as script objects or
// lists, and a failed operation gives NULL after dropping what it had collected.
IPObjectStruct *ComposeCurve(const CagdCrvStruct *Crv, const IPObjectStruct *B)
{
    if (!IP_IS_CRV_OBJ(B)) {
        VornNonFatalError("Curve as first and non-curve as second composition parameter is not allowed.");
        return nullptr;
    }
    // Only B's chain is walked here: three curves in B give three composed curves in the same
    // order, and one failure discards them all.
    return BiCrvResult(BiChainOf<CagdCrvStruct>(
        B->U.Crvs, [Crv](const CagdCrvStruct *b) { return SymbComposePeriodicCrvCrv(Crv, b, 1e-5); }, CagdCrvFreeList));
}

IPObjectStruct *ComposeSurface(const CagdSrfStruct *Srf, const IPObjectStruct *B, const IPObjectStruct *C)
{
    // The third parameter has no effect when a surface is composed with surfaces.
    if (IP_IS_SRF_OBJ(B))
        return BiSrfResult(BiChainOf<CagdSrfStruct>(
            B->U.Srfs, [Srf](const CagdSrfStruct *b) { return SymbComposeSrfSrf(Srf, b); }, CagdSrfFreeList));
    if (IP_IS_CRV_OBJ(B)) {
        // Only a number that rounds to non-zero selects the periodic variant; 0.2, a list or an
        // absent parameter keeps the plain one.
        const bool Periodic = C != nullptr && IP_IS_NUM_OBJ(C) && InptRound(C->U.R) != 0;
        return BiCrvResult(BiChainOf<CagdCrvStruct>(
            B->U.Crvs,
            [Srf, Periodic](const CagdCrvStruct *b) {
                return Periodic ? SymbComposePeriodicSrfCrv(Srf, b, 1e-5) : SymbComposeSrfCrv(Srf, b);
            },
            CagdCrvFreeList));
    }
    VornNonFatalError("Surface as first and curve/surface as second composition parameter only is allowed.");
    return nullptr;
}

template <typename T> bool Prepend(T *&Chain, T *Item)
{
    // A null item leaves the chain untouched and is reported as false, which the callers use to
    // carry a failure on.
    if (Item == nullptr)
        return false;
    // The item's own link is overwritten, so it must be a single record and not the head of a
    // chain.
    Item->Pnext = Chain;
    Chain = Item;
    return true;
}

/* Each element of B's chain as a multivariate, composed with the         */
/* trivariate's and converted back by the composition's dimension; the     */
/* results stand in the reverse order of B's chain.                        */
IPObjectStruct *ComposeTrivar(const TrivTVStruct *TV, const IPObjectStruct *B)
{
    // The trivariate is converted once and serves all parts of B, so it is freed only after the
    // loop.
    MvarMVStruct *M = MvarCnvrtTVToMV(TV);
    if (M == nullptr)
        return nullptr;
    std::vector<MvarMVStruct *> Parts;
    if (IP_IS_CRV_OBJ(B))
        for (const CagdCrvStruct *b = B->U.Crvs; b != nullptr; b = b->Pnext)
            Parts.push_back(MvarCnvrtCrvToMV(b));
    else if (IP_IS_SRF_OBJ(B))
        for (const CagdSrfStruct *b = B->U.Srfs; b != nullptr; b = b->Pnext)
            Parts.push_back(MvarCnvrtSrfToMV(b));
    else
        for (const TrivTVStruct *b = B->U.Trivars; b != nullptr; b = b->Pnext)
            Parts.push_back(MvarCnvrtTVToMV(b));
    /* The conversions, each put in front of the ones before. */
    CagdCrvStruct *Crvs = nullptr;
    CagdSrfStruct *Srfs = nullptr;
    TrivTVStruct *TVs = nullptr;
    bool Ok = true;
    // The loop does not stop at a failure: the remaining parts are no longer composed, but each
    // still has to be freed.
    for (MvarMVStruct *Part : Parts) {
        // A part whose conversion failed is null; it yields a null result and so fails the whole
        // composition.
        MvarMVStruct *R = Ok && Part != nullptr ? MvarMVCompose(M, Part, nullptr, 1) : nullptr;
        MvarMVFree(Part);
        Ok = Ok && R != nullptr;
        if (Ok && (R->Dim < 1 || R->Dim > 3)) {
            VornNonFatalError("Expected MV of Dim 1 to 3 only.");
            Ok = false;
        }
        // The result's own dimension, not the kind of B, picks the chain: 1 for a curve, 2 for a
        // surface, 3 for a trivariate.
        if (Ok && R->Dim == 1)
            Ok = Prepend(Crvs, MvarCnvrtMVToCrv(R));
        else if (Ok && R->Dim == 2)
            Ok = Prepend(Srfs, MvarCnvrtMVToSrf(R));
        else if (Ok)
            Ok = Prepend(TVs, MvarCnvrtMVToTV(R));
        MvarMVFree(R);
    }
    MvarMVFree(M);
    // An empty chain in B also ends here, so no object is built around a null record.
    if (!Ok || (Crvs == nullptr && Srfs == nullptr && TVs == nullptr)) {
        CagdCrvFreeList(Crvs);
        CagdSrfFreeList(Srfs);
        TrivTVFreeList(TVs);
        return nullptr;
    }
    return Crvs != nullptr ? IPGenCRVObject(Crvs) : Srfs != nullptr ? IPGenSRFObject(Srfs) : IPGenTRIVARObject(TVs);
}

/* The trimmed composition: every surface's pieces, the untrimmed ones in */
/* a surface object followed by the trimmed ones in a trimmed-surface     */
/* object (only the latter when all are trimmed), in a list.              */
IPObjectStruct *ComposeTrivarTrimmed(const TrivTVStruct *TV, const CagdSrfStruct *Srfs)
{
    MvarMVStruct *M = MvarCnvrtTVToMV(TV);
    if (M == nullptr)
        return nullptr;
    // The tail pointers address the link to fill next, so pieces are appended in the order they
    // arrive, unlike the prepending in the untrimmed composition.
    CagdSrfStruct *U = nullptr, **UTail = &U;
    TrimSrfStruct *T = nullptr, **TTail = &T;
    bool Ok = true;
    // The first surface that yields no pieces ends the loop and fails the call, even when earlier
    // surfaces gave results.
    for (const CagdSrfStruct *b = Srfs; b != nullptr && Ok; b = b->Pnext) {
        MvarComposedSrfStruct *Pieces = MvarTrimComposeMVSrf(M, b);
        Ok = Pieces != nullptr;
        for (MvarComposedSrfStruct *P = Pieces; P != nullptr; P = P->Pnext) {
            if (P->IsTrimmed) {
                *TTail = P->U.TrimSrf;
                TTail = &(*TTail)->Pnext;
            } else {
                *UTail = P->U.Srf;
                UTail = &(*UTail)->Pnext;
            }
            // The geometry now belongs to one of the two chains. Clearing the pointer and the flag
            // keeps the freeing of the pieces below from releasing it as well.
            P->U.Srf = nullptr;
            P->IsTrimmed = false;
        }
        MvarComposedSrfFreeList(Pieces);
    }
    MvarMVFree(M);
    if (!Ok || (U == nullptr && T == nullptr)) {
        CagdSrfFreeList(U);
        TrimSrfFreeList(T);
        return nullptr;
    }
    // The list holds one or two objects, since a chain without pieces adds no entry.
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    if (U != nullptr)
        BiListAppend(List, IPGenSRFObject(U));
    if (T != nullptr)
        BiListAppend(List, IPGenTRIMSRFObject(T));
    return List;
}

/* COMPOSE(A, B, Map): Map's numbers truncated, one per direction of A.   */
IPObjectStruct *ComposeMultivar(const MvarMVStruct *A, const MvarMVStruct *B, const IPObjectStruct *C)
{
    std::vector<int> Map;
    if (C != nullptr && IP_IS_OLST_OBJ(C)) {
        for (int i = 0; i < IPListObjectLength(C); i++) {
            const IPObjectStruct *e = IPListObjectGet(C, i);
            if (!IP_IS_NUM_OBJ(e)) {
                VornNonFatalError("Non numeric value detected in list.");
                return nullptr;
            }
            Map.push_back(static_cast<int>(e->U.R));
        }
        // A first multivariate of dimension 3 needs exactly three numbers. Their values are not
        // checked here, only their count.
        if (static_cast<int>(Map.size()) != A->Dim) {
            VornNonFatalError("COMPOSE: Expected one direction per dimension of the first multivariate in list.");
            return nullptr;
        }
    }
    // Without a list, as when C is absent or a number, the map is empty and a null pointer is
    // passed in its place.
    return BiMVResult(MvarMVCompose(A, B, Map.empty() ? nullptr : Map.data(), 1));
}

} // namespace

/* COMPOSE(A, B [, C]): A at the parameters B gives. */
IPObjectStruct *BiFreeformComposition(void **Args)
{
    // Absent optional arguments are null entries. Slots 0 to 3 are all read, so the array must
    // have at least four.
    const IPObjectStruct *A = BiObj(Args, 0), *B = BiObj(Args, 1), *C = BiObj(Args, 2);
    if (A == nullptr || B == nullptr || BiObj(Args, 3) != nullptr) {
        VornNonFatalError("COMPOSE: two or three parameters expected.");
        return nullptr;
    }
    // Checking this before the dispatch means the helpers see only null, a number or a list as the
    // third parameter.
    if (C != nullptr && !IP_IS_NUM_OBJ(C) && !IP_IS_OLST_OBJ(C)) {
        VornNonFatalError("COMPOSE: a number or a list expected as third parameter.");
        return nullptr;
    }
    if (IP_IS_CRV_OBJ(A))
        return ComposeCurve(A->U.Crvs, B);
    if (IP_IS_SRF_OBJ(A))
        return ComposeSurface(A->U.Srfs, B, C);
    if (IP_IS_TRIVAR_OBJ(A)) {
        // The helper takes whatever is neither curve nor surface for a trivariate, so other kinds
        // must be turned away here.
        if (!IP_IS_CRV_OBJ(B) && !IP_IS_SRF_OBJ(B) && !IP_IS_TRIVAR_OBJ(B)) {
            VornNonFatalError("Expected Crv, Srf, or TV.");
            return nullptr;
        }
        // The mere presence of a third parameter asks for trimmed results, even when it is 0. For
        // a curve or a trivariate as B it is ignored.
        if (C != nullptr && IP_IS_SRF_OBJ(B))
            return ComposeTrivarTrimmed(A->U.Trivars, B->U.Srfs);
        return ComposeTrivar(A->U.Trivars, B);
    }
    if (IP_IS_MVAR_OBJ(A)) {
        if (!IP_IS_MVAR_OBJ(B)) {
            VornFatalError("Multivar is not yet supported.");
            return nullptr;
        }
        return ComposeMultivar(A->U.MultiVars, B->U.MultiVars, C);
    }
    VornFatalError("Curve or surface or trivar as first parameter only.");
    return nullptr;
}

/* CMORPH(Crv1, Crv2, Method, Blend). */
IPObjectStruct *BiTwoCrvsMorphing(void **Args)
{
    const CagdCrvStruct *C1 = BiObj(Args, 0)->U.Crvs, *C2 = BiObj(Args, 1)->U.Crvs;
    const double Blend = BiNum(Args, 3);
    CagdCrvStruct *Res;
    switch (InptRound(BiNum(Args, 2))) {
    case 0: Res = SymbTwoCrvsMorphing(C1, C2, Blend); break;
    case 1:
    case 2:
    case 3:
    case 4: {
        /* Methods 1 to 4: (SameLength, FilterTangencies) of the method's bits. */
        const int m = InptRound(BiNum(Args, 2)) - 1;
        // The low bit of m is the first flag and the next bit the second: method 2 gives m = 1 and
        // flags (1, 0), method 3 gives (0, 1) and method 4 gives (1, 1).
        Res = SymbTwoCrvsMorphingCornerCut(C1, C2, Blend, m & 1, (m >> 1) & 1);
        break;
    }
    case 5:
        // When the first curve is a Bezier, both curves are converted to B-spline temporaries,
        // which are freed once the morph has been computed.
        if (C1->GType == CAGD_CBEZIER_TYPE) {
            CagdCrvStruct *B1 = CagdCnvrtBzr2BspCrv(C1), *B2 = CagdCnvrtBzr2BspCrv(C2);
            Res = SymbTwoCrvsMorphingMultiRes(B1, B2, Blend);
            CagdCrvFree(B1);
            CagdCrvFree(B2);
        } else
            Res = SymbTwoCrvsMorphingMultiRes(C1, C2, Blend);
        break;
    default: TarvexInterpPutStr("Wrong curve morphing method.\n"); return nullptr;
    }
    if (Res == nullptr) {
        TarvexInterpPutStr("Curve are incompatible, use FFCOMPAT first.");
        return nullptr;
    }
    // A single curve is returned as a curve object, while a chain becomes a list with one object
    // per curve.
    return Res->Pnext == nullptr ? IPGenCRVObject(Res) : BiCrvChainList(Res);
}

/* SMORPH(Srf1, Srf2, Blend). */
IPObjectStruct *BiTwoSrfsMorphing(void **Args)
{
    CagdSrfStruct *Res = SymbTwoSrfsMorphing(BiObj(Args, 0)->U.Srfs, BiObj(Args, 1)->U.Srfs, BiNum(Args, 2));
    if (Res == nullptr)
        TarvexInterpPutStr("Surfaces are incompatible, use FFCOMPAT first.");
    // Null passes through as no value, so the message above needs no return of its own.
    return BiSrfResult(Res);
}

/* CMULTIRES(Crv, Mode, Param): Mode -1 gives the B-wavelet of basis      */
/* function Param; otherwise the decomposition's levels (Mode the         */
/* discontinuity flag), by L2 projection unless Param is zero.            */
IPObjectStruct *BiCurveMultiResDecomp(void **Args)
{
    const CagdCrvStruct *Crv = BiObj(Args, 0)->U.Crvs;
    const double Mode = BiNum(Args, 1), Param = BiNum(Args, 2);
    // Mode arrives as a floating-point number, hence the tolerance around -1. This case must be
    // handled before Mode is rounded and used as a flag below.
    if (std::fabs(Mode + 1.0) < 1e-5) {
        // The wavelet is built from a knot vector, which a Bezier curve lacks, so the curve is
        // brought to B-spline form first. The knot count passed is order plus length: order 4 with
        // 7 control points gives 11.
        CagdCrvStruct *Bsp = CagdCnvrtBzr2BspCrv(Crv);
        CagdCrvStruct *W = Bsp != nullptr ? SymbCrvMultiResBWavelet(Bsp->KnotVector, Bsp->Order,
                                                                    Bsp->Order + Bsp->Length, InptRound(Param))
                                          : nullptr;
        CagdCrvFree(Bsp);
        return BiCrvResult(W);
    }
    SymbMultiResCrvStruct *D = std::fabs(Param) < 1e-5 ? SymbCrvMultiResDecomp2(Crv, InptRound(Mode), false)
                                                       : SymbCrvMultiResDecomp(Crv, InptRound(Mode));
    if (D == nullptr) {
        VornNonFatalError("Multi resolution decomposition failed.");
        return nullptr;
    }
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    // The levels belong to D, which is freed after the loop, so the list receives copies of them.
    for (int l = 0; l < D->Levels; l++)
        BiListAppend(List, IPGenCRVObject(CagdCrvCopy(D->HieCrv[l])));
    SymbCrvMultiResFree(D);
    return List;
}

/* DECOMPOSE(Crv): the curves A and B of Crv = A o B, or an empty list. */
IPObjectStruct *BiCrvDecomposition(void **Args)
{
    const IPObjectStruct *Crv = BiObj(Args, 0);
    // A wrong kind of argument is reported and gives NULL, which sets it apart from a curve that
    // does not decompose and gives an empty list.
    if (!IP_IS_CRV_OBJ(Crv)) {
        VornFatalError("Curve as parameter only.");
        return nullptr;
    }
    return BiCrvChainList(SymbDecomposeCrvCrv(Crv->U.Crvs));
}
