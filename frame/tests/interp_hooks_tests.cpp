/* The program's interpreter hooks with a live main window: objects a      */
/* script shows enter the main window's scene through the modeller's       */
/* insertion, assigned lists lose their members' parameter strings, and    */
/* parameter rewrites go to the modeller, which reports what it refuses.   */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "TarvexInterp.h"
#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspDbObject.h"
#include "VrnDspHierarchyWindow.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace {

struct ScriptFrame : FrameHolder {
    ScriptFrame() : FrameHolder(Config()) {}
    static VrnDspStartupConfigStruct Config()
    {
        VrnDspStartupConfigStruct Cfg;
        Cfg.AppObjectsDir = std::string(TARVEX_BIN_DIR) + "/TarvexData/Objects";
        return Cfg;
    }
    VrnDspDbObjectClass *Geometry() const { return F->SceneDB()->ActiveScene->GeomRoot; }
};

} // namespace

TEST(InterpHooks, ShownObjectsEnterTheMainWindowsSceneAndReplaceTheirNamesakes)
{
    ScriptFrame H;
    ASSERT_EQ(VrnDspGetSceneDB(), H.F->SceneDB());
    TarvexInterpExecuteText("hk_a = box(vector(0, 0, 0), 1, 1, 1); viewobj(hk_a);", 1);
    ASSERT_NE(H.F->SceneDB()->ActiveScene, nullptr);
    ASSERT_EQ(H.Geometry()->NumChildren(), 1);
    VrnDspDbObjectClass *A = H.Geometry()->Child(0);
    std::string Name = A->GetName(true);
    EXPECT_EQ(Name.rfind("HK_A_#", 0), 0u) << Name;
    /* Shown again, the object replaces its node in place and keeps the ID. */
    TarvexInterpExecuteText("hk_a = box(vector(0, 0, 0), 3, 1, 1); viewobj(hk_a);", 1);
    ASSERT_EQ(H.Geometry()->NumChildren(), 1);
    EXPECT_EQ(H.Geometry()->Child(0)->GetName(true), Name);
    EXPECT_DOUBLE_EQ(GMBBComputeBboxObject(H.Geometry()->Child(0)->Obj)->Max[0], 3.0);
    EXPECT_NE(PaneText(H.F, VrnDspFrameClass::PAGE_GENERAL).find("Processed \"" + Name + "\" successfully."),
              std::string::npos);
}

/* The scene tree takes a loop's shown objects in once the statement is    */
/* done, in the scene's order, as the log names them.                      */
TEST(InterpHooks, ALoopsShownObjectsComeIntoTheSceneTreeInOrder)
{
    ScriptFrame H;
    TarvexInterpExecuteText("for (i = 1, 1, 40, viewobj(point(i, 0, 0)));", 1);
    ASSERT_EQ(H.Geometry()->NumChildren(), 40);
    Pump();
    VrnDspHierarchyWindowClass *Tree = H.F->GetHierarchyWindow();
    ASSERT_NE(Tree, nullptr);
    wxTreeItemId Folder = Tree->ItemOfNode(H.Geometry());
    ASSERT_TRUE(Folder.IsOk());
    std::vector<std::string> Labels, Names;
    wxTreeItemIdValue Cookie;
    for (wxTreeItemId c = Tree->GetFirstChild(Folder, Cookie); c.IsOk(); c = Tree->GetNextChild(Folder, Cookie))
        Labels.push_back(Tree->GetItemText(c).utf8_str().data());
    for (int i = 0; i < H.Geometry()->NumChildren(); i++)
        Names.push_back(H.Geometry()->Child(i)->GetName());
    EXPECT_EQ(Labels, Names);
    std::string Log = PaneText(H.F, VrnDspFrameClass::PAGE_GENERAL);
    std::size_t At = 0;
    for (const std::string &Name : Names) {
        At = Log.find("Processed \"" + Name + "\" successfully.\n", At);
        ASSERT_NE(At, std::string::npos) << Name;
    }
}

TEST(InterpHooks, AssignedListsLoseTheirMembersParameterStrings)
{
    ScriptFrame H;
    TarvexInterpExecuteText("hk_p = point(0, 0, 0); attrib(hk_p, \"params\", \"FVRN_MDLR_X;\");"
                            "hk_l = list(hk_p); viewobj(hk_l);",
                            1);
    ASSERT_EQ(H.Geometry()->NumChildren(), 1);
    VrnDspDbObjectClass *List = H.Geometry()->Child(0);
    ASSERT_EQ(List->NumChildren(), 1);
    EXPECT_EQ(AttrIDGetObjectStrAttrib(List->Child(0)->Obj, VRN_DSP_ATTR_PARAM_STRING), nullptr);
    /* The point itself keeps its string: shown, it replaces its namesake. */
    TarvexInterpExecuteText("viewobj(hk_p);", 1);
    ASSERT_EQ(List->NumChildren(), 1);
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(List->Child(0)->Obj, VRN_DSP_ATTR_PARAM_STRING), "FVRN_MDLR_X;");
}

TEST(InterpHooks, ParameterRewritesReachTheModeller)
{
    ScriptFrame H;
    TarvexInterpExecuteText("hk_q = point(0, 0, 0); gupdateparams(hk_q, \"VRN_MDLR_NONE\", list(1));", 1);
    EXPECT_NE(PaneText(H.F, VrnDspFrameClass::PAGE_GENERAL)
                  .find("GUpdateParams: no modeling function has the Tarvex ID \"VRN_MDLR_NONE\"."),
              std::string::npos)
        << PaneText(H.F, VrnDspFrameClass::PAGE_GENERAL);
}
