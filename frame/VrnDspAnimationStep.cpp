/* The settings records applied to the scene, and one animation step.      */
#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspFrame.h"

void VrnDspFrameClass::ApplyAxesSettings()
{
    DB->ActivateAxes(AxesRec);
}

void VrnDspFrameClass::ApplyGridSettings()
{
    DB->RebuildGridGeometry();
}

void VrnDspFrameClass::SetAnimationTime(double t)
{
    AnimTime = t;
    AnimRunning = true;
}

void VrnDspFrameClass::SetupMovieCapture(const char *ImageRequest, gr::IMovieRecorder *MovieRequest, double Time)
{
    bool WithImage = ImageRequest != nullptr && *ImageRequest != 0;
    bool Requested = WithImage || MovieRequest != nullptr;
    {
        /* No view renders a half-posed scene.                              */
        wxMutexLocker Lock(FrameMutex);
        DB->EvalSceneAnimation(Time);
    }
    bool Given = false;
    for (gr::OglWindow *View : OglWindows) {
        if (View->ActiveFlag) {
            if (WithImage)
                View->PendingImage = ImageRequest;
            if (MovieRequest != nullptr)
                View->PendingMovie = MovieRequest;
            Given = true;
        }
        View->Refresh(false);
    }
    /* The panels show the played values and take no edits meanwhile.    */
    UpdateOglWinPanel();
    EnablePlaybackPanels(false);
    if (Requested && !Given)
        TarvexLogWarnPrintf("No window is in focus to save movie/images.\n");
}
