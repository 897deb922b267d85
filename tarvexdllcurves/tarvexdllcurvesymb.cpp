/* The symbolic curve operations: exact derivatives, integrals, sums,
 * products, compositions and the curvature-normal field, and the records
 * of their group. */
#include "TarvexDllCurves.h"
#include "TarvexDllCurvesIcons.h"

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/symb_curves.h"
#include "vorn/symb_lib.h"

// Computes a new curve from one curve, a pair of curves, or a curve and a surface, and hands it to
// the modeler. Each record in the table near the end ties a callback to its parameters and help
// text. When run, the callback gets its parameter object from VrnMdlrCrvParams, leaves quietly
// while a needed geometry is null, calls the kernel, and passes the result with a failure text to
// VrnMdlrCrvInsertOrReport. The constructors bind members to parameter numbers that count from 1
// in the order of the record's entries, so the two must change together.
VrnMdlrCrvSymbCrvUnaryLclClass::VrnMdlrCrvSymbCrvUnaryLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Crv);
}

// Parameter 1 is the left operand and parameter 2 the right. The order matters to subtraction, the
// cross product and composition, where exchanging the curves changes the result.
VrnMdlrCrvSymbCrvBinaryLclClass::VrnMdlrCrvSymbCrvBinaryLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Crv1);
    BindGeom(2, Crv2);
}

// Number 3 is the check box of the surface composition record, after the curve and the surface.
// Reordering that record's entries without these numbers would bind members to the wrong inputs.
VrnMdlrCrvSymbSrfComposeLclClass::VrnMdlrCrvSymbSrfComposeLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Crv);
    BindGeom(2, Srf);
    Bind(3, Periodic);
}

namespace {

/* One kernel operation on the curve of a unary function.                 */
template <typename Op> void SymbUnary(VrnMdlrFuncInfoClass *FI, Op Compute, const char *Failure)
{
    auto *L = VrnMdlrCrvParams<VrnMdlrCrvSymbCrvUnaryLclClass>(FI, [] {});
    // The kernel is not called without a parameter object and a curve, and in that case no failure
    // text is issued either. Otherwise the result of Compute goes on untested, together with the
    // text to use on failure.
    if (L != nullptr && L->Crv.Geom != nullptr)
        VrnMdlrCrvInsertOrReport(FI, Compute(L->Crv.Geom), L->ResultName(), Failure);
}

/* One kernel operation on the two curves of a binary function.            */
void SymbBinary(VrnMdlrFuncInfoClass *FI, CagdCrvStruct *(*Compute)(const CagdCrvStruct *, const CagdCrvStruct *),
                const char *Failure)
{
    // Compute is a plain function pointer here, so an operation must have exactly this signature;
    // SymbUnary takes any callable.
    auto *L = VrnMdlrCrvParams<VrnMdlrCrvSymbCrvBinaryLclClass>(FI, [] {});
    // Both curves are required. While only one has been chosen the function ends without a result
    // or a message.
    if (L != nullptr && L->Crv1.Geom != nullptr && L->Crv2.Geom != nullptr)
        VrnMdlrCrvInsertOrReport(FI, Compute(L->Crv1.Geom, L->Crv2.Geom), L->ResultName(), Failure);
}

} // namespace

// Differentiates with respect to the curve's parameter: (t, t^2) gives (1, 2t), whose points are
// vectors and not positions on the input curve.
void VrnMdlrCrvSymbDerive(VrnMdlrFuncInfoClass *FI)
{
    SymbUnary(FI, CagdCrvDerive, "Failed to evaluate curve derivative field.");
}

// The counterpart of the derivative: (1, 2t) over [0, 1] gives (t, t^2), which starts at the
// origin, so the position of a curve that was differentiated first does not come back.
void VrnMdlrCrvSymbIntegrate(VrnMdlrFuncInfoClass *FI)
{
    SymbUnary(FI, CagdCrvIntegrate, "Failed to evaluate curve integral field.");
}

void VrnMdlrCrvSymbAdd(VrnMdlrFuncInfoClass *FI)
{
    SymbBinary(FI, SymbCrvAdd, "Failed to evaluate curve addition.");
}

// Crv2 is taken from Crv1: the points (5, 3) and (2, 1) at the same parameter give (3, 2).
void VrnMdlrCrvSymbSub(VrnMdlrFuncInfoClass *FI)
{
    SymbBinary(FI, SymbCrvSub, "Failed to evaluate curve subtraction.");
}

// With equal dimensions the factors meet axis by axis: (2, 3) and (4, 5) give (8, 15). A scalar 2
// with (4, 5) gives (8, 10).
void VrnMdlrCrvSymbMult(VrnMdlrFuncInfoClass *FI)
{
    SymbBinary(FI, SymbCrvMult, "Failed to evaluate product.");
}

// At each parameter the products of the coordinates are summed: (1, 2, 3) and (4, 5, 6) give 4 +
// 10 + 18 = 32, so the result is a scalar curve.
void VrnMdlrCrvSymbDotProd(VrnMdlrFuncInfoClass *FI)
{
    SymbBinary(FI, SymbCrvDotProd, "Failed to evaluate dot product.");
}

// Exchanging the inputs flips the sign: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and the other
// way round (0, 0, -1).
void VrnMdlrCrvSymbCrossProd(VrnMdlrFuncInfoClass *FI)
{
    SymbBinary(FI, SymbCrvCrossProd, "Failed to evaluate cross product.");
}

// Crv1 is the outer curve and Crv2 supplies its parameters. If Crv1 is defined on [0, 1] and the
// first coordinate of Crv2 runs from 0 to 0.5, the result traces only the first half of Crv1.
void VrnMdlrCrvSymbCrvCompose(VrnMdlrFuncInfoClass *FI)
{
    SymbBinary(FI, SymbComposeCrvCrv, "Failed to evaluate composition.");
}

// Works without the shared helpers because its inputs are of two kinds, it has a flag, and it
// composes a whole chain of curves instead of making a single kernel call.
void VrnMdlrCrvSymbSrfCompose(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrCrvParams<VrnMdlrCrvSymbSrfComposeLclClass>(FI, [] {});
    if (L == nullptr || L->Crv.Geom == nullptr || L->Srf.Geom == nullptr)
        return;
    const CagdSrfStruct *Srf = L->Srf.Geom;
    // One rational operand is accepted, two are refused before any kernel call is made.
    if (CAGD_IS_RATIONAL_PT(L->Crv.Geom->PType) && CAGD_IS_RATIONAL_PT(Srf->PType)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Both curve and surface cannot be rational. Aborted.");
        // This path never reaches the insert step, so the preview is withdrawn here instead of
        // being left for a result that will not come.
        VrnMdlrDllWithdrawPreview(FI);
        return;
    }
    /* Each curve of the chain on its own; one that fails is left out.    */
    CagdCrvStruct *Composed = nullptr;
    for (const CagdCrvStruct *Crv = L->Crv.Geom; Crv != nullptr; Crv = Crv->Pnext) {
        CagdCrvStruct *One = L->Periodic ? SymbComposePeriodicSrfCrv(Srf, Crv, 1e-14) : SymbComposeSrfCrv(Srf, Crv);
        if (One != nullptr) {
            // Putting each result at the head builds the list backwards: for inputs A, B, C where
            // B fails, Composed ends as C, A. The reversal below restores A, C, the order of the
            // input chain.
            One->Pnext = Composed;
            Composed = One;
        }
    }
    VrnMdlrCrvInsertOrReport(FI, static_cast<CagdCrvStruct *>(CagdListReverse(Composed)), L->ResultName(),
                             "Failed to evaluate composition.");
}

void VrnMdlrCrvSymbCurvature(VrnMdlrFuncInfoClass *FI)
{
    /* The product method of the kernel is restored on every way out.     */
    VrnMdlrDllBspMultScope Method;
    // Method has to be a named local declared before this call. An unnamed temporary would be
    // destroyed at its own semicolon, before the kernel ran.
    SymbUnary(FI, SymbCrv3DCurvatureNormal, "Failed to evaluate curvature field.");
}

namespace {

// The codes used in the records for parameters that take geometry: SymbCurve for entries bound to
// curve members, SymbSurface for the one bound to the surface.
constexpr VrnMdlrExprType SymbCurve = 0x40, SymbSurface = 0x80;

// What must be a string literal, since the shared sentence is joined to it by literal
// concatenation; a variable would not compile.
#define VRN_MDLR_CRV_SYMB_HELP(What)                                                                                   \
    What "\nThe input objects can also be chosen by dragging them with Alt and the right mouse button from the views."

// The two compositions share the label "Crv Compose", so they have to be told apart by their
// identifiers, icons and callbacks. A callback must also fit its entries: SymbUnary expects one
// curve, SymbBinary two.
VrnMdlrFuncTableStruct GlblCrvSymbolic[] = {
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconDerive, "VRN_MDLR_CRV_DERIVE", "Crv Derive", "Curve derivative/tangent field",
                         VRN_MDLR_CRV_SYMB_HELP("The derivative (tangent) field of a curve of any dimension, axis by "
                                                "axis."),
                         VrnMdlrCrvSymbDerive, 0x22, "CDerive", {{SymbCurve, "Curve to\nDerive", "The curve."}},
                         VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconIntegrate, "VRN_MDLR_CRV_INTEGRATE", "Crv Integ.", "Curve integrated field",
                         VRN_MDLR_CRV_SYMB_HELP("The integral of a polynomial or piecewise-polynomial curve, axis by "
                                                "axis, starting at the origin."),
                         VrnMdlrCrvSymbIntegrate, 0x22, "CIntegrt",
                         {{SymbCurve, "Curve to\nIntegrate", "The polynomial curve."}}, VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconAdd, "VRN_MDLR_CRV_ADD", "Crv add", "Curve addition of two curves",
                         VRN_MDLR_CRV_SYMB_HELP("The sum of two curves of any dimension, axis by axis."),
                         VrnMdlrCrvSymbAdd, 0x22, "CSymbAdd",
                         {{SymbCurve, "First curve\nto add", "The first curve."},
                          {SymbCurve, "Second curve\nto add", "The second curve."}},
                         VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconSub, "VRN_MDLR_CRV_SUB", "Crv Sub", "Curve subtraction of two curves",
                         VRN_MDLR_CRV_SYMB_HELP("The first curve less the second, axis by axis."), VrnMdlrCrvSymbSub,
                         0x22, "CSymbSub",
                         {{SymbCurve, "First curve\nto subtract", "The curve to subtract from."},
                          {SymbCurve, "Second curve\nto subtract", "The curve to subtract."}},
                         VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconMult, "VRN_MDLR_CRV_MULT", "Crv Mult", "Curve product of two curves",
                         VRN_MDLR_CRV_SYMB_HELP("The product of two curves, axis by axis when their dimensions agree; "
                                                "a scalar curve multiplies every coordinate of the other."),
                         VrnMdlrCrvSymbMult, 0x22, "CSymbMult",
                         {{SymbCurve, "First curve\nto multiply", "The first factor."},
                          {SymbCurve, "Second curve\nto multiply", "The second factor."}},
                         VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconDotProd, "VRN_MDLR_CRV_DOT_PROD", "Crv Dot Prod.",
                         "Curves dot/inner product of two curves",
                         VRN_MDLR_CRV_SYMB_HELP("The inner product of two curves of any dimension: a scalar curve."),
                         VrnMdlrCrvSymbDotProd, 0x22, "CSymbDProd",
                         {{SymbCurve, "First curve\nto dot prod.", "The first curve."},
                          {SymbCurve, "Second curve\nto dot prod.", "The second curve."}},
                         VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconCrossProd, "VRN_MDLR_CRV_CROSS_PROD", "Crv Cross Prod.",
                         "Curves cross product of two curves",
                         VRN_MDLR_CRV_SYMB_HELP("The cross product of two vector curves in three dimensions."),
                         VrnMdlrCrvSymbCrossProd, 0x22, "CSymbCProd",
                         {{SymbCurve, "First curve\nto cross prod.", "The first curve."},
                          {SymbCurve, "Second curve\nto cross prod.", "The second curve."}},
                         VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconCrvCompose, "VRN_MDLR_CRV_CRV_COMPOSE", "Crv Compose",
                         "Composition of two curves",
                         VRN_MDLR_CRV_SYMB_HELP("C1(C2(t)): the first curve at the parameters that the second "
                                                "curve's first coordinate runs through, inside its domain."),
                         VrnMdlrCrvSymbCrvCompose, 0x22, "CCompose",
                         {{SymbCurve, "First curve\nto compose", "The outer curve."},
                          {SymbCurve, "Second curve\nto compose", "The inner curve of parameters."}},
                         VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconSrfCompose, "VRN_MDLR_CRV_SRF_COMPOSE", "Crv Compose",
                         "Curve over surface composition",
                         VRN_MDLR_CRV_SYMB_HELP("S(C(t)): the curve, whose first two coordinates are (u, v) in the "
                                                "surface's domain, embedded in the surface; each curve of a chain on "
                                                "its own. Periodic: the curve's range runs around the surface's "
                                                "periodic domain."),
                         VrnMdlrCrvSymbSrfCompose, 0x22, "SCompose",
                         {{SymbCurve, "First curve\nto compose", "The curve of (u, v) locations."},
                          {SymbSurface, "Second surface\nto compose", "The surface."},
                          {VRN_MDLR_CHECK_BOX, "Periodic\nComposition", "Checked: the domain is taken as periodic."}},
                         VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrCrvIconCurvature, "VRN_MDLR_CRV_CURVATURE", "Crv Crvtr Fld", "Curvature field of a given curve",
        VRN_MDLR_CRV_SYMB_HELP("The curvature-normal field kN of the curve, a vector curve."), VrnMdlrCrvSymbCurvature,
        0x22, "CCrvtrField", {{SymbCurve, "Curve", "The curve."}}, VrnMdlrCrvResultKind),
};

} // namespace

bool VrnMdlrCrvRegisterSymbolic()
{
    // The count comes from the array itself, so a record added to the table is registered without
    // further change. This works only while GlblCrvSymbolic is an array and not a pointer.
    return TarvexMdlrDllRegister(GlblCrvSymbolic, sizeof GlblCrvSymbolic / sizeof GlblCrvSymbolic[0],
                                 "Symbolic Curves' Operations", VrnMdlrCrvIconGroupSymbolic, VRN_MDLR_DLL_API_VERSION);
}
