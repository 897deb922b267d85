/*
 * Checks that applying the settings carries them into the kernel libraries' global state. That
 * state outlives a single case, so each pass first sets globals to values other than the expected
 * ones, applies the settings, and then reads the globals or calls the setters to see what was
 * left.
 */
#include <gtest/gtest.h>

#include <string>

#include "VrnDspConfig.h"
#include "vorn/bool_lib.h"
#include "vorn/bsp_lib.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

TEST(VrnDspConfigKernel, SettingsReachTheKernel)
{
    struct {
        int Internal, Knots, IsoGiven;
        const char *AnimCmd;
        double LowRes;
    } Cases[] = {{1, 0, 1, "", 1.0}, {0, 1, 0, "echo step", 0.25}};
    for (auto &c : Cases) {
        VrnDspSettingsStruct s;
        s.CmdLine.AnimStepCmd = c.AnimCmd;
        s.CmdLine.RelLowresFineness = c.LowRes;
        // Without these opposite values, a setter the configuration step forgot to call could pass
        // on a value left by an earlier case.
        Cagd2PolyClipPolysAtPoles(1);
        BspMultComputationMethod(0);
        BoolSetHandleCoplanarPoly(false);
        s.Main.DrawInternalEdges = c.Internal;
        s.Main.DrawKnotLines = c.Knots;
        s.Main.NumberOfIsolinesU = 3;
        s.Main.NumberOfIsolinesV = 4;
        s.Main.NumberOfIsolinesW = 5;
        s.CmdLine.IsolinesGiven = c.IsoGiven;
        int Iso[3] = {7, 8, 9};
        for (int i = 0; i < 3; i++)
            IGGlblNumOfIsolines[i] = Iso[i];
        IPSetFlattenObjects(1);
        IPSetPolyListCirc(0);
        IPSetFloatFormat("%g");

        VrnDspApplyConfigToKernel(s);
        EXPECT_EQ(IGGlblDrawInternal, c.Internal);
        EXPECT_EQ(IGGlblDrawSurfaceKnotLns, c.Knots);
        // The isoline counts are copied only when the command line gave them; otherwise the kernel
        // keeps its own 7, 8 and 9.
        EXPECT_EQ(IGGlblNumOfIsolines[0], c.IsoGiven ? 3 : 7);
        EXPECT_EQ(IGGlblNumOfIsolines[2], c.IsoGiven ? 5 : 9);
        // Each setter answers the value the configuration left behind.
        EXPECT_EQ(IPSetFlattenObjects(0), 0);
        EXPECT_EQ(IPSetPolyListCirc(1), 1);
        EXPECT_EQ(std::string(IPSetFloatFormat("%-16.14lg")), "%-16.14lg");
        EXPECT_EQ(CagdSrf2PolygonMergeCoplanar(0), 0);
        EXPECT_EQ(Cagd2PolyClipPolysAtPoles(0), 0);
        EXPECT_EQ(BspMultComputationMethod(2), 2);
        EXPECT_TRUE(BoolSetHandleCoplanarPoly(true));
        EXPECT_EQ(IGGlblRelLowresFineNess, c.LowRes);
        // A start above the end marks an empty time range.
        EXPECT_EQ(VrnDspGlblKernelAnimation.StartT, VORN_INFNTY);
        EXPECT_EQ(VrnDspGlblKernelAnimation.FinalT, -VORN_INFNTY);
        EXPECT_EQ(std::string(VrnDspGlblKernelAnimation.ExecEachStep ? VrnDspGlblKernelAnimation.ExecEachStep : ""),
                  c.AnimCmd);
    }
}
