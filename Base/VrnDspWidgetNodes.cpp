/* Control kinds and menu-tree nodes. */
#include "VrnDspWidgetNodes.h"

#include <climits>
#include <cstring>

const char *VrnDspWidgetTypeName(int Code)
{
    switch (Code) {
    case VRN_DSP_WIDGET_REGULAR: return "Regular";
    case VRN_DSP_WIDGET_CHECKBOX: return "Checkbox";
    case VRN_DSP_WIDGET_RADIOBOX: return "Radiobox";
    case VRN_DSP_WIDGET_SELECTION: return "Selection";
    case VRN_DSP_WIDGET_TEXT: return "Text";
    case VRN_DSP_WIDGET_INTEGER: return "Integer";
    case VRN_DSP_WIDGET_REAL: return "Real";
    case VRN_DSP_WIDGET_VECTOR: return "Vector";
    case VRN_DSP_WIDGET_SEPARATOR: return "Separator";
    case VRN_DSP_WIDGET_TAB: return "Tab";
    case VRN_DSP_WIDGET_MENU: return "Menu";
    case VRN_DSP_WIDGET_GRID: return "Grid";
    default: return "Unknown";
    }
}

bool VrnDspNodeColourIsSet(const VrnDspNodeColourStruct &Colour)
{
    return Colour.Rgb[0] != 255 || Colour.Rgb[1] != 255 || Colour.Rgb[2] != 255;
}

VrnDspWidgetNodeStruct *VrnDspWidgetNodeInit(VrnDspWidgetNodeStruct *Node)
{
    std::memset(Node, 0, sizeof(*Node));
    Node->ActionId = -1;
    Node->Type = VRN_DSP_WIDGET_UNDEFINED;
    Node->MinValue = -INT_MAX;
    Node->MaxValue = INT_MAX;
    Node->RadioMajorDim = 'I';
    Node->Background = {{255, 255, 255}, 0};
    Node->Foreground = {{255, 255, 255}, 0};
    Node->ShowText = true;
    return Node;
}

VrnDspWidgetNodeStruct *VrnDspWidgetNodeInitNamed(VrnDspWidgetNodeStruct *Node, const char *Name)
{
    VrnDspWidgetNodeInit(Node);
    if (Name != nullptr)
        std::strncpy(Node->Name, Name, 254);
    return Node;
}

void VrnDspWidgetNodeFree(VrnDspWidgetNodeStruct *Node)
{
    /* Siblings are walked in a loop so a long row cannot exhaust the stack. */
    while (Node != nullptr) {
        VrnDspWidgetNodeStruct *Next = Node->Next;
        VrnDspWidgetNodeFree(Node->Child);
        delete Node;
        Node = Next;
    }
}
