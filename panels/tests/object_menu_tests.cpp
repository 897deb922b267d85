/* The menus of a function panel's object selectors in a real main window: */
/* constructors, the empty entry, the scene's objects of the parameter's  */
/* kind grouped as in the tree and split into ranges, hidden objects and a */
/* choice whose object went.                                               */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <wx/timer.h>
#include <wx/uiaction.h>

#include "FrameTestSupport.h"
#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspWxHierarchyToolBar.h"
#include "VrnMdlr.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"

namespace {

/* A menu as text: entries joined by '|', a sub-menu's entries in [ ].     */
std::string Shape(wxMenu *M)
{
    std::string S;
    for (wxMenuItem *Item : M->GetMenuItems()) {
        if (!S.empty())
            S += "|";
        std::string Text(Item->GetItemLabelText().utf8_str());
        S += Text == VrnDspWxHierarchyToolBarClass::Placeholder ? "_" : Text;
        if (Item->GetSubMenu() != nullptr)
            S += "[" + Shape(Item->GetSubMenu()) + "]";
    }
    return S;
}

void LeafIds(wxMenu *M, std::vector<int> &Ids)
{
    for (wxMenuItem *Item : M->GetMenuItems())
        if (Item->GetSubMenu() != nullptr)
            LeafIds(Item->GetSubMenu(), Ids);
        else
            Ids.push_back(Item->GetId());
}

IPObjectStruct *Curve(const std::string &Name)
{
    return IPGenCrvObject(Name.c_str(), CagdCrvNew(CAGD_CBEZIER_TYPE, CAGD_PT_E3_TYPE, 2), nullptr);
}

class ObjectMenu : public testing::Test {
protected:
    VrnDspStartupConfigStruct Cfg = WithoutViews();
    FrameHolder H{Cfg};
    VrnDspFrameClass *F = H.F;
    VrnDspMainCfgStruct &Main = const_cast<VrnDspMainCfgStruct &>(VrnDspMainCfg());
    std::vector<std::string> SavedCurves = Main.CurveConstructors;
    VrnDspPanelMdlrFuncClass *P = nullptr;
    /* The names the scene gave the objects (it makes them unique).        */
    std::string A, B, S, G, H1;
    /* The group's children's names.                                        */
    std::vector<std::string> Members;

    static VrnDspStartupConfigStruct WithoutViews()
    {
        VrnDspStartupConfigStruct C;
        C.OglSetup = 0;
        return C;
    }
    void SetUp() override
    {
        if (VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_PANEL") == nullptr) {
            ASSERT_EQ(VrnDspLoadPluginsFrom(TARVEX_PANEL_TEST_EXT), 1);
            VrnMdlrClass::BuildFuncDefaults();
        }
        F->Initialize();
        F->SetSize(1200, 1000);
        Pump();
        /* Two registered constructors and one that names no function.    */
        Main.CurveConstructors = {"VRN_MDLR_TEST_PANEL",       "Zeta", "VRN_MDLR_NO_SUCH", "Beta",
                                  "VRN_MDLR_TEST_PANEL_THROW", "Alpha"};
        VrnDBClass *DB = F->SceneDB();
        auto Place = [DB](IPObjectStruct *Obj) {
            VrnDspDbObjectClass *Node = DB->PlaceGeometry(Obj, nullptr, -1, false);
            return Node != nullptr ? std::string(Node->GetName()) : std::string();
        };
        A = Place(Curve("SelA"));
        B = Place(Curve("SelB"));
        S = Place(IPGenSrfObject("SelS", CagdSrfNew(CAGD_SBEZIER_TYPE, CAGD_PT_E3_TYPE, 2, 2), nullptr));
        IPObjectStruct *Group = IPGenListObject("SelG", nullptr, nullptr);
        for (int i = 0; i < 120; i++)
            IPListObjectInsert(Group, i, Curve("C_" + std::to_string(i + 1)));
        IPListObjectInsert(Group, 120, nullptr);
        G = Place(Group);
        VrnDspDbObjectClass *GNode = DB->FindObjectByName(G.c_str(), false, false, false);
        ASSERT_NE(GNode, nullptr);
        for (int i = 0; i < GNode->NumChildren(); i++)
            Members.push_back(GNode->Child(i)->GetName());
        H1 = Place(Curve("SelH"));
        DB->FindObjectByName(H1.c_str(), false, false, false)->SetVisible(0, false);
        VrnMdlrFuncTableStruct *Func = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_PANEL");
        ASSERT_NE(Func, nullptr);
        F->InvokeMdlrFunc(nullptr, Func->FuncId, nullptr, nullptr, nullptr);
        Pump();
        std::vector<VrnDspPanelMdlrFuncClass *> Panels;
        F->GetMdlrFuncPanels(Panels);
        ASSERT_FALSE(Panels.empty());
        P = Panels.back();
    }
    void TearDown() override
    {
        Main.CurveConstructors = SavedCurves;
        F->SceneDB()->ListHiddenInMenus = false;
    }
    /* A curve or surface selector with the given high-word flags, added  */
    /* to the open panel; its widget.                                      */
    VrnDspWxHierarchyToolBarClass *Selector(int Kind, int Flags)
    {
        P->AddParameter("", "Sel", Kind, 0, Flags, "Sel", P->GetSizer(), nullptr, false);
        return dynamic_cast<VrnDspWxHierarchyToolBarClass *>(P->Param(P->NumParams() - 1)->Widgets[0]);
    }
};

TEST_F(ObjectMenu, ConstructorsEmptyEntryAndTheScenesObjectsOfTheKindInRangesOf50)
{
    ASSERT_EQ(Members.size(), 120u);
    /* A range: its first member's name and the last one's suffix after '_'. */
    auto Range = [&](int First, int Last) {
        const std::string &L = Members[Last];
        return Members[First] + "-" + L.substr(L.rfind('_') + 1) + "[" + Members[First] + "|";
    };
    const std::string Curves = A + "|" + B + "|" + G + "[" + Range(0, 49);
    struct Case {
        int Kind, Flags;
        bool Hidden;
        std::string Starts;
        bool HasGroup;
    } Cases[] = {
        /* Sorted registered constructors, the empty entry, then the curves. */
        {0x40, 0, false, "Alpha|Zeta|_|" + Curves, true},
        {0x40, 0x2, false, Curves, true},
        /* The empty entry first; the constructors' ids go on after it.     */
        {0x40, 0x1, false, "_|Alpha|Zeta|_|" + Curves, true},
        {0x40, 0x3, true, "_|" + Curves, true},
        /* A surface: no surface constructor is configured (the empty entry */
        /* stays), no group holds one.                                        */
        {0x80, 0, false, "_|" + S, false},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Starts);
        F->SceneDB()->ListHiddenInMenus = c.Hidden;
        wxMenu *M = P->BuildObjectMenu(Selector(c.Kind, c.Flags));
        ASSERT_NE(M, nullptr);
        std::string Text = Shape(M);
        EXPECT_EQ(Text.rfind(c.Starts, 0), 0u) << Text;
        EXPECT_EQ(Text.find("Beta"), std::string::npos) << "no such function";
        EXPECT_EQ(Text.find(S) != std::string::npos, c.Kind == 0x80) << Text;
        EXPECT_EQ(Text.find(A) != std::string::npos, c.Kind == 0x40) << Text;
        EXPECT_EQ(Text.find(H1) != std::string::npos, c.Hidden) << Text;
        /* 120 members: ranges of 50, 50 and 20.                            */
        for (const std::string &R : {Range(50, 99), Range(100, 119), Members[119] + "]]"})
            EXPECT_EQ(Text.find(R) != std::string::npos, c.HasGroup) << R << Text;
        std::vector<int> Ids;
        LeafIds(M, Ids);
        EXPECT_EQ(std::set<int>(Ids.begin(), Ids.end()).size(), Ids.size()) << "each entry has its own id";
        delete M;
    }
}

TEST_F(ObjectMenu, TheMenuFollowsTheSceneAndAChoiceWhoseObjectWentReadsAsNone)
{
    VrnDspWxHierarchyToolBarClass *T = Selector(0x40, 0);
    const int Index = P->NumParams() - 1;
    P->OnObjectSelectorClick(T);
    T->SelectItemByText(B);
    ASSERT_EQ(T->GetSelectedLabel(), B);
    IPObjectStruct *Obj = nullptr;
    bool Found = false;
    P->GetInputParameter(Index, &Obj, nullptr, &Found, nullptr);
    EXPECT_TRUE(Found);
    ASSERT_NE(Obj, nullptr);
    EXPECT_EQ(Obj->ObjName, B);

    /* A curve made after the menu was built is there on the next drop;   */
    /* the deleted one keeps its label at the end and reads as no object.  */
    VrnDBClass *DB = F->SceneDB();
    VrnDspDbObjectClass *Late = DB->PlaceGeometry(Curve("SelLate"), nullptr, -1, false);
    ASSERT_NE(Late, nullptr);
    DB->DeleteObject(DB->FindObjectByName(B.c_str(), false, false, false), false, false, true);
    P->OnObjectSelectorClick(T);
    std::string Text = Shape(T->GetMenu());
    EXPECT_NE(Text.find(std::string("|") + Late->GetName()), std::string::npos) << Text;
    EXPECT_EQ(Text.substr(Text.size() - B.size() - 1), "|" + B) << Text;
    EXPECT_EQ(T->GetSelectedLabel(), B);
    P->GetInputParameter(Index, &Obj, nullptr, &Found, nullptr);
    EXPECT_FALSE(Found);
    EXPECT_EQ(Obj, nullptr);
}

TEST_F(ObjectMenu, ClickingTheSelectorDropsAMenuOfTheSceneAsItIsThen)
{
    /* The panel's own curve selector (parameter 6), on screen.            */
    auto *T = dynamic_cast<VrnDspWxHierarchyToolBarClass *>(P->Param(6)->Widgets[0]);
    ASSERT_NE(T, nullptr);
    ASSERT_TRUE(T->IsShownOnScreen());
    VrnDspDbObjectClass *Late = F->SceneDB()->PlaceGeometry(Curve("SelClick"), nullptr, -1, false);
    ASSERT_NE(Late, nullptr);
    ASSERT_EQ(Shape(T->GetMenu()).find(Late->GetName()), std::string::npos) << "made after the menu";
    /* The dropped menu runs its own loop; Escape closes it.               */
    tarvex_gui::PopupKeys Closer(T, {WXK_ESCAPE});
    wxRect R = T->GetScreenRect();
    wxUIActionSimulator Sim;
    Sim.MouseMove(R.GetRight() - 8, R.GetTop() + R.GetHeight() / 2);
    Pump();
    Sim.MouseClick();
    Pump();
    std::string Dropped = Shape(T->GetMenu());
    EXPECT_NE(Dropped.find(Late->GetName()), std::string::npos) << Dropped;
}

TEST_F(ObjectMenu, ANameDroppedOnTheSelectorIsChosenWhenItsMenuHoldsIt)
{
    auto *T = dynamic_cast<VrnDspWxHierarchyToolBarClass *>(P->Param(6)->Widgets[0]);
    ASSERT_NE(T, nullptr);
    P->OnObjectSelectorClick(T);
    Pump();
    wxRect R = T->GetScreenRect();
    const wxPoint To(R.GetLeft() + 20, R.GetTop() + R.GetHeight() / 2);
    const size_t Before = PaneText(F, 0).size();
    ASSERT_TRUE(DragTextOnto(To, S));
    EXPECT_EQ(T->GetSelectedLabel(), "") << "a surface is no curve: not in the menu";
    ASSERT_TRUE(DragTextOnto(To, B));
    EXPECT_EQ(T->GetSelectedLabel(), B);
    /* The panel ran its function on the choice: its plug-in read the curve. */
    std::string Log = PaneText(F, 0).substr(Before);
    EXPECT_NE(Log.find("curve " + B), std::string::npos) << Log;
}

} // namespace
