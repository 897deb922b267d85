/* The main window's side of the animation control panel: opening it on   */
/* the scene's animation times, and closing it, which ends playback.       */
#include "VrnDB.h"
#include "VrnDspAnimMngr.h"
#include "VrnDspDbObjectScene.h"
#include "VrnDspFrame.h"
#include "VrnDspPanelAnimation.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspPanelPreciseTransform.h"
#include "vorn/gm_anim.h"

namespace {

/* The times of the scene's animations: its display properties' and       */
/* channels' domains, else the kernel's animation time of its objects;     */
/* false when none is found.                                               */
bool SceneAnimTimes(VrnDBClass *DB, double *t0, double *t1)
{
    VrnDspDbObjectClass *Root = DB != nullptr && DB->ActiveScene != nullptr ? DB->ActiveScene->GeomRoot : nullptr;
    if (Root == nullptr)
        return false;
    if (Root->GetAnimTimeRange(t0, t1) && *t0 < *t1)
        return true;
    GMAnimationStruct K = {0, 0, 0, nullptr};
    GMAnimResetAnimStruct(&K);
    for (int i = 0; i < Root->NumChildren(); i++)
        GMAnimFindAnimationTime(&K, Root->Child(i)->Obj);
    bool Found = K.StartT != VORN_INFNTY && K.FinalT != -VORN_INFNTY && K.StartT < K.FinalT;
    if (Found)
        *t0 = K.StartT, *t1 = K.FinalT;
    /* Frees a command the objects' animation asked for.                   */
    GMAnimResetAnimStruct(&K);
    return Found;
}

} // namespace

VrnDspPanelAnimationClass *VrnDspFrameClass::AnimationPanel() const
{
    return dynamic_cast<VrnDspPanelAnimationClass *>(PanelOfType(VRN_DSP_PANEL_ANIMATION));
}

void VrnDspFrameClass::OpenAnimationPanel()
{
    VrnDspPanelAnimationClass *Panel = AnimationPanel();
    if (Panel != nullptr)
        TarvexLogWarnPrintf("Animation panel already open.\n");
    else if (AnimationRunning()) {
        TarvexLogErrPrintf("Cannot open animation panel during animation.\n");
        return;
    } else {
        wxAuiNotebook *Book = PanelNotebook();
        if (Book == nullptr) {
            TarvexLogErrPrintf("No notebook holds the scene tree: the panel cannot be opened.\n");
            return;
        }
        Panel = new VrnDspPanelAnimationClass(Book);
        Book->AddPage(Panel, "", true, VrnDspAnimButtonIcon(VrnDspPanelAnimationClass::ICON_PLAY_FORWARD, 16));
        Panel->Layout();
        SlotOf(VRN_DSP_PANEL_ANIMATION) = Panel;
        double t0 = 0.0, t1 = 1.0;
        if (!SceneAnimTimes(DB, &t0, &t1))
            t0 = 0.0, t1 = 1.0;
        SetAnimTimes(t0, t1, 0.001);
        Panel->UpdateFromState();
    }
    SelectPanelPage(Panel, nullptr);
    if (AnimMngrWin != nullptr)
        AnimMngrWin->TestStateChanged(true);
}

void VrnDspFrameClass::CloseAnimationPanel()
{
    VrnDspPanelAnimationClass *Panel = AnimationPanel();
    if (Panel == nullptr)
        return;
    if (Playback != nullptr && AnimMngrWin == nullptr)
        Playback->Stopped = true;
    EndAnimation();
    if (Panel->IsUpdating())
        Clock.CloseRequested = true;
    else
        ClosePanel(Panel, VRN_DSP_PANEL_ANIMATION, true, nullptr);
    if (AnimMngrWin != nullptr)
        AnimMngrWin->TestStateChanged(false);
    /* The key frames being edited show again as they stand.              */
    if (auto *Keys = dynamic_cast<VrnDspPanelPreciseTransformClass *>(PanelOfType(VRN_DSP_PANEL_TRANSFORM));
        Keys != nullptr && Keys->InAnimationMode() && Keys->KeyFrameList() != nullptr)
        Keys->KeyFrameList()->SetKeyFrames(Keys->KeyFrameRecord());
}
