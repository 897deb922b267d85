/*
 * Sets colours and font size on a text-like window through a mix-in that is no wxWindow itself:
 * the setters cross-cast to wxWindow and do nothing on other objects.
 */
#include "VrnDspWxTextBasedWindow.h"

#include <wx/font.h>
#include <wx/window.h>

wxColour VrnDspColourFromRGB(unsigned Rgb)
{
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return wxColour(Rgb & 0xff, (Rgb >> 8) & 0xff, (Rgb >> 16) & 0xff, 255);
}

void VrnDspWxTextBasedWindowClass::SetBackgroundRGB(unsigned Rgb)
{
    if (auto *W = dynamic_cast<wxWindow *>(this); W != nullptr)
        W->SetBackgroundColour(VrnDspColourFromRGB(Rgb));
}

void VrnDspWxTextBasedWindowClass::SetFontSize(int Points)
{
    if (auto *W = dynamic_cast<wxWindow *>(this); W != nullptr) {
        W->SetFont(wxFont(wxFontInfo(Points)));
    }
}

void VrnDspWxTextBasedWindowClass::SetForegroundRGB(unsigned Rgb)
{
    if (auto *W = dynamic_cast<wxWindow *>(this); W != nullptr)
        W->SetForegroundColour(VrnDspColourFromRGB(Rgb));
}
