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

#endif /* SCENE_TEST_SUPPORT_H */
