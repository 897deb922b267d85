/*****************************************************************************
* The drop targets. VrnDspDragAndDropFileClass takes files dropped from the  *
* desktop: in mode 0 (the views) they load as geometry or scenes, in mode 1 *
* (the script input area) as scripts of the active scene's interpreter,     *
* each run when the user says so. VrnDspBsObjectDropTargetClass takes an    *
* object name dropped on an object choice or selector, which then selects   *
* it as if the user had chosen it. The toolkit calls both on the GUI thread.*
*****************************************************************************/
#ifndef VRN_DSP_DROP_TARGETS_H
#define VRN_DSP_DROP_TARGETS_H

#include <wx/choice.h>
#include <wx/dnd.h>

class VrnDspWxHierarchyToolBarClass;

class VrnDspDragAndDropFileClass : public wxFileDropTarget {
public:
    enum { MODE_DATA = 0, MODE_SCRIPT = 1 };
    VrnDspDragAndDropFileClass(wxWindow *Owner, int Mode);
    ~VrnDspDragAndDropFileClass() override;
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString &Files) override;

private:
    int Mode;
    wxWindow *Owner;
};

class VrnDspBsObjectDropTargetClass : public wxDropTarget {
public:
    enum { TYPE_CHOICE = 0 };
    VrnDspBsObjectDropTargetClass(unsigned int Type, wxChoice *Owner);
    /* An object selector: a dropped name its menu holds becomes its choice */
    /* and its parent gets the menu event of that entry.                    */
    explicit VrnDspBsObjectDropTargetClass(VrnDspWxHierarchyToolBarClass *Selector);
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult Suggested) override;

private:
    unsigned int Type;
    wxChoice *ChoiceOwner = nullptr;
    VrnDspWxHierarchyToolBarClass *SelectorOwner = nullptr;
};

#endif /* VRN_DSP_DROP_TARGETS_H */
