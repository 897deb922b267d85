/* The records of the evaluation group and the tessellation routines of
 * any geometry that its functions share: one polygon object, or one
 * polyline object of iso-curves. */
#include "TarvexDllSurfaces.h"
#include "TarvexDllSurfacesIcons.h"

#include "vorn/geom_lib.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

/* The conversion settings every tessellation starts from: the kernel's   */
/* defaults as the plug-in found them, so that no call depends on what an */
/* earlier one set.                                                        */
const IPFFCStateStruct &DefaultSettings()
{
    // The copy is taken once, when either tessellation routine first runs. Changes made to
    // IPFFCState before that moment are included, and later ones are not seen here.
    static const IPFFCStateStruct Defaults = IPFFCState;
    return Defaults;
}

/* One tessellation under way: its settings and the polygons collected.   */
struct TessRun {
    // Held by value, so the fields a routine sets here never reach IPFFCState or the shared
    // defaults.
    IPFFCStateStruct State;
    // True when closed polygons must carry an explicit closing vertex. Each routine sets it to
    // agree with State.DumpObjsAsPolylines.
    bool Polylines;
    // Head of a list linked through Pnext that belongs to the run until a poly object is made from
    // it. Null after the traversal means that no leaf gave a polygon or polyline.
    IPPolygonStruct *Collected = nullptr;
};

// Picks the leaves that must go through the converter. Any other leaf reaches the loop in
// CollectLeaf as it is, where the poly test keeps polygons and polylines and drops the rest.
bool IsFreeForm(const IPObjectStruct *Obj)
{
    switch (Obj->ObjType) {
    case IP_OBJ_CURVE:
    case IP_OBJ_SURFACE:
    case IP_OBJ_TRIMSRF:
    case IP_OBJ_TRIVAR:
    // An instance holds a reference and not geometry of its own, yet it takes the conversion path
    // too. That is why Collect fills in InstanceSpace before the traversal starts.
    case IP_OBJ_INSTANCE:
    case IP_OBJ_TRISRF:
    case IP_OBJ_MODEL:
    case IP_OBJ_MULTIVAR:
    case IP_OBJ_VMODEL: return true;
    default: return false;
    }
}

/* A leaf of the traversal: free forms converted, the polygons of every  */
/* polygonal object copied (closed polygons closed again as polylines     */
/* when polylines are asked for), moved by the leaf's matrix and put in   */
/* front of the collected ones.                                            */
void CollectLeaf(IPObjectStruct *Leaf, VrnMatType Mat, void *Data)
{
    // Data is the untyped pointer that Collect hands to the traversal. The cast holds only while
    // that argument stays a TessRun.
    auto *R = static_cast<TessRun *>(Data);
    // Stays null for a leaf that needs no conversion, so the release at the end concerns the
    // converter's output alone and not a leaf that belongs to the copy made in Collect.
    IPObjectStruct *Converted = nullptr;
    const IPObjectStruct *Chain = Leaf;
    if (IsFreeForm(Leaf)) {
        IGActiveFreePolyIsoAttribute(Leaf, true, true, true, true);
        Chain = Converted = IPConvertFreeForm(Leaf, &R->State);
    }
    for (const IPObjectStruct *O = Chain; O != nullptr; O = O->Pnext) {
        // The null test also protects the splice below, which writes through the last polygon of
        // the copied list and so needs at least one.
        if (!IP_IS_POLY_OBJ(O) || O->U.Pl == nullptr)
            continue;
        // The collected polygons outlive their source: converted objects are freed at the end of
        // this function, and the leaves go when Collect frees its copy. Linking the originals in
        // would leave dangling pointers.
        IPPolygonStruct *Copies = IPCopyPolygonList(O->U.Pl);
        // Objects that are polylines already are left alone, since an open curve must not gain a
        // closing edge.
        if (IP_IS_POLYGON_OBJ(O) && R->Polylines)
            for (IPPolygonStruct *Pl = Copies; Pl != nullptr; Pl = Pl->Pnext)
                if (Pl->PVertex != nullptr) {
                    // A polygon implies the edge from its last vertex to its first, but a polyline
                    // does not. Vertices a, b, c therefore become a, b, c, a, which keeps all
                    // three edges.
                    IPVertexStruct *Last = IPGetLastVrtx(Pl->PVertex);
                    Last->Pnext = IPCopyVertex(Pl->PVertex);
                    // Ends the list here, whatever link the copied vertex brought along. A vertex
                    // list that was circular becomes an open one, as a polyline needs.
                    Last->Pnext->Pnext = nullptr;
                }
        // A matrix within 1e-14 of the unit matrix is treated as no movement, which spares the
        // transformation and leaves the coordinates exactly as they were.
        if (!MatIsUnitMatrix(Mat, 1e-14)) {
            // The transformation takes an object and not a bare list, so the copies are wrapped
            // for the call. The list is then read back from the returned object, which may not be
            // the one passed in.
            IPObjectStruct *Moved = GMTransformObjectInPlace(IPGenPOLYObject(Copies), Mat);
            Copies = Moved->U.Pl;
            // Detaches the polygons before the wrapper is freed. Without this they would be
            // released with it while still about to be collected.
            Moved->U.Pl = nullptr;
            IPFreeObject(Moved);
        }
        // Order is kept inside each spliced list but reversed between them: A, B from one leaf
        // followed by C, D from the next gives C, D, A, B.
        IPGetLastPoly(Copies)->Pnext = R->Collected;
        R->Collected = Copies;
    }
    IPFreeObjectList(Converted);
}

/* The polygons of Obj's every leaf under the settings of R. */
void Collect(const IPObjectStruct *Obj, TessRun &R)
{
    // Obj is const, while the leaves are handed out as modifiable objects, so the work is done on
    // a copy. State.InstanceSpace points at this copy, which must therefore live until the
    // traversal is over; R.State is not fit for another conversion after this function returns.
    IPObjectStruct *Copy = IPCopyObjectList(Obj, true);
    /* Instances name the objects beside them. */
    R.State.InstanceSpace = Copy;
    VrnMatType Unit;
    MatGenUnitMat(Unit);
    // The switch is global to the library and the call returns its previous value. It is turned on
    // so that hidden objects are tessellated too, and any new exit added before the restoring call
    // must put the old value back.
    const VrnBType Invisible = IPTraverseInvisibleObject(true);
    IPTraverseObjListHierarchy(Copy, Unit, CollectLeaf, &R);
    IPTraverseInvisibleObject(Invisible);
    IPFreeObjectList(Copy);
}

/* Lists and instances of the group's records. */
constexpr VrnMdlrExprType SrfParam = VrnMdlrSrfSrfParam, AnyGeomParam = 0x3DECD;
// Each record in the table below ends with one of these values.
constexpr VrnMdlrExprType KindNumber = 2, KindPtVec = 12, KindList = 512, KindSurface = 128;

// Shared by the records that evaluate at a surface point, so that their labels and help texts stay
// the same.
constexpr VrnMdlrDllParamDefStruct EvalSurface = {SrfParam, "Surface", "The surface to evaluate."},
                                   EvalU = {VrnMdlrSrfReal, "U Param.",
                                            "The surface's U parameter location to evaluate at."},
                                   EvalV = {VrnMdlrSrfReal, "V Param.",
                                            "The surface's V parameter location to evaluate at."};

// The order of the parameters in a record is part of its contract with the callback, which
// addresses them by position counted from 1. In VrnMdlrSrfVisualize, for example, 3 is the
// property coordinate, 4 the minimum and maximum, and 9 the bar position. Inserting or moving a
// parameter means changing those numbers as well.
VrnMdlrFuncTableStruct GlblSrfEval[] = {
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconDomain, "VRN_MDLR_SRF_DOMAIN", "Srf Domain", "Evaluate the surface's domain",
                         "The parameter domain of a surface: a list of its U minimum, U maximum, V minimum and V "
                         "maximum.",
                         VrnMdlrSrfDomain, 0x22, "SDomain", {EvalSurface}, KindNumber),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconEval, "VRN_MDLR_SRF_EVAL", "Srf Eval", "Evaluate the surface's position",
                         "The position of a surface at a (u, v) of its domain, printed and returned as a control "
                         "point of the surface's point type.",
                         VrnMdlrSrfEval, 0x22, "SEval", {EvalSurface, EvalU, EvalV}, KindNumber),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconEvalTan, "VRN_MDLR_SRF_EVAL_TAN", "Srf Tan Eval",
                         "Evaluate the surface' tangent",
                         "The tangent of a surface along U or V at a (u, v) of its domain, of unit length or the "
                         "raw partial derivative; drawn at the surface point while the panel is open.",
                         VrnMdlrSrfEvalTan, 0x22, "STangent",
                         {EvalSurface,
                          EvalU,
                          EvalV,
                          {VrnMdlrSrfDirParam, "Tangent\nDirection", "The direction of the tangent: U or V."},
                          {VrnMdlrSrfCheck, "Unit Length", "Checked: normalise the tangent."}},
                         KindPtVec),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconEvalNrml, "VRN_MDLR_SRF_EVAL_NRML", "Srf Nrml Eval", "Evaluate the surface's normal",
        "The normal of a surface at a (u, v) of its domain; drawn at the surface point while the "
        "panel is open.",
        VrnMdlrSrfEvalNrml, 0x22, "SNormal",
        {EvalSurface, EvalU, EvalV, {VrnMdlrSrfCheck, "Unit Length", "Checked: normalise the normal."}}, KindPtVec),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconEvalCrvtr, "VRN_MDLR_SRF_EVAL_CRVTR", "Srf Crvtr Eval",
                         "Evaluate the surface's curvature",
                         "The principal curvatures and directions of a surface at a (u, v) of its domain, as a "
                         "list; while the panel is open the directions and the osculating circles of both "
                         "principal directions are drawn at the surface point.",
                         VrnMdlrSrfEvalCrvtr, 0x22, "SCrvtr",
                         {EvalSurface,
                          EvalU,
                          EvalV,
                          {VrnMdlrSrfCheck, "Directions\nin UV space",
                           "Checked: the principal directions in the parameter space; else in Euclidean space."}},
                         KindList),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconEvalSilh, "VRN_MDLR_SRF_EVAL_SILH", "Srf SIlhouette Eval", "Evaluate the surface's silhouettes",
        "The silhouette curves of a surface seen along a view direction, traced numerically or from a "
        "polygonal approximation.",
        VrnMdlrSrfEvalSilh, 0x22, "SSilh",
        {EvalSurface,
         {VRN_MDLR_VECTOR, "View Dir", "The viewing direction."},
         {VrnMdlrSrfCheck, "Numeric\nTracing", "Checked: numeric tracing; else polygon-based tracing."},
         {VrnMdlrSrfReal, "Numeric\nTolerance", "The accuracy of the polygon-based tracing, larger is finer."},
         {VrnMdlrSrfReal, "Silhouette\nStep size", "The step size of numeric tracing."},
         {VrnMdlrSrfReal, "Silhouette\nSubdiv. Tol.", "The subdivision tolerance of numeric tracing."},
         {VrnMdlrSrfReal, "Silhouette\nNumeric. Tol.", "The numeric tolerance of numeric tracing."}},
        KindNumber),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconEvalBndry, "VRN_MDLR_SRF_EVAL_BNDRY", "Srf Boundary Eval",
                         "Evaluate the surface's boundary", "The four boundary curves of a surface.",
                         VrnMdlrSrfEvalBndry, 0x22, "SBndry", {EvalSurface}, KindNumber),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconEvalPlgnTess, "VRN_MDLR_SRF_EVAL_PLGN_TESS", "Srf Plgn. Tess. Eval",
        "Surfaces' polygonal tessellation  Evaluation",
        "A polygonal approximation of any geometry, adaptive to a tolerance or sampled uniformly, optionally "
        "triangles only or with a limit on the edge length.",
        VrnMdlrSrfEvalPlgnTess, 0x1022, "SPlgn",
        {{AnyGeomParam, "Object", "The objects to approximate."},
         {VrnMdlrSrfCheck, "Adaptive", "Checked: adaptive to the tolerance; else uniform sampling."},
         {VrnMdlrSrfCheck, "Triangles\nOnly", "Checked: triangles only."},
         {VrnMdlrSrfReal, "Tolerance\nor\nSampling rate", "The tolerance, or the sampling rate when uniform."},
         {VrnMdlrSrfReal, "Max\nEdge\nLen.", "When positive, the longest edge of the output."}},
        KindNumber),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconEvalPllnTess, "VRN_MDLR_SRF_EVAL_PLLN_TESS", "Srf Plln Tess Eval",
        "Surfaces' polyline tessellation Evaluation",
        "A polyline approximation of any geometry: iso-parameter curves of free forms and the edges of polygons.",
        VrnMdlrSrfEvalPllnTess, 0x22, "SPlln",
        {{AnyGeomParam, "Surface", "The objects to approximate."},
         {VrnMdlrSrfCheck, "Adaptive|C1", "Checked: adaptive to the tolerance; else uniform sampling."},
         {VrnMdlrSrfInt, "Num\nof U\nIsocrvs", "The iso-parameter curves in the first direction."},
         {VrnMdlrSrfInt, "Num\nof V\nIsocrvs", "The iso-parameter curves in the second direction."},
         {VrnMdlrSrfInt, "Num\nof W\nIsocrvs", "The iso-parameter curves in the third direction."},
         {VrnMdlrSrfReal, "Tolerance\nor\nSampling rate", "The tolerance, or the sampling rate when uniform."}},
        KindNumber),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconVisualize, "VRN_MDLR_SRF_VISUALIZE", "Srf property colored visualization", "Srf visualization",
        "Visualises a scalar property surface over the given tessellated surface geometry as colour-coded data: "
        "one coordinate of the property, normalised between its minimum and maximum and optionally passed "
        "through a mapping function f(x), picks each vertex's colour from the colour map.",
        VrnMdlrSrfVisualize, 0x22, "SrfVis",
        {{0x281, "Geometry", "The geometry to colour: surfaces, or polygons with (u, v) on their vertices."},
         {0x280, "Property", "The matching property surface(s), of the geometry's domain."},
         {VrnMdlrSrfInt, "Property\nCoord", "The coordinate of the property surface that is the value: 1 x, 2 y..."},
         {VRN_MDLR_VECTOR, "Min Max\nProperty values|D2",
          "The minimum and maximum property values; recomputed when the minimum is not below the maximum."},
         {VRN_MDLR_CLR_MAP, "Color Mapping", "Maps the normalised values to colours."},
         {VRN_MDLR_TEXT, "Mapping\nFunction",
          "An optional f(x), such as log(x): x is the value normalised to [0, 1], the result is clipped to [0, 1]."},
         {VrnMdlrSrfReal, "Poly Maximum\nEdge Length", "When positive, the longest edge of the coloured polygons."},
         {VrnMdlrSrfCheck, "Draw\nColor Bar", "Checked: draw the colour map as a legend on the screen."},
         {VRN_MDLR_VECTOR, "Color Bar\nPosition", "The bar's screen position X, Y and its scale."}},
        KindNumber),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconEvalInter, "VRN_MDLR_SRF_EVAL_INTER", "Srf Srf Inter Evaluation",
        "Evaluate two surfaces' intersection(s)",
        "The intersection curves of two surfaces, in Euclidean space or in the parameter space of the first.",
        VrnMdlrSrfEvalInter, 0x22, "SSInter",
        {{SrfParam, "1st Surface", "The first surface."},
         {SrfParam, "2nd Surface", "The second surface."},
         {VrnMdlrSrfReal, "Step size", "The step size of the tracing."},
         {VrnMdlrSrfReal, "Subdiv.\nTol.", "The subdivision tolerance."},
         {VrnMdlrSrfReal, "Numeric\nTolerance", "The numeric tolerance."},
         {VrnMdlrSrfCheck, "Euclidean\nspace result",
          "Checked: the curves in Euclidean space; else in the parameter space of the first surface."}},
        KindList),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconEvalBlend, "VRN_MDLR_SRF_EVAL_BLEND", "Srf Srf Blend Evaluation",
                         "Evaluate a blend of two surfaces",
                         "A blend (metamorphosis) of two surfaces made compatible: factor 0 gives the first, 1 "
                         "the second, between them a convex blend.",
                         VrnMdlrSrfEvalBlend, 0x1022, "SSBlend",
                         {{SrfParam, "1st Surface", "The first surface."},
                          {SrfParam, "2nd Surface", "The second surface."},
                          {VrnMdlrSrfReal, "Blending\nFactor", "0 gives the first surface, 1 the second."}},
                         KindSurface),
};

} // namespace

bool VrnMdlrSrfRegisterEval()
{
    // The count comes from the array itself, so a record added to the table is registered without
    // further change.
    return TarvexMdlrDllRegister(GlblSrfEval, sizeof GlblSrfEval / sizeof GlblSrfEval[0], "Surface Evaluation",
                                 VrnMdlrSrfIconGroupEval, VRN_MDLR_DLL_API_VERSION);
}

// Leaves Obj unchanged and returns a new object that the caller must free, or null when nothing in
// Obj gave polygons. Tolerance is a tolerance when Adaptive is set and a sampling rate otherwise.
IPObjectStruct *VrnMdlrSrfPolygonTess(const IPObjectStruct *Obj, bool Adaptive, bool TrianglesOnly, double Tolerance,
                                      double MaxEdgeLen)
{
    TessRun R{DefaultSettings(), false};
    R.State.DumpObjsAsPolylines = 0;
    R.State.DrawFFGeom = 1;
    R.State.FineNess = Tolerance;
    // Property colouring depends on this: ColourVertices reads (u, v) from every vertex it colours
    // and gives up on the first one without it.
    R.State.ComputeUV = 1;
    R.State.ComputeNrml = 1;
    R.State.FourPerFlat = 0;
    R.State.OptimalPolygons = Adaptive;
    R.State.LinearOnePolyFlag = 1;
    Collect(Obj, R);
    // Tested before an object is made, so callers get null and not an empty object. Dispatch
    // relies on this to skip such a surface.
    if (R.Collected == nullptr)
        return nullptr;
    IPObjectStruct *Polys = IPGenPOLYObject(R.Collected);
    // The edge limit works on triangles, so a positive MaxEdgeLen forces the conversion even when
    // TrianglesOnly is false. With false and 0.5 the result is triangles with limited edges; with
    // false and 0.0 both steps are skipped and larger polygons may remain.
    if (TrianglesOnly || MaxEdgeLen > 0.0) {
        IPObjectStruct *Tris = GMConvertPolysToTriangles(Polys);
        IPFreeObject(Polys);
        Polys = Tris;
    }
    // Polys is tested again because it may by now be the result of the triangle conversion.
    if (Polys != nullptr && MaxEdgeLen > 0.0) {
        // The limited triangles come as a separate list, so the old list is freed only after the
        // call has read it, and the object around it is kept.
        IPPolygonStruct *Limited = GMLimitTrianglesEdgeLen(Polys->U.Pl, MaxEdgeLen);
        IPFreePolygonList(Polys->U.Pl);
        Polys->U.Pl = Limited;
    }
    return Polys;
}

// Result and ownership are as for the polygon routine, but the object holds polylines: iso-curves
// of free forms, and the outlines of polygons closed by CollectLeaf.
IPObjectStruct *VrnMdlrSrfPolylineTess(const IPObjectStruct *Obj, bool Adaptive, const int NumIsos[3], double Tolerance)
{
    TessRun R{DefaultSettings(), true};
    R.State.DumpObjsAsPolylines = 1;
    R.State.DrawFFGeom = 1;
    // NumIsos is only a pointer despite the 3 in its declaration, so the caller must supply three
    // counts, for U, V and W, even for geometry with fewer directions.
    for (int i = 0; i < 3; i++)
        R.State.NumOfIsolines[i] = NumIsos[i];
    // The same number serves as tolerance or as sampling rate, and the method chosen next decides
    // which. A value suited to one mode is therefore rarely suited to the other.
    R.State.CrvApproxTolSamples = Tolerance;
    R.State.CrvApproxMethod = Adaptive ? IP_CRV_APPROX_TOLERANCE : IP_CRV_APPROX_UNIFORM;
    R.State.FineNess = Tolerance;
    R.State.ComputeUV = 1;
    R.State.FourPerFlat = 0;
    R.State.OptimalPolygons = Adaptive;
    R.State.LinearOnePolyFlag = 1;
    Collect(Obj, R);
    return R.Collected != nullptr ? IPGenPOLYLINEObject(R.Collected) : nullptr;
}
