/*****************************************************************************
* What the animation clock, the graph sources and the animations manager   *
* need of the main window beyond what the panels do: its playback record   *
* and animation time, the capture of frames and movies, its one manager    *
* window and the sources it hands it, the animated display properties of  *
* the focused view, the panels a strip opens, the interaction-mode readout *
* and the actions' help texts.                                             *
*                                                                            *
* Every operation is pure virtual; the main window implements them and     *
* installs itself as VrnDspGlblAnimationHost while it lives (NULL          *
* otherwise). GUI thread only.                                              *
*****************************************************************************/
#ifndef VRN_DSP_ANIMATION_HOST_H
#define VRN_DSP_ANIMATION_HOST_H

#include <vector>

#include "VrnDspPanelsHost.h"

namespace gr {
class IMovieRecorder;
class OglWindow;
} // namespace gr
class VrnDspAnimatableObjectClass;
class VrnDspAnimClockPanelClass;
struct VrnDspAnimClockStruct;
class VrnDspPanelAnimationClass;
class VrnDspAnimMngrMainPanelClass;
struct VrnDspAnimPlaybackStruct;

class VrnDspAnimationHostClass : public VrnDspPanelsHostClass {
public:
    /* ---- Playback ----                                                   */
    /* The playback record (NULL while none is set up); the record made    */
    /* with the defaults when missing.                                      */
    virtual VrnDspAnimPlaybackStruct *AnimPlayback() const = 0;
    virtual VrnDspAnimPlaybackStruct *EnsureAnimPlayback(VrnDspAnimClockPanelClass *Panel) = 0;
    virtual double AnimationTime() const = 0;
    /* Current time at Fraction of the range; shown once when stopped.     */
    virtual void SetAnimationTime(bool FromSlider, double Fraction) = 0;
    virtual bool AnimationRunning() const = 0;
    virtual void SetAnimationRunning(bool On) = 0;
    /* Playback restarted with Node's stored settings, else its own or its */
    /* kernel object's animation times.                                     */
    virtual void InitAnimTimesFromObject(VrnDspDbObjectClass *Node) = 0;
    /* Pause: the next step shows the time once more and ends playback.    */
    virtual void EnableAfterPlayback() = 0;
    /* The record deleted, the scene back in its static placement.         */
    virtual void EndAnimation() = 0;
    /* One animation step: the scene posed at Time, then the focused view  */
    /* gets the image name (NULL or "" none) and the movie recorder (not    */
    /* owned; NULL none) to serve after its next render.                    */
    virtual void SetupMovieCapture(const char *ImageRequest, gr::IMovieRecorder *MovieRequest, double Time) = 0;
    /* The step's last movie frame is written by the next render, which    */
    /* then closes the movie.                                               */
    virtual void CloseMovieAfterRender() = 0;
    virtual VrnDspAnimClockStruct &AnimClock() = 0;
    /* A range with start below end and a positive step; refused (logged)  */
    /* otherwise. The current time is clamped into a new range.            */
    virtual bool SetAnimTimes(double Start, double End, double Step) = 0;
    /* The play controls: direction, tenfold speed; the rewinds show the  */
    /* end they go to once and stop.                                        */
    virtual void AnimPlayForward() = 0;
    virtual void AnimPlayBackward() = 0;
    virtual void AnimPlayForwardFast() = 0;
    virtual void AnimPlayBackwardFast() = 0;
    virtual void AnimRewindToStart() = 0;
    virtual void AnimRewindToEnd() = 0;
    /* The focused view, else view 0 (Focused); movies and images are      */
    /* taken from it.                                                       */
    virtual gr::OglWindow *FocusedWindow(bool Focused) const = 0;

    /* ---- The animation control panel ----                               */
    /* NULL while closed. Opening raises an open panel ("Animation panel   */
    /* already open.") and refuses while an animation is shown; closing    */
    /* ends playback and discards the record (deferred to the end of the   */
    /* panel's refresh when it arrives during one).                         */
    virtual VrnDspPanelAnimationClass *AnimationPanel() const = 0;
    virtual void OpenAnimationPanel() = 0;
    virtual void CloseAnimationPanel() = 0;

    /* ---- The animations manager ----                                    */
    /* The manager window, NULL while closed; forgotten when it hides;     */
    /* hidden and destroyed with its pane.                                  */
    virtual VrnDspAnimMngrMainPanelClass *AnimMngr() const = 0;
    virtual void ForgetAnimMngr() = 0;
    virtual void CloseAnimMngr() = 0;
    virtual void ShowAnimMngrHelp() = 0;
    /* The manager on all geometry objects of the scene, on the focused    */
    /* view's display properties.                                           */
    virtual void OpenAnimMngrAllObjects() = 0;
    virtual void OpenAnimMngrWindowProps() = 0;
    /* The animated properties of the focused view (else view 0), as       */
    /* pointers into the scratch window set loaded from it.                 */
    virtual std::vector<VrnDspAnimatableObjectClass *> ActiveWindowAnimProps() = 0;
    /* The focused view's property of that exact name: its curve's domain, */
    /* its curve removed, or its curve made with the animation dialog.      */
    virtual void SetWindowPropAnimDomain(const char *Name, double t0, double t1) = 0;
    virtual void RemoveWindowPropAnim(const char *Name) = 0;
    virtual void CreateWindowPropAnim(const char *Name) = 0;

    /* ---- Panels, readouts and help ----                                 */
    /* The precise transformation panel (with KeyFrames for the key frames */
    /* of Object); the focused view's display-properties panel.            */
    virtual void OpenTransformPanel(int Mode, bool KeyFrames, VrnDspDbObjectClass *Object, bool Select) = 0;
    virtual void OpenActiveOglWinPanel() = 0;
    /* The interaction mode in status field 3. */
    virtual void ShowInteractionMode(bool Shift, bool Control, bool Alt, bool Tab, int Kind) = 0;
    /* Caps Lock: the mouse's alternative sensitivity on or off, shown in  */
    /* an open mouse-sensitivity panel.                                     */
    virtual void ToggleAltSensitivityMode() = 0;
    /* The help text of an action or modelling function, else NULL. */
    virtual const char *ActionTooltip(int Id) = 0;
};

extern VrnDspAnimationHostClass *VrnDspGlblAnimationHost;

#endif /* VRN_DSP_ANIMATION_HOST_H */
