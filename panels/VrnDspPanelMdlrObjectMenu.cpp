/* The menus of a function panel's object selectors: the configured      */
/* constructors, the scene's objects of the parameter's kind grouped as in */
/* the scene tree, and the constructor a selector opens as its child.     */
#include <algorithm>
#include <string>
#include <vector>

#include <wx/menu.h>

#include "VrnDB.h"
#include "VrnDspConfig.h"
#include "VrnDspDbObject.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspPanelsHost.h"
#include "VrnDspWxHierarchyToolBar.h"
#include "VrnMdlr.h"
#include "vorn/ip_types.h"

namespace {

/* Groups with more children than this are split into ranges.             */
constexpr int RangeSize = 50;
/* Parameter kinds (low word) of the two constructor lists.                 */
constexpr int CurveMasks[] = {64, 576};
constexpr int SurfaceMasks[] = {128, 640, 2176};
/* The object-list bit of a parameter kind.                                 */
constexpr int ObjectListBit = 512;

bool IsHidden(VrnDspDbObjectClass *Node)
{
    return Node->SetVisible(255, false) == 0;
}

bool Listed(VrnDspDbObjectClass *Node)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    return !IsHidden(Node) || (DB != nullptr && DB->ListHiddenInMenus);
}

/* The node's name, or for a part of its children the first one's name and */
/* the last one's suffix after its last '_'.                                */
wxString RangeLabel(VrnDspDbObjectClass *Node, int First, int Last)
{
    int n = Node->NumChildren();
    if (n == 0 || (First == 0 && Last == n - 1))
        return wxString::FromUTF8(Node->GetName());
    std::string LastName = Node->Child(Last)->GetName();
    size_t Bar = LastName.rfind('_');
    return wxString::FromUTF8(Node->Child(First)->GetName()) + "-" +
           wxString::FromUTF8(Bar == std::string::npos ? LastName : LastName.substr(Bar + 1));
}

/* Moves Sub's entries to the end of Menu and deletes Sub.                  */
void Splice(wxMenu *Sub, wxMenu *Menu)
{
    while (Sub->GetMenuItemCount() > 0)
        Menu->Append(Sub->Remove(Sub->FindItemByPosition(0)));
    delete Sub;
}

} // namespace

wxMenu *VrnDspPanelMdlrFuncClass::BuildObjectMenu(VrnDspWxHierarchyToolBarClass *Selector)
{
    int i = FindParamByWidget(Selector, nullptr);
    const VrnDspPanelMdlrParamStruct *P = Param(i);
    int Mask = P != nullptr ? static_cast<int>(static_cast<unsigned int>(P->Kind) & 0xFF0FFFFFu) : 0;
    int Flags = P != nullptr ? P->Flags : 0;
    auto *Menu = new wxMenu;
    if ((Flags & 0x1) != 0)
        Menu->Append(0, VrnDspWxHierarchyToolBarClass::Placeholder, "0");
    if ((Flags & 0x2) == 0)
        AppendConstructorEntries(Menu, Mask);
    VrnDBClass *DB = VrnDspGetSceneDB();
    VrnDspDbObjectClass *Root = DB != nullptr && DB->ActiveScene != nullptr ? DB->ActiveScene->GeomRoot : nullptr;
    /* Without a geometry list there are no objects to offer; the menu     */
    /* still comes back, so that a refresh never drops the current choice. */
    if (Root != nullptr && Root->Obj != nullptr && IP_IS_OLST_OBJ(Root->Obj) && Root->NumChildren() > 0)
        AppendObjectRange(Root, 0, Root->NumChildren() - 1, Menu, static_cast<int>(Menu->GetMenuItemCount()), Mask, 0);
    if (Selector != nullptr && Selector->GetSelectedValue() != -1) {
        /* A choice whose object went keeps its place in the menu.          */
        wxString Label = Selector->GetSelectedLabel();
        if (!Label.empty() && Label != "\n" && Menu->FindItem(Label) == wxNOT_FOUND)
            Menu->Append(VrnDspWxHierarchyToolBarClass::CountLeafItems(Menu), Label, "0");
    }
    return Menu;
}

void VrnDspPanelMdlrFuncClass::AppendConstructorEntries(wxMenu *Menu, int Mask)
{
    const VrnDspMainCfgStruct &Cfg = VrnDspMainCfg();
    const std::vector<std::string> *Pairs = nullptr;
    if (std::find(std::begin(CurveMasks), std::end(CurveMasks), Mask) != std::end(CurveMasks))
        Pairs = &Cfg.CurveConstructors;
    else if (std::find(std::begin(SurfaceMasks), std::end(SurfaceMasks), Mask) != std::end(SurfaceMasks))
        Pairs = &Cfg.SurfaceConstructors;
    if (Pairs == nullptr)
        return;
    std::vector<std::string> Names;
    for (size_t k = 0; k + 1 < Pairs->size(); k += 2)
        if (VrnMdlrClass::FindFuncByStrId((*Pairs)[k].c_str()) != nullptr)
            Names.push_back((*Pairs)[k + 1]);
    std::sort(Names.begin(), Names.end());
    /* Ids go on after the entries before them (an empty entry first).     */
    int Id = static_cast<int>(Menu->GetMenuItemCount());
    for (const std::string &Name : Names)
        Menu->Append(Id++, wxString::FromUTF8(Name), "1");
    Menu->Append(Id, VrnDspWxHierarchyToolBarClass::Placeholder, "0");
}

int VrnDspPanelMdlrFuncClass::AppendObjectRange(VrnDspDbObjectClass *Node, int First, int Last, wxMenu *Menu, int Id,
                                                int Mask, int Depth)
{
    if (!Listed(Node))
        return 0;
    const int n = Node->NumChildren();
    const bool Whole = First == 0 && Last == n - 1;
    int Added = 0;
    /* An object-list parameter can take a group itself (the geometry root */
    /* at depth 0 is none).                                                  */
    if (n > 0 && Whole && (Mask & ObjectListBit) != 0 && Depth > 0) {
        Menu->Append(Id, wxString::FromUTF8(Node->GetName()), "0");
        Added = 1;
    }
    if (Last - First + 1 <= RangeSize)
        return Added + AppendObjectEntry(Menu, First, Node, Last, Id + Added, Mask, Depth);
    int Chunk = std::max((Last - First) / RangeSize, RangeSize);
    auto *Sub = new wxMenu;
    int InSub = 0;
    for (int k = First; k <= Last; k += Chunk)
        InSub += AppendObjectRange(Node, k, std::min(k + Chunk - 1, Last), Sub, Id + Added + InSub, Mask, Depth + 1);
    if (InSub == 0) {
        delete Sub;
        return Added;
    }
    if (Depth == 0)
        Splice(Sub, Menu);
    else
        Menu->Append(wxID_ANY, RangeLabel(Node, First, Last), Sub, "0");
    return Added + InSub;
}

int VrnDspPanelMdlrFuncClass::AppendObjectEntry(wxMenu *Menu, int First, VrnDspDbObjectClass *Node, int Last, int Id,
                                                int Mask, int Depth)
{
    if (!Listed(Node))
        return 0;
    if (Node->NumChildren() == 0) {
        if (Node->Obj == nullptr || (static_cast<unsigned int>(Mask) & VrnMdlrObjTypeBit(Node->Obj->ObjType)) == 0)
            return 0;
        Menu->Append(Id, wxString::FromUTF8(Node->GetName()), "0");
        return 1;
    }
    bool Nested = false;
    for (int k = First; k <= Last && !Nested; k++)
        Nested = Node->Child(k)->NumChildren() > 0;
    if (!Nested && Mask == ObjectListBit)
        return 0;
    auto *Sub = new wxMenu;
    int Added = 0;
    for (int k = First; k <= Last; k++) {
        VrnDspDbObjectClass *C = Node->Child(k);
        Added += AppendObjectRange(C, 0, C->NumChildren() - 1, Sub, Id + Added, Mask, Depth + 1);
    }
    if (Added == 0) {
        delete Sub;
        return 0;
    }
    if (Depth == 0)
        Splice(Sub, Menu);
    else
        Menu->Append(wxID_ANY, RangeLabel(Node, First, Last), Sub, "0");
    return Added;
}

void VrnDspPanelMdlrFuncClass::OnObjectSelectorClick(VrnDspWxHierarchyToolBarClass *Selector)
{
    Selector->BuildMenu(BuildObjectMenu(Selector), nullptr);
}

bool VrnDspPanelMdlrFuncClass::OpenChosenConstructor(VrnDspWxHierarchyToolBarClass *Selector)
{
    if (Selector == nullptr || !Selector->IsMarked() || Selector->GetSelectedLabel().empty())
        return false;
    const char *StrId = VrnDspConfigFindPairValue(Selector->GetSelectedLabel().utf8_str());
    VrnMdlrFuncTableStruct *F = StrId != nullptr ? VrnMdlrClass::FindFuncByStrId(StrId) : nullptr;
    if (F == nullptr || VrnDspGlblPanelsHost == nullptr)
        return false;
    const VrnDspPanelMdlrOwnerStruct Own{this, FindParamByWidget(Selector, nullptr), Selector};
    VrnDspGlblPanelsHost->InvokeMdlrFunc(nullptr, F->FuncId, nullptr, nullptr, nullptr, &Own);
    return true;
}
