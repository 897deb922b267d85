/*****************************************************************************
* The animations manager: a pane docked at the bottom of the main window    *
* that shows the strips of one graph source over a time axis (the graph     *
* view, immediate-mode OpenGL) beside a column of buttons. Strips are       *
* selected (Ctrl toggles), moved by their body and stretched by their       *
* edges with the left button; while an animation plays a click or drag      *
* sets the animation time instead. The main window keeps at most one       *
* manager and hands it new sources. GUI thread only.                         *
*****************************************************************************/
#ifndef VRN_DSP_ANIM_MNGR_H
#define VRN_DSP_ANIM_MNGR_H

#include <memory>
#include <string>
#include <vector>

#include <wx/aui/aui.h>
#include <wx/button.h>
#include <GL/glew.h> /* Before the toolkit pulls in gl.h. */
#include <wx/glcanvas.h>
#include <wx/panel.h>

#include "VrnDspAnimGraph.h"
#include "VrnDspPanel.h"

class VrnDspAnimationHostClass;
class VrnDspAnimMngrMainPanelClass;
class VrnDspAnimMngrPanelClass;

/* The strip layout and the mapping between time and view coordinates     */
/* (both axes -1 to 1, y up; the visible range fills x -0.6 to 0.9).       */
struct VrnDspAnimStripLayoutStruct {
    double Start = 0.0, End = 1.0;
    int Total = 0, First = 0, Visible = 0;
    double Height = 0.2;

    /* Lays out Total strips in a view PixelHeight high.                    */
    void Layout(int NumStrips, int PixelHeight);
    double XOfTime(double t) const { return (t - Start) / (End - Start) * 1.5 - 0.6; }
    double TimeOfX(double x) const { return Start + (x + 0.6) / 1.5 * (End - Start); }
    /* Drawing y of the bottom of visible strip i.                          */
    double StripBottom(int i) const { return 0.8 - Height * (i + 1); }
};

class VrnDspAnimMngrOglWindowClass : public wxGLCanvas {
public:
    enum { DRAG_BODY = 0, DRAG_START = 1, DRAG_END = 2 };

    VrnDspAnimMngrOglWindowClass(VrnDspAnimMngrMainPanelClass *Mngr, wxWindow *Parent, const wxPoint &Pos,
                                 const wxSize &Size);
    ~VrnDspAnimMngrOglWindowClass() override;

    /* The visible range from the strips' intervals around the animation   */
    /* time, zoomed; an empty range is widened to one either side.         */
    void FitTimeRange();
    void Redraw(bool ForPaint);
    void SetVisibleRange(double Start, double End);
    double VisibleStart() const { return Lay.Start; }
    double VisibleEnd() const { return Lay.End; }
    /* Selected strip indices in selection order.                           */
    const std::vector<int> &Selection() const { return Selected; }
    void ClearSelection() { Selected.clear(); }

private:
    VrnDspAnimMngrMainPanelClass *Mngr;
    wxGLContext *Context = nullptr;
    int ClientHeight = 1, ClientWidth = 1;
    VrnDspAnimStripLayoutStruct Lay;
    std::vector<int> Selected;
    double PointerX = 0.0, PointerY = 0.0, PressX = 0.0;
    VrnDspAnimDomainType PressDomain{0.0, 0.0};
    int Hot = -1;
    int DragMode = DRAG_BODY;
    /* The body offset applied by the drag so far (strips other than the   */
    /* one under the pointer move by its increments).                       */
    double LastOffset = 0.0;
    double Zoom = 1.0;

    std::vector<VrnDspAnimDomainType> Domains();
    void HitTest(const std::vector<VrnDspAnimDomainType> &Domains);
    void Drag(const std::vector<VrnDspAnimDomainType> &Domains);
    void SetTimeFromPointer();
    bool OverUpArrow() const;
    bool OverDownArrow() const;
    void DrawText(double x, double y, const char *Text);
    void OnPaint(wxPaintEvent &Event);
    void OnMouse(wxMouseEvent &Event);
    void OnKeyDown(wxKeyEvent &Event);
    wxDECLARE_EVENT_TABLE();
};

class VrnDspAnimMngrPanelClass : public VrnDspPanelClass {
public:
    enum {
        ID_CREATE_TRANSFORM = 0,
        ID_CREATE_PROP = 1,
        ID_EDIT = 3,
        ID_REMOVE = 4,
        ID_SET_DOMAIN = 5,
        ID_TEST = 6,
        ID_HELP = 7,
        ID_CLOSE = 8
    };

    VrnDspAnimMngrPanelClass(wxWindow *Parent, VrnDspAnimMngrMainPanelClass *Mngr);
    /* Enables the buttons for the current source and sets the tooltips.  */
    void UpdateButtons();

private:
    VrnDspAnimMngrMainPanelClass *Mngr;
    wxButton *TestButton, *CreateTransformButton, *CreatePropButton, *SetDomainButton, *EditButton, *RemoveButton,
        *HelpButton, *CloseButton;
    void OnButton(wxCommandEvent &Event);
    wxDECLARE_EVENT_TABLE();
};

class VrnDspAnimMngrMainPanelClass : public wxPanel {
public:
    /* Takes Source over. */
    VrnDspAnimMngrMainPanelClass(wxWindow *Parent, VrnDspAnimationHostClass *Frame, VrnDspAnimGraphClass *Source);
    ~VrnDspAnimMngrMainPanelClass() override;
    /* Hiding first tells the main window the manager is gone and ends a   */
    /* running test.                                                        */
    bool Show(bool Show = true) override;

    /* Takes Source over (the previous one goes unless it is the same),    */
    /* empties the selection, fits the range and refreshes.                 */
    void SetGraph(VrnDspAnimGraphClass *Source);
    VrnDspAnimGraphClass *Graph() const { return Source.get(); }
    VrnDspAnimationHostClass *Frame() const { return MainFrame; }
    VrnDspAnimMngrOglWindowClass *GraphView() const { return View; }
    /* The animation test: the animation control panel is open.            */
    bool Testing() const;
    /* Opens or closes the animation control panel.                        */
    void ToggleTest();
    /* The panel opened (the range fitted) or closed (the view redrawn);   */
    /* the buttons follow.                                                  */
    void TestStateChanged(bool Open);
    /* An animation is being applied to the scene.                          */
    bool AnimationActive() const;
    /* The visible time range asked for with the domain dialog.            */
    void RunSetDomain();
    /* A manager action (its help text shown in the status bar first).     */
    void RunAction(int Id);

private:
    VrnDspAnimationHostClass *MainFrame;
    wxAuiManager Manager;
    VrnDspAnimMngrPanelClass *Buttons = nullptr;
    VrnDspAnimMngrOglWindowClass *View = nullptr;
    std::unique_ptr<VrnDspAnimGraphClass> Source;
};

/* The manager's help page (HTML).                                         */
std::string VrnDspAnimMngrHelpPage();

#endif /* VRN_DSP_ANIM_MNGR_H */
