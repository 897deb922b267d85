/* The surfaces plug-in as the modeller loads it, under the headless host:
 * its groups and records as the host registered them, the help page of the
 * modeller functions that lists them, and the shipped configuration's
 * entries, each naming a function the plug-in registered. */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

#include "TarvexTestMdlrHost.h"
#include "TarvexTestSceneHost.h"
#include "VrnDB.h"
#include "VrnMdlr.h"

namespace {

struct SurfacesHost {
    TarvexTestSceneHostClass SceneHost;
    TarvexTestMdlrHostClass Host;
    TarvexTestSceneScope SceneScope{&SceneHost};
    TarvexTestMdlrScope MdlrScope{&Host};
    VrnDBClass DB;
    int Loaded = 0;

    SurfacesHost()
    {
        DB.SetActiveScene(DB.AddScene("Test", 0));
        /* A folder of its own, so that no other plug-in loads with it.    */
        char Templ[] = "/tmp/tarvex_surfaces_ext_XXXXXX";
        if (mkdtemp(Templ) != nullptr) {
            std::string Link = std::string(Templ) + "/TarvexDllSurfaces.so";
            if (symlink(TARVEX_SURFACES_PLUGIN, Link.c_str()) == 0)
                Loaded = VrnDspLoadPluginsFrom(Templ);
            unlink(Link.c_str());
            rmdir(Templ);
        }
    }
    static SurfacesHost &Get()
    {
        static SurfacesHost *H = new SurfacesHost;
        return *H;
    }
};

struct GroupCase {
    const char *Title;
    std::vector<std::string> StrIds;
};

const std::vector<GroupCase> &Groups()
{
    static const std::vector<GroupCase> G = {
        {"Surface Primitive Constructors",
         {"PLANE", "SPHERE", "CYLIN", "CONE", "TCONE", "TORUS", "HERMITE", "BEZIER", "BSPLINE", "INTERPOL"}},
        {"Surface Constructors",
         {"BILINEAR", "EXTRUDE", "RULED", "SREV", "BOOL_SUM", "BOOL_ONE", "FROM_CRVS", "ALG_CRVCRV", "SWEEP"}},
        {"Edit Surfaces' Operations", {"DIVIDE", "RAISE", "REPARAM", "REGION", "REFINE", "REVERSE", "OFFSET", "SHELL"}},
        {"Symbolic Surfaces' Operations",
         {"DERIVE", "INTEGRATE", "NRML_SRF", "GAUSS", "ADD", "SUB", "MULT", "DOT_PROD", "CROSS_PROD"}},
    };
    return G;
}

TEST(SurfacesPlugin, RegistersItsGroupsInMenuOrderWithTheirRecords)
{
    ASSERT_EQ(SurfacesHost::Get().Loaded, 1);
    ASSERT_EQ(VrnMdlrClass::GetNumModules(), static_cast<int>(Groups().size()));
    int NextId = -1;
    for (int m = 0; m < VrnMdlrClass::GetNumModules(); m++) {
        VrnMdlrFuncTableStruct *Funcs = nullptr;
        VrnMdlrModuleStruct *M = VrnMdlrClass::GetModule(m, &Funcs);
        const GroupCase &G = Groups()[m];
        EXPECT_STREQ(M->Title, G.Title);
        EXPECT_NE(M->Icon, nullptr) << G.Title;
        ASSERT_EQ(M->NumFuncs, static_cast<int>(G.StrIds.size())) << G.Title;
        for (int i = 0; i < M->NumFuncs; i++) {
            const VrnMdlrFuncTableStruct &F = Funcs[i];
            EXPECT_EQ(F.StrId, "VRN_MDLR_SRF_" + G.StrIds[i]);
            /* Ids run on across the groups. */
            if (NextId >= 0)
                EXPECT_EQ(F.FuncId, NextId) << F.StrId;
            NextId = F.FuncId + 1;
            EXPECT_NE(F.Icon, nullptr) << F.StrId;
            EXPECT_NE(F.Func, nullptr) << F.StrId;
            EXPECT_EQ(F.Reserved2, 128) << F.StrId;
            EXPECT_STREQ(F.Labels[0], "Name");
            EXPECT_STREQ(F.Helps[0], "Function Name");
            EXPECT_EQ(VrnMdlrTypeWord(F.ParamTypes[0]), static_cast<unsigned int>(VRN_MDLR_TEXT));
            EXPECT_NE(F.Defaults[0], nullptr) << F.StrId;
            for (int p = 1; p < F.NumParams; p++)
                EXPECT_EQ(F.Defaults[p], nullptr) << F.StrId << " " << p;
        }
    }
}

TEST(SurfacesPlugin, TheModellerFunctionsPageListsEveryGroupAndFunction)
{
    ASSERT_EQ(SurfacesHost::Get().Loaded, 1);
    const std::string &Page = VrnMdlrClass::FuncsHelpPage();
    for (const GroupCase &G : Groups()) {
        EXPECT_NE(Page.find(std::string("Module ") + G.Title), std::string::npos) << G.Title;
        /* Each function by its string id, in the group's order. */
        size_t At = Page.find(std::string("Module ") + G.Title);
        for (const std::string &Id : G.StrIds) {
            size_t Next = Page.find(">VRN_MDLR_SRF_" + Id + "<", At);
            EXPECT_NE(Next, std::string::npos) << Id;
            At = Next != std::string::npos ? Next : At;
        }
    }
}

/* Every function of the shipped configuration's Surfaces tab is one the  */
/* plug-in registered, and every one it registered has its entry.         */
TEST(SurfacesPlugin, TheShippedTabNamesExactlyTheRegisteredFunctions)
{
    ASSERT_EQ(SurfacesHost::Get().Loaded, 1);
    std::ifstream In(std::string(TARVEX_SOURCE_DIR) + "/data/Tarvex.cfg");
    std::stringstream Cfg;
    Cfg << In.rdbuf();
    std::set<std::string> Shipped, Registered;
    const std::string Text = Cfg.str();
    std::regex Entry("\"Surfaces\\.[^\"]*\" \"(VRN_MDLR_SRF_[A-Z_]*)\"");
    for (auto It = std::sregex_iterator(Text.begin(), Text.end(), Entry); It != std::sregex_iterator(); ++It)
        Shipped.insert((*It)[1]);
    for (const GroupCase &G : Groups())
        for (const std::string &Id : G.StrIds)
            Registered.insert("VRN_MDLR_SRF_" + Id);
    EXPECT_EQ(Shipped, Registered);
    for (const std::string &Id : Shipped)
        EXPECT_NE(VrnMdlrClass::FindFuncByStrId(Id.c_str()), nullptr) << Id;
}

} // namespace
