/* Icons of actions and modelling functions. */
#include "VrnDspActionIcons.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/log.h>

#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspMenusHost.h"
#include "VrnDspPlatform.h"
#include "VrnMdlr.h"
#include "VrnMdlrXpmPng.h"

// Supplies the bitmap of a menu or toolbar action from three sources in turn: an icon file bound
// to the action's name, the pixmap in the modelling function's table entry, and a drawn default
// tile. A source that has nothing leaves the image invalid, which sends VrnDspActionBitmap on to
// the next, so the caller gets a bitmap even for an unknown action.
wxImage VrnDspDefaultActionImage()
{
    /* A grey tile with a darker frame and a blue diamond: plainly no icon  */
    /* of its own, yet readable at 16 pixels.                               */
    const int n = 32;
    wxImage Img(n, n);
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            bool Frame = x < 2 || y < 2 || x >= n - 2 || y >= n - 2;
            // The added 0.5 centres the diamond between pixels 15 and 16, whose offsets become
            // -0.5 and 0.5. n / 3 is an integer division and gives 10.
            bool Diamond = std::abs(x - n / 2 + 0.5) + std::abs(y - n / 2 + 0.5) < n / 3;
            if (Frame)
                Img.SetRGB(x, y, 90, 90, 90);
            else if (Diamond)
                Img.SetRGB(x, y, 40, 90, 200);
            else
                Img.SetRGB(x, y, 215, 215, 215);
        }
    return Img;
}

wxImage *VrnDspReadIcon(const char *Name)
{
    const std::vector<std::string> &b = VrnDspMainCfg().IconBinding;
    // The list holds name and file in turn. Testing i + 1 skips a last name without a file, and a
    // null Name ends the loop at once.
    for (size_t i = 0; Name != nullptr && i + 1 < b.size(); i += 2) {
        if (b[i] != Name)
            continue;
        std::string Path = VrnDspResolveDataPath(VrnDspMainCfg().AppToolBarsDir.c_str()) + "/" + b[i + 1];
        auto *Img = new wxImage;
        {
            // Silences the library's own log only within this block, so the message below still
            // comes out.
            wxLogNull Quiet; /* The message below says what went wrong. */
            Img->LoadFile(wxString::FromUTF8(Path), wxBITMAP_TYPE_ANY);
        }
        if (!Img->IsOk()) {
            TarvexLogInfoPrintf("Icons: Failed to read Icon named \"%s\".\n", Name);
            delete Img;
            return nullptr;
        }
        // The first matching entry decides, and the caller must delete the image.
        return Img;
    }
    return nullptr;
}

namespace {

wxImage FunctionImage(const VrnMdlrFuncTableStruct *F)
{
    int w = 0, h = 0;
    std::vector<unsigned char> Rgba;
    if (F == nullptr || F->Icon == nullptr || !VrnMdlrXpmToRgba(F->Icon, &w, &h, &Rgba) || w <= 0 || h <= 0)
        return wxImage();
    wxImage Img(w, h);
    // The alpha channel has to exist before SetAlpha may write to it.
    Img.InitAlpha();
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // Four bytes per pixel, row after row. The cast makes the product a size_t, so it
            // cannot overflow an int for large images.
            const unsigned char *p = &Rgba[4 * (static_cast<size_t>(y) * w + x)];
            Img.SetRGB(x, y, p[0], p[1], p[2]);
            Img.SetAlpha(x, y, p[3]);
        }
    return Img;
}

} // namespace

wxBitmap *VrnDspActionBitmap(int Id, int Size)
{
    // A size of zero or less means the default of 16.
    Size = Size > 0 ? Size : 16;
    wxImage Img;
    // The bound icon file is tried only for actions that the host handles; others go straight to
    // the function table.
    if (VrnDspMenusHostClass *Host = VrnDspGlblMenusHost; Host != nullptr && Host->ActionHasHandler(Id)) {
        if (const char *Name = Host->ActionName(Id))
            if (wxImage *Read = VrnDspReadIcon(Name)) {
                // wxImage shares its pixels by reference count, so Img stays valid after Read is
                // deleted.
                Img = *Read;
                delete Read;
            }
    }
    if (!Img.IsOk())
        Img = FunctionImage(VrnMdlrClass::FindFuncById(Id));
    if (!Img.IsOk())
        Img = VrnDspDefaultActionImage();
    // Skipped when the size already fits, which keeps small icons free of resampling blur.
    if (Img.GetWidth() != Size || Img.GetHeight() != Size)
        Img.Rescale(Size, Size, wxIMAGE_QUALITY_HIGH);
    // The caller owns the new bitmap.
    return new wxBitmap(Img);
}
