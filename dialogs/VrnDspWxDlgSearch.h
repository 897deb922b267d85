/*****************************************************************************
* The find and replace dialogs of the text windows (the script input and    *
* output windows): modeless, titled after their window, searching its text *
* forwards for an exact, case-sensitive match from the first character     *
* (a new text) or one after the last match (the same text again), without  *
* wrapping. A match is selected and its notebook page raised; the search    *
* dialog also scrolls to it. Replace puts the Replace-with text over the    *
* selection, whatever it holds, in an editable window only. "Close" hides   *
* a dialog.                                                                  *
*                                                                            *
* Each text window has at most one dialog of each kind: actions 262 and     *
* 263 (VrnDspTextWindowFind, VrnDspTextWindowReplace) make it on first use  *
* and show it again after, and it is destroyed with its window, so it never *
* reaches a window that is gone. GUI thread only.                           *
*****************************************************************************/
#ifndef VRN_DSP_WX_DLG_SEARCH_H
#define VRN_DSP_WX_DLG_SEARCH_H

#include <wx/textctrl.h>

#include "VrnDspWxDlg.h"

/* What the two dialogs share: the Find field, the last searched text, the */
/* position of the last match and the window searched.                      */
class VrnDspWxDlgTextFindClass : public VrnDspWxDlgClass {
public:
    wxTextCtrl *FindCtrl;
    wxString LastText;
    long SearchPos = 0;
    wxWindow *TextWindow;

    /* The position of the match selected, -1 when there was none.           */
    long FindNext();

protected:
    VrnDspWxDlgTextFindClass(wxWindow *TextWindow, const char *TitleStart, const char *Name, bool Scroll);
    wxTextCtrl *NewField(bool ProcessEnter);
    ~VrnDspWxDlgTextFindClass() override;

private:
    bool Scroll;
};

class VrnDspWxDlgSearchClass : public VrnDspWxDlgTextFindClass {
public:
    explicit VrnDspWxDlgSearchClass(wxWindow *TextWindow);
};

class VrnDspWxDlgReplaceClass : public VrnDspWxDlgTextFindClass {
public:
    wxTextCtrl *ReplaceCtrl;
    explicit VrnDspWxDlgReplaceClass(wxWindow *TextWindow);
    void Replace();
};

/* Actions 262 and 263: the window's one dialog of the kind, shown and     */
/* repainted. NULL when the window holds no text.                           */
VrnDspWxDlgSearchClass *VrnDspTextWindowFind(wxWindow *TextWindow);
VrnDspWxDlgReplaceClass *VrnDspTextWindowReplace(wxWindow *TextWindow);

#endif /* VRN_DSP_WX_DLG_SEARCH_H */
