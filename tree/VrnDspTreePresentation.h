/*****************************************************************************
* How nodes are shown in the scene tree and the dependency window: the     *
* expansion, expander, font and colour of a node's items (and, Recursive,  *
* of the items below them), and expanding the path to a named item. A      *
* NULL tree or node does nothing. GUI thread only.                          *
*****************************************************************************/
#ifndef VRN_DSP_TREE_PRESENTATION_H
#define VRN_DSP_TREE_PRESENTATION_H

class VrnDspDbObjectClass;
class VrnDspDependencyWindowClass;
class VrnDspHierarchyWindowClass;

/* Expands or collapses the node's item and every item below it in tree    */
/* TreeId (6000 the scene tree, 7000 the dependency window; any other id   */
/* does nothing), children first; a node without an item: the whole tree.  */
void VrnDspSetTreeItemState(VrnDspHierarchyWindowClass *HierarchyWindow, VrnDspDependencyWindowClass *Graph,
                            VrnDspDbObjectClass *Node, int TreeId, bool Expand);
/* The scene-tree items of a node with children (or a folder) and below it */
/* show an expander (Mark) or none (and collapse).                          */
void VrnDspSetTreeItemExpander(VrnDspHierarchyWindowClass *HierarchyWindow, VrnDspDbObjectClass *Node, bool Mark);
void VrnDspSetTreeItemStyle(VrnDspHierarchyWindowClass *HierarchyWindow, VrnDspDbObjectClass *Node, bool Italic,
                            bool Recursive);
void VrnDspSetTreeItemWeight(VrnDspHierarchyWindowClass *HierarchyWindow, VrnDspDbObjectClass *Node, bool Bold,
                             bool Recursive);
/* PointSize -1: the tree's own font size.                                  */
void VrnDspSetTreeItemSize(VrnDspHierarchyWindowClass *HierarchyWindow, VrnDspDbObjectClass *Node, int PointSize,
                           bool Recursive);
void VrnDspSetTreeItemColour(VrnDspHierarchyWindowClass *HierarchyWindow, VrnDspDbObjectClass *Node, unsigned char R,
                             unsigned char G, unsigned char B, bool Recursive);
/* Expands the path to the first item labelled Name (any case), depth      */
/* first from the root; false when there is none.                          */
bool VrnDspExpandTreeToName(VrnDspHierarchyWindowClass *HierarchyWindow, const char *Name);

#endif /* VRN_DSP_TREE_PRESENTATION_H */
