/* The evaluation functions: the domain, position, tangent, normal, binormal
 * and curvature at a parameter, with the vector or the osculating circle
 * shown while the parameter is dragged; the intersections and the blend of
 * two curves. */
#include "TarvexDllCurves.h"
#include "TarvexDllCurvesIcons.h"
#include "TarvexDllFrameGeom.h"

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mvar_inter.h"
#include "vorn/symb_lib.h"

// Each evaluation runs in the same order: it fetches its typed parameter block, stops quietly if
// that comes back null, calls the kernel on the picked curve, and reports and inserts the result
// under the block's result name. The point-wise ones go through PointParams, which ties the
// parameter to the curve's domain first. Tangent, normal and binormal share EvalVector and differ
// in the kernel function they pass. The parameter classes build on one another, each adding its
// own fields. The record table at the end pairs every callback with its parameters, whose order
// must agree with the Bind indices.
VrnMdlrCrvEvalDomainLclClass::VrnMdlrCrvEvalDomainLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrCrvEditLclClass(Rec)
{
}

VrnMdlrCrvEvalLclClass::VrnMdlrCrvEvalLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrCrvEvalDomainLclClass(Rec)
{
    // The index is the one-based place in the record's parameter list, where "Parameter" stands
    // second after the curve. PointParams uses the same 2 when it sets the range, so the two must
    // change together.
    Bind(2, Param);
}

VrnMdlrCrvEvalVectorLclClass::VrnMdlrCrvEvalVectorLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrCrvEvalLclClass(Rec)
{
    // Third in the records of the tangent, normal and binormal, the three functions that read this
    // class.
    Bind(3, Unit);
}

VrnMdlrCrvEvalIntersectionLclClass::VrnMdlrCrvEvalIntersectionLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrCrvSymbCrvBinaryLclClass(Rec)
{
    // The two curves take places 1 and 2, so the tolerance is third; VrnMdlrCrvEvalInter limits
    // its range under the same index.
    Bind(3, Tolerance);
    Bind(4, Euclidean);
}

VrnMdlrCrvEvalBlendLclClass::VrnMdlrCrvEvalBlendLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrCrvSymbCrvBinaryLclClass(Rec)
{
    // Shares index 3 with the intersection's tolerance without conflict, since each record numbers
    // its own parameters.
    Bind(3, Factor);
}

namespace {

template <class L> L *OneCurve(VrnMdlrFuncInfoClass *FI)
{
    // The first lambda accepts the parameters once a curve is picked, so callers may use Crv.Geom
    // without testing it after a non-null return. The second is the setup hook, empty here because
    // no range has to be set before the curve is known.
    return VrnMdlrDllEvalParams<L>(
        FI, [](L *P) { return P->Crv.Geom != nullptr; }, [] {});
}

template <class L> L *TwoCurves(VrnMdlrFuncInfoClass *FI)
{
    // Both curves must be picked before the block counts as usable; with just one of them the
    // caller gets null and ends.
    return VrnMdlrDllEvalParams<L>(
        FI, [](L *P) { return P->Crv1.Geom != nullptr && P->Crv2.Geom != nullptr; }, [] {});
}

/* A point-wise evaluation's parameters: the parameter's range follows the */
/* curve's domain on every call, and the parameter passes the host's check */
/* of it (which reports), the ends included.                               */
template <class L> L *PointParams(VrnMdlrFuncInfoClass *FI, const char *Name)
{
    // The curve has to be at hand before anything else, as the parameter's range is read from it.
    L *P = OneCurve<L>(FI);
    if (P == nullptr)
        return nullptr;
    CagdRType t0, t1;
    CagdCrvDomain(P->Crv.Geom, &t0, &t1);
    // Done on every call because another curve may have been picked since the last one. With a
    // curve over [0, 2] the parameter is limited to 0 through 2; picking one over [0, 1] narrows
    // it the next time.
    TarvexMdlrDllSetRealInputDomain(FI, t0, t1, 2, 0);
    // A parameter left over from a previous curve can still lie outside the new domain, so it is
    // checked as well as limited. A null return therefore means either no curve or a refused
    // parameter, and callers need no message of their own.
    return TarvexMdlrDllVerifyCurveDomain(FI, Name, P->Crv.Geom, P->Param, false) ? P : nullptr;
}

/* The curve's point at t in three coordinates. */
void CurvePoint(const CagdCrvStruct *Crv, double t, CagdRType P[3])
{
    // The evaluation writes in the curve's own point type, which may carry a weight or have a
    // number of coordinates other than three. The buffer is sized for the largest type, and the
    // conversion reads PType to know what the slots mean.
    CagdRType R[CAGD_MAX_PT_SIZE];
    CagdCrvEvalToData(Crv, t, R);
    CagdCoerceToE3(P, R, -1, Crv->PType);
}

/* The kernel's vector at t (in R[1..3]) in V; false when it has none. */
typedef CagdRType *(*VectorFunc)(const CagdCrvStruct *, CagdRType, CagdBType, CagdRType *);
bool CurveVector(VectorFunc Func, const CagdCrvStruct *Crv, double t, bool Unit, CagdRType V[3])
{
    // Zeroed so that V gets defined values even when the kernel returns null without writing
    // anything.
    CagdRType R[CAGD_MAX_PT_SIZE] = {};
    // The kernel signals failure by a null return, not by the contents of R, so a zero vector
    // alone is not taken as a failure.
    const bool Ok = Func(Crv, t, Unit, R) != nullptr;
    // Slot 0 is skipped because the coordinates start at slot 1: an R of {0, 0.6, 0.8, 0} gives V
    // = (0.6, 0.8, 0).
    for (int c = 0; c < 3; c++)
        V[c] = R[c + 1];
    return Ok;
}

void ReportFailure(VrnMdlrFuncInfoClass *FI)
{
    // Shared by the vector and the curvature evaluations, so that a kernel failure reads the same
    // in both.
    TarvexMdlrDllStatusPrintf(FI, 0, "Failed to evaluate curve.");
}

/* The tangent, normal or binormal at the parameter, reported and handed */
/* over as a vector; while the parameter is dragged, drawn from the curve's */
/* point. Where the kernel has none (the binormal of a straight stretch)  */
/* the failure is said and no vector made.                                 */
void EvalVector(VrnMdlrFuncInfoClass *FI, const char *Name, VectorFunc Func, const char *Label)
{
    // The parameter block is the same class for all three vectors; Name only tells the domain
    // check which function is asking.
    auto *L = PointParams<VrnMdlrCrvEvalVectorLclClass>(FI, Name);
    if (L == nullptr)
        return;
    const CagdCrvStruct *Crv = L->Crv.Geom;
    CagdRType V[3];
    // Tested before anything is reported or inserted, so a failed evaluation leaves no half-made
    // result behind.
    if (!CurveVector(Func, Crv, L->Param, L->Unit != 0, V)) {
        ReportFailure(FI);
        return;
    }
    TarvexMdlrDllReportVectorRetValue(FI, Label, V);
    // The object is built from the three numbers, and V stays available for the drawing below.
    VrnMdlrDllInsertResult(FI, IPGenVECObject(V[0], V[1], V[2]), L->ResultName());
    // CBFunc is 2 while the parameter is dragged. The drawing is an addition to the result
    // inserted above, not a replacement for it, and other calls skip the extra point evaluation.
    if (FI->CBFunc == 2) {
        CagdRType P[3];
        // The vector carries a direction but no place, so the curve is evaluated again at the same
        // parameter to find where the drawing starts.
        CurvePoint(Crv, L->Param, P);
        VrnMdlrDllDrawVector(FI, P, V);
    }
}

} // namespace

void VrnMdlrCrvEvalDomain(VrnMdlrFuncInfoClass *FI)
{
    // Needs a curve but no parameter, hence OneCurve in place of PointParams.
    auto *L = OneCurve<VrnMdlrCrvEvalDomainLclClass>(FI);
    if (L == nullptr)
        return;
    CagdRType D[2];
    CagdCrvDomain(L->Crv.Geom, &D[0], &D[1]);
    TarvexMdlrDllStatusPrintf(FI, 0, "Evaluated domain [%f  %f]", D[0], D[1]);
    // The list starts empty and is filled in order, TMin first and TMax second; expressions that
    // pick members by position depend on that order. A curve over [0, 1] gives the two numbers 0
    // and 1.
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    IPListObjectAppend(List, VrnMdlrDllNamedMember(IPGenNUMObject(&D[0]), "TMin"));
    IPListObjectAppend(List, VrnMdlrDllNamedMember(IPGenNUMObject(&D[1]), "TMax"));
    VrnMdlrDllInsertResult(FI, List, L->ResultName());
}

void VrnMdlrCrvEval(VrnMdlrFuncInfoClass *FI)
{
    auto *L = PointParams<VrnMdlrCrvEvalLclClass>(FI, "CEval");
    if (L == nullptr)
        return;
    const CagdCrvStruct *Crv = L->Crv.Geom;
    // Kept in the curve's own point type, unlike CurvePoint, which converts to three coordinates.
    // Report and result are both given PType along with R, so a rational point keeps its weight.
    CagdRType R[CAGD_MAX_PT_SIZE] = {};
    CagdCrvEvalToData(Crv, L->Param, R);
    TarvexMdlrDllReportCtlptRetValue(FI, "Evaluated position", Crv->PType, R);
    VrnMdlrDllInsertResult(FI, IPGenCTLPTObject(Crv->PType, R), L->ResultName());
}

void VrnMdlrCrvEvalTan(VrnMdlrFuncInfoClass *FI)
{
    // The name handed over is the one the record table gives this function, so a domain message
    // names what the user called; the normal and binormal follow the same rule.
    EvalVector(FI, "CTangent", CagdCrvTangentToData, "Evaluated tangent");
}

void VrnMdlrCrvEvalNrml(VrnMdlrFuncInfoClass *FI)
{
    EvalVector(FI, "CNormal", CagdCrvNormalToData, "Evaluated normal");
}

void VrnMdlrCrvEvalBinrml(VrnMdlrFuncInfoClass *FI)
{
    EvalVector(FI, "CBiNormal", CagdCrvBiNormalToData, "Evaluated binormal");
}

void VrnMdlrCrvEvalCrvtr(VrnMdlrFuncInfoClass *FI)
{
    auto *L = PointParams<VrnMdlrCrvEvalLclClass>(FI, "CCrvtr");
    if (L == nullptr)
        return;
    /* The preparation rides on the curve as an attribute, removed at once */
    /* whatever the evaluation gave.                                        */
    auto *Crv = const_cast<CagdCrvStruct *>(L->Crv.Geom);
    const double t = L->Param;
    // The call fills all three values, but only the curvature k is used; dk and Torsion are there
    // because the call asks for a place to put them.
    CagdRType k = 0.0, dk, Torsion;
    // Must come before the curvature call, which works from the prepared data; the matching call
    // with false follows the evaluation.
    SymbEvalCrvCurvPrep(Crv, true);
    // The outcome is kept in Ok and not acted on yet, since an early return here would leave the
    // attribute on the user's curve.
    const bool Ok = SymbEvalCrvCurvature(Crv, t, &k, &dk, &Torsion);
    SymbEvalCrvCurvPrep(Crv, false);
    AttrIDFreeOneAttribute(&Crv->Attr, SYMB_CRVTR_ATTR_ID);
    // With the curve back in its former state, it is now possible to leave on failure.
    if (!Ok) {
        ReportFailure(FI);
        return;
    }
    TarvexMdlrDllReportNumericRetValue(FI, "Evaluated curvature", k);
    VrnMdlrDllInsertResult(FI, IPGenNUMValObject(k), L->ResultName());
    // The circle belongs to the drag preview alone; the curvature number is already inserted by
    // now.
    if (FI->CBFunc != 2)
        return;
    // Null means there is no circle to show, as on a straight stretch where the curvature is 0 and
    // the radius 1/k has no finite value. A curvature of 0.5 goes with a circle of radius 2.
    if (CagdCrvStruct *Circle = VrnMdlrDllCrvOsculatingCircle(Crv, t, k))
        TarvexMdlrDllAddTempDisplayObject(FI, IPGenCRVObject(Circle), false, 3, 3, false);
}

void VrnMdlrCrvEvalInter(VrnMdlrFuncInfoClass *FI)
{
    // Does the same picking test as TwoCurves but needs a setup hook too, which keeps the
    // tolerance at 1e-14 or more and so shuts out zero and negative values.
    auto *L = VrnMdlrDllEvalParams<VrnMdlrCrvEvalIntersectionLclClass>(
        FI, [](VrnMdlrCrvEvalIntersectionLclClass *P) { return P->Crv1.Geom != nullptr && P->Crv2.Geom != nullptr; },
        [FI] { TarvexMdlrDllSetRealInputDomain(FI, 1e-14, VRN_MDLR_DLL_INFINITY, 3, 0); });
    if (L == nullptr)
        return;
    CagdPtStruct *Inters = CagdCrvCrvInter(L->Crv1.Geom, L->Crv2.Geom, L->Tolerance);
    // An empty list comes back as null and is an ordinary outcome: it is said on the status line
    // and no list object is inserted.
    if (Inters == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Curves do not intersect.");
        return;
    }
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    // Each node holds curve parameters, not a place in space: Pt[0] on the first curve and Pt[1]
    // on the second.
    for (const CagdPtStruct *Pt = Inters; Pt != nullptr; Pt = Pt->Pnext)
        if (L->Euclidean) {
            CagdRType P[3];
            // Evaluating the first curve is enough, as both curves meet there within the
            // tolerance. A node of (0.25, 0.7) yields the first curve's point at 0.25; with the
            // check box off, the pair 0.25 and 0.7 itself is listed.
            CurvePoint(L->Crv1.Geom, Pt->Pt[0], P);
            IPListObjectAppend(List, IPGenPTObject(P[0], P[1], P[2]));
        } else
            IPListObjectAppend(List, IPGenPTObject(Pt->Pt[0], Pt->Pt[1], Pt->Pt[2]));
    // The list objects were built from coordinates and do not refer to these nodes, so the whole
    // chain can go.
    CagdPtFreeList(Inters);
    VrnMdlrDllInsertResult(FI, List, L->ResultName());
}

void VrnMdlrCrvEvalBlend(VrnMdlrFuncInfoClass *FI)
{
    auto *L = TwoCurves<VrnMdlrCrvEvalBlendLclClass>(FI);
    if (L == nullptr)
        return;
    // Making curves compatible changes them in place or replaces them through the pointers, so it
    // works on copies and the user's picked curves stay as they are.
    CagdCrvStruct *A = CagdCrvCopy(L->Crv1.Geom), *B = CagdCrvCopy(L->Crv2.Geom);
    CagdCrvStruct *Blend = nullptr;
    // The morphing combines the curves coefficient by coefficient and so needs them to agree in
    // order, knots and point type first; without that it is not tried at all.
    if (!CagdMakeCrvsCompatible(&A, &B, true, true))
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to make the two input curves compatible.");
    else
        Blend = SymbTwoCrvsMorphing(A, B, L->Factor);
    // Frees whatever A and B point to now, on success and on failure alike; the blend is a curve
    // of its own.
    CagdCrvFree(A);
    CagdCrvFree(B);
    VrnMdlrCrvInsertResult(FI, Blend, L->ResultName());
}

namespace {

// Short names for the parameter kinds, used as the first entry of each parameter row below.
constexpr VrnMdlrExprType EvalCurve = 0x40, EvalReal = VRN_MDLR_REAL, EvalCheck = VRN_MDLR_CHECK_BOX;

/* The note every evaluation function ends its help with. */
#define VRN_MDLR_CRV_EVAL_DRAG_HELP                                                                                    \
    "\nThe input objects can also be chosen by dragging them with Alt and the right mouse button from the views."

// The place of a row in a parameter list is its index in the code: Tolerance is third in the
// CCInter record, so Bind and the range call both say 3. Inserting a row ahead of others shifts
// those indices and calls for the same change in the constructors and callbacks above. The
// function name in each point-wise record is also repeated in its callback.
VrnMdlrFuncTableStruct GlblCrvEval[] = {
    VrnMdlrDllMakeRecord(
        VrnMdlrCrvIconEvalDomain, "VRN_MDLR_CRV_DOMAIN", "Crv Domain", "Evaluate the curve's domain",
        "The curve's parameter domain, as a list of its two ends TMin and TMax." VRN_MDLR_CRV_EVAL_DRAG_HELP,
        VrnMdlrCrvEvalDomain, 0x22, "CDomain", {{EvalCurve, "Curve", "The curve to evaluate."}}, 2),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconEval, "VRN_MDLR_CRV_EVAL", "Crv Eval", "Evaluate the curve's position",
                         "The curve's point at the parameter, a control point of the curve's point type (the weight "
                         "first when rational)." VRN_MDLR_CRV_EVAL_DRAG_HELP,
                         VrnMdlrCrvEval, 0x22, "CEval",
                         {{EvalCurve, "Curve", "The curve to evaluate."},
                          {EvalReal, "Parameter", "The parameter, inside the curve's domain."}},
                         2),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconEvalTan, "VRN_MDLR_CRV_EVAL_TAN", "Crv Tan Eval", "Evaluate the curve' tangent",
                         "The curve's tangent at the parameter, drawn from the curve while the parameter is "
                         "dragged." VRN_MDLR_CRV_EVAL_DRAG_HELP,
                         VrnMdlrCrvEvalTan, 0x22, "CTangent",
                         {{EvalCurve, "Curve", "The curve to evaluate."},
                          {EvalReal, "Parameter", "The parameter, inside the curve's domain."},
                          {EvalCheck, "Unit Length", "Checked: the tangent of unit length."}},
                         12),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconEvalNrml, "VRN_MDLR_CRV_EVAL_NRML", "Crv Nrml Eval",
                         "Evaluate the curve's normal",
                         "The curve's normal at the parameter, drawn from the curve while the parameter is "
                         "dragged." VRN_MDLR_CRV_EVAL_DRAG_HELP,
                         VrnMdlrCrvEvalNrml, 0x22, "CNormal",
                         {{EvalCurve, "Curve", "The curve to evaluate."},
                          {EvalReal, "Parameter", "The parameter, inside the curve's domain."},
                          {EvalCheck, "Unit Length", "Checked: the normal of unit length."}},
                         12),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconEvalBinrml, "VRN_MDLR_CRV_EVAL_BINRML", "Crv BiNrml Eval",
                         "Evaluate the curve's binormal",
                         "The curve's binormal at the parameter, drawn from the curve while the parameter is "
                         "dragged." VRN_MDLR_CRV_EVAL_DRAG_HELP,
                         VrnMdlrCrvEvalBinrml, 0x22, "CBiNormal",
                         {{EvalCurve, "Curve", "The curve to evaluate."},
                          {EvalReal, "Parameter", "The parameter, inside the curve's domain."},
                          {EvalCheck, "Unit Length", "Checked: the binormal of unit length."}},
                         12),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconEvalCrvtr, "VRN_MDLR_CRV_EVAL_CRVTR", "Crv Crvtr Eval",
                         "Evaluate the curve's curvature",
                         "The curve's curvature at the parameter; while the parameter is dragged, its osculating "
                         "circle where the curve bends." VRN_MDLR_CRV_EVAL_DRAG_HELP,
                         VrnMdlrCrvEvalCrvtr, 0x22, "CCrvtr",
                         {{EvalCurve, "Curve", "The curve to evaluate."},
                          {EvalReal, "Parameter", "The parameter, inside the curve's domain."}},
                         2),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconEvalInter, "VRN_MDLR_CRV_EVAL_INTER", "Crv Crv Inter Eval",
                         "Evaluate two curves' intersection(s)",
                         "The points where the two curves cross, each once, as points in space or as the "
                         "parameters on the first and the second curve." VRN_MDLR_CRV_EVAL_DRAG_HELP,
                         VrnMdlrCrvEvalInter, 0x22, "CCInter",
                         {{EvalCurve, "1st Curve", "The first curve."},
                          {EvalCurve, "2nd Curve", "The second curve."},
                          {EvalReal, "Tolerance", "The tolerance of the intersections."},
                          {EvalCheck, "Euclidean\nspace result",
                           "Checked: points in space; unchecked: the parameters on the two curves."}},
                         512),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconEvalBlend, "VRN_MDLR_CRV_EVAL_BLEND", "Crv Crv Blend Eval",
                         "Evaluate blend of two curves",
                         "The blend of the two curves made compatible: 0 the first, 1 the second, between them a "
                         "convex blend." VRN_MDLR_CRV_EVAL_DRAG_HELP,
                         VrnMdlrCrvEvalBlend, 0x22, "CCBlend",
                         {{EvalCurve, "1st Curve", "The first curve."},
                          {EvalCurve, "2nd Curve", "The second curve."},
                          {EvalReal, "Blending\nFactor", "The blend: 0 the first curve, 1 the second."}},
                         VrnMdlrCrvResultKind),
};

} // namespace

bool VrnMdlrCrvRegisterEval()
{
    // The count comes from the array itself, so a record added to the table is registered with no
    // further change.
    return TarvexMdlrDllRegister(GlblCrvEval, sizeof GlblCrvEval / sizeof GlblCrvEval[0], "Curve Evaluation Operations",
                                 VrnMdlrCrvIconGroupEval, VRN_MDLR_DLL_API_VERSION);
}
