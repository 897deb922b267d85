/*****************************************************************************
* What every family of windows below the main window needs of it: the      *
* main window as a toolkit window, its live and frozen state, the refresh  *
* and redraw steps, the settings record and the status bar. Each family's  *
* own host adds what only that family asks for (the script windows', the   *
* trees', the panels', the animation manager's, the menus').               *
*                                                                            *
* Every operation is pure virtual: the main window implements them. GUI    *
* thread only.                                                              *
*****************************************************************************/
#ifndef VRN_DSP_MAIN_WINDOW_HOST_H
#define VRN_DSP_MAIN_WINDOW_HOST_H

class wxWindow;
struct VrnDspConfigPropsStruct;

class VrnDspMainWindowHostClass {
public:
    virtual ~VrnDspMainWindowHostClass() = default;

    /* The main window as a toolkit window: the parent of boxes, the       */
    /* handler of calls made once an event has returned.                   */
    virtual wxWindow *MainWindow() = 0;
    virtual bool IsLive() const = 0;
    virtual bool IsFrozen() const = 0;
    /* Scene-change update of the function panels, then a redraw; nothing  */
    /* while not live or frozen.                                           */
    virtual void RefreshAll() = 0;
    virtual void RedrawAllWindows() = 0;
    /* The live settings record; with Src it is first overwritten with it. */
    virtual VrnDspConfigPropsStruct *ConfigProps(const VrnDspConfigPropsStruct *Src = nullptr) = 0;
    /* Text in a field of the status bar, logged at the status level. */
    virtual void StatusPrint(const char *Text, int Field) = 0;
};

#endif /* VRN_DSP_MAIN_WINDOW_HOST_H */
