/*****************************************************************************
* VrnDspWxPanelTitleTextCtrlClass: the read-only, bold, centred title line   *
* at the top of a panel or dialog. Plain titles sit on light grey (230, 230, *
* 230), others on (210, 210, 240); dark text is (70, 70, 0), else brown     *
* (120, 70, 0). Its tooltip is the title without the segments between two   *
* "\'" marks. The mouse neither selects nor edits it: every mouse event    *
* over it ends there.                                                        *
*****************************************************************************/
#ifndef VRN_DSP_WX_PANEL_TITLE_TEXT_CTRL_H
#define VRN_DSP_WX_PANEL_TITLE_TEXT_CTRL_H

#include <wx/textctrl.h>

class VrnDspWxPanelTitleTextCtrlClass : public wxTextCtrl {
public:
    bool FunctionPanel, Plain;
    wxString HelpName;

    VrnDspWxPanelTitleTextCtrlClass(const wxSize &Size, const wxString &Title, bool FunctionPanel, bool Plain,
                                    bool DarkText, wxWindow *Parent, const wxString *HelpName,
                                    const wxString &WindowName);
};

/* The title without every "\'...\'" segment (an unclosed opening mark     */
/* loses only its two characters).                                          */
wxString VrnDspTitleToolTip(const wxString &Title);

#endif /* VRN_DSP_WX_PANEL_TITLE_TEXT_CTRL_H */
