/*
 * Converts between toolkit colours and byte channels, draws labelled swatches and presets the
 * colour chooser. Only VrnDspPickColour keeps state: it refills one static object on each call, so
 * a reference from an earlier call shows the later colour.
 */
#include "VrnDspWxUtils.h"

#include <algorithm>

#include <wx/dcmemory.h>

unsigned char *VrnDspColourToRGBA(const wxColour &Colour, unsigned char Out[4])
{
    Out[0] = Colour.Red();
    Out[1] = Colour.Green();
    Out[2] = Colour.Blue();
    Out[3] = Colour.Alpha();
    return Out;
}

wxColour VrnDspColourFromRGB(const unsigned char Rgb[3])
{
    return wxColour(Rgb[0], Rgb[1], Rgb[2], 255);
}

wxBitmap VrnDspMakeColourBitmap(const char *Name, const VrnDspRGBAStruct &Colour, int Width, int Height)
{
    // A size of zero or less still gives a bitmap of at least one pixel each way.
    wxBitmap Bitmap(std::max(Width, 1), std::max(Height, 1));
    wxMemoryDC Dc(Bitmap);
    Dc.SetBackground(wxBrush(wxColour(Colour.R, Colour.G, Colour.B)));
    Dc.Clear();
    // Pure red gives 76.5, cut to 76, and so white text.
    int Luminance = static_cast<int>(0.3 * Colour.R + 0.6 * Colour.G + 0.1 * Colour.B);
    Dc.SetTextForeground(Luminance <= 128 ? *wxWHITE : *wxBLACK);
    Dc.SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    wxString Label = wxString::FromUTF8(Name != nullptr ? Name : "");
    wxSize Text = Dc.GetTextExtent(Label);
    Dc.DrawText(Label, (Width - Text.x) / 2, (Height - Text.y) / 2);
    // The bitmap has to be released from the drawing context before it is used elsewhere.
    Dc.SelectObject(wxNullBitmap);
    return Bitmap;
}

wxColourData &VrnDspPickColour(const unsigned char Rgb[3])
{
    static wxColourData Data;
    // The floor of 127 avoids dividing by zero for black and keeps dark ramps dark: a channel of
    // 50 ends at 50 * 240 / 127 = 94. No channel exceeds M, so results stay at 240 or less and fit
    // a byte.
    int M = std::max({static_cast<int>(Rgb[0]), static_cast<int>(Rgb[1]), static_cast<int>(Rgb[2]), 127});
    Data.SetChooseFull(true);
    Data.SetColour(wxColour(Rgb[0], Rgb[1], Rgb[2], 255));
    for (int i = 0; i < 16; i++)
        Data.SetCustomColour(i, wxColour(static_cast<unsigned char>(Rgb[0] * i * 16 / M),
                                         static_cast<unsigned char>(Rgb[1] * i * 16 / M),
                                         static_cast<unsigned char>(Rgb[2] * i * 16 / M), 255));
    return Data;
}
