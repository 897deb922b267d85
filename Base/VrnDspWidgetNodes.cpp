/* Control kinds and menu-tree nodes. */
#include "VrnDspWidgetNodes.h"

#include <climits>
#include <cstring>
#include <strings.h>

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

VrnDspWidgetType VrnDspWidgetTypeByName(const char *Word)
{
    static const struct {
        const char *Word;
        VrnDspWidgetType Type;
    } Words[] = {
        {"REGULAR", VRN_DSP_WIDGET_REGULAR},     {"CHECKBOX", VRN_DSP_WIDGET_CHECKBOX},
        {"RADIOBOX", VRN_DSP_WIDGET_RADIOBOX},   {"SELECTION", VRN_DSP_WIDGET_SELECTION},
        {"TEXT", VRN_DSP_WIDGET_TEXT},           {"INTEGER", VRN_DSP_WIDGET_INTEGER},
        {"REAL", VRN_DSP_WIDGET_REAL},           {"VECTOR", VRN_DSP_WIDGET_VECTOR},
        {"SEPARATOR", VRN_DSP_WIDGET_SEPARATOR}, {"TAB", VRN_DSP_WIDGET_TAB},
        {"MENU", VRN_DSP_WIDGET_MENU},           {"GRID", VRN_DSP_WIDGET_GRID},
    };
    // Whole words are compared, so "INT" does not match "INTEGER". A null word matches no entry
    // and falls through to the undefined kind.
    for (const auto &w : Words)
        if (Word != nullptr && strcasecmp(Word, w.Word) == 0)
            return w.Type;
    return VRN_DSP_WIDGET_UNDEFINED;
}

bool VrnDspNodeColourIsSet(const VrnDspNodeColourStruct &Colour)
{
    // Read is not consulted: white given explicitly still counts as unset, while {255, 255, 254}
    // counts as set.
    return Colour.Rgb[0] != 255 || Colour.Rgb[1] != 255 || Colour.Rgb[2] != 255;
}

VrnDspWidgetNodeStruct *VrnDspWidgetNodeInit(VrnDspWidgetNodeStruct *Node)
{
    // Must come first, since it would wipe the defaults below. It also ends both texts and clears
    // both links, and is valid only while the struct holds plain data.
    std::memset(Node, 0, sizeof(*Node));
    Node->ActionId = -1;
    Node->Type = VRN_DSP_WIDGET_UNDEFINED;
    // Not INT_MIN, so the range is symmetric and either limit can be negated without overflow.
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
    // strncpy adds no terminator to a longer name; the zeroed bytes at index 254 and 255 provide
    // it. A 300-character name keeps its first 254.
    if (Name != nullptr)
        std::strncpy(Node->Name, Name, 254);
    return Node;
}

void VrnDspWidgetNodeFree(VrnDspWidgetNodeStruct *Node)
{
    /* Siblings are walked in a loop so a long row cannot exhaust the stack. */
    while (Node != nullptr) {
        // Read before the delete, as the link lies inside the freed node. Only nesting recurses.
        VrnDspWidgetNodeStruct *Next = Node->Next;
        VrnDspWidgetNodeFree(Node->Child);
        delete Node;
        Node = Next;
    }
}

VrnDspWidgetNodeStruct *VrnDspFindTreeNodeById(VrnDspWidgetNodeStruct *Node, int ActionId)
{
    for (; Node != nullptr; Node = Node->Next) {
        // Searching for -1 finds the first node that still has the default id.
        if (Node->ActionId == ActionId)
            return Node;
        if (VrnDspWidgetNodeStruct *Found = VrnDspFindTreeNodeById(Node->Child, ActionId))
            return Found;
    }
    return nullptr;
}
