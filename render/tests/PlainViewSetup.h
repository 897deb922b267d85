/* The view set-up pixel tests share: orthographic, looking down -Z from   */
/* (0, 0, 10) with y up, no anti-aliasing, fog or gradient, and a plain    */
/* background (20, 40, 60) that no test geometry uses.                      */
#ifndef GR_PLAIN_VIEW_SETUP_H
#define GR_PLAIN_VIEW_SETUP_H

#include "GrOglWindow.h"

inline void SetPlainOrthoView(gr::OglWindow *V)
{
    float Offset[3] = {0, 0, 10}, At[3] = {0, 0, 0};
    V->Camera->SetLookAt(Offset, At, 0, 1, 0);
    V->WinProps.Persp.Value = 0;
    V->WinProps.ClipPlnNear.Value = 0.1;
    V->WinProps.ClipPlnFar.Value = 100;
    V->WinProps.AntiAlias.Value = 0;
    V->WinProps.DepthCue.Value = 0;
    V->WinProps.GradientBgClr.Value = 0;
    V->WinProps.BgClr.Value = VrnDspRGBAColourStruct{20, 40, 60, 255, 1};
}

#endif /* GR_PLAIN_VIEW_SETUP_H */
