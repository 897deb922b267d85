/*****************************************************************************
* Encodings of the views' set-up: one hex camera record (136 bytes, 272      *
* characters) per view, one property text with its "AnimProp" animations    *
* per view, and the toolbar-positions text ("name row position " for every  *
* toolbar pane in the layout manager's order).                              *
*****************************************************************************/
#ifndef VRN_DSP_VIEWS_SETUP_H
#define VRN_DSP_VIEWS_SETUP_H

#include <string>
#include <vector>

#include <wx/aui/aui.h>

#include "vorn/ip_types.h"

class VrnDspFrameClass;

std::vector<std::string> VrnDspEncodeCameraSetup(VrnDspFrameClass &Frame);
/* Texts gets one property text per view; the result holds each view's   */
/* animation list (the caller owns them; NULL for a view without any).    */
std::vector<IPObjectStruct *> VrnDspEncodeWindowsSetup(VrnDspFrameClass &Frame, std::vector<std::string> &Texts);
std::string VrnDspToolBarsPositions(wxAuiManager &Manager);

#endif /* VRN_DSP_VIEWS_SETUP_H */
