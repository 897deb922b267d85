/*****************************************************************************
* VrnDspWxHierarchyToolBarClass: a one-tool toolbar used as a hierarchical   *
* choice. Its drop-down tool (id 2000) opens a menu with submenus and shows  *
* the chosen item's label; the tool's help text holds the chosen item's id.  *
* A choice made from the menu goes on to the parent as the menu event of   *
* the item. Items built from a specification "a;sub\b;\tc;d:1" are numbered  *
* 0, 1, ... in order; "sub\" opens a submenu, a leading tab flags an item    *
* (choosing it marks the toolbar for good). GUI thread only.                 *
*****************************************************************************/
#ifndef VRN_DSP_WX_HIERARCHY_TOOLBAR_H
#define VRN_DSP_WX_HIERARCHY_TOOLBAR_H

#include <wx/menu.h>
#include <wx/toolbar.h>

class VrnDspWxHierarchyToolBarClass : public wxToolBar {
public:
    enum { TOOL_ID = 2000 };
    /* The label of an empty choice: 23 blanks.                              */
    static const char *const Placeholder;

    /* With Menu the toolbar takes it (choosing Label); otherwise the menu  */
    /* is built from Spec.                                                   */
    VrnDspWxHierarchyToolBarClass(wxWindow *Parent, int Id, const char *Spec, wxMenu *Menu, const char *Label);
    ~VrnDspWxHierarchyToolBarClass() override;

    /* Nothing for an empty specification. Icons "<IconDir>/<label>.xpm"   */
    /* are put on the items when IconDir is given and the file exists.      */
    void SetMenuFromSpec(const char *Spec, const char *IconDir);
    /* Takes a ready menu; keeps the current choice's label, else Label.   */
    void BuildMenu(wxMenu *Menu, const char *Label);
    /* A new item at the end of the top menu, chosen.                       */
    void AddMenuItem(const wxString &Label);
    /* An id the menu does not hold changes nothing; -1 clears the choice.  */
    void SelectItem(int Id);
    void SelectItemByText(const wxString &Label);
    int GetSelectedValue() const;
    wxString GetSelectedLabel() const;
    static int CountLeafItems(wxMenu *Menu);
    wxMenu *GetMenu() const { return Menu; }
    /* Whether a flagged item was ever chosen.                               */
    bool IsMarked() const;

private:
    wxMenu *Menu = nullptr;

    void SetToolMenu(wxMenu *NewMenu);
    void OnMenu(wxCommandEvent &Event);
};

#endif /* VRN_DSP_WX_HIERARCHY_TOOLBAR_H */
