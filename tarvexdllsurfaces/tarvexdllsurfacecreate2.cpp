/* The constructors from points and curves: bilinear, extrusion (with its
 * caps), ruled, revolution, Boolean sums, fitting through curves, algebraic
 * surfaces, sweeps and trimmed surfaces. */
#include "TarvexDllSurfaces.h"
#include "TarvexDllSurfacesIcons.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/cagd_sweep.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"
#include "vorn/symb_lib.h"
#include "vorn/trim_lib.h"

/* ---- Local data ---- */

VrnMdlrSrfCreateBilinearLclClass::VrnMdlrSrfCreateBilinearLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    // Row i of Corners fills Pts[i], so the table order Pt00, Pt01, Pt10, Pt11 must match the
    // pointer list. X grows from Pt00 to Pt01 and Y from Pt00 to Pt10. Heights 1, 0, 0, 1 lift two
    // opposite corners, so the default patch is a saddle and not a flat square: its middle lies at
    // (0, 0, 0.5).
    const double Corners[4][3] = {{-1, -1, 1}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 1}};
    CagdPtStruct *Pts[4] = {&Pt00, &Pt01, &Pt10, &Pt11};
    for (int i = 0; i < 4; i++) {
        std::copy(Corners[i], Corners[i] + 3, Pts[i]->Pt);
        // Parameter numbers count from 1 while i counts from 0, hence i + 1. The field is bound by
        // address, so the corner values have to live in this object and not in a local array.
        Bind(i + 1, Pts[i]->Pt);
    }
}

// Ties each field to a parameter number. The same numbers stand for the rows of this constructor's
// record in GlblSrfConstructors and for the domain and enable calls in VrnMdlrSrfCreateExtrude (3
// scale, 4 taper, 5 solid, 6 iterations), so inserting or moving a parameter means changing these
// places together.
VrnMdlrSrfCreateExtrudeLclClass::VrnMdlrSrfCreateExtrudeLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Crv);
    Bind(2, Dir);
    Bind(3, Scale);
    Bind(4, Taper);
    Bind(5, Solid);
    Bind(6, JacobianIters);
}

// The two integers come first here and the curves take numbers 3 and 4, unlike the other curve
// constructors, which start with their curves or, for the fit, with a check box. The record's rows
// follow the same order.
VrnMdlrSrfCreateRuledLclClass::VrnMdlrSrfCreateRuledLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    Bind(1, Order);
    Bind(2, Length);
    BindGeom(3, Crv1);
    BindGeom(4, Crv2);
}

VrnMdlrSrfCreateSRevLclClass::VrnMdlrSrfCreateSRevLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Crv);
    Bind(2, Rational);
    Bind(3, StartAngle);
    Bind(4, EndAngle);
}

VrnMdlrSrfCreateBoolSumLclClass::VrnMdlrSrfCreateBoolSumLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Left);
    BindGeom(2, Right);
    BindGeom(3, Top);
    BindGeom(4, Bottom);
    Bind(5, JacobianIters);
}

// Shares the iteration idea with the four-curve Boolean sum, but here the count is parameter 2 and
// not 5, because a single closed curve replaces the four boundaries.
VrnMdlrSrfCreateBoolOneLclClass::VrnMdlrSrfCreateBoolOneLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Crv);
    Bind(2, JacobianIters);
}

// Six fields are bound although the record has seven rows: the seventh is the refine button, which
// holds no value and is noticed through IntermediateWidgetMajor == 7 in VrnMdlrSrfCreateFromCrvs.
VrnMdlrSrfCreateFromCrvsLclClass::VrnMdlrSrfCreateFromCrvsLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    Bind(1, Interpolate);
    // The curve list is held through a pointer that BindList returns, not as a plain field. Its
    // type argument is the one the record gives for row 2, and later code reads the number of
    // names from CrvNames->Length.
    CrvNames = BindList(2, VrnMdlrSrfCrvListParam);
    Bind(3, Order);
    Bind(4, EndCond);
    Bind(5, Param);
    Bind(6, SelectParam);
}

// The three kinds are separate check boxes and not one choice, so none or several may be set at
// once; VrnMdlrSrfCreateAlgCrvCrv sorts that out.
VrnMdlrSrfCreateAlgCrvCrvLclClass::VrnMdlrSrfCreateAlgCrvCrvLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Crv1);
    BindGeom(2, Crv2);
    Bind(3, Sum);
    Bind(4, Prod);
    Bind(5, Swung);
}

VrnMdlrSrfCreateSweepLclClass::VrnMdlrSrfCreateSweepLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Section);
    BindGeom(2, Trajectory);
    // Bound like the two curves above, yet its Geom may stay null: the sweep accepts a missing
    // scale curve and passes the pointer on as it is.
    BindGeom(3, ScaleCrv);
    Bind(4, SectionScale);
    Bind(5, Refinement);
    Bind(6, Binormal);
}

VrnMdlrSrfCreateTrimLclClass::VrnMdlrSrfCreateTrimLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Srf);
    // Geom may be the head of a chain linked by Pnext; VrnMdlrSrfCreateTrim walks the whole chain.
    BindGeom(2, TrimCrvs);
    Bind(3, Tolerance);
}

namespace {

/* Srf improved by Iters rounds of the kernel's Jacobian improvement (none */
/* for 0); NULL when the improvement fails (Srf freed then).               */
CagdSrfStruct *ImproveJacobian(CagdSrfStruct *Srf, int Iters)
{
    // With nothing to improve the same pointer comes back. Otherwise the input is freed and a
    // different surface returned, so a caller must go on with the result and drop its old pointer.
    // Nesting the builder's call in the argument, as ExtrudeCaps does, leaves no old pointer to
    // misuse.
    if (Srf == nullptr || Iters <= 0)
        return Srf;
    CagdSrfStruct *Better = SymbSrfJacobianImprove(Srf, 0.0, Iters);
    CagdSrfFree(Srf);
    return Better;
}

/* ---- Extrusion ---- */

/* The far end's transform: the translation by D, or with a taper the      */
/* uniform scale about the centre C of the curve's bounding box, then the  */
/* translation to C + D.                                                   */
void ExtrudeMatrix(const CagdCrvStruct *Crv, const double D[3], double Taper, VrnMatType M)
{
    // Exactly 1 means no taper, and the bounding box is not needed then. ExtrudeSides and
    // SketchCaps make the same exact test and work from D directly in that case, so the three
    // tests have to stay alike for the sides to meet the caps.
    if (Taper == 1.0) {
        MatGenMatTrans(D[0], D[1], D[2], M);
        return;
    }
    CagdBBoxStruct BBox;
    CagdCrvBBox(Crv, &BBox);
    double C[3];
    // The centre of the box, not the centroid of the curve: points crowded on one side do not
    // shift it.
    for (int i = 0; i < 3; i++)
        C[i] = (BBox.Min[i] + BBox.Max[i]) * 0.5;
    VrnMatType T;
    // Products are built left to right in the order the steps act: to the origin, scale, then out
    // to C + D. For an X range of 0 to 4, D[0] = 10 and Taper 0.5, C[0] is 2; the end x = 4 goes
    // to 2, to 1, to 13, and x = 0 goes to -2, to -1, to 11. The centre lands at 12, and the width
    // is halved. Swapping the steps would scale about the origin and shift the far end.
    MatGenMatTrans(-C[0], -C[1], -C[2], M);
    MatGenMatUnifScale(Taper, T);
    MatMultTwo4by4(M, M, T);
    MatGenMatTrans(C[0] + D[0], C[1] + D[1], C[2] + D[2], T);
    MatMultTwo4by4(M, M, T);
}

/* The two caps of a closed curve: the near one filling the reversed curve, */
/* the far one the moved curve, each improved; NULL when either fails.     */
IPObjectStruct *ExtrudeCaps(const CagdCrvStruct *Crv, const VrnMatType M, int Iters, const char *Name)
{
    // The near boundary is reversed and the far one is not, so the two caps are filled from
    // boundaries running in opposite senses. Both are private copies, which keeps the curve held
    // by the parameters unchanged when Far is transformed.
    CagdCrvStruct *Near = CagdCrvReverse(Crv), *Far = CagdCrvCopy(Crv);
    CagdCrvMatTransform(Far, M);
    CagdSrfStruct *Cap1 = ImproveJacobian(CagdSrfFromNBndryCrvs(Near, true), Iters);
    CagdSrfStruct *Cap2 = ImproveJacobian(CagdSrfFromNBndryCrvs(Far, true), Iters);
    // The boundaries are released before the caps are checked, so the failure branch has just the
    // surfaces left to clean up.
    CagdCrvFree(Near);
    CagdCrvFree(Far);
    if (Cap1 == nullptr || Cap2 == nullptr) {
        CagdSrfFree(Cap1);
        CagdSrfFree(Cap2);
        return nullptr;
    }
    // The list takes over both surfaces, near cap first. VrnMdlrSrfCreateExtrude later appends the
    // sides to this same list as its third member.
    IPObjectStruct *List = IPGenListObject(Name, nullptr, nullptr);
    IPListObjectAppend(List, IPGenSRFObject(Cap1));
    IPListObjectAppend(List, IPGenSRFObject(Cap2));
    return List;
}

/* A curve sketched on a surface: the curve's object names the surface    */
/* first in its aux parameters (the text up to the second double quote)   */
/* and holds the sketch's curves in that surface's parameter space; the   */
/* sketch is closed when each of them closes on the surface.              */
struct SketchStruct {
    // Both pointers are borrowed from scene objects and must not be freed. ClosedSketch sets them
    // together at its very end, so a non-null Base also means that UVCrvs is set and its curves
    // were found closed.
    IPObjectStruct *Base = nullptr; /* A surface or trimmed-surface object. */
    const CagdCrvStruct *UVCrvs = nullptr;
};

// Any missing link in the chain (no name, no object, no aux text, no base surface, no
// parameter-space curves, one open curve) gives the empty struct, which the caller reads as an
// ordinary curve and not as an error.
SketchStruct ClosedSketch(VrnMdlrFuncInfoClass *FI, const char *CrvName)
{
    SketchStruct Sk;
    IPObjectStruct *P = CrvName != nullptr ? TarvexMdlrDllGetObjByName(FI, CrvName, 2, false) : nullptr;
    const char *Aux = P != nullptr ? AttrIDGetObjectStrAttrib(P, 348) : nullptr;
    // The text has to start with a double quote and hold a second one. For a text starting "Body",
    // the search begins after the first quote, End points at the second, and BaseName becomes the
    // four letters between them.
    const char *End = Aux != nullptr && Aux[0] == '"' ? std::strchr(Aux + 1, '"') : nullptr;
    if (End == nullptr)
        return Sk;
    const std::string BaseName(Aux + 1, End);
    IPObjectStruct *Base = TarvexMdlrDllGetObjByName(FI, BaseName.c_str(), 2, false),
                   *UV = AttrIDGetObjectObjAttrib(P, 597);
    if (Base == nullptr || UV == nullptr || !IP_IS_CRV_OBJ(UV) || UV->U.Crvs == nullptr)
        return Sk;
    // A trimmed base is tested through its underlying surface, since the sketch's curves live in
    // that surface's parameter space. An object of another type leaves Srf null, and the curve is
    // then treated as no sketch.
    const CagdSrfStruct *Srf = IP_IS_SRF_OBJ(Base)                                      ? Base->U.Srfs
                               : IP_IS_TRIMSRF_OBJ(Base) && Base->U.TrimSrfs != nullptr ? Base->U.TrimSrfs->Srf
                                                                                        : nullptr;
    if (Srf == nullptr)
        return Sk;
    // Closure is judged on the surface and not in the parameter plane: a curve running across the
    // seam of a closed surface has distinct end parameters but may still meet itself in space. A
    // single open curve rejects the whole sketch.
    for (const CagdCrvStruct *C = UV->U.Crvs; C != nullptr; C = C->Pnext)
        if (!CagdAreClosedCrvs(C, Srf))
            return Sk;
    Sk.Base = Base;
    Sk.UVCrvs = UV->U.Crvs;
    return Sk;
}

/* The largest piece of the surface cut by the curves, then the others.  */
TrimSrfStruct *LargestFirst(const CagdSrfStruct *Srf, const CagdCrvStruct *UVCrvs)
{
    // TrimGetLargestTrimmedSrf gets the address of Pieces because it may change the head of the
    // list. The relinking below relies on the largest piece having left that list; were it still
    // inside, the chain would loop.
    TrimSrfStruct *Pieces = TrimSrfsFromContours2(Srf, UVCrvs), *Largest = TrimGetLargestTrimmedSrf(&Pieces, 1);
    if (Largest == nullptr) {
        TrimSrfFreeList(Pieces);
        return nullptr;
    }
    // Callers depend on this order: SketchCaps leaves the first piece in place and moves what
    // follows it.
    Largest->Pnext = Pieces;
    return Largest;
}

/* The sketch's surface with the sketched regions cut out, then the       */
/* regions; NULL when they cannot be made.                                 */
TrimSrfStruct *SketchCapsOfSrf(const CagdSrfStruct *Srf, const CagdCrvStruct *UVCrvs)
{
    // Several curves need a general cut into regions. With a single curve the two results are
    // known beforehand, so the same curve trims two copies of the surface, with flag 0 for the
    // part that stays and 1 for the region, and no search for the largest piece is needed.
    if (UVCrvs->Pnext != nullptr)
        return LargestFirst(Srf, UVCrvs);
    TrimSrfStruct *Out = TrimSrfNew2(CagdSrfCopy(Srf), CagdCrvCopy(UVCrvs), 0),
                  *In = TrimSrfNew2(CagdSrfCopy(Srf), CagdCrvCopy(UVCrvs), 1);
    if (Out == nullptr || In == nullptr) {
        TrimSrfFree(Out);
        TrimSrfFree(In);
        return nullptr;
    }
    // Same layout as LargestFirst gives: the part that stays at the head, the region after it.
    Out->Pnext = In;
    return Out;
}

/* The same on a trimmed surface, whose own trimming curves bound the    */
/* surface that stays.                                                     */
TrimSrfStruct *SketchCapsOfTrimSrf(VrnMdlrFuncInfoClass *FI, const TrimSrfStruct *T, const CagdCrvStruct *UVCrvs)
{
    // With one curve the trimmed surface itself can be copied, own loops included, and gains the
    // sketch as one more loop. Several curves go through the cut of the bare surface below, after
    // which the loops of T have to be put back by hand.
    if (UVCrvs->Pnext == nullptr) {
        TrimSrfStruct *Out = TrimSrfCopy(T), *In = TrimSrfNew2(CagdSrfCopy(T->Srf), CagdCrvCopy(UVCrvs), 1);
        if (Out == nullptr || In == nullptr) {
            TrimSrfFree(Out);
            TrimSrfFree(In);
            return nullptr;
        }
        // Made after the null check, so the failure branch above has no loop to release. The new
        // loop goes to the head of the copy's list and T itself is not altered.
        TrimCrvStruct *Hole = TrimCrvNew(TrimCrvSegNew(CagdCrvCopy(UVCrvs), nullptr));
        Hole->Pnext = Out->TrimCrvList;
        Out->TrimCrvList = Hole;
        Out->Pnext = In;
        return Out;
    }
    // Full is the loop that must not be copied onto the new piece, because the cut of T->Srf
    // already supplies a boundary round the domain. When T has no such loop its outer curve takes
    // that role, and the user is told that this kind of boundary is not supported.
    const TrimCrvStruct *Full = TrimGetFullDomainTrimCrv(T);
    if (Full == nullptr) {
        Full = TrimGetOuterTrimCrv(T);
        TarvexMdlrDllStatusPrintf(FI, 0, "Trimming curve over boundary that is already trimmed not supported.");
    }
    TrimSrfStruct *Pieces = LargestFirst(T->Srf, UVCrvs);
    if (Pieces == nullptr)
        return nullptr;
    /* The surface's own holes go on bounding the piece that stays. */
    for (const TrimCrvStruct *L = T->TrimCrvList; L != nullptr; L = L->Pnext) {
        // Loops are matched by their segment list and not by their own address. Full may still be
        // null when neither query finds a loop, and then nothing is skipped.
        if (Full != nullptr && L->TrimCrvSegList == Full->TrimCrvSegList)
            continue;
        // A copy is linked in because the loop still belongs to T and its Pnext is needed to
        // continue the walk. The copies go to the head piece alone, the one that stays in place.
        TrimCrvStruct *Copy = TrimCrvCopy(L);
        Copy->Pnext = Pieces->TrimCrvList;
        Pieces->TrimCrvList = Copy;
    }
    return Pieces;
}

/* The caps of a closed sketch: the sketch's surface with its regions cut */
/* out as one object, where it was, and the regions moved by the          */
/* extrusion as another; NULL when the builder gives nothing.             */
IPObjectStruct *SketchCaps(VrnMdlrFuncInfoClass *FI, const SketchStruct &Sk, const double D[3], double Taper,
                           const VrnMatType M, const char *Name)
{
    TrimSrfStruct *Caps = IP_IS_SRF_OBJ(Sk.Base) ? SketchCapsOfSrf(Sk.Base->U.Srfs, Sk.UVCrvs)
                                                 : SketchCapsOfTrimSrf(FI, Sk.Base->U.TrimSrfs, Sk.UVCrvs);
    if (Caps == nullptr)
        return nullptr;
    // Splits the chain: for pieces A, B, C the object made below holds A, while B and C go on as
    // Moved. Without clearing Pnext, A's object would still carry the regions that are about to be
    // moved.
    TrimSrfStruct *Moved = Caps->Pnext;
    Caps->Pnext = nullptr;
    IPObjectStruct *List = IPGenListObject(Name, nullptr, nullptr);
    IPListObjectAppend(List, IPGenTRIMSRFObject(Caps));
    // Transformed before being wrapped into an object. Without a taper the plain translation by D
    // is enough; otherwise M is used, the same matrix that places the far edge of the sides, so
    // that caps and sides meet.
    if (Moved != nullptr) {
        if (Taper == 1.0)
            TrimSrfTransform(Moved, D, 1.0);
        else
            TrimSrfMatTransform2(Moved, M);
        IPListObjectAppend(List, IPGenTRIMSRFObject(Moved));
    }
    return List;
}

/* The side of each curve of the chain, chained in reverse order of the   */
/* curves (each side reversed too when Reverse, which restores the order). */
CagdSrfStruct *ExtrudeSides(const CagdCrvStruct *Crvs, const double D[3], double Taper, const VrnMatType M,
                            bool Reverse)
{
    // Curves whose side cannot be built are skipped, so the result is null when no side at all was
    // made, and a partial chain otherwise. The caller owns the returned chain and the input curves
    // stay untouched.
    CagdSrfStruct *Sides = nullptr;
    for (const CagdCrvStruct *C = Crvs; C != nullptr; C = C->Pnext) {
        // The copy is cut off from its chain so that one curve gives one side; otherwise the
        // curves behind it would travel along in One.
        CagdCrvStruct *One = CagdCrvCopy(C);
        One->Pnext = nullptr;
        CagdSrfStruct *Side = nullptr;
        // A tapered side is ruled between the curve and its transformed copy, with order 2 and
        // length 2, so each point joins its image by a straight line. The extrusion call knows
        // just a vector and cannot shrink the far end.
        if (Taper == 1.0) {
            CagdVecStruct Vec{};
            std::copy(D, D + 3, Vec.Vec);
            Side = CagdExtrudeSrf(One, &Vec);
        } else {
            CagdCrvStruct *Moved = CagdCrvCopy(One);
            CagdCrvMatTransform(Moved, M);
            Side = CagdRuledSrf(One, Moved, 2, 2);
            CagdCrvFree(Moved);
        }
        CagdCrvFree(One);
        if (Side == nullptr)
            continue;
        // Pushing at the head turns curves c1, c2, c3 into sides s3, s2, s1.
        Side->Pnext = Sides;
        Sides = Side;
    }
    if (!Reverse)
        return Sides;
    // Tail points at the link to be filled next, so reversed sides are appended in the sequence in
    // which Sides is walked: s3, s2, s1 gives reversed s3, reversed s2, reversed s1.
    CagdSrfStruct *Reversed = nullptr, **Tail = &Reversed;
    for (CagdSrfStruct *S = Sides; S != nullptr; S = S->Pnext) {
        *Tail = CagdSrfReverse(S);
        Tail = &(*Tail)->Pnext;
    }
    // The reversed surfaces are new ones, so the first chain is released as a whole once the walk
    // is over.
    CagdSrfFreeList(Sides);
    return Reversed;
}

} // namespace

// The basic pattern the entry points below build on: leave when Begin says there is nothing to
// compute, read the parameters into the bound fields, leave when that gives no data, then build
// and insert under ResultName.
void VrnMdlrSrfCreateBilinear(VrnMdlrFuncInfoClass *FI)
{
    if (!VrnMdlrDllBegin<VrnMdlrSrfCreateBilinearLclClass>(FI))
        return;
    if (auto *L = VrnMdlrDllReadParams<VrnMdlrSrfCreateBilinearLclClass>(FI))
        VrnMdlrSrfInsertResult(FI, CagdBilinearSrf(L->Pt00.Pt, L->Pt01.Pt, L->Pt10.Pt, L->Pt11.Pt, CAGD_PT_E3_TYPE),
                               L->ResultName());
}

// Builds caps first and sides second, then inserts them as one list object. Missing caps do not
// stop the extrusion, but missing sides do, and the caps already made are freed then.
void VrnMdlrSrfCreateExtrude(VrnMdlrFuncInfoClass *FI)
{
    if (!VrnMdlrDllBegin<VrnMdlrSrfCreateExtrudeLclClass>(FI))
        return;
    // Domains and the handler for the views are set up once. The scale may take either sign, while
    // the taper starts at 0, since a negative one would mirror the far end through the centre.
    if (VrnMdlrDllFirstCall(FI)) {
        TarvexMdlrDllSetRealInputDomain(FI, -VRN_MDLR_DLL_INFINITY, VRN_MDLR_DLL_INFINITY, 3, 0);
        TarvexMdlrDllSetRealInputDomain(FI, 0.0, VRN_MDLR_DLL_INFINITY, 4, 0);
        TarvexMdlrDllSetIntInputDomain(FI, 0, 10000, 6, 0);
        VrnMdlrSrfPushExtrudeSpatialHandler(FI);
    }
    auto *L = VrnMdlrDllReadParams<VrnMdlrSrfCreateExtrudeLclClass>(FI);
    if (L == nullptr || L->Crv.Geom == nullptr)
        return;
    // The iteration count matters to caps alone, so its field follows the Solid check box.
    TarvexMdlrDllEnableInputParameter(FI, L->Solid != 0, 6, 0);
    /* A negative scale extrudes the same way and reverses the sides.      */
    const bool Reverse = L->Scale < 0.0;
    // Scale becomes positive and its sign lives on in Reverse. With Dir (0, 0, 1), a scale of -2
    // gives D = (0, 0, 2) and reversed sides. A scale of 0 becomes 0.00001, which keeps D from
    // collapsing to the zero vector when Dir is not zero itself.
    L->Scale = Reverse ? -L->Scale : L->Scale == 0.0 ? 0.00001 : L->Scale;
    const double D[3] = {L->Dir[0] * L->Scale, L->Dir[1] * L->Scale, L->Dir[2] * L->Scale};
    VrnMatType M;
    ExtrudeMatrix(L->Crv.Geom, D, L->Taper, M);
    const SketchStruct Sketch = ClosedSketch(FI, L->Crv.Name);
    const bool Closed = CagdIsClosedCrv(L->Crv.Geom);
    // A sketch counts here even if its space curve does not test as closed, because ClosedSketch
    // has already checked its parameter-space curves.
    TarvexMdlrDllEnableInputParameter(FI, Closed || Sketch.Base != nullptr, 5, 0);
    IPObjectStruct *Result = nullptr;
    // A sketch goes before a plain closed curve: its caps are cut from the real base surface,
    // whereas ExtrudeCaps fills the boundary with a new one. Result stays null for an open curve
    // or a failed cap, and the sides are then delivered alone.
    if (L->Solid) {
        if (Sketch.Base != nullptr)
            Result = SketchCaps(FI, Sketch, D, L->Taper, M, L->ResultName());
        else if (Closed)
            Result = ExtrudeCaps(L->Crv.Geom, M, L->JacobianIters, L->ResultName());
        else
            TarvexMdlrDllStatusPrintf(FI, 0, "Can add caps only if extruded curve is closed.  Ignored.");
    }
    CagdSrfStruct *Sides = ExtrudeSides(L->Crv.Geom, D, L->Taper, M, Reverse);
    if (Sides == nullptr) {
        if (Result != nullptr)
            IPFreeObject(Result);
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to construct an extruded surface.");
        return;
    }
    // Remembered now because Result is non-null from the next step on. The base surface may be
    // hidden only if a cut copy of it really went into the result.
    const bool Capped = Result != nullptr;
    if (!Capped)
        Result = IPGenListObject(L->ResultName(), nullptr, nullptr);
    // Sides go in last and as one object holding the whole chain, after the caps if there are any.
    IPListObjectAppend(Result, IPGenSRFObject(Sides));
    VrnMdlrDllInsertResult(FI, Result, L->ResultName());
    /* The sketch's surface gives way to its cut copy. */
    if (Capped && Sketch.Base != nullptr)
        TarvexMdlrDllSetObjectVisible(FI, Sketch.Base, false);
}

void VrnMdlrSrfCreateRuled(VrnMdlrFuncInfoClass *FI)
{
    if (!VrnMdlrDllBegin<VrnMdlrSrfCreateRuledLclClass>(FI))
        return;
    auto *L = VrnMdlrDllReadParams<VrnMdlrSrfCreateRuledLclClass>(FI);
    if (L == nullptr)
        return;
    // A B-spline direction needs at least as many control points as its order. Order 2 with length
    // 2 is the plain linear ruling; order 3 with length 2 is refused, order 3 with length 5 is
    // accepted.
    if (L->Order < 2 || L->Length < L->Order) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Incorrect input - order less than 2 or greater than length.");
        return;
    }
    CagdSrfStruct *Srf = CagdRuledSrf(L->Crv1.Geom, L->Crv2.Geom, L->Order, L->Length);
    if (Srf == nullptr)
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to construct a ruled surface.");
    VrnMdlrSrfInsertResult(FI, Srf, L->ResultName());
}

void VrnMdlrSrfCreateSRev(VrnMdlrFuncInfoClass *FI)
{
    if (!VrnMdlrDllBegin<VrnMdlrSrfCreateSRevLclClass>(FI))
        return;
    if (VrnMdlrDllFirstCall(FI))
        VrnMdlrSrfPushSRevSpatialHandler(FI);
    auto *L = VrnMdlrDllReadParams<VrnMdlrSrfCreateSRevLclClass>(FI);
    if (L == nullptr)
        return;
    // Swapped in the bound fields, so angles of 270 and 90 give the sweep from 90 to 270 and not a
    // failure or a backward turn.
    if (L->EndAngle < L->StartAngle)
        std::swap(L->StartAngle, L->EndAngle);
    // The kernel's flag asks for the polynomial form, the opposite of the check box, hence the
    // comparison with 0.
    CagdSrfStruct *Srf = CagdSurfaceRev2(L->Crv.Geom, L->Rational == 0, L->StartAngle, L->EndAngle);
    if (Srf == nullptr)
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to construct a surface of revolution.");
    VrnMdlrSrfInsertResult(FI, Srf, L->ResultName());
}

void VrnMdlrSrfCreateBoolSum(VrnMdlrFuncInfoClass *FI)
{
    if (!VrnMdlrDllBegin<VrnMdlrSrfCreateBoolSumLclClass>(FI))
        return;
    if (VrnMdlrDllFirstCall(FI))
        TarvexMdlrDllSetIntInputDomain(FI, 0, 10000, 5, 0);
    auto *L = VrnMdlrDllReadParams<VrnMdlrSrfCreateBoolSumLclClass>(FI);
    if (L == nullptr)
        return;
    // The argument order is left, right, top, bottom, the same as the parameter numbers 1 to 4.
    // Mixing up the pairs would join boundaries that do not share corners.
    CagdSrfStruct *Srf = CagdBoolSumSrf(L->Left.Geom, L->Right.Geom, L->Top.Geom, L->Bottom.Geom);
    if (Srf == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to construct a Boolean sum surface.");
        return;
    }
    VrnMdlrSrfInsertResult(FI, ImproveJacobian(Srf, L->JacobianIters), L->ResultName());
}

void VrnMdlrSrfCreateBoolOne(VrnMdlrFuncInfoClass *FI)
{
    if (!VrnMdlrDllBegin<VrnMdlrSrfCreateBoolOneLclClass>(FI))
        return;
    auto *L = VrnMdlrDllReadParams<VrnMdlrSrfCreateBoolOneLclClass>(FI);
    if (L == nullptr)
        return;
    // The curve remains owned by the parameters; the new surface passes through ImproveJacobian,
    // which may replace it, before it is inserted.
    CagdSrfStruct *Srf = CagdSrfFromNBndryCrvs(L->Crv.Geom, false);
    if (Srf == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to construct a Boolean sum surface from one curve.");
        return;
    }
    VrnMdlrSrfInsertResult(FI, ImproveJacobian(Srf, L->JacobianIters), L->ResultName());
}

namespace {

/* The list back to one empty entry, as after OK and on Cancel. */
void ResetCurveList(VrnMdlrFuncInfoClass *FI)
{
    // Works on the stored data without reading the panel, and does nothing if no data has been
    // stored yet.
    if (auto *L = VrnMdlrDllStoredLclData<VrnMdlrSrfCreateFromCrvsLclClass>(FI))
        L->CrvNames->Reset(1);
}

/* The isoparametric curve of the fitted surface at the selected parameter */
/* of the fitting direction.                                               */
IPObjectStruct *SelectedCurve(const CagdSrfStruct *Srf, double t)
{
    // The input curves are stacked along V, so holding V fixed at t gives a curve running the same
    // way as they do. For t equal to a curve's own parameter on an interpolating surface, that is
    // the input curve's shape.
    CagdCrvStruct *Crv = CagdCrvFromSrf(Srf, t, CAGD_CONST_V_DIR);
    return Crv != nullptr ? IPGenCrvObject("SFCSlct", Crv, nullptr) : nullptr;
}

/* The refine button: the curve at the selection becomes a scene object  */
/* and its name enters the list before the first curve not below it.     */
void RefineAtSelection(VrnMdlrFuncInfoClass *FI, VrnMdlrSrfCreateFromCrvsLclClass *L, const CagdSrfStruct *Srf,
                       const std::vector<double> &Params)
{
    // Params must hold one increasing entry per listed name, since the position of the new name is
    // found by comparing L->SelectParam with them. With 0, 0.5, 1 and a selection of 0.7, the new
    // curve belongs between the second and the third.
    VrnMdlrDllInsertSelection(FI, SelectedCurve(Srf, L->SelectParam), "SFCSlct", L->CrvNames, Params, L->SelectParam,
                              2);
}

} // namespace

// Fits the surface first and then answers the widget that caused the call: a picked list entry
// (2), the selection parameter (6) or the refine button (7). These answers need the fitted surface
// or its parameters, so they cannot come earlier.
void VrnMdlrSrfCreateFromCrvs(VrnMdlrFuncInfoClass *FI)
{
    // Done ahead of Begin so that the list is cleared even when Begin ends the call.
    if (FI != nullptr && FI->CBFunc == 8)
        ResetCurveList(FI);
    if (!VrnMdlrDllBegin<VrnMdlrSrfCreateFromCrvsLclClass>(FI))
        return;
    if (VrnMdlrDllFirstCall(FI)) {
        TarvexMdlrDllSetIntInputDomain(FI, 2, VRN_MDLR_DLL_MAX_INT, 3, 1);
        VrnMdlrSrfPushFromCrvsSpatialHandler(FI);
    }
    auto *L = VrnMdlrDllReadParams<VrnMdlrSrfCreateFromCrvsLclClass>(FI);
    if (L == nullptr)
        return;
    TarvexMdlrDllEnableInputParameter(FI, L->Interpolate != 0, 5, 0);
    const int Named = L->CrvNames->Length;
    // The fit needs at least as many curves as the order: order 4 with three names stops here. The
    // test for fewer than 1 catches an empty list when the order is 0 or negative.
    if (Named < 1 || Named < L->Order) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Incorrect number of curves, at least order (%d) curves expected.", L->Order);
        return;
    }
    if (L->Order < 2) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Order should be at least 2.");
        return;
    }
    // The fetched object belongs to this function and is released right after the fit, on success
    // and on failure alike.
    IPObjectStruct *Crvs = TarvexMdlrDllFetchCurveList(FI, "SFrmCrvs", L->CrvNames);
    if (Crvs == nullptr)
        return;
    // The fit writes the parameter of each curve here. One slot more than the number of names is
    // supplied and then cut off by the resize, so that later code finds exactly one entry per
    // name.
    std::vector<double> Params(static_cast<size_t>(Named) + 1, 0.0);
    CagdSrfStruct *Srf =
        L->Interpolate
            ? CagdSrfInterpolateCrvs(Crvs->U.Crvs, L->Order, static_cast<CagdEndConditionType>(L->EndCond),
                                     static_cast<CagdParametrizationType>(L->Param), Params.data())
            : CagdSrfFromCrvs(Crvs->U.Crvs, L->Order, static_cast<CagdEndConditionType>(L->EndCond), Params.data());
    IPFreeObject(Crvs);
    Params.resize(static_cast<size_t>(Named));
    if (Srf == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to construct a surface from curves.");
        return;
    }
    IPObjectStruct *Selected = nullptr;
    // The minor number is the entry's index from 0 and is checked against Named before it indexes
    // Params. Picking entry 2 copies Params[2] into the selection field and writes it back to the
    // panel as parameter 6.
    if (FI->IntermediateWidgetMajor == 2 && FI->IntermediateWidgetMinor >= 0 && FI->IntermediateWidgetMinor < Named) {
        L->SelectParam = Params[FI->IntermediateWidgetMinor];
        VrnMdlrDllWriteParam(FI, 6, &L->SelectParam);
    } else if (FI->IntermediateWidgetMajor == 6)
        Selected = SelectedCurve(Srf, L->SelectParam);
    else if (FI->IntermediateWidgetMajor == 7)
        RefineAtSelection(FI, L, Srf, Params);
    // Selection and refinement read Srf above this point, because the surface is handed over here
    // and should not be used by this function afterwards. The selected curve is a separate object
    // and can be displayed after the insertion.
    VrnMdlrSrfInsertResult(FI, Srf, L->ResultName());
    if (Selected != nullptr)
        TarvexMdlrDllAddTempDisplayObject(FI, Selected, false, 2, 1, true);
    // Cleared after the result is in, since the list was still needed for the fit and for a
    // refinement.
    if (FI->CBFunc == 6)
        ResetCurveList(FI);
}

void VrnMdlrSrfCreateAlgCrvCrv(VrnMdlrFuncInfoClass *FI)
{
    if (!VrnMdlrDllBegin<VrnMdlrSrfCreateAlgCrvCrvLclClass>(FI))
        return;
    auto *L = VrnMdlrDllReadParams<VrnMdlrSrfCreateAlgCrvCrvLclClass>(FI);
    if (L == nullptr)
        return;
    // Comparing with 0 turns each check box into 0 or 1, so the sum is the number of boxes set
    // whatever non-zero value a box holds.
    const int Kinds = (L->Sum != 0) + (L->Prod != 0) + (L->Swung != 0);
    if (Kinds == 0) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Incorrect input - no surface specification requested.");
        return;
    }
    if (Kinds > 1)
        TarvexMdlrDllStatusPrintf(FI, 0, "More than one surface type requested.  Used first one.");
    // The order of the tests is the priority: with sum and swung both set, Kinds is 2, the message
    // appears and the sum is built. The last branch can only mean swung, because a count of 0 has
    // already left.
    CagdSrfStruct *Srf = L->Sum    ? SymbAlgebraicSumSrf(L->Crv1.Geom, L->Crv2.Geom)
                         : L->Prod ? SymbAlgebraicProdSrf(L->Crv1.Geom, L->Crv2.Geom)
                                   : SymbSwungAlgSumSrf(L->Crv1.Geom, L->Crv2.Geom);
    if (Srf == nullptr)
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to construct a surface.");
    VrnMdlrSrfInsertResult(FI, Srf, L->ResultName());
}

void VrnMdlrSrfCreateSweep(VrnMdlrFuncInfoClass *FI)
{
    if (!VrnMdlrDllBegin<VrnMdlrSrfCreateSweepLclClass>(FI))
        return;
    if (VrnMdlrDllFirstCall(FI))
        VrnMdlrSrfPushSweepSpatialHandler(FI);
    /* The scale curve is optional: a failed read goes on with the section */
    /* and the trajectory.                                                  */
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrSrfCreateSweepLclClass>(FI);
    // A failed read ends the call only if the section or the trajectory is missing.
    // VrnMdlrDllReadParams, used by the other constructors, gives no data after a failed read,
    // which would make the scale curve compulsory.
    if (TarvexMdlrDllGetInputParameters(FI) == nullptr && (L->Section.Geom == nullptr || L->Trajectory.Geom == nullptr))
        return;
    // The trajectory is refined with regard to the scale curve, giving a new curve that this
    // function owns and frees once the sweep is made. The trajectory in the parameters is not the
    // one freed.
    CagdCrvStruct *Axis = CagdSweepAxisRefine(L->Trajectory.Geom, L->ScaleCrv.Geom, L->Refinement);
    if (Axis == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to construct a sweep surface.");
        return;
    }
    // An exact zero vector is the panel's way of saying that no binormal is wanted. It has no
    // direction to orient the frame with, so a null pointer is passed in its place.
    const bool NoBinormal = L->Binormal[0] == 0.0 && L->Binormal[1] == 0.0 && L->Binormal[2] == 0.0;
    CagdSrfStruct *Srf =
        CagdSweepSrf(L->Section.Geom, Axis, L->ScaleCrv.Geom, L->SectionScale, NoBinormal ? nullptr : L->Binormal, 0);
    CagdCrvFree(Axis);
    if (Srf == nullptr)
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to construct a sweep surface.");
    VrnMdlrSrfInsertResult(FI, Srf, L->ResultName());
}

/* The surface cut by the trimming curves (in its parameter space) into   */
/* its regions, one trimmed surface object each.                          */
void VrnMdlrSrfCreateTrim(VrnMdlrFuncInfoClass *FI)
{
    if (!VrnMdlrDllBegin<VrnMdlrSrfCreateTrimLclClass>(FI))
        return;
    auto *L = VrnMdlrDllReadParams<VrnMdlrSrfCreateTrimLclClass>(FI);
    if (L == nullptr)
        return;
    // The curves are turned into polylines one by one and gathered in a single list, because
    // regions are formed by the contours together. A smaller tolerance follows the curves more
    // closely at the cost of more points.
    IPPolygonStruct *Contours = nullptr;
    for (const CagdCrvStruct *C = L->TrimCrvs.Geom; C != nullptr; C = C->Pnext) {
        CagdCrvStruct *One = CagdCrvCopy(C);
        // Cut from the chain so that the conversion handles this curve alone; the loop visits the
        // others itself and they would otherwise be added repeatedly.
        One->Pnext = nullptr;
        Contours = IPAppendPolyLists(IPCurve2Polylines(One, L->Tolerance, IP_CRV_APPROX_TOLERANCE), Contours);
        CagdCrvFree(One);
    }
    TrimSrfStruct *Pieces = TrimSrfsFromContours(L->Srf.Geom, Contours);
    // The polylines serve the cut alone and are released before the result is checked, so both
    // ways out leave none behind.
    IPFreePolygonList(Contours);
    if (Pieces == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to construct a trimmed surface.");
        return;
    }
    VrnMdlrDllInsertResult(FI, IPLnkListToListObject(Pieces, IP_OBJ_TRIMSRF), L->ResultName());
}

namespace {

// One record per constructor, tying texts, icon and function to the parameter rows. The position
// of a row, counted from 1, is the number used by Bind in the local data class and by the calls
// that set domains, enable fields or test the widget. In the extrusion, row 6 is the iteration
// count, bound as 6 and limited to 0 to 10000 under 6.
VrnMdlrFuncTableStruct GlblSrfConstructors[] = {
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconBilinear, "VRN_MDLR_SRF_BILINEAR", "Bilinear srf",
                         "Constructs a bilinear surface", "A bilinear surface through four corner points.",
                         VrnMdlrSrfCreateBilinear, 0x1022, "Bilinear",
                         {{VrnMdlrSrfPtVec, "Point[0][0]", "The lower left corner."},
                          {VrnMdlrSrfPtVec, "Point[0][1]", "The lower right corner."},
                          {VrnMdlrSrfPtVec, "Point[1][0]", "The top left corner."},
                          {VrnMdlrSrfPtVec, "Point[1][1]", "The top right corner."}}),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconExtrude, "VRN_MDLR_SRF_EXTRUDE", "Extrude Srf", "Constructs an extrusion surface",
        "Extrudes a curve (or a chain of curves) along a direction, optionally tapering the far end about the "
        "centre of the curve, and for a closed curve optionally adds the two caps. The curve may also be "
        "dropped on the panel from the views.",
        VrnMdlrSrfCreateExtrude, 0x1022, "SExtrude",
        {{VrnMdlrSrfCrvParam, "Curve", "The curve (or chain of curves) to extrude."},
         {VrnMdlrSrfPtVec, "Extrude\ndirection", "The extrusion vector."},
         {VrnMdlrSrfReal, "Extrude\ndir. scale",
          "A factor on the vector; a negative one extrudes the same way, reversed."},
         {VrnMdlrSrfReal, "Extrusion\nTaper", "The far end's size relative to the near end (1 none, 0 a point)."},
         {VrnMdlrSrfCheck, "Solid\nExtrusion", "For a closed curve, add the two caps."},
         {VrnMdlrSrfInt, "Jacobian\nImprovements", "Jacobian-improvement iterations of the caps (0 none)."}}),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconRuled, "VRN_MDLR_SRF_RULED", "Ruled\nSrf", "Constructs a ruled surface",
                         "A ruled surface between two curves, of the given order and length in the ruling "
                         "direction. The curves may also be dropped on the panel from the views.",
                         VrnMdlrSrfCreateRuled, 0x1022, "SRuled",
                         {{VrnMdlrSrfInt, "Ruling\nOrder", "The order in the ruling direction."},
                          {VrnMdlrSrfInt, "Ruling\nlength", "The mesh length in the ruling direction."},
                          {VrnMdlrSrfCrvParam, "1st Curve", "The first curve."},
                          {VrnMdlrSrfCrvParam, "2nd curve", "The second curve."}}),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconSRev, "VRN_MDLR_SRF_SREV", "Srf of Rev", "Constructs a surface of revolution",
                         "Rotates a curve about the Z axis from the start to the end angle. The curve may also be "
                         "dropped on the panel from the views.",
                         VrnMdlrSrfCreateSRev, 0x1022, "SRev",
                         {{VrnMdlrSrfCrvParam, "Curve", "The curve rotated about the Z axis."},
                          {VrnMdlrSrfCheck, "Rational", "Checked: a precise rational surface; else a polynomial one."},
                          {VrnMdlrSrfReal, "Start\nAngle", "The start angle in degrees."},
                          {VrnMdlrSrfReal, "End\nAngle", "The end angle in degrees."}}),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconBoolSum, "VRN_MDLR_SRF_BOOL_SUM", "Bool Sum", "Boolean sum surface",
        "A Boolean sum surface of four boundary curves: left and right parallel, top to bottom; top and bottom "
        "parallel, left to right. The curves may also be dropped on the panel from the views.",
        VrnMdlrSrfCreateBoolSum, 0x1022, "SBoolSum",
        {{VrnMdlrSrfCrvParam, "Left\ncurve", "The left boundary."},
         {VrnMdlrSrfCrvParam, "Right\ncurve", "The right boundary."},
         {VrnMdlrSrfCrvParam, "Top\ncurve", "The top boundary."},
         {VrnMdlrSrfCrvParam, "Bottom\ncurve", "The bottom boundary."},
         {VrnMdlrSrfInt, "Jacobian\nImprovements", "Jacobian-improvement iterations (0 none)."}}),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconBoolOne, "VRN_MDLR_SRF_BOOL_ONE", "Bool One", "Boolean sum surface (One Curve)",
                         "A Boolean sum surface of one closed curve, split into four boundaries. The curve may "
                         "also be dropped on the panel from the views.",
                         VrnMdlrSrfCreateBoolOne, 0x1022, "SBoolOne",
                         {{VrnMdlrSrfCrvParam, "Closed curve", "The closed boundary curve."},
                          {VrnMdlrSrfInt, "Jacobian\nImprovements", "Jacobian-improvement iterations (0 none)."}}),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconFromCrvs, "VRN_MDLR_SRF_FROM_CRVS", "Srf from Crvs", "A surface fit through curves",
        "A surface interpolating or approximating a list of curves, in order. Selecting a curve of the list shows "
        "its parameter; a parameter can be refined into a new curve of the list.",
        VrnMdlrSrfCreateFromCrvs, 0x1022, "SFrmCrvs",
        {{VrnMdlrSrfCheck, "Interpolate\nCurves", "Checked: interpolate the curves; else approximate them."},
         {VrnMdlrSrfCrvListParam, "Curves|M", "The curves to fit, in order."},
         {VrnMdlrSrfInt, "Other Dir's\nOrder", "The order in the fitting direction."},
         {VRN_MDLR_END_COND, "Other Dir's\nEnd Condition", "The end conditions in the fitting direction."},
         {VRN_MDLR_PARAMETRIZATION, "Interpolation\nparametrization", "The parametrisation of the interpolation."},
         {VrnMdlrSrfReal, "Selection\nOther Param.", "The fitting-direction parameter of the selected curve."},
         {VRN_MDLR_BUTTON, "Refine at Selection", "Insert a new curve at the selection parameter."}}),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconAlgCrvCrv, "VRN_MDLR_SRF_ALG_CRVCRV", "Sum/Prod/swung\nAlg. surface",
        "An algebraic sum/product/swung of two curves, forming a surface",
        "The algebraic sum, product or swung surface of two curves. The curves may also be dropped on the panel "
        "from the views.",
        VrnMdlrSrfCreateAlgCrvCrv, 0x1022, "SAlgCC",
        {{VrnMdlrSrfCrvParam, "1st Curve", "The first curve."},
         {VrnMdlrSrfCrvParam, "2nd curve", "The second curve."},
         {VrnMdlrSrfCheck, "Curves Sum.\nSurface", "The algebraic sum surface."},
         {VrnMdlrSrfCheck, "Curves Prod.\nSurface", "The algebraic product surface."},
         {VrnMdlrSrfCheck, "Swung.\nSurface", "The swung algebraic surface."}}),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconSweep, "VRN_MDLR_SRF_SWEEP", "Sweep Srf", "Constructs a sweep surface",
        "Sweeps a cross-section curve along a trajectory curve, optionally scaled along it by a scaling curve. "
        "The curves may also be dropped on the panel from the views.",
        VrnMdlrSrfCreateSweep, 0x1022, "SSWEEP",
        {{VrnMdlrSrfCrvParam, "Section\nCurve", "The cross-section curve."},
         {VrnMdlrSrfCrvParam, "Trajectory\ncurve", "The trajectory curve."},
         {VrnMdlrSrfCrvParam, "Scale\ncurve", "An optional scaling curve."},
         {VrnMdlrSrfReal, "Section\nScale", "The scale factor of the section."},
         {VrnMdlrSrfInt, "Trajectory\nRefinement", "Refinement of the trajectory (higher for higher curvature)."},
         {VrnMdlrSrfPtVec, "Binormal", "An optional binormal of the frame; (0, 0, 0) ignores it."}}),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconTrim, "VRN_MDLR_SRF_TRIM", "Trim a Srf", "Constructs a trimmed surface",
        "Cuts a surface into trimmed surfaces along curves drawn in its parameter space (only their X and Y "
        "count): each region that the curves enclose, or cut off the surface's domain, becomes a trimmed surface "
        "of its own. The objects may also be dropped on the panel from the views.",
        VrnMdlrSrfCreateTrim, 0x22, "STRIM",
        {{VrnMdlrSrfSrfParam, "Surface", "The surface to trim."},
         {VrnMdlrSrfCrvParam, "Trimming\nCurve(s)", "The curve chain in the surface's parameter domain."},
         {VrnMdlrSrfReal, "Trimmed Crvs\nTolerance", "The tolerance of turning the trimming curves into polylines."}}),
};

} // namespace

// The number of records is computed from the array, so a record added to the table is registered
// without another change here. The host's answer is passed back to the caller unchanged.
bool VrnMdlrSrfRegisterConstructors()
{
    return TarvexMdlrDllRegister(GlblSrfConstructors, sizeof GlblSrfConstructors / sizeof GlblSrfConstructors[0],
                                 "Surface Constructors", VrnMdlrSrfIconGroupConstructors, VRN_MDLR_DLL_API_VERSION);
}
