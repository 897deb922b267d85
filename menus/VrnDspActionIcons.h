/*****************************************************************************
* Icons of actions and modelling functions. A built-in action's icon is the *
* image file its name is bound to by IconBinding, read from the toolbar     *
* folder (AppToolBarsDir); a modelling function's is the XPM picture of its *
* table record; anything else shows the built-in 32 x 32 default picture.  *
* GUI thread only.                                                          *
*****************************************************************************/
#ifndef VRN_DSP_ACTION_ICONS_H
#define VRN_DSP_ACTION_ICONS_H

class wxBitmap;
class wxImage;

/* The image of the first IconBinding pair named exactly Name, read in any */
/* format the toolkit knows; NULL without a pair, and NULL with "Icons:    */
/* Failed to read Icon named ..." logged when the file is no image. The    */
/* caller deletes it.                                                       */
wxImage *VrnDspReadIcon(const char *Name);
/* A new Size x Size bitmap of the action's or function's icon (scaled     */
/* unless it has that size); the caller deletes it.                        */
wxBitmap *VrnDspActionBitmap(int Id, int Size);
/* The 32 x 32 default picture. */
wxImage VrnDspDefaultActionImage();

#endif /* VRN_DSP_ACTION_ICONS_H */
