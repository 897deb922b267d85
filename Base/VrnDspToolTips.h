/*****************************************************************************
* The program-wide tooltip table: one row (window id, text) per widget of   *
* the settings panels, the animation panel, the function panel's options   *
* and choosers and the transformation panel, from which every panel        *
* takes its tooltips once it has built its widgets. A widget that already  *
* has a tooltip keeps it; a widget whose id has no row gets none; the first *
* row of an id counts. Texts are 8-bit, converted with the current locale. *
* GUI thread only.                                                          *
*****************************************************************************/
#ifndef VRN_DSP_TOOL_TIPS_H
#define VRN_DSP_TOOL_TIPS_H

#include <cstdint>

#include <wx/window.h>

struct VrnDspToolTipRowStruct {
    int32_t Id;
    const char *Text;
};

extern const VrnDspToolTipRowStruct VrnDspToolTipTable[];
extern const int VrnDspToolTipTableSize;

/* The table's text for Id, else NULL. */
const char *VrnDspToolTipOfId(int Id);
/* Window takes the text of its id, unless it has a tooltip already. */
void VrnDspSetToolTipFromTable(wxWindow *Window);
/* Every window from Node on, and every window below each of them. */
void VrnDspSetToolTipsRecursive(wxWindowList::compatibility_iterator Node);
/* Every window below Window. */
void VrnDspSetToolTipsOfWindow(wxWindow *Window);

#endif /* VRN_DSP_TOOL_TIPS_H */
