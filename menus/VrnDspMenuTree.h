/*****************************************************************************
* The menu tree of the configuration's MenuBinding triples (entry path,     *
* action name, options). A path names its parents with '.', "\\." being a  *
* dot of the name; the first entry names the root, later top-level entries  *
* are its siblings. Options: "Type:" with a widget word or "WIDGET", then   *
* "ShowText:", "BGRGB:", "FGRGB:", "Caption:", "Size", "RadioMajorDim",     *
* "Dimension", "Width", "Height", "PopupWidth", "PopupHeight", "Columns",  *
* "VerticalGap", "HorizontalGap", "MinValue" and "MaxValue", each followed *
* by one separator character and its value. Bad entries are logged and    *
* left out; the rest of the tree is built.                                  *
*****************************************************************************/
#ifndef VRN_DSP_MENU_TREE_H
#define VRN_DSP_MENU_TREE_H

#include "VrnDspWidgetNodes.h"

/* The tree of the global configuration's MenuBinding, or NULL when no     */
/* entry was taken. The caller owns it.                                    */
VrnDspWidgetNodeStruct *VrnDspBuildMenuTree();
/* Adds the entry Path of Action with its Options under Root.              */
void VrnDspParseMenuEntry(const char *Action, VrnDspWidgetNodeStruct *Root, const char *Path, const char *Options);

#endif /* VRN_DSP_MENU_TREE_H */
