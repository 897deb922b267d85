/* Shared fixtures of the scene tests: a recording log sink and a scene   */
/* host with one geometry folder standing in for the scene database.      */
#ifndef SCENE_TEST_SUPPORT_H
#define SCENE_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <strings.h>
#include <vector>

#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspSceneHost.h"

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

class TestHost : public VrnDspSceneHostClass {
public:
    VrnDspDbObjectClass *Geometry = nullptr;
    double Time = 0;
    std::vector<std::string> Reevaluated;
    std::vector<VrnDspDbObjectClass *> Temp;

    double AnimationTime() override { return Time; }
    void SetAnimationTime(double t) override { Time = t; }
    VrnDspDbObjectClass *ActiveGeometryFolder() override { return Geometry; }
    VrnDspDbObjectClass *FindNodeInScenes(const char *Name, bool AcceptBaseName) override
    {
        if (Geometry == nullptr || Name == nullptr)
            return nullptr;
        std::vector<VrnDspDbObjectClass *> All;
        Geometry->CollectAll(All);
        for (auto *n : All)
            if (n->Obj != nullptr && strcasecmp(n->GetName(true), Name) == 0)
                return n;
        if (AcceptBaseName)
            for (auto *n : All) {
                std::string Full = n->GetName(true);
                std::size_t Sep = Full.find("_#");
                if (Sep != std::string::npos && strcasecmp(Full.substr(0, Sep).c_str(), Name) == 0)
                    return n;
            }
        return nullptr;
    }
    VrnDspDbObjectClass *FindNodeWithTemp(const char *Name) override { return FindNodeInScenes(Name, false); }
    bool EditObjectParams(VrnDspDbObjectClass *Node, int Level) override
    {
        Reevaluated.push_back(Node->GetName(true));
        return true;
    }
    std::vector<VrnDspDbObjectClass *> TempObjects() override { return Temp; }
};

/* Installs a host and a sink for one test. */
class SceneTest : public ::testing::Test {
protected:
    RecordingSink Sink;
    TestHost Host;
    VrnDspLogSinkClass *OldSink = nullptr;
    VrnDspSceneHostClass *OldHost = nullptr;
    void SetUp() override
    {
        OldSink = TarvexLogSetSink(&Sink);
        OldHost = VrnDspSetSceneHost(&Host);
    }
    void TearDown() override
    {
        VrnDspSetSceneHost(OldHost);
        TarvexLogSetSink(OldSink);
    }
};

#endif /* SCENE_TEST_SUPPORT_H */
