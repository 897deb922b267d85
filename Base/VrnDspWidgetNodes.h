/*****************************************************************************
* The kinds of control that stand for an action or a menu parameter, and    *
* the nodes of the menu tree the configuration builds from its menu         *
* entries. A node owns its first child and its next sibling.                *
*****************************************************************************/
#ifndef VRN_DSP_WIDGET_NODES_H
#define VRN_DSP_WIDGET_NODES_H

enum VrnDspWidgetType {
    VRN_DSP_WIDGET_REGULAR = 0,
    VRN_DSP_WIDGET_UNKNOWN = 1, /* Menu tree only: the action's own kind. */
    VRN_DSP_WIDGET_CHECKBOX = 2,
    VRN_DSP_WIDGET_RADIOBOX = 3,
    VRN_DSP_WIDGET_SELECTION = 4,
    VRN_DSP_WIDGET_TEXT = 5,
    VRN_DSP_WIDGET_INTEGER = 6,
    VRN_DSP_WIDGET_REAL = 7,
    VRN_DSP_WIDGET_VECTOR = 8,
    VRN_DSP_WIDGET_SEPARATOR = 1000,
    VRN_DSP_WIDGET_TAB = 1001,
    VRN_DSP_WIDGET_MENU = 1002,
    VRN_DSP_WIDGET_GRID = 1003,
    VRN_DSP_WIDGET_UNDEFINED = 2000
};

/* "Regular", "Checkbox", ... "Grid"; "Unknown" for 1, 2000 and any code  */
/* not in the enumeration.                                                 */
const char *VrnDspWidgetTypeName(int Code);
/* The code of a configuration word ("REGULAR" ... "GRID", any case); 2000 */
/* for any other word. "WIDGET" is a menu entry's own word, not read here. */
VrnDspWidgetType VrnDspWidgetTypeByName(const char *Word);

/* A node's colour: red, green, blue and a byte set to 255 when the       */
/* configuration gave the colour. It counts as configured only when one   */
/* of its three bytes differs from 255.                                    */
struct VrnDspNodeColourStruct {
    unsigned char Rgb[3];
    unsigned char Read;
};
bool VrnDspNodeColourIsSet(const VrnDspNodeColourStruct &Colour);

struct VrnDspKeyBindingTripleStruct; /* {key text, window kind, action name}. */

struct VrnDspWidgetNodeStruct {
    VrnDspWidgetNodeStruct *Next;
    VrnDspWidgetNodeStruct *Child;
    char Name[256]; /* At most 254 characters: the label. */
    char Caption[256];
    int ActionId; /* -1 for separators, tabs, menus and grids. */
    VrnDspWidgetType Type;
    const VrnDspKeyBindingTripleStruct *KeyBinding;
    unsigned Size;
    unsigned PopupWidth, PopupHeight, Width, Height, Dimension, Columns, VerticalGap, HorizontalGap;
    int MinValue, MaxValue;
    char RadioMajorDim; /* 'I', or 'R' / 'C' for rows / columns. */
    VrnDspNodeColourStruct Background, Foreground;
    bool ShowText;
};

/* Every field of Node to its default (empty texts, id -1, type 2000, no   */
/* links, numbers 0, the full int range, 'I', white colours not read,      */
/* text shown); returns Node. The named form also copies at most 254      */
/* characters of Name.                                                     */
VrnDspWidgetNodeStruct *VrnDspWidgetNodeInit(VrnDspWidgetNodeStruct *Node);
VrnDspWidgetNodeStruct *VrnDspWidgetNodeInitNamed(VrnDspWidgetNodeStruct *Node, const char *Name);
/* Frees Node (made with new) with its children and the siblings after it. */
void VrnDspWidgetNodeFree(VrnDspWidgetNodeStruct *Node);
/* The first node from Node on with that action id, a node's children     */
/* searched before its later siblings; NULL when none.                     */
VrnDspWidgetNodeStruct *VrnDspFindTreeNodeById(VrnDspWidgetNodeStruct *Node, int ActionId);

#endif /* VRN_DSP_WIDGET_NODES_H */
