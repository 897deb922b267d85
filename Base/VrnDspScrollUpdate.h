/*****************************************************************************
* A horizontal scroll bar used as a jog control for a positive factor: the  *
* thumb's distance g from the middle m (half the range minus 1) scales the *
* factor by (1 + Step)^g when the thumb moved up since it was last seen,  *
* else by (1 - Step)^g, not below Min; the factor is kept at most Max and  *
* shown in Text with Format. Step turns sign for a negative factor. GUI   *
* thread only.                                                              *
*****************************************************************************/
#ifndef VRN_DSP_SCROLL_UPDATE_H
#define VRN_DSP_SCROLL_UPDATE_H

class wxScrollBar;
class wxTextCtrl;

/* Last: the thumb position seen last, updated. A thumb where it was last  */
/* seen only shows the value. A missing bar or text logs an error.         */
void VrnDspScrollUpdate(wxScrollBar *Bar, int *Last, double Step, double Min, double Max, const char *Format,
                        double *Value, wxTextCtrl *Text);

#endif /* VRN_DSP_SCROLL_UPDATE_H */
