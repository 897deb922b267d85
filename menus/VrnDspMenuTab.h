/*****************************************************************************
* The function tabs: a notebook with one page per top-level entry of the    *
* configuration's menu tree. A page is a row of small toolbars, each with   *
* one tool or one control of an action or modelling function and a caption  *
* under it; grids, radio boxes, framed vector rows and drop-down tools that *
* open a sub-menu group entries. A control of a menu parameter shows the    *
* value its action reports and sends each change back to the action. The   *
* menu builder turns a list of tree nodes into a toolkit menu; the          *
* drop-down tools and the popup menus use it. GUI thread only.             *
*****************************************************************************/
#ifndef VRN_DSP_MENU_TAB_H
#define VRN_DSP_MENU_TAB_H

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>

#include <string>

#include "VrnDspWidgetNodes.h"

class wxMenu;
class wxSizer;
class wxStaticText;
class wxFlexGridSizer;
class VrnDspDbObjectClass;

/* The gradient background of toolbars given a colour: from the start to   */
/* the end colour towards the right.                                        */
class AuiTBArt : public wxAuiDefaultToolBarArt {
public:
    AuiTBArt();
    ~AuiTBArt() override;
    wxAuiToolBarArt *Clone() override;
    void DrawBackground(wxDC &Dc, wxWindow *Window, const wxRect &Rect) override;
    void SetColours(const wxColour &Start, const wxColour &End);

private:
    wxColour StartColour, EndColour;
};

class VrnDspAuiToolBarClass : public wxAuiToolBar {
public:
    VrnDspAuiToolBarClass(wxWindow *Parent, long Style);
    ~VrnDspAuiToolBarClass() override;

    wxWindow *ParentWindow;
    wxStaticText *Caption; /* Owned by the page; NULL when none.  */
    wxMenu *DropDownMenu; /* Owned; NULL without a drop-down.    */
    int LastAction;
    VrnDspWidgetNodeStruct *DropDownNode;

    void OnToolCommand(wxCommandEvent &Event);
    void OnToolDropDown(wxAuiToolBarEvent &Event);

private:
    wxDECLARE_EVENT_TABLE();
};

/* The id of a drop-down tool itself. */
enum { VRN_DSP_DROP_DOWN_TOOL_ID = 10000 };

class VrnDspMenuTabClass : public wxAuiNotebook {
public:
    /* Builds every page from the global configuration's menu tree; none    */
    /* when no modelling function is registered.                            */
    explicit VrnDspMenuTabClass(wxWindow *Parent);
    ~VrnDspMenuTabClass() override;

    /* Appends items for Node and its later siblings to Menu. SceneNode: the */
    /* object a context menu is about (only modelling functions then), or   */
    /* NULL; WindowKind: the binding window of the key labels (-1 any).     */
    void BuildMenu(wxMenu *Menu, VrnDspWidgetNodeStruct *Node, VrnDspDbObjectClass *SceneNode, int WindowKind);

private:
    int H = 0, W = 0;
    /* One sibling list into Sizer; Grid and GridCaption when it is built   */
    /* for a grid.                                                           */
    void BuildWidgets(wxWindow *Page, wxSizer *Sizer, VrnDspWidgetNodeStruct *Node, wxFlexGridSizer *Grid,
                      wxStaticText *GridCaption);
};

/* " [OGL:C-v]": the first, fifth and sixth letters of the binding's window  */
/* kind (those it has) and its key text; "" without a binding.            */
std::string VrnDspKeySuffix(const VrnDspKeyBindingTripleStruct *Binding);
/* Name with "\\." turned into "." and "\\n" into NewLine.                  */
std::string VrnDspMenuLabel(const char *Name, const char *NewLine);
/* Text without the spans between two "\\'" delimiters (delimiters          */
/* included).                                                                */
std::string VrnDspStripHelpSpans(const char *Text);
/* The node whose icon a menu or drop-down tool shows: the first child,     */
/* descending while it is a tab, a menu (or, with Separators, a separator). */
VrnDspWidgetNodeStruct *VrnDspIconNode(VrnDspWidgetNodeStruct *Node, bool Separators);

#endif /* VRN_DSP_MENU_TAB_H */
