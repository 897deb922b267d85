/* The configuration's settings that live in the kernel. */
#include "VrnDspConfig.h"
#include "vorn/bool_lib.h"
#include "vorn/bsp_lib.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"
#include "vorn/vrn_base.h"

// Pushes the finished settings into the kernel's globals and mode switches in one pass. The copy
// goes one way and is taken once, so a later change of a setting needs another call to take effect
// here.
GMAnimationStruct VrnDspGlblKernelAnimation = {0, 0, 0, nullptr};

void VrnDspApplyConfigToKernel(const VrnDspSettingsStruct &Settings)
{
    const VrnDspMainCfgStruct &Main = Settings.Main;
    IGGlblDrawInternal = Main.DrawInternalEdges;
    IGGlblDrawSurfaceKnotLns = Main.DrawKnotLines;
    // Without the option the kernel keeps the isoline counts it already has.
    if (Settings.CmdLine.IsolinesGiven) {
        IGGlblNumOfIsolines[0] = Main.NumberOfIsolinesU;
        IGGlblNumOfIsolines[1] = Main.NumberOfIsolinesV;
        IGGlblNumOfIsolines[2] = Main.NumberOfIsolinesW;
    }
    Cagd2PolyClipPolysAtPoles(0);
    CagdSrf2PolygonMergeCoplanar(0);
    // Reset first, so that it cannot wipe the step command stored below.
    GMAnimResetAnimStruct(&VrnDspGlblKernelAnimation);
    if (!Settings.CmdLine.AnimStepCmd.empty())
        VrnDspGlblKernelAnimation.ExecEachStep = VornStrdup(Settings.CmdLine.AnimStepCmd.c_str());
    BspMultComputationMethod(2);
    IPSetFloatFormat("%-16.14lg");
    IPSetFlattenObjects(0);
    BoolSetHandleCoplanarPoly(1);
    IPSetPolyListCirc(1);
    IGGlblRelLowresFineNess = Settings.CmdLine.RelLowresFineness;
}
