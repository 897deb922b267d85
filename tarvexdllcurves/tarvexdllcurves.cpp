/* The curves plug-in's registration export and the records of its
 * constructors group. */
#include "TarvexDllCurves.h"
#include "TarvexDllCurvesIcons.h"

// Holds what the curve groups share and the point where the plug-in enters the host. Two small
// helpers give the operations one way to refuse an order and one way to finish with a curve or a
// failure message. The table describes the constructor functions, from Hermite to helix, and is
// registered as a group of its own. The exported function at the end then registers this group and
// the edit, evaluation, symbolic and tiling groups in turn.
bool VrnMdlrCrvOrderAtLeast(VrnMdlrFuncInfoClass *FI, int Order, int Min)
{
    // The minimum itself is accepted. With Min 2, an order of 2 passes without a word, while 1
    // prints "Order (1) must be at least 2." and returns false, on which the caller is expected to
    // stop.
    if (Order >= Min)
        return true;
    TarvexMdlrDllStatusPrintf(FI, 0, "Order (%d) must be at least %d.", Order, Min);
    // A refused order yields no curve, so the preview is withdrawn as well, just as for a failed
    // result below.
    VrnMdlrDllWithdrawPreview(FI);
    return false;
}

// Lets an operation pass a kernel call's return value straight in, with no null test of its own:
// null is taken as the failure and anything else as the finished curve. Failure is used only in
// the null case, so it should say what was being attempted.
void VrnMdlrCrvInsertOrReport(VrnMdlrFuncInfoClass *FI, CagdCrvStruct *Crv, const char *Name, const char *Failure)
{
    if (Crv == nullptr) {
        // The text goes through "%s" and not as the format itself, so a percent sign in it is
        // printed as it stands.
        TarvexMdlrDllStatusPrintf(FI, 0, "%s", Failure);
        VrnMdlrDllWithdrawPreview(FI);
    } else
        VrnMdlrCrvInsertResult(FI, Crv, Name);
}

namespace {

/* The list grid's editing, said in every list parameter's help. */
#define VRN_MDLR_CRV_LIST_HELP                                                                                         \
    "Rows of the list may be appended, inserted, copied, deleted (one or all) and moved with Alt and the arrow "       \
    "keys; Alt-click edits a cell, a click on the title changes the point type, numbers are dragged with a "           \
    "modified right button and Ctrl-click selects rows. With the grid on, Ctrl-click in a view picks a point."
/* The views' drags of the points, said by the functions that take them. */
#define VRN_MDLR_CRV_DRAG_HELP "\nWith Ctrl and Shift held, a control point is dragged in a view."

// Short names for the parameter kinds, so that each row of the table below fits on a line or two.
constexpr VrnMdlrExprType CrvReal = VRN_MDLR_REAL, CrvPtVec = VRN_MDLR_PT_OR_VEC, CrvInt = VRN_MDLR_INTEGER,
                          CrvCheck = VRN_MDLR_CHECK_BOX, CrvEndCond = VRN_MDLR_END_COND,
                          CrvParam = VRN_MDLR_PARAMETRIZATION, CrvCtlPts = VRN_MDLR_LIST_CTLPTS;

// Parameters are numbered from 1 in the order of their rows, and each callback's class binds its
// fields by those numbers, so moving a row means changing the class too. The help texts are joined
// from adjacent string literals at compile time, which is how the shared list note gets into the
// Bezier, B-spline and interpolation entries. The note on dragging control points is added to the
// first two only. Every constructor makes a curve, so they all end in the same result kind.
VrnMdlrFuncTableStruct GlblCrvConstructors[] = {
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconHermite, "VRN_MDLR_CRV_HERMITE", "Hermite", "Cubic Hermite curve",
                         "A cubic Hermite curve from its start and end positions and its start and end tangents.",
                         VrnMdlrCrvCreateHermite, 0x1022, "CHermite",
                         {{CrvPtVec, "Start Pos", "The position the curve starts at."},
                          {CrvPtVec, "End Pos", "The position the curve ends at."},
                          {CrvPtVec, "Start Tan", "The tangent at the start."},
                          {CrvPtVec, "End Tan", "The tangent at the end."}},
                         VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrCrvIconBezier, "VRN_MDLR_CRV_BEZIER", "Bezier", "A Bezier curve",
        "A Bezier curve of the control points, its order their number (at least 2).\n" VRN_MDLR_CRV_LIST_HELP
            VRN_MDLR_CRV_DRAG_HELP,
        VrnMdlrCrvCreateBezier, 0x101024, "CBezier",
        {{CrvCtlPts, "Control Points|M13", "The control points of the curve, in order."}}, VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconBspline, "VRN_MDLR_CRV_BSPLINE", "B-spline", "A B-spline curve",
                         "A B-spline curve of the control points (at least the order) with uniform knots of the end "
                         "conditions.\n" VRN_MDLR_CRV_LIST_HELP VRN_MDLR_CRV_DRAG_HELP,
                         VrnMdlrCrvCreateBspline, 0x101024, "CBSpline",
                         {{CrvCtlPts, "Control Points|M10", "The control points of the curve, in order."},
                          {CrvInt, "Curve Order", "The order of the curve (its degree plus one)."},
                          {CrvEndCond, "End\nConditions", "Open (clamped), float, periodic or general knots."}},
                         VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrCrvIconInterpol, "VRN_MDLR_CRV_INTERPOL", "Crv Interp.", "Curve Interpolation",
        "A B-spline curve through the points, or their least-squares fit by the given percentage of control "
        "points (at least the order).\n" VRN_MDLR_CRV_LIST_HELP,
        VrnMdlrCrvCreateInterpol, 0x101020, "CInterp",
        {{CrvInt, "Order", "The order of the curve."},
         {CrvInt, "Percent", "The control points as a percentage of the points; 100 interpolates."},
         {CrvCheck, "Periodic", "Checked: a closed, periodic curve."},
         {CrvParam, "Parametrization", "How the points' parameters are spread."},
         {CrvCtlPts, "Points|M8", "The points to interpolate or approximate."},
         {CrvCheck, "Interpolate\nEnd Points", "Checked: the fit passes through the first and last points."}},
        VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconSpiral, "VRN_MDLR_CRV_SPIRAL", "Crv SPiral", "A spiral curve",
                         "A B-spline fit of a planar spiral of the given loops and pitch, sampled at least twice "
                         "per control point.",
                         VrnMdlrCrvCreateSpiral, 0x1020, "CSpiral",
                         {{CrvReal, "Number\nof Loops", "The number of loops."},
                          {CrvReal, "Spiral Pitch", "The growth of the radius per loop."},
                          {CrvInt, "Sampling", "The samples of the exact spiral the fit uses."},
                          {CrvInt, "CtlPts\nper\nLoop", "The control points of the fit per loop."}},
                         VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconSine, "VRN_MDLR_CRV_SINE", "Crv Sine", "A Sine curve",
                         "A B-spline fit of a sine wave of the given cycles, sampled at least twice per control "
                         "point.",
                         VrnMdlrCrvCreateSine, 0x1020, "CSine",
                         {{CrvReal, "Number\nof\nCycles", "The number of cycles."},
                          {CrvInt, "Sampling", "The samples of the exact sine the fit uses."},
                          {CrvInt, "CtlPts\nper Cycle", "The control points of the fit per cycle."}},
                         VrnMdlrCrvResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrCrvIconHelix, "VRN_MDLR_CRV_HELIX", "Crv Helix", "Helix curve",
                         "A B-spline fit of a helix about Z of the given loops, radius and pitch, sampled at least "
                         "twice per control point.",
                         VrnMdlrCrvCreateHelix, 0x1020, "CHelix",
                         {{CrvReal, "Number\nof Loops", "The number of loops."},
                          {CrvReal, "Radius", "The radius of the helix."},
                          {CrvReal, "Pitch", "The rise along Z per loop."},
                          {CrvInt, "Sampling", "The samples of the exact helix the fit uses."},
                          {CrvInt, "CtlPts\nper Loop", "The control points of the fit per loop."}},
                         VrnMdlrCrvResultKind),
};

} // namespace

bool VrnMdlrCrvRegisterConstructors()
{
    // The table is passed with its length taken from the array, so a new constructor needs only a
    // new record. The group name and icon apply to the table as a whole.
    return TarvexMdlrDllRegister(GlblCrvConstructors, sizeof GlblCrvConstructors / sizeof GlblCrvConstructors[0],
                                 "Curve Constructors", VrnMdlrCrvIconGroupConstructors, VRN_MDLR_DLL_API_VERSION);
}

// The asm label sets the symbol's name in the library to exactly _VrnMdlrDllRegister, whatever the
// function is called in the source, and a lookup by name must use that spelling. Default
// visibility keeps the symbol exported even when the library is built with hidden symbols. The
// label has to be on this declaration, ahead of the definition, for the definition to take it.
extern "C" __attribute__((visibility("default"))) bool TarvexDllCurvesRegister() __asm__("_VrnMdlrDllRegister");
bool TarvexDllCurvesRegister()
{
    // The groups are registered in this order, one call per group. The calls do not depend on each
    // other's return values, so a group that returns false does not keep the later ones from being
    // registered. A new group needs its call added here, or its functions never reach the host.
    VrnMdlrCrvRegisterConstructors();
    VrnMdlrCrvRegisterEdit();
    VrnMdlrCrvRegisterEval();
    VrnMdlrCrvRegisterSymbolic();
    VrnMdlrCrvRegisterTiling();
    return true;
}
