/*
 * Creates the small controls that panels share. The button's swatches are drawn by
 * VrnDspMakeColourBitmap, both for the blank start and for later colours, while the spin field is
 * measured after its creation and then enlarged where needed.
 */
#include "VrnDspPanelWidgets.h"

#include <algorithm>

#include <wx/statbox.h>

#include "VrnDspWxUtils.h"

namespace {

wxBitmap BlankSwatch(const wxSize &Size)
{
    VrnDspRGBAStruct Black;
    Black.R = Black.G = Black.B = Black.A = 0;
    // A side of 0 or -1 (the toolkit's default) becomes 1, since a bitmap needs a positive size.
    return VrnDspMakeColourBitmap("", Black, std::max(Size.x, 1), std::max(Size.y, 1));
}

} // namespace

VrnDspWxBitmapButton::VrnDspWxBitmapButton(wxWindow *Parent, int Id, const wxBitmap *Bitmap, const wxSize &Size,
                                           const wxString &Name)
    : wxBitmapButton(Parent, Id, Bitmap != nullptr ? *Bitmap : BlankSwatch(Size), wxDefaultPosition, Size,
                     wxBU_AUTODRAW, wxDefaultValidator, Name)
{
}

void VrnDspWxBitmapButton::SetColorBitmap(const VrnDspRGBAStruct &Colour, bool Set, const char *Label)
{
    wxSize Size = GetSize();
    // The flag is changed in a copy, so the caller's entry keeps its own.
    VrnDspRGBAStruct C = Colour;
    C.Set = Set ? 1 : 0;
    SetBitmapLabel(VrnDspMakeColourBitmap(Label, C, Size.x - 8, Size.y - 8));
}

VrnDspColoredStaticBoxSizer::VrnDspColoredStaticBoxSizer(int Orientation, wxWindow *Parent, const wxString &Label)
    : wxStaticBoxSizer(Orientation, Parent, Label)
{
    // The "Own" variant keeps child windows of the box from inheriting the red.
    GetStaticBox()->SetOwnForegroundColour(wxColour(200, 0, 0, 255));
}

wxSpinCtrl *VrnDspNewSpinCtrl(wxWindow *Parent, int Id, const wxSize &Size, long Style, int Min, int Max, int Initial)
{
    auto *Spin = new wxSpinCtrl(Parent, Id, wxString::Format("%d", Initial), wxDefaultPosition, Size, Style, Min, Max,
                                Initial, "wxSpinCtrl");
    /* Sizers lay out from the minimum, tool bars from the size.           */
    const wxSize Best = Spin->GetBestSize(), Fit(std::max(Size.x, Best.x), std::max(Size.y, Best.y));
    // Each side is the larger of the two: Size 60 by 30 with a best size of 90 by 24 gives 90 by
    // 30.
    Spin->SetMinSize(Fit);
    Spin->SetSize(Fit);
    return Spin;
}
