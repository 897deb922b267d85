/*****************************************************************************
* What the function tabs, the menu tree, the toolbars, the icons and the   *
* menu event handler need of the main window beyond what every family     *
* does: its actions (running one, and the name, help text and handler of   *
* an id), its function tabs and their menu parameters, the used-icons      *
* toolbar's size, and its menu commands.                                    *
*                                                                            *
* Every operation is pure virtual; the main window implements them and     *
* installs itself as VrnDspGlblMenusHost while it lives (NULL otherwise).  *
* GUI thread only.                                                          *
*****************************************************************************/
#ifndef VRN_DSP_MENUS_HOST_H
#define VRN_DSP_MENUS_HOST_H

#include "VrnDspActionValue.h"
#include "VrnDspMainWindowHost.h"

class wxCommandEvent;
class wxMenu;
class VrnDspDbObjectClass;
class VrnDspMenuTabClass;
struct VrnDspWidgetNodeStruct;

class VrnDspMenusHostClass : public VrnDspMainWindowHostClass {
public:
    /* ---- Actions ----                                                    */
    /* Runs a built-in action with a handler or, from 11000 on, a modelling */
    /* function; a querying Value gets the control kind into *Type.         */
    virtual void DoAction(int Id, int *Type, VrnDspActionValueStruct *Value) = 0;
    /* The id of a built-in action (exact name) or a registered function    */
    /* (string id); -1, logged with Origin, for an empty or unknown name.   */
    virtual int ActionIdByName(const char *Name, const char *Origin) = 0;
    /* The built-in action's name, else the registered function's string    */
    /* id, else NULL.                                                        */
    virtual const char *ActionName(int Id) = 0;
    /* The action's description, else the registered function's tooltip,   */
    /* else NULL.                                                            */
    virtual const char *ActionTooltip(int Id) = 0;
    /* A built-in action with a callback or an index callback. */
    virtual bool ActionHasHandler(int Id) = 0;

    /* ---- Function tabs, toolbars and menus ----                         */
    /* The function tabs; NULL in single-action mode and before they exist. */
    virtual VrnDspMenuTabClass *MenuTab() const = 0;
    /* True once after a menu parameter was set from outside: the event    */
    /* the control then sends is swallowed.                                  */
    virtual bool TakeToolEventGuard() = 0;
    /* The value of the tab control of that id and kind into Area (512     */
    /* bytes), and a value written into every such control.                 */
    virtual bool GetMenuParameter(int Id, int Kind, unsigned char *Area) = 0;
    virtual bool SetMenuParameter(int Id, int Kind, VrnDspActionValueStruct Value) = 0;
    /* The most icons the used-icons toolbar holds. */
    virtual void SetMaxUsedIcons(int Max) = 0;
    /* A menu command: the popup's choice, a scene command of a node menu, */
    /* or the action.                                                        */
    virtual void OnMenuCommand(wxCommandEvent &Event) = 0;
    /* Items for Node and its later siblings appended to Menu; nothing      */
    /* without function tabs.                                                */
    virtual void AddActionMenuItems(wxMenu *Menu, VrnDspWidgetNodeStruct *Node, VrnDspDbObjectClass *SceneNode,
                                    int WindowKind) = 0;
};

extern VrnDspMenusHostClass *VrnDspGlblMenusHost;

#endif /* VRN_DSP_MENUS_HOST_H */
