/* A test group that works the focused view, its cameras and lights and the */
/* explicit polynomial parser through the host and prints what it got.    */
#include "TarvexMdlrDll.h"
#include "VrnDspCameraLightProps.h"

#include <algorithm>
#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_types.h"
#include "vorn/freeform_records.h"
#include "vorn/mvar_lib.h"
#include "vrndspbasicdefs.h"

namespace {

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
    bool Set = TarvexMdlrDllSetViewMat(FI, &Unit), Got = TarvexMdlrDllGetViewDir(FI, Dir);
    TarvexMdlrDllPrintf(FI, 0, "identity view %d %d direction (%.17g, %.17g, %.17g)\n", Set, Got, Dir[0], Dir[1],
                        Dir[2]);
    const double Side[3] = {0, -2, 0};
    TarvexMdlrDllSetViewDir(FI, Side);
    TarvexMdlrDllGetViewDir(FI, Dir);
    TarvexMdlrDllPrintf(FI, 0, "side view direction (%.17g, %.17g, %.17g)\n", Dir[0], Dir[1], Dir[2]);
    const double Origin[3] = {0, 0, 0};
    double Scrn[3], Back[3];
    bool To = TarvexMdlrDllObj2ScrnCoords(FI, Origin, Scrn, false), From = TarvexMdlrDllScrn2ObjCoords(FI, Scrn, Back);
    /* The views' matrices are single precision.                           */
    const double Off = std::max({std::fabs(Back[0]), std::fabs(Back[1]), std::fabs(Back[2])});
    TarvexMdlrDllPrintf(FI, 0, "origin round trip %d %d within 0.01: %d\n", To, From, Off < 0.01);
}

void CamerasAndLights(VrnMdlrFuncInfoClass *FI)
{
    VrnDspCameraPropsStruct Here, Top;
    TarvexMdlrDllGetCameraProps(FI, nullptr, &Here);
    const char *First = TarvexMdlrDllAddCamera(FI, nullptr, &Here);
    TarvexMdlrDllPrintf(FI, 0, "unnamed camera %s\n", First);
    const char *Second = TarvexMdlrDllAddCamera(FI, nullptr, &Here);
    TarvexMdlrDllPrintf(FI, 0, "unnamed camera %s\n", Second);
    TarvexMdlrDllPrintf(FI, 0, "stored camera %s\n", TarvexMdlrDllAddCamera(FI, "Stored", &Here));
    Top.Eye[0] = Top.Eye[1] = 0;
    Top.Eye[2] = 10;
    Top.Up[1] = 1;
    Top.Up[2] = 0;
    TarvexMdlrDllPrintf(FI, 0, "top camera %s\n", TarvexMdlrDllAddCamera(FI, "Top", &Top));
    VrnMatType Before, Away, After;
    TarvexMdlrDllGetViewMat(FI, &Before);
    TarvexMdlrDllSetViewCamera(FI, "top", 0);
    TarvexMdlrDllGetViewMat(FI, &Away);
    TarvexMdlrDllSetViewCamera(FI, "STORED", 10);
    TarvexMdlrDllGetViewMat(FI, &After);
    TarvexMdlrDllPrintf(FI, 0, "switched away %d, back %.1e\n", MaxDiff(Before, Away) > 0.1, MaxDiff(Before, After));
    /* The cameras after "Stored": "Top", then around to the first.        */
    for (int i = 0; i < 2; i++) {
        const char *Next = TarvexMdlrDllSetViewCamera(FI, "_Next_Camera_", 0);
        TarvexMdlrDllPrintf(FI, 0, "next camera %s\n", Next != nullptr ? Next : "(none)");
    }
    TarvexMdlrDllPrintf(FI, 0, "missing camera %d\n", TarvexMdlrDllSetViewCamera(FI, "NoSuchCamera", 0) == nullptr);
    VrnDspLightPropsStruct Light(1), Found(0);
    TarvexMdlrDllPrintf(FI, 0, "unnamed light %s\n", TarvexMdlrDllAddLight(FI, nullptr, &Light));
    bool Ok = TarvexMdlrDllGetLightProps(FI, "LIGHT", &Found);
    TarvexMdlrDllPrintf(FI, 0, "first light %d at (%g, %g, %g)\n", Ok, Found.Position[0], Found.Position[1],
                        Found.Position[2]);
}

void ExplicitForms(VrnMdlrFuncInfoClass *FI)
{
    MvarMVStruct *MV = TarvexMdlrDllParseExplicitPolyForm(FI, 2, "A^2 + 3*B");
    CagdSrfStruct *Srf = MV != nullptr ? MvarCnvrtMVToSrf(MV) : nullptr;
    CagdRType R[CAGD_MAX_PT_SIZE] = {};
    if (Srf != nullptr)
        CagdSrfEvalToData(Srf, 0.5, 1.0, R);
    TarvexMdlrDllPrintf(FI, 0, "A^2 + 3*B at (0.5, 1): %d %.15g\n", Srf != nullptr, R[1]);
    CagdSrfFree(Srf);
    MvarMVFree(MV);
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

/* Spatial input as a hand-tracking plug-in sends it: a right and left  */
/* hand of kind 0 and an absent third cursor, seen by a handler that asks */
/* for display mode Mode at three times the usual size; the hands' screen */
/* places are printed for the pixels to be looked up.                    */
int SpatialSeen(VrnMdlrGenericEventStruct *)
{
    return 0;
}

void Spatial(VrnMdlrFuncInfoClass *FI, int Mode)
{
    TarvexMdlrDllPushGenericEventFunc(FI, SpatialSeen, true, 0, Mode, 3.0);
    VrnMdlrSpatialInputStruct In{};
    const double Hands[2][3] = {{0.5, -0.5, 0}, {-0.5, 0.5, 0}};
    In.NumCursors = 3;
    In.Kind[2] = VRN_MDLR_SPATIAL_NO_CURSOR;
    for (int i = 0; i < 2; i++) {
        double Scrn[3] = {0, 0, 0};
        TarvexMdlrDllObj2ScrnCoords(FI, Hands[i], Scrn, false);
        TarvexMdlrDllPrintf(FI, 0, "hand %d %.0f %.0f\n", i, Scrn[0], Scrn[1]);
        std::copy(Hands[i], Hands[i] + 3, In.Position[i]);
    }
    TarvexMdlrDllPushGenericEvent(FI, new VrnMdlrGenericEventStruct(3, &In, sizeof In));
    TarvexMdlrDllPrintf(FI, 0, "spatial mode %d posted\n", Mode);
}

template <int Mode> void SpatialMode(VrnMdlrFuncInfoClass *FI)
{
    Spatial(FI, Mode);
}

const char *Icon[] = {"1 1 1 1", "  c None", " "};

#define TPLUG_SPATIAL_FUNC(Mode)                                                                                      \
    {0, Icon, "VRN_MDLR_TEST_SPATIAL_" #Mode, "Spatial", "Spatial", "Spatial", SpatialMode<Mode>, nullptr, 0x0, 0, 128, \
     0, 0, 2, {}, {}, {}, {}}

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
    TPLUG_SPATIAL_FUNC(0),
    TPLUG_SPATIAL_FUNC(1),
    TPLUG_SPATIAL_FUNC(2),
    TPLUG_SPATIAL_FUNC(3),
    TPLUG_SPATIAL_FUNC(4),
};

} // namespace

extern "C" __attribute__((visibility("default"))) bool TplugRegister() __asm__("_VrnMdlrDllRegister");
bool TplugRegister()
{
    return TarvexMdlrDllRegister(Funcs, sizeof Funcs / sizeof Funcs[0], "Test Views Group", nullptr,
                                 VRN_MDLR_DLL_API_VERSION);
}
