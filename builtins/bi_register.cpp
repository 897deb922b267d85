/* Installs the built-ins of this library into the interpreter's tables. */
#include "bi_reg.h"

#include "TarvexBuiltins.h"
#include "TarvexInterp.h"
#include "bi_common.h"

// Fills the interpreter's built-in tables with C++ functions that scripts call by name. Each row
// pairs an upper-case script name with a C name, a function pointer, a parameter count, one type
// mask per parameter and a result mask. BiRegister turns the script name into a token by searching
// the numeric, object and procedure tables, and hands the row on under that token. Besides the
// rows, TarvexBuiltinsRegister installs two hooks in the interpreter and then runs the
// registration functions of the other groups. The functions take their script arguments as an
// array of untyped pointers.
IPObjectStruct *BiEditCrvControlPoint(void **Args);
IPObjectStruct *BiEditSrfControlPoint(void **Args);
IPObjectStruct *BiCurveFromSrfMesh(void **Args);
IPObjectStruct *BiCurveFromSurface(void **Args);
IPObjectStruct *BiFreeform2KnotLinesCurves(void **Args);
IPObjectStruct *BiMeshGeometry2Polylines(void **Args);
// A void return marks a procedure, whose row is wrapped in BI_PROCF and has the result mask NOV.
// The return type here, the wrapper and the result mask have to change together, because
// BiRegister receives the function as a void * and the signature is gone by then.
void BiMakeFreeFormCompatible(void **Args);
IPObjectStruct *BiRaiseCurveObject(void **Args);
IPObjectStruct *BiReduceCurveObject(void **Args);
IPObjectStruct *BiRaiseSurfaceObject(void **Args);
IPObjectStruct *BiRegionFromCurveObject(void **Args);
IPObjectStruct *BiRegionFromSurfaceObject(void **Args);
IPObjectStruct *BiDivideCurveObject(void **Args);
IPObjectStruct *BiDivideSurfaceObject(void **Args);
IPObjectStruct *BiRefineCurveObject(void **Args);
IPObjectStruct *BiRefineSurfaceObject(void **Args);
// Unlike its neighbours this one takes two typed, read-only objects instead of an argument array.
// It is therefore handed to InptSetCrvMergeFunc and has no row or script name of its own here.
IPObjectStruct *MergeCrvCtlPtPt(const IPObjectStruct *First, const IPObjectStruct *Second);
IPObjectStruct *BiMergeSrfSrf(void **Args);
IPObjectStruct *BiMergeTypeObjHierarchy(void **Args);
IPObjectStruct *BiSurfaceReverse(void **Args);
IPObjectStruct *BiCrvReparametrization(void **Args);
IPObjectStruct *BiSrfReparametrization(void **Args);
IPObjectStruct *BiAnimReparametrization(void **Args);

IPObjectStruct *BiTwoFreeformsSum(void **Args);
IPObjectStruct *BiTwoFreeformsDiff(void **Args);
IPObjectStruct *BiTwoFreeformsProduct(void **Args);
IPObjectStruct *BiTwoFreeformsCrossProduct(void **Args);
IPObjectStruct *BiTwoFreeformsDotProduct(void **Args);
IPObjectStruct *BiTwoBasisInnerProduct(void **Args);
IPObjectStruct *BiCurveNormalObject(void **Args);
IPObjectStruct *BiSurfaceNormalObject(void **Args);
IPObjectStruct *BiFreeformComposition(void **Args);
IPObjectStruct *BiTwoCrvsMorphing(void **Args);
IPObjectStruct *BiTwoSrfsMorphing(void **Args);
IPObjectStruct *BiCurveMultiResDecomp(void **Args);
IPObjectStruct *BiTwoObjsSwungAlgSum(void **Args);
IPObjectStruct *BiTwoObjsAlgebraicProd(void **Args);
IPObjectStruct *BiTwoObjsAlgebraicSum(void **Args);
IPObjectStruct *BiFreeFormOrthotomic(void **Args);
IPObjectStruct *BiFreeFormDuality(void **Args);
IPObjectStruct *BiCrvCurvatureFunction(void **Args);
IPObjectStruct *BiCrvInflectionPts(void **Args);
IPObjectStruct *BiCrvCurvaturePts(void **Args);
IPObjectStruct *BiFreeformEvolute(void **Args);
IPObjectStruct *BiSrfIsoFocalSrf(void **Args);
IPObjectStruct *BiSrfMeanCurvature(void **Args);
IPObjectStruct *BiSrfGaussCurvature(void **Args);
IPObjectStruct *BiSrfCurvatureBounds(void **Args);
IPObjectStruct *BiExtremumControlPointVals(void **Args);
IPObjectStruct *BiEvalSurfaceAsympDir(void **Args);
IPObjectStruct *BiEvalSurfaceCurvature(void **Args);
IPObjectStruct *BiEvalCurveCurvature(void **Args);
IPObjectStruct *BiSrfFundamentalForms(void **Args);
IPObjectStruct *BiCrvZeros(void **Args);
IPObjectStruct *BiCrvExtremes(void **Args);
IPObjectStruct *BiWhatIsGeometryType(void **Args);

// Functions that return double are registered through BI_NUMF with the result mask N. Those that
// return an object pointer go through BI_OBJF, even where the object holds just a number.
double BiDosGetTime(void **Args);
void BiMilisecondSleep(void **Args);
void BiDosSystem(void **Args);
double BiDistPointLine(void **Args);
double BiDistPointPlane(void **Args);
double BiDistLineLine(void **Args);
IPObjectStruct *BiPointFromPointLine(void **Args);
IPObjectStruct *BiTwoPointsFromLineLine(void **Args);
IPObjectStruct *BiPointFromLinePlane(void **Args);
IPObjectStruct *BiPlaneFrom3Points(void **Args);
void BiObjectPrintf(void **Args);
void BiObjectPrintfSetFile(void **Args);
IPObjectStruct *BiLoadObjectFromFile(void **Args);
void BiSaveObjectInFile(void **Args);
IPObjectStruct *BiRefNthList(void **Args);
void BiSnocList(void **Args);
IPObjectStruct *BiGetSubObjectName(void **Args);
void BiSetSubObjectName(void **Args);
double BiGetObjectSize(void **Args);
IPObjectStruct *BiGetObjectCoord(void **Args);
void BiSetObjectAttrib(void **Args);
void BiSetObjectAttribProp(void **Args);
void BiSetObject2VrtcsAttribProp(void **Args);
void BiRemoveObjectAttrib(void **Args);
void BiCopyObjectAllAttribs(void **Args);
void BiSetObjectAttrColor(void **Args);
void BiSetObjectAttrWidth(void **Args);
void BiSetObjectAttrDWidth(void **Args);
IPObjectStruct *BiGetObjectAttrib(void **Args);
IPObjectStruct *BiGetMatTransDecomp2(void **Args);
IPObjectStruct *BiGetMatTransRecomp(void **Args);
IPObjectStruct *BiGenBOXObject(void **Args);
IPObjectStruct *BiGenSPHEREObject(void **Args);
IPObjectStruct *BiGenCYLINObject(void **Args);
IPObjectStruct *BiGenCONEObject(void **Args);
IPObjectStruct *BiGenTORUSObject(void **Args);
void BiEvalPrintHelp(void **Args);
IPObjectStruct *BiInputStdinObject(void **Args);
IPObjectStruct *BiGenPOLYGONObject(void **Args);
IPObjectStruct *BiGenPOLYDISKObject(void **Args);
IPObjectStruct *BiGenGBOXObject(void **Args);
IPObjectStruct *BiGenCONE2Object(void **Args);
IPObjectStruct *BiGenObjectFromPolyList(void **Args);
IPObjectStruct *BiGenObjectFromObjectList(void **Args);
void BiInsertPolyToPoly(void **Args);
IPObjectStruct *BiTwoPolysMorphing(void **Args);
IPObjectStruct *BiGenObjectFromPolylineList(void **Args);
IPObjectStruct *BiGenEXTRUDEObject(void **Args);
IPObjectStruct *BiGenZTwistEXTRUDEObject(void **Args);
IPObjectStruct *BiGenMatReflectionMat(void **Args);
IPObjectStruct *BiGenMatProjectionMat(void **Args);
IPObjectStruct *BiGetMatTransDecomp(void **Args);
IPObjectStruct *BiGenMatObjectPosDir(void **Args);
IPObjectStruct *BiBaryCentric3Pts(void **Args);
IPObjectStruct *BiTwoPointsFromCircCirc(void **Args);
IPObjectStruct *BiTwoTangentsFromCircCirc(void **Args);
IPObjectStruct *BiPolySelfIntersection(void **Args);
IPObjectStruct *BiPolyPolyIntersection(void **Args);
double BiPolyCountPolys(void **Args);
double BiGetObjectArea(void **Args);
double BiPolyObjectVolume(void **Args);
double BiGetMeshSize(void **Args);
double BiEvalTrivarVolume(void **Args);
IPObjectStruct *BiComputeBBOXObject(void **Args);
double BiThisObjectIs(void **Args);
IPObjectStruct *BiGenerateInstance(void **Args);
IPObjectStruct *BiSplitLnkList2ObjList(void **Args);
IPObjectStruct *BiConvertPolysTriangles(void **Args);
IPObjectStruct *BiSetGetPolyVrtxAttrib(void **Args);
IPObjectStruct *BiSetPolyVrtxNormal(void **Args);
IPObjectStruct *BiUniformVectorsonSphere(void **Args);
void BiDBUpdateParams(void **Args);
IPObjectStruct *BiGenSURFREVObject(void **Args);
IPObjectStruct *BiSetUVsToPolys(void **Args);
IPObjectStruct *BiPolygonHolesObject(void **Args);
IPObjectStruct *BiConvertPointsToPolys(void **Args);
IPObjectStruct *BiLimitTrianglesEdgeLen(void **Args);
IPObjectStruct *BiCoerceVornObjectTo(void **Args);
IPObjectStruct *BiGenSURFREVAxisObject(void **Args);
IPObjectStruct *BiGenSURFREV2Object(void **Args);
IPObjectStruct *BiGenSURFREV2AxisObject(void **Args);
double BiComputeZCollisions(void **Args);
IPObjectStruct *BiGenDecimatedObject(void **Args);
IPObjectStruct *BiMinSetCover(void **Args);
IPObjectStruct *BiEvalAnimationTime(void **Args);
IPObjectStruct *BiGenCROSSECObject(void **Args);
IPObjectStruct *BiPolyImportanceApprox(void **Args);
IPObjectStruct *BiPolyCurvatureApprox(void **Args);
IPObjectStruct *BiFitPrim2PolyModel(void **Args);

IPObjectStruct *BiFreeFormControlPoints(void **Args);
IPObjectStruct *BiFreeFormMeshSize(void **Args);
IPObjectStruct *BiFreeFormOrder(void **Args);
IPObjectStruct *BiFreeFormKnotVector(void **Args);
IPObjectStruct *BiFreeFormGeomType(void **Args);
IPObjectStruct *BiFreeFormVrnPtType(void **Args);
IPObjectStruct *BiFreeFormSplitScalar(void **Args);
IPObjectStruct *BiFreeFormMergeScalar(void **Args);
IPObjectStruct *BiGetFreefromParamDomain(void **Args);
IPObjectStruct *BiFreeFormPoles(void **Args);
IPObjectStruct *BiEvalCurveObject(void **Args);
IPObjectStruct *BiEvalSurfaceObject(void **Args);
IPObjectStruct *BiTangentCurveObject(void **Args);
IPObjectStruct *BiTangentSurfaceObject(void **Args);
IPObjectStruct *BiNormalCurveObject(void **Args);
IPObjectStruct *BiNormalSurfaceObject(void **Args);
IPObjectStruct *BiDeriveCurveObject(void **Args);
IPObjectStruct *BiDeriveSurfaceObject(void **Args);
IPObjectStruct *BiIntegrateCurveObject(void **Args);
IPObjectStruct *BiIntegrateSurfaceObject(void **Args);
IPObjectStruct *BiMoebiusCurveTrans(void **Args);
IPObjectStruct *BiMoebiusSurfaceTrans(void **Args);
IPObjectStruct *BiGenBezierCurveObject(void **Args);
IPObjectStruct *BiGenBezierSurfaceObject(void **Args);
IPObjectStruct *BiGenPowerCurveObject(void **Args);
IPObjectStruct *BiGenPowerSurfaceObject(void **Args);
IPObjectStruct *BiGenBsplineCurveObject(void **Args);
IPObjectStruct *BiGenBsplineSurfaceObject(void **Args);
IPObjectStruct *BiGenSURFPREVObject(void **Args);
IPObjectStruct *BiGenSURFPREV2Object(void **Args);
IPObjectStruct *BiGenCrvIncrementally(void **Args);
IPObjectStruct *BiGenCircleCurveObject(void **Args);
IPObjectStruct *BiGenPCircleCurveObject(void **Args);
IPObjectStruct *BiGenPCircleApproxCurveObj(void **Args);
IPObjectStruct *BiGenArcCurveObject(void **Args);
IPObjectStruct *BiGenArc2CurveObject(void **Args);
IPObjectStruct *BiGenSineCurveObject(void **Args);
IPObjectStruct *BiGenHelixCurveObject(void **Args);
IPObjectStruct *BiGenSpiralCurveObject(void **Args);
IPObjectStruct *BiGeometry2Polygons(void **Args);
IPObjectStruct *BiGeometry2Polylines(void **Args);
IPObjectStruct *BiGeometry2PointList(void **Args);
IPObjectStruct *BiGenMatTrans(void **Args);
IPObjectStruct *BiGenMatScale(void **Args);
IPObjectStruct *BiGenMatRotX(void **Args);
IPObjectStruct *BiGenMatRotY(void **Args);
IPObjectStruct *BiGenMatRotZ(void **Args);
IPObjectStruct *BiGenMatRotVec(void **Args);
IPObjectStruct *BiGenMatRotZ2V(void **Args);
IPObjectStruct *BiGenMatRotZ2V2(void **Args);
IPObjectStruct *BiGenMatRotV2V(void **Args);
IPObjectStruct *BiGenMatMap3Pt2Eql(void **Args);
IPObjectStruct *BiConvexPolyObject(void **Args);
IPObjectStruct *BiCnvrtBzr2Bsp(void **Args);
IPObjectStruct *BiCnvrtBsp2Bzr(void **Args);

namespace {

using namespace bi_masks;
// A pointer with BiRegister's exact signature, so a braced mask list at a call still converts to
// std::initializer_list<int>. A forwarding template in its place could not deduce a type from the
// braces.
constexpr auto Reg = BiRegister;

// Adapts InptEvalMVExplicit, which has typed parameters, to the argument-array form used by the
// table. A numeric argument arrives as a pointer to a double and is passed on as that pointer, not
// as a value: for a script argument of 3, Args[0] points to a double holding 3.0. The string in
// slot 1 is fetched through BiStr. The casts rely on the masks {N, S} of the MVEXPLICIT row, so
// the two must stay in step.
IPObjectStruct *BiEvalMVExplicit(void **Args)
{
    return InptEvalMVExplicit(static_cast<const double *>(Args[0]), BiStr(Args, 1));
}

} // namespace

// Script names must match the spelling in the interpreter's tables exactly, since the lookup is a
// strcmp over each row. For CRAISE it walks the numeric table, then the object table, and stops at
// the first equal name; its token then selects the row to fill. A name found in no table gives
// token 0. The array behind a braced mask list lives just for the duration of the call, so the
// masks have to be read before the call returns, while the name literals last for the whole
// program.
void TarvexBuiltinsRegister()
{
    /* Editing, degree changes, regions, refinement, merges, reversal and */
    /* reparametrisation of free forms.                                    */
    constexpr int FreeForm = C | SR | TS | TR | TSR | MV;
    // The C name is the interpreter's own function, but the pointer is the local adapter, because
    // the table needs the argument-array form. The FreeForm constant just above hides the one in
    // bi_masks inside this function and has the same bits; a kind added to one has to be added to
    // the other.
    Reg("MVEXPLICIT", "InptEvalMVExplicit", BI_OBJF(BiEvalMVExplicit), 2, {N, S}, MV);
    // Masks are bit sets, so an OR lists alternatives for one slot: N | CP lets the second
    // argument be either a number or a control point. The function has to tell which of the two it
    // got. The surface version below has one number more, as a surface mesh is indexed in two
    // directions.
    Reg("CEDITPT", "EditCrvControlPoint", BI_OBJF(BiEditCrvControlPoint), 3, {C, N | CP, N}, C);
    Reg("SEDITPT", "EditSrfControlPoint", BI_OBJF(BiEditSrfControlPoint), 4, {SR, N | CP, N, N}, SR);
    Reg("CMESH", "CurveFromSrfMesh", BI_OBJF(BiCurveFromSrfMesh), 3, {SR, N, N}, C);
    // Three kinds of surface are accepted here, while CMESH above takes plain surfaces alone. The
    // masks, not the function names, say which kinds a script may pass.
    Reg("CSURFACE", "CurveFromSurface", BI_OBJF(BiCurveFromSurface), 3, {SR | TS | TSR, N, N}, C);
    // The result mask holds two kinds as well, so a caller of this built-in may get curves or
    // polylines back. FFMESH below gives P alone.
    Reg("FFKNTLNS", "Freeform2KnotLinesCurves", BI_OBJF(BiFreeform2KnotLinesCurves), 2, {FreeForm, N}, C | P);
    Reg("FFMESH", "MeshGeometry2Polylines", BI_OBJF(BiMeshGeometry2Polylines), 1, {FreeForm}, P);
    // This is a procedure, so nothing is returned to the script and any change has to reach it
    // through the two arguments. Both slots use the same mask, which does not force the two
    // arguments to be of the same kind: a curve with a surface passes the masks too.
    Reg("FFCOMPAT", "MakeFreeFormCompatible", BI_PROCF(BiMakeFreeFormCompatible), 2, {C | SR | TR, C | SR | TR}, NOV);
    Reg("CRAISE", "RaiseCurveObject", BI_OBJF(BiRaiseCurveObject), 2, {C, N}, C);
    Reg("CREDUCE", "ReduceCurveObject", BI_OBJF(BiReduceCurveObject), 2, {C, N}, C);
    Reg("SRAISE", "RaiseSurfaceObject", BI_OBJF(BiRaiseSurfaceObject), 3, {SR, N, N}, SR);
    Reg("CREGION", "RegionFromCurveObject", BI_OBJF(BiRegionFromCurveObject), 3, {C, N, N}, C);
    // Argument and result share the pair SR | TS, so a trimmed surface may come back where one
    // went in. The masks cannot express that the two kinds agree. SDIVIDE below takes the same
    // pair but returns its pieces in a list.
    Reg("SREGION", "RegionFromSurfaceObject", BI_OBJF(BiRegionFromSurfaceObject), 4, {SR | TS, N, N, N}, SR | TS);
    Reg("CDIVIDE", "DivideCurveObject", BI_OBJF(BiDivideCurveObject), 2, {C, N}, L);
    Reg("SDIVIDE", "DivideSurfaceObject", BI_OBJF(BiDivideSurfaceObject), 3, {SR | TS, N, N}, L);
    // The number sits between the curve and the list, and SREFINE puts two numbers there. The slot
    // order is the order of Args, so moving a mask without changing the function would make it
    // read a number as a list.
    Reg("CREFINE", "RefineCurveObject", BI_OBJF(BiRefineCurveObject), 3, {C, N, L}, C);
    Reg("SREFINE", "RefineSurfaceObject", BI_OBJF(BiRefineSurfaceObject), 4, {SR, N, N, L}, SR);
    Reg("SMERGE", "MergeSrfSrf", BI_OBJF(BiMergeSrfSrf), 4, {SR, SR, N, N}, SR);
    // Any kind of object is accepted and any kind may come back, so the masks do no filtering on
    // the first argument, and the function has to handle each kind itself.
    Reg("MERGETYPE", "MergeTypeObjHierarchy", BI_OBJF(BiMergeTypeObjHierarchy), 4, {A, N, N, N}, A);
    Reg("SREVERSE", "SurfaceReverse", BI_OBJF(BiSurfaceReverse), 1, {SR | TS}, SR | TS);
    Reg("CREPARAM", "CrvReparametrization", BI_OBJF(BiCrvReparametrization), 3, {C, N, N}, C);
    Reg("SREPARAM", "SrfReparametrization", BI_OBJF(BiSrfReparametrization), 4, {SR | TS, N, N, N}, SR | TS);
    Reg("AREPARAM", "AnimReparametrization", BI_OBJF(BiAnimReparametrization), 3, {A, N, N}, A);
    // These two calls fill hooks rather than table rows. The interpreter gets plain function
    // pointers that it can call directly, without a script name, token or masks.
    InptSetCrvMergeFunc(MergeCrvCtlPtPt);
    InptSetPolygonsFunc(GetObjPolygonsCached);

    /* Symbolic arithmetic, normal fields, compositions, morphs,           */
    /* multi-resolution, algebraic sums, orthotomics and duals.            */
    Reg("SYMBSUM", "TwoFreeformsSum", BI_OBJF(BiTwoFreeformsSum), 2, {C | SR | MV, C | SR | MV}, C | SR | MV);
    Reg("SYMBDIFF", "TwoFreeformsDiff", BI_OBJF(BiTwoFreeformsDiff), 2, {C | SR | MV, C | SR | MV}, C | SR | MV);
    Reg("SYMBPROD", "TwoFreeformsProduct", BI_OBJF(BiTwoFreeformsProduct), 2, {C | SR | MV, C | SR | MV}, C | SR | MV);
    Reg("SYMBCPROD", "TwoFreeformsCrossProduct", BI_OBJF(BiTwoFreeformsCrossProduct), 2, {C | SR | MV, C | SR | MV},
        C | SR | MV);
    // The dot product also takes a vector in either slot, which the cross product above does not.
    // V is absent from the result mask, so the result is always declared as a free-form.
    Reg("SYMBDPROD", "TwoFreeformsDotProduct", BI_OBJF(BiTwoFreeformsDotProduct), 2, {C | SR | MV | V, C | SR | MV | V},
        C | SR | MV);
    // The result mask is N although the function is wrapped in BI_OBJF: it returns an object that
    // carries the number, not a double. CCRVTREVAL, FFGTYPE, FFPTTYPE and FFPOLES do the same.
    // Switching such a row to BI_NUMF would need a function that returns double.
    Reg("SYMBIPROD", "TwoBasisInnerProduct", BI_OBJF(BiTwoBasisInnerProduct), 3, {A, N, N}, N);
    Reg("CNRMLCRV", "CurveNormalObject", BI_OBJF(BiCurveNormalObject), 1, {C}, C);
    Reg("SNRMLSRF", "SurfaceNormalObject", BI_OBJF(BiSurfaceNormalObject), 1, {SR}, SR);
    // The parameter count is INPT_ANY_PARAMS, not a number, so it is the one row in this function
    // whose count does not equal the number of its masks. The masks still describe the first three
    // slots, the third being a number or a list. The function must work out for itself how many
    // arguments it was given.
    Reg("COMPOSE", "FreeformComposition", BI_OBJF(BiFreeformComposition), INPT_ANY_PARAMS,
        {C | SR | TR | MV, C | SR | TR | MV, N | L}, C | SR | TR | MV);
    // A curve morph takes two numbers and may give a curve or a list of them, while the surface
    // morph below takes one number and gives a surface. The two rows are not interchangeable in
    // spite of their like names.
    Reg("CMORPH", "TwoCrvsMorphing", BI_OBJF(BiTwoCrvsMorphing), 4, {C, C, N, N}, C | L);
    Reg("SMORPH", "TwoSrfsMorphing", BI_OBJF(BiTwoSrfsMorphing), 3, {SR, SR, N}, SR);
    Reg("CMULTIRES", "CurveMultiResDecomp", BI_OBJF(BiCurveMultiResDecomp), 3, {C, N, N}, C | L);
    // The operands are not symmetric: the first must be a curve, and a surface is allowed just in
    // the second slot. The result is a surface or a trivariate, as combining one curve parameter
    // with one or two more gives two or three. ALGPROD and ALGSUM have the same masks.
    Reg("SWUNGASUM", "TwoObjsSwungAlgSum", BI_OBJF(BiTwoObjsSwungAlgSum), 2, {C, C | SR}, SR | TR);
    Reg("ALGPROD", "TwoObjsAlgebraicProd", BI_OBJF(BiTwoObjsAlgebraicProd), 2, {C, C | SR}, SR | TR);
    Reg("ALGSUM", "TwoObjsAlgebraicSum", BI_OBJF(BiTwoObjsAlgebraicSum), 2, {C, C | SR}, SR | TR);
    Reg("ORTHOTOMC", "FreeFormOrthotomic", BI_OBJF(BiFreeFormOrthotomic), 3, {C | SR, PT, N}, C | SR);
    Reg("DUALITY", "FreeFormDuality", BI_OBJF(BiFreeFormDuality), 1, {C | SR}, C | SR);

    /* Curvature fields and evaluators, fundamental forms, zeros and     */
    /* extremes of a coordinate, shape tests.                            */
    Reg("CFNCRVTR", "CrvCurvatureFunction", BI_OBJF(BiCrvCurvatureFunction), 4, {C, N, N, N}, C);
    // The result is either a curve or a list. Code that uses it has to test the kind first, in
    // contrast to CZEROS and CEXTREMES below, which give a list in each case.
    Reg("CINFLECT", "CrvInflectionPts", BI_OBJF(BiCrvInflectionPts), 3, {C, N, N}, C | L);
    Reg("CCRVTR", "CrvCurvaturePts", BI_OBJF(BiCrvCurvaturePts), 3, {C, N, N}, C | L);
    Reg("EVOLUTE", "FreeformEvolute", BI_OBJF(BiFreeformEvolute), 1, {C | SR}, C | SR);
    Reg("SFOCAL", "SrfIsoFocalSrf", BI_OBJF(BiSrfIsoFocalSrf), 2, {SR, N}, SR);
    Reg("SMEAN", "SrfMeanCurvature", BI_OBJF(BiSrfMeanCurvature), 2, {SR, N}, SR);
    Reg("SGAUSS", "SrfGaussCurvature", BI_OBJF(BiSrfGaussCurvature), 2, {SR, N}, SR);
    Reg("SCRVTR", "SrfCurvatureBounds", BI_OBJF(BiSrfCurvatureBounds), 3, {SR, N, N}, SR);
    // The result is a single control point, so one object can hold an extreme value for each
    // coordinate. The accepted kinds are fewer than in FreeForm: trimmed and triangular surfaces
    // and multivariates are left out.
    Reg("FFEXTREME", "ExtremumControlPointVals", BI_OBJF(BiExtremumControlPointVals), 2, {C | SR | TR, N}, CP);
    Reg("SASYMPEVAL", "EvalSurfaceAsympDir", BI_OBJF(BiEvalSurfaceAsympDir), 4, {SR, N, N, N}, L);
    Reg("SCRVTREVAL", "EvalSurfaceCurvature", BI_OBJF(BiEvalSurfaceCurvature), 4, {SR, N, N, N}, L);
    Reg("CCRVTREVAL", "EvalCurveCurvature", BI_OBJF(BiEvalCurveCurvature), 2, {C, N}, N);
    Reg("SRFFFORM", "SrfFundamentalForms", BI_OBJF(BiSrfFundamentalForms), 2, {SR, N}, L);
    Reg("CZEROS", "CrvZeros", BI_OBJF(BiCrvZeros), 3, {C, N, N}, L);
    Reg("CEXTREMES", "CrvExtremes", BI_OBJF(BiCrvExtremes), 3, {C, N, N}, L);
    Reg("ISGEOM", "WhatIsGeometryType", BI_OBJF(BiWhatIsGeometryType), 3, {A, N, N}, L);

    Reg("HELP", "InptEvalPrintHelp", BI_PROCF(BiEvalPrintHelp), 1, {S}, NOV);
    Reg("GUPDATEPARAMS", "VornDBUpdateParams", BI_PROCF(BiDBUpdateParams), 3, {A, S, L}, NOV);
    Reg("GETLINE", "VornInputStdinObject", BI_OBJF(BiInputStdinObject), 1, {N}, A);
    Reg("TIME", "DosGetTime", BI_NUMF(BiDosGetTime), 1, {N}, N);
    Reg("MSLEEP", "MilisecondSleep", BI_PROCF(BiMilisecondSleep), 1, {N}, NOV);
    Reg("SYSTEM", "DosSystem", BI_PROCF(BiDosSystem), 1, {S}, NOV);
    Reg("DSTPTLN", "DistPointLine", BI_NUMF(BiDistPointLine), 3, {PT, PT, V}, N);
    Reg("DSTPTPLN", "DistPointPlane", BI_NUMF(BiDistPointPlane), 2, {PT, PL}, N);
    Reg("DSTLNLN", "DistLineLine", BI_NUMF(BiDistLineLine), 4, {PT, V, PT, V}, N);
    Reg("PTPTLN", "PointFromPointLine", BI_OBJF(BiPointFromPointLine), 3, {PT, PT, V}, PT);
    Reg("PTSLNLN", "TwoPointsFromLineLine", BI_OBJF(BiTwoPointsFromLineLine), 4, {PT, V, PT, V}, L);
    Reg("PTLNPLN", "PointFromLinePlane", BI_OBJF(BiPointFromLinePlane), 3, {PT, V, PL}, PT);
    Reg("PLN3PTS", "PlaneFrom3Points", BI_OBJF(BiPlaneFrom3Points), 3, {PT, PT, PT}, PL);

    Reg("PRINTF", "VornObjectPrintf", BI_PROCF(BiObjectPrintf), 2, {S, L}, NOV);
    Reg("PRINTFILE", "VornObjectPrintfSetFile", BI_PROCF(BiObjectPrintfSetFile), 1, {S}, NOV);
    Reg("LOAD", "LoadObjectFromFile", BI_OBJF(BiLoadObjectFromFile), 1, {S}, A);
    Reg("SAVE", "SaveObjectInFile", BI_PROCF(BiSaveObjectInFile), 2, {S, A}, NOV);

    Reg("NREF", "RefNthList", BI_OBJF(BiRefNthList), 2, {L, N}, A);
    // The element comes first and the list second, the reverse of NREF above, which starts with
    // the list. Since the function returns nothing, its effect has to show in the list that was
    // passed.
    Reg("SNOC", "SnocList", BI_PROCF(BiSnocList), 2, {A, L}, NOV);
    Reg("GETNAME", "GetSubObjectName", BI_OBJF(BiGetSubObjectName), 2, {L, N}, S);
    Reg("SETNAME", "SetSubObjectName", BI_PROCF(BiSetSubObjectName), 3, {L, N, S}, NOV);
    Reg("SIZEOF", "GetObjectSize", BI_NUMF(BiGetObjectSize), 1, {A}, N);
    Reg("COORD", "GetObjectCoord", BI_OBJF(BiGetObjectCoord), 2, {A, N}, A);

    // The value slot is A, so the kind of the attribute is decided by the object passed at run
    // time. The name in the second slot is a string, as it is in the other rows that address an
    // attribute by name.
    Reg("ATTRIB", "SetObjectAttrib", BI_PROCF(BiSetObjectAttrib), 3, {A, S, A}, NOV);
    Reg("ATTRPROP", "SetObjectAttribProp", BI_PROCF(BiSetObjectAttribProp), 3, {A, S, A}, NOV);
    Reg("ATTRVPROP", "SetObject2VrtcsAttribProp", BI_PROCF(BiSetObject2VrtcsAttribProp), 2, {A, S}, NOV);
    Reg("RMATTR", "RemoveObjectAttrib", BI_PROCF(BiRemoveObjectAttrib), 2, {A, S}, NOV);
    Reg("CPATTR", "CopyObjectAllAttribs", BI_PROCF(BiCopyObjectAllAttribs), 2, {A, A}, NOV);
    // Geometry is every kind except numbers, strings and lists, so colours and widths are not
    // declared for whole lists, though ATTRIB and ATTRPROP above accept them. Matrices and control
    // points still fall within the mask, because it is built by exclusion.
    Reg("COLOR", "SetObjectAttrColor", BI_PROCF(BiSetObjectAttrColor), 2, {Geometry, N}, NOV);
    Reg("AWIDTH", "SetObjectAttrWidth", BI_PROCF(BiSetObjectAttrWidth), 2, {Geometry, N}, NOV);
    Reg("ADWIDTH", "SetObjectAttrDWidth", BI_PROCF(BiSetObjectAttrDWidth), 2, {Geometry, N}, NOV);
    // INPT_MATRIX_EXPR and INPT_POLY_EXPR, spelled out in this and the following rows, are the
    // same bits as M and P. The decomposition gives a list and MATRECOMP takes a list, so the
    // output of one has the kind that the other expects.
    Reg("MATDECOMP2", "GetMatTransDecomp2", BI_OBJF(BiGetMatTransDecomp2), 1, {INPT_MATRIX_EXPR}, L);
    Reg("MATRECOMP", "GetMatTransRecomp", BI_OBJF(BiGetMatTransRecomp), 1, {L}, INPT_MATRIX_EXPR);
    // The position may be given as a point or as a vector, and the same freedom is given to the
    // other solids below. The function must read its coordinates from either kind of object.
    Reg("BOX", "GenBOXObject", BI_OBJF(BiGenBOXObject), 4, {PT | V, N, N, N}, INPT_POLY_EXPR);
    Reg("SPHERE", "GenSPHEREObject", BI_OBJF(BiGenSPHEREObject), 2, {PT | V, N}, INPT_POLY_EXPR);
    Reg("CYLIN", "GenCYLINObject", BI_OBJF(BiGenCYLINObject), 4, {PT | V, V, N, N}, INPT_POLY_EXPR);
    Reg("CONE", "GenCONEObject", BI_OBJF(BiGenCONEObject), 4, {PT | V, V, N, N}, INPT_POLY_EXPR);
    Reg("TORUS", "GenTORUSObject", BI_OBJF(BiGenTORUSObject), 4, {PT | V, V, N, N}, INPT_POLY_EXPR);
    Reg("GETATTR", "GetObjectAttrib", BI_OBJF(BiGetObjectAttrib), 2, {A, S}, L);

    Reg("POLY", "GenPOLYGONObject", BI_OBJF(BiGenPOLYGONObject), 2, {L, N}, P);
    Reg("CIRCPOLY", "GenPOLYDISKObject", BI_OBJF(BiGenPOLYDISKObject), 3, {V, V, N}, P);
    Reg("GBOX", "GenGBOXObject", BI_OBJF(BiGenGBOXObject), 4, {PT | V, V, V, V}, P);
    Reg("CON2", "GenCONE2Object", BI_OBJF(BiGenCONE2Object), 5, {PT | V, V, N, N, N}, P);
    Reg("MERGEPOLY", "GenObjectFromPolyList", BI_OBJF(BiGenObjectFromPolyList), 1, {L}, P);
    Reg("MERGELIST", "GenObjectFromObjectList", BI_OBJF(BiGenObjectFromObjectList), 1, {L}, A);
    Reg("PMORPH", "TwoPolysMorphing", BI_OBJF(BiTwoPolysMorphing), 3, {P, P, N}, P);
    Reg("PIMPRTNC", "PolyImportanceApprox", BI_OBJF(BiPolyImportanceApprox), 2, {P, N}, P);
    Reg("PCRVTR", "PolyCurvatureApprox", BI_OBJF(BiPolyCurvatureApprox), 3, {P, N, N}, P);
    Reg("FITPMODEL", "FitPrim2PolyModel", BI_OBJF(BiFitPrim2PolyModel), 4, {P, N, N, N}, L);
    Reg("MERGEPLLN", "GenObjectFromPolylineList", BI_OBJF(BiGenObjectFromPolylineList), 2, {P | L, N}, P);
    // Both the input and the result have two alternatives, polygons or curves in and polygons or a
    // surface out. The variants below add an axis vector, two numbers, or both; where both are
    // present the numbers come before the vector.
    Reg("SURFREV", "GenSURFREVObject", BI_OBJF(BiGenSURFREVObject), 1, {P | C}, P | SR);
    Reg("SURFREVAXS", "GenSURFREVAxisObject", BI_OBJF(BiGenSURFREVAxisObject), 2, {P | C, V}, P | SR);
    Reg("SURFREV2", "GenSURFREV2Object", BI_OBJF(BiGenSURFREV2Object), 3, {P | C, N, N}, P | SR);
    Reg("SURFREVAX2", "GenSURFREV2AxisObject", BI_OBJF(BiGenSURFREV2AxisObject), 4, {P | C, N, N, V}, P | SR);
    // The result mask is A because the inputs range from polygons and lists to trimmed surfaces,
    // so no short set of kinds would describe what comes back. The twisted version below takes
    // curves and surfaces alone and can name its results, SR or TR.
    Reg("EXTRUDE", "GenEXTRUDEObject", BI_OBJF(BiGenEXTRUDEObject), 3, {P | L | C | SR | TS, V, N}, A);
    Reg("ZTEXTRUDE", "GenZTwistEXTRUDEObject", BI_OBJF(BiGenZTwistEXTRUDEObject), 3, {C | SR, N, N}, SR | TR);
    Reg("COERCE", "CoerceVornObjectTo", BI_OBJF(BiCoerceVornObjectTo), 2, {A, N}, A);
    Reg("INSERTPOLY", "InsertPolyToPoly", BI_PROCF(BiInsertPolyToPoly), 2, {P, P}, NOV);
    Reg("RFLCTMAT", "GenMatReflectionMat", BI_OBJF(BiGenMatReflectionMat), 1, {PL}, M);
    Reg("PROJMAT", "GenMatProjectionMat", BI_OBJF(BiGenMatProjectionMat), 3, {PL, V, N}, M);
    Reg("MATDECOMP", "GetMatTransDecomp", BI_OBJF(BiGetMatTransDecomp), 1, {M}, L);
    Reg("MATPOSDIR", "GenMatObjectPosDir", BI_OBJF(BiGenMatObjectPosDir), 3, {PT, V, V}, M);
    Reg("PT3BARY", "BaryCentric3Pts", BI_OBJF(BiBaryCentric3Pts), 4, {PT, PT, PT, PT}, PT);
    // The six slots are two equal groups of point, vector and number, so the second circle starts
    // at Args[3]. TNSCRCR below leaves out the vectors and ends with one extra number, which gives
    // 2 + 2 + 1 = 5 slots.
    Reg("PTSCRCR", "TwoPointsFromCircCirc", BI_OBJF(BiTwoPointsFromCircCirc), 6, {PT, V, N, PT, V, N}, L);
    Reg("TNSCRCR", "TwoTangentsFromCircCirc", BI_OBJF(BiTwoTangentsFromCircCirc), 5, {PT, N, PT, N, N}, L);
    Reg("PSELFINTER", "PolySelfIntersection", BI_OBJF(BiPolySelfIntersection), 1, {P}, P);
    Reg("PPINTER", "PolyPolyIntersection", BI_OBJF(BiPolyPolyIntersection), 2, {P, P}, P);

    Reg("CPOLY", "PolyCountPolys", BI_NUMF(BiPolyCountPolys), 1, {P}, N);
    Reg("AREA", "GetObjectArea", BI_NUMF(BiGetObjectArea), 1, {P | C | SR}, N);
    // The C name differs from the name of the function registered. It is just text in the row and
    // takes no part in the lookup, which uses the script name.
    Reg("VOLUME", "GMPolyObjectVolume", BI_NUMF(BiPolyObjectVolume), 1, {P}, N);
    Reg("MESHSIZE", "GetMeshSize", BI_NUMF(BiGetMeshSize), 2, {C | SR | TS | TR | TSR | MV, N}, N);
    Reg("TVOLUME", "EvalTrivarVolume", BI_NUMF(BiEvalTrivarVolume), 2, {TR, N}, N);
    // This set is built by exclusion but differs from Geometry: lists stay in, while matrices and
    // control points are taken out along with numbers and strings. A box can therefore be asked
    // for a whole list at once. A new kind of expression that is part of A would be let in without
    // a change here.
    Reg("BBOX", "ComputeBBOXObject", BI_OBJF(BiComputeBBOXObject), 1, {A & ~(N | M | S | CP)}, L);
    // The argument is a string, not the object itself, so the function receives a name and has to
    // find the object from it.
    Reg("THISOBJ", "ThisObjectIs", BI_NUMF(BiThisObjectIs), 1, {S}, N);
    // INPT_INSTANCE_EXPR is written out since bi_masks has no short name for it.
    Reg("INSTANCE", "GenerateInstance", BI_OBJF(BiGenerateInstance), 2, {S, M}, INPT_INSTANCE_EXPR);
    Reg("SPLITLST", "SplitLnkList2ObjList", BI_OBJF(BiSplitLnkList2ObjList), 1, {A}, L);
    Reg("TRIANGL", "ConvertPolysTriangles", BI_OBJF(BiConvertPolysTriangles), 2, {P, N}, P);
    Reg("MAXEDGELEN", "LimitTrianglesEdgeLen", BI_OBJF(BiLimitTrianglesEdgeLen), 2, {P, N}, P);
    Reg("PTS2PLLN", "ConvertPointsToPolys", BI_OBJF(BiConvertPointsToPolys), 2, {L, N}, P);
    // The second argument may be one polygon object or a list, so the function has to handle both
    // forms.
    Reg("POLYHOLES", "PolygonHolesObject", BI_OBJF(BiPolygonHolesObject), 2, {P, P | L}, P);
    Reg("UVPOLY", "SetUVsToPolys", BI_OBJF(BiSetUVsToPolys), 3, {P, L, L}, P);
    // One row serves both reading and setting, so the value slot and the result are open to any
    // kind. PNORMAL below also takes any value but declares a vector as its result.
    Reg("PATTRIB", "SetGetPolyVrtxAttrib", BI_OBJF(BiSetGetPolyVrtxAttrib), 4, {P, N, S, A}, A);
    Reg("UVECSONSPR", "UniformVectorsonSphere", BI_OBJF(BiUniformVectorsonSphere), 1, {N}, L);
    Reg("PNORMAL", "SetPolyVrtxNormal", BI_OBJF(BiSetPolyVrtxNormal), 3, {P, N, A}, V);

    Reg("ZCOLLIDE", "ComputeZCollisions", BI_NUMF(BiComputeZCollisions), 4, {A, A, N, N}, N);
    Reg("PDECIMATE", "GenDecimatedObject", BI_OBJF(BiGenDecimatedObject), 3, {P, N, N}, P);
    Reg("SETCOVER", "MinSetCover", BI_OBJF(BiMinSetCover), 2, {L, N}, L);
    // The number comes first and the object second, so the object is in Args[1].
    Reg("ANIMEVAL", "EvalAnimationTime", BI_OBJF(BiEvalAnimationTime), 3, {N, A, N}, A);
    Reg("CROSSEC", "GenCROSSECObject", BI_OBJF(BiGenCROSSECObject), 1, {P | C}, P);

    Reg("FFCTLPTS", "FreeFormControlPoints", BI_OBJF(BiFreeFormControlPoints), 1, {FreeForm}, L);
    Reg("FFMSIZE", "FreeFormMeshSize", BI_OBJF(BiFreeFormMeshSize), 1, {FreeForm}, L);
    Reg("FFORDER", "FreeFormOrder", BI_OBJF(BiFreeFormOrder), 1, {FreeForm}, L);
    Reg("FFKNTVEC", "FreeFormKnotVector", BI_OBJF(BiFreeFormKnotVector), 1, {FreeForm}, L);
    Reg("FFGTYPE", "FreeFormGeomType", BI_OBJF(BiFreeFormGeomType), 1, {FreeForm}, N);
    Reg("FFPTTYPE", "FreeFormVrnPtType", BI_OBJF(BiFreeFormVrnPtType), 1, {FreeForm}, N);
    // A list comes out here and FFMERGE takes one in, so the scalar pieces can be passed back to
    // be joined again. The merge needs one further number, which the list alone does not supply.
    Reg("FFSPLIT", "FreeFormSplitScalar", BI_OBJF(BiFreeFormSplitScalar), 1, {C | SR | MV}, L);
    Reg("FFMERGE", "FreeFormMergeScalar", BI_OBJF(BiFreeFormMergeScalar), 2, {L, N}, C | SR | MV);
    Reg("PDOMAIN", "GetFreefromParamDomain", BI_OBJF(BiGetFreefromParamDomain), 1, {FreeForm}, L);
    // Multivariates are left out, so the mask is spelled out instead of using FreeForm, which the
    // rows above share.
    Reg("FFPOLES", "FreeFormPoles", BI_OBJF(BiFreeFormPoles), 1, {C | SR | TS | TR | TSR}, N);

    Reg("CEVAL", "EvalCurveObject", BI_OBJF(BiEvalCurveObject), 2, {C, N}, CP);
    // A curve is evaluated at one parameter value and a surface at two, hence one number against
    // two. The tangent and normal rows follow the same split, and the surface tangent needs four
    // numbers in all.
    Reg("SEVAL", "EvalSurfaceObject", BI_OBJF(BiEvalSurfaceObject), 3, {SR | TS, N, N}, CP);
    Reg("CTANGENT", "TangentCurveObject", BI_OBJF(BiTangentCurveObject), 3, {C, N, N}, V);
    Reg("STANGENT", "TangentSurfaceObject", BI_OBJF(BiTangentSurfaceObject), 5, {SR | TS, N, N, N, N}, V);
    Reg("CNORMAL", "NormalCurveObject", BI_OBJF(BiNormalCurveObject), 2, {C, N}, V);
    Reg("SNORMAL", "NormalSurfaceObject", BI_OBJF(BiNormalSurfaceObject), 3, {SR | TS, N, N}, V);
    Reg("CDERIVE", "DeriveCurveObject", BI_OBJF(BiDeriveCurveObject), 1, {C}, C);
    // A surface can be differentiated along either of its two parameters, so this row has a number
    // that CDERIVE lacks. Integration below has the same pair of forms.
    Reg("SDERIVE", "DeriveSurfaceObject", BI_OBJF(BiDeriveSurfaceObject), 2, {SR, N}, SR);
    Reg("CINTEG", "IntegrateCurveObject", BI_OBJF(BiIntegrateCurveObject), 1, {C}, C);
    Reg("SINTEG", "IntegrateSurfaceObject", BI_OBJF(BiIntegrateSurfaceObject), 2, {SR, N}, SR);
    Reg("CMOEBIUS", "MoebiusCurveTrans", BI_OBJF(BiMoebiusCurveTrans), 2, {C, N}, C);
    Reg("SMOEBIUS", "MoebiusSurfaceTrans", BI_OBJF(BiMoebiusSurfaceTrans), 3, {SR, N, N}, SR);

    Reg("CBEZIER", "GenBezierCurveObject", BI_OBJF(BiGenBezierCurveObject), 1, {L}, C);
    Reg("SBEZIER", "GenBezierSurfaceObject", BI_OBJF(BiGenBezierSurfaceObject), 1, {L}, SR);
    Reg("CPOWER", "GenPowerCurveObject", BI_OBJF(BiGenPowerCurveObject), 1, {L}, C);
    Reg("SPOWER", "GenPowerSurfaceObject", BI_OBJF(BiGenPowerSurfaceObject), 1, {L}, SR);
    // A B-spline needs an order and a knot vector besides its control points, so this row has
    // three slots where CBEZIER has one; the surface takes two numbers, one for each direction.
    // Both remaining slots are lists, so the masks cannot catch a script that swaps them, and the
    // function has to check their contents.
    Reg("CBSPLINE", "GenBsplineCurveObject", BI_OBJF(BiGenBsplineCurveObject), 3, {N, L, L}, C);
    Reg("SBSPLINE", "GenBsplineSurfaceObject", BI_OBJF(BiGenBsplineSurfaceObject), 4, {N, N, L, L}, SR);
    Reg("SURFPREV", "GenSURFPREVObject", BI_OBJF(BiGenSURFPREVObject), 1, {C}, SR);
    Reg("SURFPREV2", "GenSURFPREV2Object", BI_OBJF(BiGenSURFPREV2Object), 3, {C, N, N}, SR);
    // The result may be a number instead of a curve, so a script that builds a curve step by step
    // must be ready for both kinds.
    Reg("CRVBUILD", "GenCrvIncrementally", BI_OBJF(BiGenCrvIncrementally), 2, {N, L}, N | C);

    Reg("CIRCLE", "GenCircleCurveObject", BI_OBJF(BiGenCircleCurveObject), 2, {V, N}, C);
    Reg("PCIRCLE", "GenPCircleCurveObject", BI_OBJF(BiGenPCircleCurveObject), 2, {V, N}, C);
    Reg("PCIRCAPX", "GenPCircleApproxCurveObj", BI_OBJF(BiGenPCircleApproxCurveObj), 5, {V, N, N, N, N}, C);
    Reg("ARC", "GenArcCurveObject", BI_OBJF(BiGenArcCurveObject), 3, {V, V, V}, C);
    Reg("ARC360", "GenArc2CurveObject", BI_OBJF(BiGenArc2CurveObject), 4, {V, N, N, N}, C);
    Reg("CSINE", "GenSineCurveObject", BI_OBJF(BiGenSineCurveObject), 3, {N, N, N}, C);
    Reg("CHELIX", "GenHelixCurveObject", BI_OBJF(BiGenHelixCurveObject), 5, {N, N, N, N, N}, C);
    Reg("CSPIRAL", "GenSpiralCurveObject", BI_OBJF(BiGenSpiralCurveObject), 4, {N, N, N, N}, C);

    // Hierarchy is a literal bit set, not an OR of the named masks. If the values of the INPT_
    // expression bits change, the named masks follow on their own but this one has to be updated
    // by hand. The header describes which kinds it stands for.
    Reg("GPOLYGON", "Geometry2Polygons", BI_OBJF(BiGeometry2Polygons), 2, {Hierarchy, N}, P);
    Reg("GPOLYLINE", "Geometry2Polylines", BI_OBJF(BiGeometry2Polylines), 2, {Hierarchy, N}, P);
    Reg("GPOINTLIST", "Geometry2PointList", BI_OBJF(BiGeometry2PointList), 3, {Hierarchy, N, N}, P);

    Reg("TRANS", "GenMatTrans", BI_OBJF(BiGenMatTrans), 1, {V}, M);
    Reg("SCALE", "GenMatScale", BI_OBJF(BiGenMatScale), 1, {V}, M);
    Reg("ROTX", "GenMatRotX", BI_OBJF(BiGenMatRotX), 1, {N}, M);
    Reg("ROTY", "GenMatRotY", BI_OBJF(BiGenMatRotY), 1, {N}, M);
    Reg("ROTZ", "GenMatRotZ", BI_OBJF(BiGenMatRotZ), 1, {N}, M);
    Reg("ROTVEC", "GenMatRotVec", BI_OBJF(BiGenMatRotVec), 2, {V, N}, M);
    Reg("ROTZ2V", "GenMatRotZ2V", BI_OBJF(BiGenMatRotZ2V), 1, {V}, M);
    Reg("ROTZ2V2", "GenMatRotZ2V2", BI_OBJF(BiGenMatRotZ2V2), 2, {V, V}, M);
    Reg("ROTV2V", "GenMatRotV2V", BI_OBJF(BiGenMatRotV2V), 2, {V, V}, M);
    // Each of the three positions may be a point or a vector independently, so a call that mixes
    // them is within the masks.
    Reg("MAP3PT2EQL", "GenMatMap3Pt2Eql", BI_OBJF(BiGenMatMap3Pt2Eql), 3, {PT | V, PT | V, PT | V}, M);
    Reg("CONVEX", "ConvexPolyObject", BI_OBJF(BiConvexPolyObject), 1, {P}, P);
    Reg("BZR2BSP", "CnvrtBezierToBspline", BI_OBJF(BiCnvrtBzr2Bsp), 1, {C | SR}, C | SR);
    // The two conversions have different result kinds. A Bezier form is one B-spline, but a
    // B-spline with interior knots breaks into several Bezier pieces, so this direction returns a
    // list.
    Reg("BSP2BZR", "CnvrtBsplineToBezier", BI_OBJF(BiCnvrtBsp2Bzr), 1, {C | SR}, L);

    // These functions take no arguments and return nothing, so no call depends on a value from an
    // earlier one. A group whose call is dropped from this sequence is no longer registered by
    // this function.
    BiRegisterFitting();
    BiRegisterIntegrals();
    BiRegisterMvar();
    BiRegisterTrivar();
    BiRegisterIntersections();
    BiRegisterDistances();
    BiRegisterTrim();
    BiRegisterCurvatureAnalysis();
    BiRegisterViewLines();
    BiRegisterOffsets();
}
