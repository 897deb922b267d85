/* Curvature built-ins: curvature functions and point sets, evolutes, focal,
 * mean and Gaussian curvature surfaces, curvature bounds, control-point
 * extremes, and the point evaluators of curvature and fundamental forms. */
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_types.h"
#include "vorn/symb_lib.h"

#include "bi_common.h"

namespace {

/* Two or three coordinates: E2, P2, E3 or P3. */
bool Dim23(CagdPointType PType)
{
    // The range test relies on these four types being adjacent in the enumeration, so scalar types
    // below it and higher dimensions above it are both refused.
    return PType >= CAGD_PT_E2_TYPE && PType <= CAGD_PT_P3_TYPE;
}

/* The parameters of a point list as a list of numbers, each carrying a  */
/* copy of its point's attributes; the list is freed.                    */
IPObjectStruct *ParamList(CagdPtStruct *Pts)
{
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (const CagdPtStruct *p = Pts; p != nullptr; p = p->Pnext) {
        // Only the first coordinate is read: these points carry a curve parameter, not a position.
        // The attributes are copied because the originals go with the list below.
        IPObjectStruct *Num = IPGenNUMValObject(p->Pt[0]);
        if (p->Attr != nullptr)
            Num->AttrList = AttrCopyAttributes(p->Attr);
        BiListAppend(List, Num);
    }
    CagdPtFreeList(Pts);
    return List;
}

/* The curve cut at the points' parameters, as a list of curves. */
IPObjectStruct *Pieces(const CagdCrvStruct *Crv, CagdPtStruct *Pts, double Eps)
{
    int n = 0;
    // The cut uses a tolerance ten times looser than the one the points were found with, so Eps
    // 0.001 cuts with 0.01. The points are consumed here, while Crv still belongs to the caller's
    // argument. The count n is filled in by the call, but the result is built from the chain
    // alone.
    CagdCrvStruct *Cut = CagdCrvSubdivAtParams(Crv, Pts, 10.0 * Eps, &n);
    CagdPtFreeList(Pts);
    return BiCrvChainList(Cut);
}

/* A scalar curve as the planar curve of its values over its domain. */
IPObjectStruct *ScalarAs2D(CagdCrvStruct *Sclr)
{
    // A null curve passes through as null, so callers can hand over a kernel result without
    // testing it first.
    if (Sclr == nullptr)
        return nullptr;
    CagdRType a, b;
    // The conversion takes the parameter range explicitly, so the whole domain is read first. Sclr
    // is owned by this function and is freed once the planar curve has been made from it.
    CagdCrvDomain(Sclr, &a, &b);
    CagdCrvStruct *Planar = SymbPrmtSclrCrvTo2D(Sclr, a, b);
    CagdCrvFree(Sclr);
    return BiCrvResult(Planar);
}

/* The surface of an argument, checked to have 2 or 3 coordinates. */
const CagdSrfStruct *Srf23(void **Args, const char *Message)
{
    // On a null return the message has already been printed, so callers just return null
    // themselves. The surface stays owned by the argument object and must not be freed.
    const CagdSrfStruct *Srf = BiObj(Args, 0)->U.Srfs;
    if (!Dim23(Srf->PType)) {
        // The message goes in as data for %s, so a percent sign in it is not taken as a format.
        VornNonFatalError("%s", Message);
        return nullptr;
    }
    return Srf;
}

/* Attribute 40 prepared for one evaluation and released after it. */
template <typename T> struct CurvPrepScope {
    // Geom is borrowed and has to outlive the scope. Prep is one routine for both ends: called
    // with true it prepares the geometry, with false it releases the preparation. That is why a
    // single template serves curves and surfaces.
    T *Geom;
    void (*Prep)(T *, CagdBType);
    CurvPrepScope(T *g, void (*p)(T *, CagdBType)) : Geom(g), Prep(p)
    {
        // An attribute already present is used as it is, without preparing again. The destructor
        // makes no such distinction, so after the scope the attribute is gone in either case.
        if (AttrIDGetRefPtrAttrib(Geom->Attr, SYMB_CRVTR_ATTR_ID) == nullptr)
            Prep(Geom, true);
    }
    ~CurvPrepScope()
    {
        // The release routine runs while the attribute is still attached; only then is the
        // attribute itself removed.
        Prep(Geom, false);
        AttrIDFreeOneAttribute(&Geom->Attr, SYMB_CRVTR_ATTR_ID);
    }
};

} // namespace

/* CFNCRVTR(Crv, p2, p3, p4): a curvature function or, of a scalar curve,  */
/* the curve of that curvature.                                            */
IPObjectStruct *BiCrvCurvatureFunction(void **Args)
{
    const CagdCrvStruct *Crv = BiObj(Args, 0)->U.Crvs;
    const double p2 = BiNum(Args, 1);
    const int p3 = InptRound(BiNum(Args, 2)), p4 = InptRound(BiNum(Args, 3));
    // The scalar routine takes p2 as a real number, while the general one below takes it rounded
    // to an integer. The same argument therefore keeps its fraction only for E1 and P1 curves.
    if (Crv->PType == CAGD_PT_E1_TYPE || Crv->PType == CAGD_PT_P1_TYPE)
        return BiCrvResult(SymbSignedCrvtrGenCrv(Crv, p2, p3, p4));
    return BiCrvResult(SymbCrvGenSignedCrvtr(Crv, InptRound(p2), p3, p4));
}

/* CINFLECT(Crv, Eps, Mode). */
IPObjectStruct *BiCrvInflectionPts(void **Args)
{
    const CagdCrvStruct *Crv = BiObj(Args, 0)->U.Crvs;
    const double Eps = BiNum(Args, 1);
    switch (InptRound(BiNum(Args, 2))) {
    // Mode 1 returns the sign function itself and does not use Eps; the other modes need Eps to
    // locate its points.
    case 1: return ScalarAs2D(SymbCrv2DCurvatureSign(Crv));
    case 2: return ParamList(SymbCrv2DInflectionPts(Crv, Eps));
    // Any mode other than 1 and 2, so 0 as well, cuts the curve at the points. Pieces frees the
    // point list.
    default: return Pieces(Crv, SymbCrv2DInflectionPts(Crv, Eps), Eps);
    }
}

/* CCRVTR(Crv, Eps, Mode). */
IPObjectStruct *BiCrvCurvaturePts(void **Args)
{
    const CagdCrvStruct *Crv = BiObj(Args, 0)->U.Crvs;
    const double Eps = BiNum(Args, 1);
    // The check comes before the switch, so it guards all modes alike.
    if (!Dim23(Crv->PType)) {
        VornNonFatalError("CCRVTR: Only 2 or 3 dimensional curves are supported.");
        return nullptr;
    }
    switch (InptRound(BiNum(Args, 2))) {
    case 1: return ScalarAs2D(SymbCrv3DCurvatureSqr(Crv));
    case 2: return ParamList(SymbCrvExtremCrvtrPts(Crv, Eps, false));
    // As in CINFLECT, any remaining mode returns the curve cut at the points found, here the
    // curvature extremes.
    default: return Pieces(Crv, SymbCrvExtremCrvtrPts(Crv, Eps, false), Eps);
    }
}

/* EVOLUTE(Crv or Srf). */
IPObjectStruct *BiFreeformEvolute(void **Args)
{
    const IPObjectStruct *Obj = BiObj(Args, 0);
    if (IP_IS_CRV_OBJ(Obj)) {
        const CagdCrvStruct *Crv = Obj->U.Crvs;
        if (!Dim23(Crv->PType)) {
            VornNonFatalError("EVOLUTE: Only 2 or 3 dimensional curves are supported.");
            return nullptr;
        }
        // An evolute is the curve plus its normal scaled by the radius of curvature. On a circle
        // of radius 2 that offset has length 2 and points to the centre, so the sum collapses to
        // the centre. The offset curve N is only an intermediate and is freed once the sum exists.
        CagdCrvStruct *N = SymbCrv3DRadiusNormal(Crv);
        CagdCrvStruct *Res = N != nullptr ? SymbCrvAdd(Crv, N) : nullptr;
        CagdCrvFree(N);
        return BiCrvResult(Res);
    }
    if (IP_IS_SRF_OBJ(Obj)) {
        const CagdSrfStruct *Srf = Obj->U.Srfs;
        if (!Dim23(Srf->PType)) {
            VornNonFatalError("EVOLUTE: Only 2 or 3 dimensional surfaces are supported.");
            return nullptr;
        }
        // Same scheme as for curves: an offset surface is computed, added to Srf and freed. If it
        // can't be computed, Res stays null and no sum is attempted.
        CagdSrfStruct *N = SymbSrfMeanEvolute(Srf);
        CagdSrfStruct *Res = N != nullptr ? SymbSrfAdd(Srf, N) : nullptr;
        CagdSrfFree(N);
        return BiSrfResult(Res);
    }
    return nullptr;
}

/* SFOCAL(Srf, Dir). */
IPObjectStruct *BiSrfIsoFocalSrf(void **Args)
{
    const CagdSrfStruct *Srf = Srf23(Args, "IsoFocal: Only 2 or 3 dimensional surfaces are supported.");
    // Dir is cast to the direction type without a range check here.
    return Srf != nullptr ? BiSrfResult(SymbSrfIsoFocalSrf(Srf, static_cast<CagdSrfDirType>(InptRound(BiNum(Args, 1)))))
                          : nullptr;
}

/* SMEAN(Srf, Numer): 0 the squared mean curvature, else its numerator. */
IPObjectStruct *BiSrfMeanCurvature(void **Args)
{
    const CagdSrfStruct *Srf = Srf23(Args, "SMean: Only 2 or 3 dimensional surfaces are supported.");
    if (Srf == nullptr)
        return nullptr;
    return BiSrfResult(InptRound(BiNum(Args, 1)) == 0 ? SymbSrfMeanCurvatureSqr(Srf) : SymbSrfMeanNumer(Srf));
}

/* SGAUSS(Srf, NumerOnly). */
IPObjectStruct *BiSrfGaussCurvature(void **Args)
{
    const CagdSrfStruct *Srf = Srf23(Args, "SGauss: Only 2 or 3 dimensional surfaces are supported.");
    return Srf != nullptr ? BiSrfResult(SymbSrfGaussCurvature(Srf, InptRound(BiNum(Args, 1)))) : nullptr;
}

/* SCRVTR(Srf, PtType, Dir). */
IPObjectStruct *BiSrfCurvatureBounds(void **Args)
{
    const CagdSrfStruct *Srf = Srf23(Args, "SCRVTR: Only 2 or 3 dimensional curves are supported.");
    if (Srf == nullptr)
        return nullptr;
    const int Dir = InptRound(BiNum(Args, 2)), PType = InptRound(BiNum(Args, 1));
    // A Dir that is neither of the two constant directions is not an error: it selects the
    // curvature bound that is not tied to a direction.
    CagdSrfStruct *Bound = Dir == CAGD_CONST_U_DIR || Dir == CAGD_CONST_V_DIR
                               ? SymbSrfIsoDirNormalCurvatureBound(Srf, static_cast<CagdSrfDirType>(Dir))
                               : SymbSrfCurvatureUpperBound(Srf);
    if (Bound == nullptr)
        return nullptr;
    switch (PType) {
    case CAGD_PT_E1_TYPE:
    case CAGD_PT_E3_TYPE:
    case CAGD_PT_P3_TYPE: {
        // The coercion makes a new surface, so Bound is freed before the result is wrapped.
        CagdSrfStruct *Coerced = CagdCoerceSrfTo(Bound, static_cast<CagdPointType>(PType), true);
        CagdSrfFree(Bound);
        return BiSrfResult(Coerced);
    }
    // P1 needs no coercion: Bound itself goes into the returned object, so this is the one case
    // that must not free it.
    case CAGD_PT_P1_TYPE: return IPGenSRFObject(Bound);
    default:
        // An unsupported type is noticed only after the bound has been computed, so Bound has to
        // be released before returning.
        CagdSrfFree(Bound);
        VornNonFatalError("SCRVTR: Wrong point type coercion.");
        return nullptr;
    }
}

/* FFEXTREME(FreeForm, Min): the extreme control-point values. */
IPObjectStruct *BiExtremumControlPointVals(void **Args)
{
    const IPObjectStruct *Obj = BiObj(Args, 0);
    // Points is borrowed from the object and only read; nothing here is to be freed.
    CagdRType *const *Points;
    CagdPointType PType;
    int n;
    if (IP_IS_CRV_OBJ(Obj)) {
        Points = Obj->U.Crvs->Points;
        PType = Obj->U.Crvs->PType;
        n = Obj->U.Crvs->Length;
    } else if (IP_IS_SRF_OBJ(Obj)) {
        Points = Obj->U.Srfs->Points;
        PType = Obj->U.Srfs->PType;
        // The mesh is treated as one flat run of control points: 4 by 5 gives n = 20, and a 3 by 4
        // by 5 trivariate gives 60.
        n = Obj->U.Srfs->ULength * Obj->U.Srfs->VLength;
    } else if (IP_IS_TRIVAR_OBJ(Obj)) {
        Points = Obj->U.Trivars->Points;
        PType = Obj->U.Trivars->PType;
        n = Obj->U.Trivars->ULength * Obj->U.Trivars->VLength * Obj->U.Trivars->WLength;
    } else {
        VornNonFatalError("Extremum allowed on curves/surfaces/trivars only");
        return nullptr;
    }
    // Sized for the largest point type, since PType is known only at run time. The result is
    // labelled with the input's own type, so its coordinates are read the same way as the control
    // points'.
    CagdRType Vals[CAGD_MAX_PT_SIZE];
    SymbExtremumCntPtValsToData(Points, n, InptRound(BiNum(Args, 1)), Vals);
    return IPGenCTLPTObject(PType, Vals);
}

/* SASYMPEVAL(Srf, u, v, InUV). */
IPObjectStruct *BiEvalSurfaceAsympDir(void **Args)
{
    CagdSrfStruct *Srf = BiObj(Args, 0)->U.Srfs;
    CagdVType D1, D2;
    int Count;
    {
        // The inner block ends the scope as soon as the directions are computed, so the
        // preparation is released before the list is built. Count, D1 and D2 are declared outside
        // because they are used after it.
        CurvPrepScope<CagdSrfStruct> Prep(Srf, SymbEvalSrfCurvPrep);
        // InUV is passed inverted: 0 gives true, any other value false.
        Count = SymbEvalSrfAsympDir(Srf, BiNum(Args, 1), BiNum(Args, 2), InptRound(BiNum(Args, 3)) == 0, D1, D2);
    }
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    // A count of 0 is a valid answer and gives an empty list; the second direction is read only
    // when the count says it was found.
    if (Count >= 1)
        BiListAppend(List, IPGenVECObject(D1[0], D1[1], D1[2]));
    if (Count >= 2)
        BiListAppend(List, IPGenVECObject(D2[0], D2[1], D2[2]));
    return List;
}

/* SCRVTREVAL(Srf, u, v, InUV): (k1, d1, k2, d2). */
IPObjectStruct *BiEvalSurfaceCurvature(void **Args)
{
    CagdSrfStruct *Srf = BiObj(Args, 0)->U.Srfs;
    CagdRType k1, k2;
    CagdVType D1, D2;
    bool Ok;
    {
        CurvPrepScope<CagdSrfStruct> Prep(Srf, SymbEvalSrfCurvPrep);
        // The flag is inverted as in SASYMPEVAL. Ok is kept until after the block, so the
        // preparation is released on failure too.
        Ok =
            SymbEvalSrfCurvature(Srf, BiNum(Args, 1), BiNum(Args, 2), InptRound(BiNum(Args, 3)) == 0, &k1, &k2, D1, D2);
    }
    // The test comes before the list is created, so the failing path has nothing to free and never
    // reads k1, k2 or the directions.
    if (!Ok) {
        VornNonFatalError("SCRVTREVAL: the surface has no curvature there.");
        return nullptr;
    }
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    BiListAppend(List, IPGenNUMValObject(k1));
    BiListAppend(List, IPGenVECObject(D1[0], D1[1], D1[2]));
    BiListAppend(List, IPGenNUMValObject(k2));
    BiListAppend(List, IPGenVECObject(D2[0], D2[1], D2[2]));
    return List;
}

/* CCRVTREVAL(Crv, t): the curvature. */
IPObjectStruct *BiEvalCurveCurvature(void **Args)
{
    CagdCrvStruct *Crv = BiObj(Args, 0)->U.Crvs;
    // The evaluator fills three values; dk and Torsion are needed only to make the call, and k
    // alone is returned.
    CagdRType k, dk, Torsion;
    bool Ok;
    {
        CurvPrepScope<CagdCrvStruct> Prep(Crv, SymbEvalCrvCurvPrep);
        Ok = SymbEvalCrvCurvature(Crv, BiNum(Args, 1), &k, &dk, &Torsion);
    }
    if (!Ok) {
        VornNonFatalError("CCRVTREVAL: the curve has no curvature there.");
        return nullptr;
    }
    return IPGenNUMValObject(k);
}

/* SRFFFORM(Srf, k): the k-th fundamental form (A, B, C). */
IPObjectStruct *BiSrfFundamentalForms(void **Args)
{
    const CagdSrfStruct *Srf = BiObj(Args, 0)->U.Srfs;
    // All three start as null, so a case that can't produce its form leaves them for the common
    // check after the switch to catch.
    CagdSrfStruct *A = nullptr, *B = nullptr, *C = nullptr;
    switch (InptRound(BiNum(Args, 1))) {
    case 1: {
        CagdSrfStruct *Du, *Dv;
        // The first form also hands back the two partial derivatives; they are not part of the
        // result and are freed here.
        SymbSrfFff(Srf, &Du, &Dv, &A, &B, &C);
        CagdSrfFree(Du);
        CagdSrfFree(Dv);
        break;
    }
    case 2: {
        CagdSrfStruct *Du = CagdSrfDerive(Srf, CAGD_CONST_U_DIR), *Dv = CagdSrfDerive(Srf, CAGD_CONST_V_DIR),
                      *N = nullptr;
        // The second form is built from both partial derivatives. If either is missing the call is
        // skipped, and the null A, B and C lead to a null result below.
        if (Du != nullptr && Dv != nullptr)
            SymbSrfSff(Du, Dv, &A, &B, &C, &N);
        CagdSrfFree(Du);
        CagdSrfFree(Dv);
        CagdSrfFree(N);
        break;
    }
    case 3: SymbSrfTff(Srf, &A, &B, &C); break;
    default: VornNonFatalError("Only 1/2/3 for first/second/third fundamental forms"); return nullptr;
    }
    // It is all three or none: a partial set is freed, so a returned list has exactly three
    // surfaces, in the order A, B, C.
    if (A == nullptr || B == nullptr || C == nullptr) {
        CagdSrfFree(A);
        CagdSrfFree(B);
        CagdSrfFree(C);
        return nullptr;
    }
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    BiListAppend(List, IPGenSRFObject(A));
    BiListAppend(List, IPGenSRFObject(B));
    BiListAppend(List, IPGenSRFObject(C));
    return List;
}
