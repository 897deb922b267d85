/*****************************************************************************
* VrnDspWxTextBasedWindowClass: how the main window sets the colours and    *
* font size of every text-like window (script windows, output panes, the   *
* scene and dependency trees). A mix-in without data: each operation finds *
* the toolkit window the object is at run time and sets it there.          *
* Colours are packed 0x00BBGGRR, alpha always 255.                          *
*****************************************************************************/
#ifndef VRN_DSP_WX_TEXT_BASED_WINDOW_H
#define VRN_DSP_WX_TEXT_BASED_WINDOW_H

class wxColour;

class VrnDspWxTextBasedWindowClass {
public:
    virtual ~VrnDspWxTextBasedWindowClass() = default;
    virtual void SetBackgroundRGB(unsigned Rgb);
    /* A fresh default font of that size: face, weight and style go.     */
    virtual void SetFontSize(int Points);
    virtual void SetForegroundRGB(unsigned Rgb);
};

/* The toolkit colour of a packed 0x00BBGGRR colour. */
wxColour VrnDspColourFromRGB(unsigned Rgb);

#endif /* VRN_DSP_WX_TEXT_BASED_WINDOW_H */
