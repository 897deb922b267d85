/* A test group that works the focused view, its cameras and lights and the */
/* explicit polynomial parser through the host and prints what it got.    */
#include "TarvexMdlrDll.h"
#include "TarvexTestPlugin.h"
#include "VrnDspCameraLightProps.h"
#include "VrnMdlrColorMap.h"
#include "vrndspbslist.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_types.h"
#include "vorn/freeform_records.h"
#include "vorn/mvar_lib.h"
#include "vrndspbasicdefs.h"

namespace {

// Exercises the host's view, camera, light, parser, picking, selection, colour map and spatial
// input services, and prints what comes back. The table entries mostly run straight through; Steps
// instead registers StepInPanel as an idle function, which does the work later. Calls starts two
// other entries through the host by their string ids. Later calls inside a function often read
// state that earlier ones set, such as the view or the selection, so their order matters. MaxDiff
// returns the largest absolute difference between two 4 x 4 matrices, which CamerasAndLights uses
// to compare views.
double MaxDiff(const VrnMatType A, const VrnMatType B)
{
    double d = 0;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            d = std::max(d, std::fabs(A[i][j] - B[i][j]));
    return d;
}

void ViewDirection(VrnMdlrFuncInfoClass *FI)
{
    VrnMatType Unit = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    double Dir[3] = {-1, -1, -1};
    // Declarators are evaluated from left to right, so the matrix is set before the direction is
    // read.
    bool Set = TarvexMdlrDllSetViewMat(FI, &Unit), Got = TarvexMdlrDllGetViewDir(FI, Dir);
    TarvexMdlrDllPrintf(FI, 0, "identity view %d %d direction (%.17g, %.17g, %.17g)\n", Set, Got, Dir[0], Dir[1],
                        Dir[2]);
    // The vector has length 2, so the print also tells whether the host gives back the length or
    // only the direction.
    const double Side[3] = {0, -2, 0};
    TarvexMdlrDllSetViewDir(FI, Side);
    TarvexMdlrDllGetViewDir(FI, Dir);
    TarvexMdlrDllPrintf(FI, 0, "side view direction (%.17g, %.17g, %.17g)\n", Dir[0], Dir[1], Dir[2]);
    const double Origin[3] = {0, 0, 0};
    double Scrn[3], Back[3];
    // Scrn has to be filled by the first call before the second maps it back; the order of the
    // declarators ensures that.
    bool To = TarvexMdlrDllObj2ScrnCoords(FI, Origin, Scrn, false), From = TarvexMdlrDllScrn2ObjCoords(FI, Scrn, Back);
    /* The views' matrices are single precision.                           */
    const double Off = std::max({std::fabs(Back[0]), std::fabs(Back[1]), std::fabs(Back[2])});
    TarvexMdlrDllPrintf(FI, 0, "origin round trip %d %d within 0.01: %d\n", To, From, Off < 0.01);
}

void CamerasAndLights(VrnMdlrFuncInfoClass *FI)
{
    VrnDspCameraPropsStruct Here, Top;
    // Nothing from here to the reading of Before switches the view, so the camera added as
    // "Stored" can be compared with the view at the start.
    TarvexMdlrDllGetCameraProps(FI, nullptr, &Here);
    const char *First = TarvexMdlrDllAddCamera(FI, nullptr, &Here);
    TarvexMdlrDllPrintf(FI, 0, "unnamed camera %s\n", First);
    const char *Second = TarvexMdlrDllAddCamera(FI, nullptr, &Here);
    TarvexMdlrDllPrintf(FI, 0, "unnamed camera %s\n", Second);
    TarvexMdlrDllPrintf(FI, 0, "stored camera %s\n", TarvexMdlrDllAddCamera(FI, "Stored", &Here));
    // The eye is put 10 up the z axis. The up vector moves from z to y, since one parallel to a
    // line of sight straight down would leave the view's rotation undefined.
    Top.EyePos[0] = Top.EyePos[1] = 0;
    Top.EyePos[2] = 10;
    Top.UpVec[1] = 1;
    Top.UpVec[2] = 0;
    TarvexMdlrDllPrintf(FI, 0, "top camera %s\n", TarvexMdlrDllAddCamera(FI, "Top", &Top));
    VrnMatType Before, Away, After;
    TarvexMdlrDllGetViewMat(FI, &Before);
    // The camera was added as "Top", and "STORED" below was added as "Stored": both lookups work
    // only if the host ignores case.
    TarvexMdlrDllSetViewCamera(FI, "top", 0);
    TarvexMdlrDllGetViewMat(FI, &Away);
    TarvexMdlrDllSetViewCamera(FI, "STORED", 10);
    TarvexMdlrDllGetViewMat(FI, &After);
    // The first figure proves that the view really moved. Without it a tiny difference on the way
    // back could also mean that no switch had happened.
    TarvexMdlrDllPrintf(FI, 0, "switched away %d, back %.1e\n", MaxDiff(Before, Away) > 0.1, MaxDiff(Before, After));
    /* The cameras after "Stored": "Top", then around to the first.        */
    for (int i = 0; i < 2; i++) {
        // This name was not added above; it asks for the camera that follows the current one, and
        // the result is that camera's name.
        const char *Next = TarvexMdlrDllSetViewCamera(FI, "_Next_Camera_", 0);
        TarvexMdlrDllPrintf(FI, 0, "next camera %s\n", Next != nullptr ? Next : "(none)");
    }
    TarvexMdlrDllPrintf(FI, 0, "missing camera %d\n", TarvexMdlrDllSetViewCamera(FI, "NoSuchCamera", 0) == nullptr);
    VrnDspCameraPropsStruct Persp;
    TarvexMdlrDllGetCameraProps(FI, "CAMERA2PERSP", &Persp);
    TarvexMdlrDllPrintf(FI, 0, "default perspective camera %d eye (%g, %g, %g) clipping %g..%g angle %g\n",
                        Persp.Perspective, Persp.EyePos[0], Persp.EyePos[1], Persp.EyePos[2], Persp.NearClip,
                        Persp.FarClip, Persp.FieldOfView);
    VrnDspLightPropsStruct Light(1), Found(0);
    TarvexMdlrDllPrintf(FI, 0, "unnamed light %s\n", TarvexMdlrDllAddLight(FI, nullptr, &Light));
    // The position is printed whatever Ok says, so it counts only when the flag is 1.
    bool Ok = TarvexMdlrDllGetLightProps(FI, "LIGHT", &Found);
    TarvexMdlrDllPrintf(FI, 0, "first light %d at (%g, %g, %g)\n", Ok, Found.Position[0], Found.Position[1],
                        Found.Position[2]);
}

void ExplicitForms(VrnMdlrFuncInfoClass *FI)
{
    // With A = 0.5 and B = 1 the value is 0.25 + 3 = 3.25. With the parameters swapped it would be
    // 1 + 1.5 = 2.5, so the chosen point also checks their order.
    MvarMVStruct *MV = TarvexMdlrDllParseExplicitPolyForm(FI, 2, "A^2 + 3*B");
    CagdSrfStruct *Srf = MV != nullptr ? MvarCnvrtMVToSrf(MV) : nullptr;
    CagdRType R[CAGD_MAX_PT_SIZE] = {};
    if (Srf != nullptr)
        CagdSrfEvalToData(Srf, 0.5, 1.0, R);
    // The value sits in R[1], as coordinates start at index 1. R starts as zeros, so a failed
    // parse or conversion prints 0 0.
    TarvexMdlrDllPrintf(FI, 0, "A^2 + 3*B at (0.5, 1): %d %.15g\n", Srf != nullptr, R[1]);
    CagdSrfFree(Srf);
    MvarMVFree(MV);
    // The operand between + and * is missing, so the parser should return null and the line should
    // print 1.
    MV = TarvexMdlrDllParseExplicitPolyForm(FI, 2, "A + * B");
    TarvexMdlrDllPrintf(FI, 0, "no expression %d\n", MV == nullptr);
    MvarMVFree(MV);
}

/* Everything, the view left looking down from the top camera.             */
void ViewsAll(VrnMdlrFuncInfoClass *FI)
{
    ViewDirection(FI);
    CamerasAndLights(FI);
    ExplicitForms(FI);
    // "Top" exists only after CamerasAndLights has added it, so this switch has to stay behind
    // that call.
    TarvexMdlrDllSetViewCamera(FI, "Top", 0);
    TarvexMdlrDllPrintf(FI, 0, "views done\n");
}

/* Picks at the pixel of a point off the centre (the default camera's own */
/* model lies on the line of sight), highlights what it finds and asks for */
/* the picked geometry; with a geometry mask without any type only the    */
/* grid, which the mask does not govern, is left to pick.                  */
void Picking(VrnMdlrFuncInfoClass *FI)
{
    const double At[3] = {0.4, -0.4, 0};
    double Scrn[3] = {0, 0, 0};
    TarvexMdlrDllObj2ScrnCoords(FI, At, Scrn, false);
    // Both picks use this same pixel, so between them only the mask may change, not the view.
    VrnMdlrPickResultStruct Hit = TarvexMdlrDllGeometricObjectSelection(FI, Scrn[0], Scrn[1], 0);
    TarvexMdlrDllPrintf(FI, 0, "picked %s at z %.3f\n", Hit.Obj != nullptr ? Hit.Obj->ObjName : "(nothing)",
                        Hit.Position[2]);
    TarvexMdlrDllHighlightObject(FI, Hit.Obj, 1);
    IPObjectStruct *Picked = TarvexMdlrDllPickGeometry(FI, 999);
    TarvexMdlrDllPrintf(FI, 0, "picked geometry %s\n", Picked != nullptr ? Picked->ObjName : "(nothing)");
    const int Mask = TarvexMdlrDllPickGeomObjTypeMask(FI, 0x20000000);
    TarvexMdlrDllPrintf(FI, 0, "query keeps the mask %d\n", TarvexMdlrDllPickGeomObjTypeMask(FI, 0) == Mask);
    Hit = TarvexMdlrDllGeometricObjectSelection(FI, Scrn[0], Scrn[1], 0);
    TarvexMdlrDllPrintf(FI, 0, "masked pick %s\n", Hit.Obj != nullptr ? Hit.Obj->ObjName : "(nothing)");
    TarvexMdlrDllPickGeomObjTypeMask(FI, Mask);
    TarvexMdlrDllPrintf(FI, 0, "picking done\n");
}

/* Whether the scene's first selected object (no highlight being set) is  */
/* Name.                                                                    */
bool Selected(VrnMdlrFuncInfoClass *FI, const char *Name)
{
    IPObjectStruct *Obj = TarvexMdlrDllPickGeometry(FI, 999);
    // Only the first characters are compared, as many as Name has: "Plate" also matches an object
    // called "Plate_1".
    return Obj != nullptr && Obj->ObjName != nullptr && std::strncmp(Obj->ObjName, Name, std::strlen(Name)) == 0;
}

/* Selections of the scene's plate, whole and by polygon, then cleared and */
/* made once more.                                                          */
void Selection(VrnMdlrFuncInfoClass *FI)
{
    VrnDspBsListClass<IPObjectStruct *> All, Objs, None;
    VrnDspBsListClass<int> Keys, NoKeys;
    TarvexMdlrDllGetSceneGeometryObjects(FI, &All, true, false, false);
    // The same prefix test as in Selected, with 5 as the length of "Plate", so the objects
    // collected here are ones Selected can recognise.
    for (int i = 0; i < All.NumItems; i++)
        if (All.Items[i]->ObjName != nullptr && std::strncmp(All.Items[i]->ObjName, "Plate", 5) == 0)
            Objs.Append(All.Items[i]);
    // Mode 0 with an empty key list selects objects as a whole; mode 1 below takes polygon indices
    // from Keys.
    int Whole = TarvexMdlrDllSelectObjects(FI, 0, &Objs, &NoKeys);
    TarvexMdlrDllPrintf(FI, 0, "whole %d of %d: %d\n", Whole, Objs.NumItems, Selected(FI, "Plate"));
    Keys.Append(0);
    int Part = TarvexMdlrDllSelectObjects(FI, 1, &Objs, &Keys);
    // Selecting a polygon is expected to drop the whole-object selection made before, hence the
    // negated check.
    TarvexMdlrDllPrintf(FI, 0, "polygon 0 %d, whole list emptied %d\n", Part, !Selected(FI, "Plate"));
    // The index is overwritten in place, so Keys still holds one entry: 5 instead of 0.
    Keys.Items[0] = 5;
    TarvexMdlrDllPrintf(FI, 0, "polygon 5 %d\n", TarvexMdlrDllSelectObjects(FI, 1, &Objs, &Keys));
    // The plate is selected whole again first; otherwise Selected could be false already and the
    // clearing by the empty list None would prove nothing.
    TarvexMdlrDllSelectObjects(FI, 0, &Objs, &NoKeys);
    int Cleared = TarvexMdlrDllSelectObjects(FI, 0, &None, &NoKeys);
    TarvexMdlrDllPrintf(FI, 0, "cleared %d: %d\n", Cleared, !Selected(FI, "Plate"));
    TarvexMdlrDllSelectObjects(FI, 0, &Objs, &NoKeys);
    TarvexMdlrDllPrintf(FI, 0, "selection done\n");
}

/* Colour maps read as colours and as a bar; two functions of the group   */
/* called by id, one without parameters and one with a panel.             */
void Calls(VrnMdlrFuncInfoClass *FI)
{
    VrnDspColorMapStruct Map;
    VrnDspColorEntryStruct Red, Blue;
    // Each entry clears the two channels that are not its own and keeps the default of the third,
    // so the colour half way shows how much of each went in.
    Red.Green = Red.Blue = 0;
    Blue.Red = Blue.Green = 0;
    Map.Append(0, Red);
    Map.Append(1, Blue);
    const unsigned char *c = TarvexMdlrDllGetMapColorRGBFromFloat(FI, &Map, 0.5);
    TarvexMdlrDllPrintf(FI, 0, "half way %d %d %d\n", c[0], c[1], c[2]);
    // The keys run from 0 to 1, so 1.5 lies past the last one and null is expected.
    TarvexMdlrDllPrintf(FI, 0, "outside %d\n", TarvexMdlrDllGetMapColorRGBFromFloat(FI, &Map, 1.5) == nullptr);
    /* Each quad with its extent and the colours at its two sides.        */
    for (int Count : {2, 0}) {
        IPObjectStruct *Bar = TarvexMdlrDllGetMapColorBarAsPolys(FI, &Map, Count);
        int Polys = 0;
        for (IPPolygonStruct *Pl = Bar->U.Pl; Pl != nullptr; Pl = Pl->Pnext, Polys++) {
            double Lo[3] = {1e9, 1e9, 1e9}, Hi[3] = {-1e9, -1e9, -1e9};
            int n = 0, Left[3] = {-1, -1, -1}, Right[3] = {-1, -1, -1};
            // This pass must finish before the next, which needs the final Lo[0] to tell the sides
            // apart. Both loops end on a null Pnext, so they need an open vertex list; a ring
            // would never end.
            for (IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext, n++)
                for (int i = 0; i < 3; i++) {
                    Lo[i] = std::min(Lo[i], V->Coord[i]);
                    Hi[i] = std::max(Hi[i], V->Coord[i]);
                }
            for (IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
                // Exact comparison works because Lo[0] was copied from one of these coordinates.
                // For x from 0 to 0.5, vertices at 0 go to Left and the others to Right; a later
                // vertex on a side overwrites an earlier one.
                int *Side = V->Coord[0] == Lo[0] ? Left : Right;
                AttrIDGetRGBColor(V->Attr, &Side[0], &Side[1], &Side[2]);
            }
            TarvexMdlrDllPrintf(FI, 0, "bar %d: %d vertices x %g..%g y %g..%g z %g..%g colours %d %d %d to %d %d %d\n",
                                Count, n, Lo[0], Hi[0], Lo[1], Hi[1], Lo[2], Hi[2], Left[0], Left[1], Left[2], Right[0],
                                Right[1], Right[2]);
        }
        TarvexMdlrDllPrintf(FI, 0, "bar of %d: %d polygons\n", Count, Polys);
        // The bar belongs to the caller, so each round frees its own after the last read.
        IPFreeObject(Bar);
    }
    VrnDspColorMapStruct Empty;
    TarvexMdlrDllPrintf(FI, 0, "empty map %d\n", TarvexMdlrDllGetMapColorRGBFromFloat(FI, &Empty, 0.5) == nullptr);
    VrnDspColorMapStruct *Asked = TarvexMdlrDllGetAsyncInputMapColor(FI);
    TarvexMdlrDllPrintf(FI, 0, "map dialog gave %d colours\n", static_cast<int>(Asked->Colors.size()));
    delete Asked;
    // Both ids must match entries in Funcs, since the entry found is used at once for its FuncId.
    // The second one only schedules its work, so its step lines are printed from the idle function
    // and not during this call.
    for (const char *Id : {"VRN_MDLR_TEST_VIEWS_CALLED", "VRN_MDLR_TEST_VIEWS_STEP"})
        TarvexMdlrDllCallFunctionById(FI, TarvexMdlrDllGetFuncTableByStrId(FI, Id)->FuncId, nullptr, true);

    TarvexMdlrDllPrintf(FI, 0, "calls done\n");
}

void Called(VrnMdlrFuncInfoClass *FI)
{
    TarvexMdlrDllPrintf(FI, 0, "called by id\n");
}

/* Spatial-mouse steps of the real parameter in the open panel: the first */
/* call only marks where the gesture starts, then a move up by more than  */
/* the step, one too small to count, and two down past the start; then   */
/* from a small value down, kept from going below 0.                      */
void StepInPanel(void *Data)
{
    auto *FI = static_cast<VrnMdlrFuncInfoClass *>(Data);
    // Steps added this function with false; passing true takes it off again, with the same Data,
    // so the sequence runs once.
    TarvexMdlrDllRegisterIdleFunc(FI, StepInPanel, true, Data);
    // Started and Start hold the gesture's state between calls, so the same two variables must go
    // into every call below.
    char Started = 0;
    double Start = 0, Axes[6] = {0, 0, 0, 0, 0.3, 0};
    // After the start at 0.3 the changes are +0.05, +0.01, -0.06 and -0.1.
    const double Moves[] = {0.3, 0.35, 0.36, 0.3, 0.2};
    TarvexMdlrDllEnableIntermediateRefresh(FI, false);
    for (double m : Moves) {
        Axes[4] = m;
        double v = TarvexMdlrDllHandleMMouseSecondaryEventModifier(FI, Axes, 1, &Started, &Start, 0, true);
        double Read = -1;
        // The returned value and the one read from the panel should agree; -1 would show that
        // nothing was read.
        TarvexMdlrDllGetInputParameter(FI, 0, &Read, 0);
        TarvexMdlrDllPrintf(FI, 0, "at %g: %g, panel %g\n", m, v, Read);
    }
    const double Small = 0.01;
    TarvexMdlrDllSetInputParameter(FI, 0, &Small);
    // The gesture is not started anew: the last move ended at 0.2, so 0.1 is one more move down,
    // now from a value of only 0.01.
    Axes[4] = 0.1;
    const double Down = TarvexMdlrDllHandleMMouseSecondaryEventModifier(FI, Axes, 1, &Started, &Start, 0, true);
    TarvexMdlrDllPrintf(FI, 0, "down to %g, refresh %d\n", Down, TarvexMdlrDllEnableIntermediateRefresh(FI, false));
    TarvexMdlrDllPrintf(FI, 0, "bad axis %g\n",
                        TarvexMdlrDllHandleMMouseSecondaryEventModifier(FI, Axes, 3, &Started, &Start, 0, true));
    TarvexMdlrDllPrintf(FI, 0, "steps done\n");
}

// Funcs stores this variable's address for the panel's parameter, so it must have static lifetime.
double Step = 1.0;

/* The panel's widgets exist once the event that opens it has returned.  */
void Steps(VrnMdlrFuncInfoClass *FI)
{
    static bool Asked = false;
    // Asked is set only once there is a panel, so earlier events without one do not use up the
    // single run.
    if (Asked || FI->Panel == nullptr)
        return;
    Asked = true;
    TarvexMdlrDllRegisterIdleFunc(FI, StepInPanel, false, FI);
}

/* Spatial input as a hand-tracking plug-in sends it: a right and left  */
/* hand of kind 0 and an absent third cursor, seen by a handler that asks */
/* for display mode Mode at three times the usual size; the hands' screen */
/* places are printed for the pixels to be looked up.                    */
int SpatialSeen(VrnMdlrGenericEventStruct *)
{
    // The event itself is not used; the handler is there for the display mode and size given when
    // it is pushed.
    return 0;
}

void Spatial(VrnMdlrFuncInfoClass *FI, int Mode)
{
    // The handler goes in before the event is pushed, so that its mode and size are in force when
    // the event arrives.
    TarvexMdlrDllPushGenericEventFunc(FI, SpatialSeen, true, 0, Mode, 3.0);
    VrnMdlrSpatialInputStruct In{};
    const double Hands[2][3] = {{0.5, -0.5, 0}, {-0.5, 0.5, 0}};
    // The count includes the absent cursor, which is marked by its kind; its position stays zero
    // from the initialiser.
    In.NumCursors = 3;
    In.Kind[2] = VRN_MDLR_SPATIAL_NO_CURSOR;
    for (int i = 0; i < 2; i++) {
        double Scrn[3] = {0, 0, 0};
        TarvexMdlrDllObj2ScrnCoords(FI, Hands[i], Scrn, false);
        TarvexMdlrDllPrintf(FI, 0, "hand %d %.0f %.0f\n", i, Scrn[0], Scrn[1]);
        // The event carries the object space position; the screen position is only printed.
        std::copy(Hands[i], Hands[i] + 3, In.Position[i]);
    }
    // The event is not deleted here after the push. The line printed next says only that it was
    // handed over, not that it has been drawn.
    TarvexMdlrDllPushGenericEvent(FI, new VrnMdlrGenericEventStruct(3, &In, sizeof In));
    TarvexMdlrDllPrintf(FI, 0, "spatial mode %d posted\n", Mode);
}

// A table entry takes a plain function with FI as its one argument, so the mode is a template
// argument and each mode gets a function of its own.
template <int Mode> void SpatialMode(VrnMdlrFuncInfoClass *FI)
{
    Spatial(FI, Mode);
}

using tarvex_plugin::Icon;

// Mode must be a literal number, as # turns its spelling into part of the id: 3 gives
// "VRN_MDLR_TEST_SPATIAL_3" and SpatialMode<3>.
#define TPLUG_SPATIAL_FUNC(Mode)                                                                                       \
    {                                                                                                                  \
        0, Icon, "VRN_MDLR_TEST_SPATIAL_" #Mode, "Spatial", "Spatial", "Spatial", SpatialMode<Mode>, nullptr, 0x0, 0,  \
            128, 0, 0, 2, {}, {}, {},                                                                                  \
        {                                                                                                              \
        }                                                                                                              \
    }

// The number before the final 2 is the parameter count and must fit the lists after it: 1 for the
// step entry, 0 for the others. Calls looks up two of the ids by name, so a renamed id has to
// change there too.
VrnMdlrFuncTableStruct Funcs[] = {
    {0,
     Icon,
     "VRN_MDLR_TEST_VIEWS",
     "Views",
     "Views",
     "Views",
     ViewsAll,
     nullptr,
     0x0,
     0,
     128,
     0,
     0,
     2,
     {},
     {},
     {},
     {}},
    {0,
     Icon,
     "VRN_MDLR_TEST_VIEWS_PICK",
     "Pick",
     "Pick",
     "Pick",
     Picking,
     nullptr,
     0x0,
     0,
     128,
     0,
     0,
     2,
     {},
     {},
     {},
     {}},
    {0,
     Icon,
     "VRN_MDLR_TEST_VIEWS_SELECT",
     "Select",
     "Select",
     "Select",
     Selection,
     nullptr,
     0x0,
     0,
     128,
     0,
     0,
     2,
     {},
     {},
     {},
     {}},
    {0,
     Icon,
     "VRN_MDLR_TEST_VIEWS_CALLS",
     "Calls",
     "Calls",
     "Calls",
     Calls,
     nullptr,
     0x0,
     0,
     128,
     0,
     0,
     2,
     {},
     {},
     {},
     {}},
    {0,
     Icon,
     "VRN_MDLR_TEST_VIEWS_CALLED",
     "Called",
     "Called",
     "Called",
     Called,
     nullptr,
     0x0,
     0,
     128,
     0,
     0,
     2,
     {},
     {},
     {},
     {}},
    {0,
     Icon,
     "VRN_MDLR_TEST_VIEWS_STEP",
     "Step",
     "Step",
     "Step",
     Steps,
     nullptr,
     0x1022,
     0,
     128,
     0,
     1,
     2,
     {VRN_MDLR_REAL},
     {&Step},
     {"Step"},
     {"Step"}},
    TPLUG_SPATIAL_FUNC(0),
    TPLUG_SPATIAL_FUNC(1),
    TPLUG_SPATIAL_FUNC(2),
    TPLUG_SPATIAL_FUNC(3),
    TPLUG_SPATIAL_FUNC(4),
};

} // namespace

// The host-facing symbol comes from the asm label. Other test groups export the same one, so each
// needs a shared library of its own.
extern "C" __attribute__((visibility("default"))) bool TplugRegister() __asm__("_VrnMdlrDllRegister");
bool TplugRegister()
{
    // The count is taken from the array, so a new entry in Funcs is registered without a change
    // here.
    return TarvexMdlrDllRegister(Funcs, sizeof Funcs / sizeof Funcs[0], "Test Views Group", nullptr,
                                 VRN_MDLR_DLL_API_VERSION);
}
