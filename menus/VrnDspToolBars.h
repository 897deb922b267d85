/*****************************************************************************
* The dockable toolbars of the configuration's ToolBarsBinding pairs. A    *
* first text beginning with "TOOLBAR" opens a toolbar (its name follows the *
* word; options "BGRGB", "Size", "Layout" and, for the toolbar named        *
* "RecentlyUsedIcons", "MaxTools", each followed by one separator          *
* character and its value); any other first text is a tool of the toolbar  *
* opened last: "SEPARATOR" or an action name with its own "Size". Bad      *
* pairs are logged and left out. GUI thread only.                           *
*****************************************************************************/
#ifndef VRN_DSP_TOOL_BARS_H
#define VRN_DSP_TOOL_BARS_H

#include <vector>

class wxAuiToolBar;
class wxWindow;

/* With ToolBarActive on, one toolbar per "TOOLBAR" pair on Parent, filled; */
/* none when filling fails or the setting is off.                          */
std::vector<wxAuiToolBar *> VrnDspCreateToolBars(wxWindow *Parent);
/* Fills the toolbars in order; false when ToolBarsBinding is absent.      */
bool VrnDspBuildToolBars(const std::vector<wxAuiToolBar *> &ToolBars);
/* The first texts of ToolBarsBinding that begin with "TOOLBAR".           */
int VrnDspConfigCountToolBars();
/* The name of the toolbar of the recently used icons.                      */
extern const char VrnDspUsedIconsToolBarName[];
/* The size of a toolbar's icons: its first tool's (16 without tools).     */
int VrnDspToolBarIconSize(wxAuiToolBar *Bar);

#endif /* VRN_DSP_TOOL_BARS_H */
