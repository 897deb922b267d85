/*
 * Turns a mouse stroke over a picture into a list of colours and shows that list as a continuous
 * bar. Mouse events change the map and ask for a repaint; OnPaint then redraws everything from the
 * map, so the map is the one state that the handlers share. GetRGBFromFloat is the common lookup,
 * used by the painted bar and by the polygon bar of GetColorBarAsPolys. Both static functions work
 * on the map they are given and need no dialog.
 */
#include "VrnDspWxDlgMapColor.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspPanelWidgets.h"
#include "VrnDspPlatform.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

namespace {

// Compares the three channels alone; Flag and Used play no part in whether a colour counts as new.
bool SameColor(const VrnDspColorEntryStruct &a, const VrnDspColorEntryStruct &b)
{
    return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue;
}

} // namespace

VrnDspWxDlgMapColorClass::VrnDspWxDlgMapColorClass(wxWindow *Parent, VrnDspColorMapStruct *Map)
    : VrnDspWxDlgClass(Parent, "Color"), Map(Map)
{
    std::string Path = VrnDspResolveDataPath(VrnDspMainCfg().AppAuxiliaryDir.c_str()) + "/color.png";
    {
        // The block limits the log suppression to loading the picture, so later wxWidgets messages
        // still appear.
        wxLogNull Quiet; /* A missing picture leaves a dialog that only closes. */
        if (wxFileExists(wxString::FromUTF8(Path)) && Picture.LoadFile(wxString::FromUTF8(Path)))
            PictureBmp = wxBitmap(Picture);
    }
    SetToolTip("Click and drag the mouse on the colored image to create the desired color map.");
    NonInteractiveText = "Click and drag the mouse on the colored image to create the desired color map.";
    auto *Box = new wxBoxSizer(wxVERTICAL);
    // The picture and bar are painted straight onto the dialog, so a spacer must keep their area
    // free, and the picture must be loaded before its size is asked for. With Left and Top at 30,
    // the width leaves 50 pixels to the right. Down the dialog, 30 above the picture, a gap of 25
    // and a bar of 20 make 75 of the 90, leaving 15 below the bar.
    Box->Add(PictureRect().GetWidth() + 80, PicHeight() + 90);
    /* Made first, Ok takes the focus when the dialog shows: Return        */
    /* accepts the map.                                                     */
    auto *Ok = new wxButton(this, wxID_OK, "Ok");
    auto *Cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    auto *Thin = new wxBoxSizer(wxHORIZONTAL);
    Thinning = new wxCheckBox(this, 1, "");
    Thinning->SetToolTip("Check to skip every n'th color\nUncheck to use all sampled colors.");
    /* GTK's spin control needs more than a line's height.                 */
    SkipEvery = VrnDspNewSpinCtrl(this, 0, wxSize(6 * CharWidth + 40, -1), wxSP_ARROW_KEYS, 2, 1000, 4);
    SkipEvery->SetToolTip("Sets the index of the colors sampels to skip.");
    SkipEvery->Disable();
    Thin->Add(Thinning, 0, wxBOTTOM, 10);
    Thin->Add(new wxStaticText(this, wxID_ANY, "Skip every:"), 0, wxLEFT, 10);
    Thin->Add(SkipEvery, 0, wxLEFT, 5);
    Thin->Add(new wxStaticText(this, wxID_ANY, "Sample"), 0, wxBOTTOM, 10);
    Box->Add(Thin, 0, wxLEFT, 30);
    auto *Row = new wxBoxSizer(wxHORIZONTAL);
    Row->Add(Ok, 0, wxLEFT, 5);
    Row->Add(Cancel, 0, wxLEFT | wxBOTTOM, 5);
    Box->Add(Row, 0, wxALIGN_RIGHT | wxRIGHT, 20);
    FinishLayout(Box);
    Ok->SetDefault();
    Bind(wxEVT_PAINT, &VrnDspWxDlgMapColorClass::OnPaint, this);
    Bind(wxEVT_MOTION, &VrnDspWxDlgMapColorClass::OnMouse, this);
    Bind(wxEVT_LEFT_DOWN, &VrnDspWxDlgMapColorClass::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &VrnDspWxDlgMapColorClass::OnMouse, this);
    Bind(wxEVT_CHECKBOX, &VrnDspWxDlgMapColorClass::OnThinning, this, 1);
    // The handler leaves the map alone: the repaint applies the new step, because OnPaint thins
    // with the spin control's current value.
    Bind(
        wxEVT_SPINCTRL, [this](wxSpinEvent &) { Refresh(); }, 0);
}

void VrnDspWxDlgMapColorClass::OnThinning(wxCommandEvent &)
{
    SkipEvery->Enable(Thinning->GetValue());
    /* All the sampled colours again; painting thins them while checked.  */
    VrnDspThinColorMap(Map, 0);
    Refresh();
}

// The result points to a static record that the next call overwrites, so a caller that needs two
// colours at once must copy the first.
const VrnDspColorEntryStruct *VrnDspWxDlgMapColorClass::GetRGBFromFloat(const VrnDspColorMapStruct *Map, double X)
{
    static VrnDspColorEntryStruct Shared;
    size_t n = Map != nullptr ? Map->Colors.size() : 0;
    if (n == 0) {
        TarvexLogErrPrintf("Color Map is empty. Please select colors first.\n");
        return nullptr;
    }
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // rejected too.
    if (!(X >= 0.0 && X <= 1.00001)) {
        TarvexLogErrPrintf("Value is wrong, expected between 0 and 1.\n");
        return nullptr;
    }
    // X is scaled to a position among the n colours, whose whole part picks the left neighbour and
    // whose fraction is the blend. With 5 colours, X = 0.625 gives t = 2.5, so i = 2, j = 3 and f
    // = 0.5; channels of 100 and 200 give 150. With a single colour t is 0 and both neighbours are
    // that colour.
    double t = X * static_cast<double>(n - 1);
    /* Slightly above 1 selects the last colour, however long the map.     */
    size_t i = std::min(static_cast<size_t>(t), n - 1), j = std::min(i + 1, n - 1);
    // The cap matters for very long maps: with 200001 colours, X = 1.00001 gives a t of about
    // 200002 while i stays at 200000.
    double f = std::min(t - static_cast<double>(i), 1.0);
    const VrnDspColorEntryStruct &a = Map->Colors[i], &b = Map->Colors[j];
    /* f q + (1 - f) p, exact where both are one colour.                   */
    auto Mix = [f](unsigned char p, unsigned char q) { return static_cast<unsigned char>(p + f * (q - p)); };
    Shared.Red = Mix(a.Red, b.Red);
    Shared.Green = Mix(a.Green, b.Green);
    Shared.Blue = Mix(a.Blue, b.Blue);
    Shared.Flag = 0;
    Shared.Used = 1;
    return &Shared;
}

IPObjectStruct *VrnDspWxDlgMapColorClass::GetColorBarAsPolys(const VrnDspColorMapStruct *Map, int Count)
{
    if (Map == nullptr || Map->Colors.empty()) {
        TarvexLogErrPrintf("Color Map is empty. Please select colors first.\n");
        return nullptr;
    }
    IPPolygonStruct *Polys = nullptr;
    // A Count of 0 or less would otherwise divide by zero or give a negative step; the loop below
    // then does not run at all.
    const double Step = Count > 0 ? 1.0 / Count : 0.0;
    double x0 = 0.0;
    for (int k = 0; k < Count; k++) {
        // The right edge is handed on as the next quad's left edge, so neighbours share exactly
        // the same x and get the same colour there, with no gap from rounding.
        const double x1 = x0 + Step;
        const VrnVecType Corners[4] = {{x0, 1, 0}, {x0, 0, 0}, {x1, 0, 0}, {x1, 1, 0}};
        Polys = PrimGenPolygon4Vrtx(Corners[0], Corners[1], Corners[2], Corners[3], nullptr, nullptr, Polys);
        /* The last x may lie a rounding error above 1: still the last colour. */
        for (IPVertexStruct *V = Polys->PVertex; V != nullptr; V = V->Pnext)
            if (const VrnDspColorEntryStruct *c = GetRGBFromFloat(Map, V->Coord[0]))
                AttrIDSetRGBColor(&V->Attr, c->Red, c->Green, c->Blue);
        x0 = x1;
    }
    IPObjectStruct *Obj = IPGenPOLYObject(Polys);
    IPSetObjectName(Obj, "ColorBar");
    return Obj;
}

void VrnDspWxDlgMapColorClass::OnPaint(wxPaintEvent &)
{
    // wxWidgets requires a wxPaintDC in every paint handler, even when nothing is drawn, so it is
    // created before the early return.
    wxPaintDC Dc(this);
    if (!Picture.IsOk())
        return;
    wxRect Pic = PictureRect(), Bar = BarRect();
    Dc.DrawBitmap(PictureBmp, Pic.GetLeftTop());
    Dc.DrawText("Colors Bar:", Left, Top + Pic.GetHeight() + 5);
    Dc.SetPen(*wxBLACK_PEN);
    Dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The frame lies one pixel outside the bar, so the colour columns drawn later do not cover it.
    Dc.DrawRectangle(wxRect(Bar).Inflate(1));
    /* The stroke: where each colour of the map first occurs in the picture. */
    Dc.SetPen(*wxWHITE_PEN);
    // wxImage keeps its pixels row by row as three bytes each, red, green and blue, so pixel k
    // starts at byte 3 * k.
    const unsigned char *Px = Picture.GetData();
    bool HavePrev = false;
    wxPoint Prev;
    for (const VrnDspColorEntryStruct &c : Map->Colors) {
        long At = -1;
        for (long k = 0; k < static_cast<long>(Pic.GetWidth()) * Pic.GetHeight() && At < 0; k++)
            if (Px[3 * k] == c.Red && Px[3 * k + 1] == c.Green && Px[3 * k + 2] == c.Blue)
                At = k;
        // A colour that does not occur in the picture is left out, and the line runs on from the
        // last one found to the next.
        if (At < 0)
            continue;
        // Turns the pixel index into column and row, then shifts by the picture's corner. In a
        // picture 300 wide, index 1000 is column 100, row 3, drawn at (130, 33).
        wxPoint P(Left + static_cast<int>(At % Pic.GetWidth()), Top + static_cast<int>(At / Pic.GetWidth()));
        if (HavePrev)
            Dc.DrawLine(Prev, P);
        Prev = P;
        HavePrev = true;
    }
    // Without this return the lookup would log its empty map message once for every column of the
    // bar.
    if (Map->Colors.empty())
        return;
    // Thinning changes the caller's map itself, not a copy, and comes before the bar so that the
    // bar shows the map as thinned.
    if (Thinning->GetValue())
        VrnDspThinColorMap(Map, SkipEvery->GetValue());
    for (int d = 0; d < Bar.GetWidth(); d++) {
        // Dividing by the width less one puts exactly 0 on the first column and 1 on the last: in
        // a bar of 201 columns, column 50 shows 0.25. A bar one column wide would divide by zero,
        // so it takes 0.
        const VrnDspColorEntryStruct *c = GetRGBFromFloat(Map, Bar.GetWidth() > 1 ? d / (Bar.GetWidth() - 1.0) : 0.0);
        if (c == nullptr)
            continue;
        wxColour Col(c->Red, c->Green, c->Blue);
        Dc.SetPen(wxPen(Col));
        Dc.SetBrush(wxBrush(Col));
        Dc.DrawRectangle(Bar.GetLeft() + d, Bar.GetTop(), 1, Bar.GetHeight());
    }
}

void VrnDspWxDlgMapColorClass::OnMouse(wxMouseEvent &Event)
{
    // Lets the default handling of the event go on, which wxWidgets needs for things such as
    // setting the focus on a press.
    Event.Skip();
    wxPoint At = Event.GetPosition();
    // The button is no longer down in a release event, so a release adds nothing. Without a
    // picture the rectangle is empty and contains no point, which keeps the pixel access below
    // from running on a missing image.
    if (!Event.LeftIsDown() || !PictureRect().Contains(At))
        return;
    if (Event.LeftDown()) {
        /* A press starts a new map; the pressed pixel is not taken.        */
        if (!Map->Colors.empty()) {
            Map->Clear();
            Refresh();
        }
        // Forgets the previous stroke's colour, so the new stroke's first colour is taken even if
        // it equals the old stroke's last.
        HaveColor = false;
        return;
    }
    // The bounds test above keeps this offset inside the image. In a picture 300 wide, the pointer
    // at (40, 32) is column 10, row 2, which gives byte 3 * 610 = 1830.
    const unsigned char *Px = Picture.GetData() + 3 * ((At.y - Top) * Picture.GetWidth() + (At.x - Left));
    VrnDspColorEntryStruct c;
    c.Red = Px[0];
    c.Green = Px[1];
    c.Blue = Px[2];
    c.Flag = 0;
    c.Used = 1;
    // Drops repeats in a row only: passing over A, A, B, A stores A, B, A, so a stroke may return
    // to an earlier colour.
    if (!HaveColor || !SameColor(c, LastColor)) {
        Map->Append(0.0, c);
        LastColor = c;
        HaveColor = true;
        Refresh();
    }
}
