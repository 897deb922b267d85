/* The configuration's settings that live in the kernel. */
#include "VrnDspConfig.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

void VrnDspApplyConfigToKernel(const VrnDspSettingsStruct &Settings)
{
    const VrnDspMainCfgStruct &Main = Settings.Main;
    IGGlblDrawInternal = Main.DrawInternalEdges;
    IGGlblDrawSurfaceKnotLns = Main.DrawKnotLines;
    if (Settings.CmdLine.IsolinesGiven) {
        IGGlblNumOfIsolines[0] = Main.NumberOfIsolinesU;
        IGGlblNumOfIsolines[1] = Main.NumberOfIsolinesV;
        IGGlblNumOfIsolines[2] = Main.NumberOfIsolinesW;
    }
    CagdSrf2PolygonMergeCoplanar(0);
    IPSetFloatFormat("%-16.14lg");
    IPSetFlattenObjects(0);
    IPSetPolyListCirc(1);
}
