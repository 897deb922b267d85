/* The surfaces plug-in's registration export and the records of its
 * primitives group. */
#include "TarvexDllSurfaces.h"
#include "TarvexDllSurfacesIcons.h"

namespace {

// Each record ties a handler to its identifier, texts, default name and parameter list. A
// parameter's place in the inner braces matters: panel code addresses parameters by number from 1,
// so inserting or moving one means renumbering whatever reads or writes it. The last three records
// take a flat list of control points with U running fastest: U length 3 and V length 4 call for 12
// points, and the point at u = 2, v = 1, counted from zero, is entry 2 + 1 * 3 = 5. The Bezier
// record has no order rows because its lengths are also its orders.
VrnMdlrFuncTableStruct GlblSrfPrimitives[] = {
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconPlane, "VRN_MDLR_SRF_PLANE", "Plane Srf", "Plane surface constructor",
        "A planar surface in a constant Z plane, from the minimal and maximal X and Y values and the Z elevation.\n"
        "Order and length apply to both directions; the length must be at least the order.",
        VrnMdlrSrfCreatePlane, 0x1022, "SPlane",
        {{VrnMdlrSrfReal, "Minimal\nX value", "The minimal X value of the plane."},
         {VrnMdlrSrfReal, "Minimal\nY value", "The minimal Y value of the plane."},
         {VrnMdlrSrfReal, "Maximal\nX value", "The maximal X value of the plane."},
         {VrnMdlrSrfReal, "Maximal\nY value", "The maximal Y value of the plane."},
         {VrnMdlrSrfReal, "Z Level", "The Z elevation of the plane."},
         {VrnMdlrSrfInt, "Orders", "The order of the surface in U and in V."},
         {VrnMdlrSrfInt, "Lengths", "The control-mesh length in U and in V, at least the order."}}),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconSphere, "VRN_MDLR_SRF_SPHERE", "Sphere srf", "Sphere surface constructor",
        "A sphere of the given centre and radius: a precise rational surface, or a polynomial "
        "approximation when \"Rational Sphere\" is unchecked.",
        VrnMdlrSrfCreateSphere, 0x1022, "SSPhere",
        {{VrnMdlrSrfPtVec, "Sphere\nCenter", "The centre of the sphere."},
         {VrnMdlrSrfReal, "Sphere radius", "The radius of the sphere."},
         {VrnMdlrSrfCheck, "Rational Sphere", "Checked: a precise rational sphere; else a polynomial one."}}),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconCylin, "VRN_MDLR_SRF_CYLIN", "Cylin Srf", "Constructs a cylinder surface",
        "A cylinder along Z from its base centre, with its radius and height and optional caps.",
        VrnMdlrSrfCreateCylinder, 0x1022, "SCylin",
        {{VrnMdlrSrfPtVec, "Cylinder\nbase center", "The centre of the cylinder's base."},
         {VrnMdlrSrfReal, "Cylinder\nradius", "The radius of the cylinder."},
         {VrnMdlrSrfReal, "Cylinder\nheight", "The height of the cylinder along Z."},
         {VrnMdlrSrfCheck, "Rational\ncylinder", "Checked: a precise rational cylinder; else polynomial."},
         {VrnMdlrSrfCheck, "Top cap", "Close the top with a disc."},
         {VrnMdlrSrfCheck, "Bottom cap", "Close the bottom with a disc."}}),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconCone, "VRN_MDLR_SRF_CONE", "Cone Srf", "Constructs a cone surface",
                         "A cone along Z from its base centre, with its base radius and height and an optional base.",
                         VrnMdlrSrfCreateCone, 0x1022, "SCone",
                         {{VrnMdlrSrfPtVec, "Cone base\ncenter", "The centre of the cone's base."},
                          {VrnMdlrSrfReal, "Cone\nradius", "The radius of the cone's base."},
                          {VrnMdlrSrfReal, "Cone\nheight", "The height of the cone along Z."},
                          {VrnMdlrSrfCheck, "Rational\ncone", "Checked: a precise rational cone; else polynomial."},
                          {VrnMdlrSrfCheck, "Cone\nbase", "Close the base with a disc."}}),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconTCone, "VRN_MDLR_SRF_TCONE", "TCone Srf", "Constructs a truncated cone surface",
                         "A truncated cone along Z from its base centre, with its bottom and top radii, its height "
                         "and optional caps.",
                         VrnMdlrSrfCreateTCone, 0x1022, "STCone",
                         {{VrnMdlrSrfPtVec, "TCone base\ncenter", "The centre of the truncated cone's base."},
                          {VrnMdlrSrfReal, "TCone\nradius1", "The bottom radius."},
                          {VrnMdlrSrfReal, "TCone\nradius2", "The top radius."},
                          {VrnMdlrSrfReal, "TCone\nheight", "The height along Z."},
                          {VrnMdlrSrfCheck, "Rational\nTCone", "Checked: a precise rational surface; else polynomial."},
                          {VrnMdlrSrfCheck, "TCone\nbottom cap", "Close the bottom with a disc."},
                          {VrnMdlrSrfCheck, "TCone\ntop cap", "Close the top with a disc."}}),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconTorus, "VRN_MDLR_SRF_TORUS", "Torus Srf", "Constructs a torus surface",
                         "A torus about the Z axis through its centre, with its major and minor radii.",
                         VrnMdlrSrfCreateTorus, 0x1022, "STorus",
                         {{VrnMdlrSrfPtVec, "Torus\nCenter", "The centre of the torus."},
                          {VrnMdlrSrfReal, "Torus\nmajor\nradius", "The distance from the centre to the tube's axis."},
                          {VrnMdlrSrfReal, "Torus\nminor\nradius", "The radius of the tube."},
                          {VrnMdlrSrfCheck, "Rational\ntorus", "Checked: a precise rational torus; else polynomial."}}),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconHermite, "VRN_MDLR_SRF_HERMITE", "Hermite Srf", "Cubic Hermite surface",
        "A cubic Hermite surface through two position curves with two tangent curves along them, all vector "
        "fields. The curves may also be dropped on the panel from the views.",
        VrnMdlrSrfCreateHermite, 0x1022, "SHermite",
        {{VrnMdlrSrfCrvParam, "Start Position\nvector field", "The starting boundary curve."},
         {VrnMdlrSrfCrvParam, "End Position\nvector field", "The ending boundary curve."},
         {VrnMdlrSrfCrvParam, "Start Tangent\nvector field", "The tangent field along the start."},
         {VrnMdlrSrfCrvParam, "End Tangent\nvector field", "The tangent field along the end."}}),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconBezier, "VRN_MDLR_SRF_BEZIER", "Bezier Srf", "A Bezier surface",
        "A Bezier surface of U length times V length control points, given in the order of the control mesh.\n"
        "Rows of the list may be appended, inserted, copied, deleted and moved, cells edited or dragged, and "
        "points picked or dragged in the views.",
        VrnMdlrSrfCreateBezier, 0x101024, "SBezier",
        {{VrnMdlrSrfInt, "U length", "The number of control points in U (the order in U)."},
         {VrnMdlrSrfInt, "V length", "The number of control points in V (the order in V)."},
         {VRN_MDLR_LIST_CTLPTS, "Control Points", "U length times V length control points, U running fastest."}}),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconBspline, "VRN_MDLR_SRF_BSPLINE", "Bspline Srf", "A Bspline surface",
        "A B-spline surface of the given orders and lengths with uniform knots of the end conditions.\n"
        "Rows of the list may be appended, inserted, copied, deleted and moved, cells edited or dragged, and "
        "points picked or dragged in the views.",
        VrnMdlrSrfCreateBspline, 0x101024, "SBSpline",
        {{VrnMdlrSrfInt, "U order", "The order in U."},
         {VrnMdlrSrfInt, "V order", "The order in V."},
         {VrnMdlrSrfInt, "U length", "The number of control points in U, at least the U order."},
         {VrnMdlrSrfInt, "V length", "The number of control points in V, at least the V order."},
         {VRN_MDLR_END_COND, "End\nConditions", "Open (clamped), float or periodic in both directions."},
         {VRN_MDLR_LIST_CTLPTS, "Control Points", "U length times V length control points, U running fastest."}}),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconInterpol, "VRN_MDLR_SRF_INTERPOL", "Srf Interp.", "Surface Interpolation",
        "A B-spline surface of the given orders and lengths through a grid of U length times V length points, "
        "spread uniformly over the parameter domain.\n"
        "Rows of the list may be appended, inserted, copied, deleted and moved, cells edited or dragged, and "
        "points picked or dragged in the views.",
        VrnMdlrSrfCreateInterpol, 0x101020, "SInterp",
        {{VrnMdlrSrfInt, "U order", "The order in U."},
         {VrnMdlrSrfInt, "V order", "The order in V."},
         {VrnMdlrSrfInt, "U length", "The number of points in U, at least the U order."},
         {VrnMdlrSrfInt, "V length", "The number of points in V, at least the V order."},
         {VRN_MDLR_LIST_CTLPTS, "Control\nPoints",
          "U length times V length points to interpolate, U running "
          "fastest."}}),
};

} // namespace

// Has external linkage because the export function below calls it, while the table it hands over
// stays private to the unnamed namespace. The table has static storage, so pointers into it stay
// valid after this call returns, for as long as the library is loaded. The result is passed
// straight through from the host's registration call.
bool VrnMdlrSrfRegisterPrimitives()
{
    // The record count is worked out from the array's own type, so a record added to or removed
    // from the table needs no change here; the ten records above give 10. This works only where
    // the array itself is visible: with a pointer in its place, the division would no longer yield
    // the number of records. The API version goes along as the headers define it when this plug-in
    // is built.
    return TarvexMdlrDllRegister(GlblSrfPrimitives, sizeof GlblSrfPrimitives / sizeof GlblSrfPrimitives[0],
                                 "Surface Primitive Constructors", VrnMdlrSrfIconGroupPrimitives,
                                 VRN_MDLR_DLL_API_VERSION);
}

// The asm label fixes the exported symbol as exactly _VrnMdlrDllRegister, whatever the C++ name
// is. The label is used verbatim, with no prefix added by the compiler, so the leading underscore
// has to be spelled out; on platforms that prefix C symbols with an underscore this is the symbol
// of a C function called VrnMdlrDllRegister. Default visibility keeps it exported even when the
// library is built with hidden visibility. The label, a GNU extension, sits on a separate
// declaration because GCC does not accept it on a function definition.
extern "C" __attribute__((visibility("default"))) bool TarvexDllSurfacesRegister() __asm__("_VrnMdlrDllRegister");
// The definition repeats neither the linkage, the visibility nor the label, since it takes them
// from the declaration above. Without that earlier declaration the function would get an ordinary
// mangled C++ name, and a lookup by the exported name would not find it.
bool TarvexDllSurfacesRegister()
{
    // The five calls fix the sequence in which the groups reach the host, primitives first and
    // symbolic operations last. A new group needs its own registration function and a call here;
    // defining a table alone does not make it known to the host.
    VrnMdlrSrfRegisterPrimitives();
    VrnMdlrSrfRegisterConstructors();
    VrnMdlrSrfRegisterEdit();
    VrnMdlrSrfRegisterEval();
    VrnMdlrSrfRegisterSymbolic();
    // A constant: the value does not combine the results of the five group calls, so a caller
    // learns from it only that the function ran to its end.
    return true;
}
