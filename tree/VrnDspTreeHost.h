/*****************************************************************************
* What the scene tree, the dependency window and the drop targets need of  *
* the main window beyond what every family does: its scene database, the   *
* highlight in the views, hiding and showing nodes and their interactive   *
* transformation, its scene tree, and loading a dropped script.            *
*                                                                            *
* Every operation is pure virtual; the main window implements them and     *
* installs itself as VrnDspGlblTreeHost while it lives (NULL otherwise).   *
* GUI thread only.                                                          *
*****************************************************************************/
#ifndef VRN_DSP_TREE_HOST_H
#define VRN_DSP_TREE_HOST_H

#include "VrnDspMainWindowHost.h"

class VrnDBClass;
class VrnDspDbObjectClass;
class VrnDspHierarchyWindowClass;

class VrnDspTreeHostClass : public VrnDspMainWindowHostClass {
public:
    virtual VrnDBClass *SceneDB() const = 0;
    /* The views highlight Node in that colour level (NULL: none). */
    virtual void HighlightObject(VrnDspDbObjectClass *Node, int ColourIndex) = 0;
    /* Hide or show a node; a scene or the grid also takes the grid's     */
    /* flags with it. A NULL node does nothing.                             */
    virtual void HideObject(int Redraw, VrnDspDbObjectClass *Node) = 0;
    virtual void ShowObject(int Redraw, VrnDspDbObjectClass *Node) = 0;
    /* Interactive transformation of Node on (Mode 2 or 3) unless ForceOff */
    /* or already on; off otherwise.                                        */
    virtual void ToggleObjectTransform(VrnDspDbObjectClass *Node, int Mode, bool ForceOff) = 0;
    /* The scene tree; NULL when the layout has none. */
    virtual VrnDspHierarchyWindowClass *GetHierarchyWindow() const = 0;
    /* A new input window holding the script file, run when asked. */
    virtual bool LoadScriptFile(const char *Path, bool Execute) = 0;
};

extern VrnDspTreeHostClass *VrnDspGlblTreeHost;

#endif /* VRN_DSP_TREE_HOST_H */
