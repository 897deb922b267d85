/* Shared fixtures of the scene tests: a recording log sink and the       */
/* headless host.                                                          */
#ifndef SCENE_TEST_SUPPORT_H
#define SCENE_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TarvexTestSceneHost.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspKeyFrameAnim.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"

class RecordingSink : public VrnDspLogSinkClass {
public:
    std::vector<std::pair<int, std::string>> Lines;
    void AppendOutputText(const char *Text, const VrnDspLogColourStruct &, int Level) override
    {
        Lines.emplace_back(Level, Text);
    }
    int Count(const std::string &Text) const
    {
        int n = 0;
        for (auto &l : Lines)
            n += l.second.find(Text) != std::string::npos;
        return n;
    }
};

/* Installs the headless host, the recording modeller and a sink for one */
/* test. The host outlives the fixtures' own members, which may still ask */
/* it while they go.                                                      */
class SceneTest : public ::testing::Test {
protected:
    RecordingSink Sink;
    TarvexTestSceneHostClass Host;
    TarvexTestSceneModellerClass Modeller;
    TarvexTestSceneScope Scope{&Host, &Modeller};
    VrnDspLogSinkClass *OldSink = nullptr;
    void SetUp() override { OldSink = TarvexLogSetSink(&Sink); }
    void TearDown() override { TarvexLogSetSink(OldSink); }
};

/* A linear B-spline curve of n coordinates from P0 to P1 over [t0, t1]. */
inline IPObjectStruct *LinearCurve(int n, const double *P0, const double *P1, double t0 = 0, double t1 = 1)
{
    CagdCrvStruct *Crv = BspCrvNew(2, 2, CAGD_MAKE_PT_TYPE(false, n));
    BspKnotUniformOpen(2, 2, Crv->KnotVector);
    CagdCrvSetDomain(Crv, t0, t1);
    for (int c = 0; c < n; c++) {
        Crv->Points[c + 1][0] = P0[c];
        Crv->Points[c + 1][1] = P1[c];
    }
    return IPGenCRVObject(Crv);
}

/* A key frame at Time: rotations, translations and scale, unit quaternion. */
inline VrnDspKeyFrameStruct KF(double Time, double Rx = 0, double Ry = 0, double Rz = 0, double Tx = 0, double Ty = 0,
                               double Tz = 0, double Scale = 1)
{
    return VrnDspKeyFrameStruct{Rx, Ry, Rz, Tx, Ty, Tz, Scale, {0, 0, 0, 0}, 1.0, Time};
}

#endif /* SCENE_TEST_SUPPORT_H */
