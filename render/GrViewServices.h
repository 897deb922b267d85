/*****************************************************************************
* What a view needs of the main window to handle its input: focus, the     *
* status readouts, the pick with its selection and the plug-ins' handler   *
* stacks, the actions it does not run itself, the stroke record, the        *
* alternative sensitivity mode and the generic events. The main window     *
* implements every operation; views take no input while none is installed. *
* GUI thread only.                                                          *
*****************************************************************************/
#ifndef GR_VIEW_SERVICES_H
#define GR_VIEW_SERVICES_H

#include "GrMouseGesture.h"
#include "VrnDspPick.h"

class VrnDspDbObjectClass;
class wxImage;
struct VrnMdlrGenericEventStruct;

struct VrnDspCameraPropsStruct;

namespace gr {

class OglWindow;

/* One pick of a view: what it selects and the event it stands for.       */
struct OglPickRequestStruct {
    int x = 0, y = 0;
    int Modifiers = 15; /* 15: not a pointer event. */
    bool SelectObjects = false, SelectPolygons = false, Toggle = false;
    int ButtonCode = 0; /* 0: not a pointer event. */
};

class OglViewServicesClass {
public:
    virtual ~OglViewServicesClass() = default;

    /* The main window focuses View; Entering: the pointer came in (the    */
    /* scene tree then drops its focused item first).                      */
    virtual void FocusView(OglWindow *View, bool Entering) = 0;
    virtual void ShowInteractionMode(bool Shift, bool Control, bool Alt, bool Tab, int ButtonCode) = 0;
    virtual void ShowPickStatus(VrnDspDbObjectClass *Node) = 0;
    virtual void ShowCursorPosition(const VrnDspSelectionRecordStruct *Rec) = 0;
    /* Hits the scene at (x, y) (normalised) through M (projection times   */
    /* view, kernel form), applies the request's selection and offers the  */
    /* event to the plug-ins' mouse handlers; *Consumed tells whether one  */
    /* took it.                                                             */
    virtual void SelectObjectAtPick(VrnDspSelectionRecordStruct *Rec, const VrnMatType M,
                                    const OglPickRequestStruct &Request, bool *Consumed, OglWindow *View, double x,
                                    double y) = 0;
    virtual int NumMouseHandlers() = 0;
    virtual int NumKeyHandlers() = 0;
    /* Offers a key to the plug-ins' key handlers; true when one took it.  */
    virtual bool DispatchKeyEvent(int KeyCode, int Char, int Modifiers) = 0;
    /* An action the view does not run itself.                              */
    virtual void DoAction(int ActionId) = 0;
    virtual void FocusNextWindow() = 0;
    /* After a navigation step: the active camera follows the focused view */
    /* and everything is refreshed.                                         */
    virtual void NavigationDone() = 0;
    virtual void RefreshAll() = 0;
    virtual bool AltSensitivityMode() = 0;
    virtual void ToggleAltSensitivityMode() = 0;
    virtual VrnDspMouseGestureStruct &MouseGesture() = 0;
    /* Node's tree items take the highlight colour of Level (0: normal).   */
    virtual void ColourTreeItem(VrnDspDbObjectClass *Node, int Level) = 0;
    virtual void OpenWindowOptions(OglWindow *View) = 0;
    /* The processor of the record's kind, then the generic handlers from  */
    /* the top down; the record is deleted on every path.                   */
    virtual void DispatchGenericEvent(VrnMdlrGenericEventStruct *Rec) = 0;
    /* Every view takes the camera record.                                  */
    virtual void ApplyCameraToAllWindows(const VrnDspCameraPropsStruct *Camera) = 0;
    /* The main window's interaction-mode cursor image 1 to 8 (NULL for    */
    /* any other number).                                                   */
    virtual const wxImage *ModeCursorImage(int Index) = 0;
};

/* The installed services (NULL: none); returns the previous ones.         */
OglViewServicesClass *SetViewServices(OglViewServicesClass *Services);
OglViewServicesClass *ViewServices();

} /* namespace gr */

#endif /* GR_VIEW_SERVICES_H */
