/* A shipped plug-in as the modeller loads it, under the headless host, and
 * the checks its registry entries answer to: its groups and records in menu
 * order, the help page of the modeller functions that lists them, and the
 * shipped configuration's tab, each entry naming a function it registered. */
#ifndef TARVEX_TEST_PLUGIN_REGISTRY_H
#define TARVEX_TEST_PLUGIN_REGISTRY_H

#include <map>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "TarvexTestMdlrHost.h"
#include "TarvexTestSceneHost.h"
#include "VrnDB.h"
#include "VrnMdlr.h"

namespace tarvex_plugin_registry {

/* The plug-in at Path loaded alone (from a folder of its own, so that no */
/* other plug-in loads with it) into the headless host, once per process. */
struct PluginHost {
    TarvexTestSceneHostClass SceneHost;
    TarvexTestMdlrHostClass Host;
    TarvexTestSceneScope SceneScope{&SceneHost};
    TarvexTestMdlrScope MdlrScope{&Host};
    VrnDBClass DB;
    int Loaded = 0;

    PluginHost(const std::string &Path, const std::string &SoName)
    {
        DB.SetActiveScene(DB.AddScene("Test", 0));
        char Templ[] = "/tmp/tarvex_plugin_ext_XXXXXX";
        if (mkdtemp(Templ) != nullptr) {
            std::string Link = std::string(Templ) + "/" + SoName;
            if (symlink(Path.c_str(), Link.c_str()) == 0)
                Loaded = VrnDspLoadPluginsFrom(Templ);
            unlink(Link.c_str());
            rmdir(Templ);
        }
    }
    static PluginHost &Get(const std::string &Path, const std::string &SoName)
    {
        static PluginHost *H = new PluginHost(Path, SoName);
        return *H;
    }
};

/* A group's title and its functions' string ids after Prefix, in order. */
struct GroupCase {
    const char *Title;
    std::vector<std::string> StrIds;
};

/* The groups in menu order, each record as the frame fills it: function */
/* ids running on across the groups, an icon and a callback, ResultKind, */
/* parameter 0 the result name with its default, no other defaults.       */
/* Every record returns ResultKind, except those OtherKinds names (by the */
/* string id after Prefix) with their own kind.                          */
inline void ExpectGroupsAndRecords(const std::vector<GroupCase> &Groups, const std::string &Prefix, int ResultKind,
                                   const std::map<std::string, int> &OtherKinds = {})
{
    ASSERT_EQ(VrnMdlrClass::GetNumModules(), static_cast<int>(Groups.size()));
    int NextId = -1;
    for (int m = 0; m < VrnMdlrClass::GetNumModules(); m++) {
        VrnMdlrFuncTableStruct *Funcs = nullptr;
        VrnMdlrModuleStruct *M = VrnMdlrClass::GetModule(m, &Funcs);
        const GroupCase &G = Groups[m];
        EXPECT_STREQ(M->Title, G.Title);
        EXPECT_NE(M->Icon, nullptr) << G.Title;
        ASSERT_EQ(M->NumFuncs, static_cast<int>(G.StrIds.size())) << G.Title;
        for (int i = 0; i < M->NumFuncs; i++) {
            const VrnMdlrFuncTableStruct &F = Funcs[i];
            EXPECT_EQ(F.StrId, Prefix + G.StrIds[i]);
            if (NextId >= 0)
                EXPECT_EQ(F.FuncId, NextId) << F.StrId;
            NextId = F.FuncId + 1;
            EXPECT_NE(F.Icon, nullptr) << F.StrId;
            EXPECT_NE(F.Func, nullptr) << F.StrId;
            const auto Other = OtherKinds.find(G.StrIds[i]);
            EXPECT_EQ(F.Reserved2, Other != OtherKinds.end() ? Other->second : ResultKind) << F.StrId;
            EXPECT_STREQ(F.Labels[0], "Name");
            EXPECT_STREQ(F.Helps[0], "Function Name");
            EXPECT_EQ(VrnMdlrTypeWord(F.ParamTypes[0]), static_cast<unsigned int>(VRN_MDLR_TEXT));
            EXPECT_NE(F.Defaults[0], nullptr) << F.StrId;
            for (int p = 1; p < F.NumParams; p++)
                EXPECT_EQ(F.Defaults[p], nullptr) << F.StrId << " " << p;
        }
    }
}

/* The modeller functions' page names every group, and under it each of */
/* its functions by string id, in the group's order.                      */
inline void ExpectHelpPageLists(const std::vector<GroupCase> &Groups, const std::string &Prefix)
{
    const std::string &Page = VrnMdlrClass::FuncsHelpPage();
    for (const GroupCase &G : Groups) {
        size_t At = Page.find(std::string("Module ") + G.Title);
        EXPECT_NE(At, std::string::npos) << G.Title;
        for (const std::string &Id : G.StrIds) {
            size_t Next = Page.find(">" + Prefix + Id + "<", At);
            EXPECT_NE(Next, std::string::npos) << Id;
            At = Next != std::string::npos ? Next : At;
        }
    }
}

/* The functions of the shipped configuration's Tab are exactly the ones */
/* registered.                                                             */
inline void ExpectShippedTabMatches(const std::vector<GroupCase> &Groups, const std::string &Tab,
                                    const std::string &Prefix)
{
    std::ifstream In(std::string(TARVEX_SOURCE_DIR) + "/data/Tarvex.cfg");
    std::stringstream Cfg;
    Cfg << In.rdbuf();
    std::set<std::string> Shipped, Registered;
    const std::string Text = Cfg.str();
    std::regex Entry("\"" + Tab + "\\.[^\"]*\" \"(" + Prefix + "[A-Z0-9_]*)\"");
    for (auto It = std::sregex_iterator(Text.begin(), Text.end(), Entry); It != std::sregex_iterator(); ++It)
        Shipped.insert((*It)[1]);
    for (const GroupCase &G : Groups)
        for (const std::string &Id : G.StrIds)
            Registered.insert(Prefix + Id);
    EXPECT_EQ(Shipped, Registered);
    for (const std::string &Id : Shipped)
        EXPECT_NE(VrnMdlrClass::FindFuncByStrId(Id.c_str()), nullptr) << Id;
}

} // namespace tarvex_plugin_registry

#endif /* TARVEX_TEST_PLUGIN_REGISTRY_H */
