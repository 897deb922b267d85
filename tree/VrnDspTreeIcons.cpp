/* The scene tree's images: the fixed pictures, drawn here at 16 by 16, and */
/* the modelling functions' icons with their faded and folder forms, made   */
/* once per function.                                                        */
#include <cstring>
#include <string>

#include <wx/bitmap.h>
#include <wx/image.h>

#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnMdlr.h"
#include "vorn/attribut.h"

namespace {

// FixedIcon, Folder and VrnDspTreePageIcon draw at literal coordinates for this size, so a change
// here means redrawing them all. BuildImageList gives the image list the same size, and Sized
// brings foreign icons to it.
const int GlblIconSize = 16;

struct RgbStruct {
    unsigned char R, G, B;
};

// Drawing starts from a picture that is transparent everywhere. InitAlpha makes an image without a
// mask opaque, so the loop must clear each pixel, and Fill then turns on just those it paints.
wxImage BlankIcon()
{
    wxImage Img(GlblIconSize, GlblIconSize);
    Img.InitAlpha();
    for (int y = 0; y < GlblIconSize; y++)
        for (int x = 0; x < GlblIconSize; x++)
            Img.SetAlpha(x, y, 0);
    return Img;
}

// Both corners are included: 1, 3 to 6, 4 paints six by two pixels, and equal corners paint one.
// Nothing is clipped, so callers must stay within 0 to 15. A range that runs backwards paints
// nothing.
void Fill(wxImage &Img, int x0, int y0, int x1, int y1, RgbStruct c)
{
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            Img.SetRGB(x, y, c.R, c.G, c.B);
            Img.SetAlpha(x, y, 255);
        }
}

// Four fills one pixel wide along the inner edge of the rectangle. What lies inside stays as it
// was, so an outline drawn after a fill frames it.
void Outline(wxImage &Img, int x0, int y0, int x1, int y1, RgbStruct c)
{
    Fill(Img, x0, y0, x1, y0, c);
    Fill(Img, x0, y1, x1, y1, c);
    Fill(Img, x0, y0, x0, y1, c);
    Fill(Img, x1, y0, x1, y1, c);
}

// Paints the pixels whose squared distance from the centre is at most r squared, which needs no
// square root. With r = 2 that gives 13 pixels: (2, 0) has 4 and is in, (2, 1) has 5 and is out.
void Disc(wxImage &Img, int cx, int cy, int r, RgbStruct c)
{
    for (int y = cy - r; y <= cy + r; y++)
        for (int x = cx - r; x <= cx + r; x++)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                Fill(Img, x, y, x, y, c);
}

const RgbStruct Ball{50, 120, 210}, Dark{40, 40, 40}, Yellow{230, 190, 60}, Pale{250, 225, 120}, Blue{70, 110, 200},
    Green{60, 160, 80}, Red{200, 50, 50}, Grey{120, 120, 120};

wxImage Folder(bool Open)
{
    wxImage Img = BlankIcon();
    Fill(Img, 1, 3, 6, 4, Yellow);
    Fill(Img, 1, 5, 14, 13, Yellow);
    // The pale flap goes on before the outline, so the dark frame runs over it. Its column 15 lies
    // outside the frame and stays visible on the right.
    if (Open)
        Fill(Img, 3, 8, 15, 13, Pale);
    Outline(Img, 1, 5, 14, 13, Dark);
    return Img;
}

/* The fixed pictures, in image-list order. */
wxImage FixedIcon(int Index)
{
    // An index without a case keeps this blank picture, so the image list still gets an entry for
    // it and later indices do not shift.
    wxImage Img = BlankIcon();
    switch (Index) {
    case VRN_DSP_ICON_OBJECT: Disc(Img, 8, 8, 6, Ball); break;
    case VRN_DSP_ICON_SCENE:
        Fill(Img, 1, 2, 14, 13, Grey);
        Fill(Img, 3, 4, 12, 11, Blue);
        break;
    case VRN_DSP_ICON_GEOM_ROOT:
        Fill(Img, 2, 5, 10, 13, Green);
        Outline(Img, 2, 5, 10, 13, Dark);
        // The second square is the filled one moved three pixels right and three up, and has no
        // filling, so the green shows through.
        Outline(Img, 5, 2, 13, 10, Dark);
        break;
    case VRN_DSP_ICON_FOLDER_CLOSED: return Folder(false);
    case VRN_DSP_ICON_FOLDER_OPEN: return Folder(true);
    case VRN_DSP_ICON_LIGHT:
        Disc(Img, 8, 6, 5, Pale);
        Fill(Img, 6, 11, 10, 14, Grey);
        break;
    case VRN_DSP_ICON_CAMERA:
        Fill(Img, 1, 5, 11, 12, Dark);
        Fill(Img, 12, 6, 14, 11, Grey);
        Disc(Img, 6, 8, 2, Blue);
        break;
    case VRN_DSP_ICON_GRID:
        // i takes the values 1, 5, 9 and 13, which gives four lines each way, the last one closing
        // the square.
        for (int i = 1; i < GlblIconSize; i += 4) {
            Fill(Img, i, 1, i, 13, Grey);
            Fill(Img, 1, i, 13, i, Grey);
        }
        break;
    case VRN_DSP_ICON_AXES:
        Fill(Img, 2, 13, 14, 13, Red);
        Fill(Img, 2, 1, 2, 13, Blue);
        // Eight single pixels climb from the corner (2, 13), where the two axes meet, to (9, 6).
        // They are drawn last, so the corner ends up green.
        for (int i = 0; i < 8; i++)
            Fill(Img, 2 + i, 13 - i, 2 + i, 13 - i, Green);
        break;
    default: break;
    }
    return Img;
}

// Makes an icon from outside fit for the list and for the pixel loops below: an invalid image
// becomes a blank one, another size is stretched without keeping its proportions, and a missing
// alpha channel is added.
wxImage Sized(wxImage Img)
{
    if (!Img.IsOk())
        return BlankIcon();
    if (Img.GetWidth() != GlblIconSize || Img.GetHeight() != GlblIconSize)
        Img.Rescale(GlblIconSize, GlblIconSize, wxIMAGE_QUALITY_HIGH);
    if (!Img.HasAlpha())
        Img.InitAlpha();
    return Img;
}

/* The function id of a parameter string "F<string id>;...", or -1.          */
int FuncIdOfParams(const char *Params)
{
    if (Params == nullptr || Params[0] != 'F')
        return -1;
    const char *End = strchr(Params, ';');
    // The id runs from behind the F to the first semicolon or, without one, to the end.
    // "FVRN_MDLR_TEST;G..." gives "VRN_MDLR_TEST".
    std::string StrId = End != nullptr ? std::string(Params + 1, End) : std::string(Params + 1);
    VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncByStrId(StrId.c_str());
    return F != nullptr ? F->FuncId : -1;
}

const char *OwnParams(const VrnDspDbObjectClass *Node)
{
    return Node->Obj != nullptr ? AttrIDGetObjectStrAttrib(Node->Obj, VRN_DSP_ATTR_PARAM_STRING) : nullptr;
}

} // namespace

// Moves each visible pixel halfway to white, with integer division: red 100 becomes (100 + 255) /
// 2 = 177. The caller's image is not touched, since the work is done on a copy with pixels of its
// own.
wxImage VrnDspFadeIcon(const wxImage &Icon)
{
    wxImage Img = Icon.Copy();
    if (!Img.HasAlpha())
        Img.InitAlpha();
    for (int y = 0; y < Img.GetHeight(); y++)
        for (int x = 0; x < Img.GetWidth(); x++) {
            unsigned char a = Img.GetAlpha(x, y);
            // A transparent pixel must be left out: the alpha formula below would turn its 0 into
            // 128 and make the background show.
            if (a == 0)
                continue;
            Img.SetRGB(x, y, static_cast<unsigned char>((Img.GetRed(x, y) + 255) / 2),
                       static_cast<unsigned char>((Img.GetGreen(x, y) + 255) / 2),
                       static_cast<unsigned char>((Img.GetBlue(x, y) + 255) / 2));
            // Visible pixels end between 128 and 255: 200 gives 228, and 255 stays 255. The fading
            // thus comes from the paler colour and not from transparency.
            Img.SetAlpha(x, y, static_cast<unsigned char>(a / 2 + 128));
        }
    return Img;
}

// Lays the emblem over a copy of the icon from the top left corner. A pixel is either replaced or
// kept, with no blending, and where the sizes differ just the common part is covered.
wxImage VrnDspEmblemIcon(const wxImage &Icon, const wxImage &Emblem)
{
    wxImage Img = Icon.Copy();
    if (!Img.HasAlpha())
        Img.InitAlpha();
    int w = std::min(Img.GetWidth(), Emblem.GetWidth()), h = std::min(Img.GetHeight(), Emblem.GetHeight());
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            unsigned char a = Emblem.HasAlpha() ? Emblem.GetAlpha(x, y) : 255;
            // The cut is at half opacity: alpha 127 keeps the icon's pixel, 128 replaces it, alpha
            // included. An emblem without an alpha channel counts as opaque.
            if (a < 128)
                continue;
            Img.SetRGB(x, y, Emblem.GetRed(x, y), Emblem.GetGreen(x, y), Emblem.GetBlue(x, y));
            Img.SetAlpha(x, y, a);
        }
    return Img;
}

wxImage VrnDspTreePageIcon()
{
    /* A root and two children hung from it.                               */
    const RgbStruct Node{30, 140, 130};
    wxImage Img = BlankIcon();
    // The trunk in column 3 starts right under the root box, and the branches in rows 7 and 12 end
    // in column 8, where the two child boxes begin at column 9.
    Fill(Img, 1, 1, 6, 5, Node);
    Fill(Img, 3, 6, 3, 12, Dark);
    Fill(Img, 4, 7, 8, 7, Dark);
    Fill(Img, 4, 12, 8, 12, Dark);
    Fill(Img, 9, 5, 14, 9, Node);
    Fill(Img, 9, 10, 14, 14, Node);
    return Img;
}

// Must run before FuncIcons, which adds to Images and counts on the fixed pictures filling the
// places below VRN_DSP_ICON_FIRST_FUNC.
void VrnDspHierarchyWindowClass::BuildImageList()
{
    Images = new wxImageList(GlblIconSize, GlblIconSize, true, VRN_DSP_ICON_FIRST_FUNC);
    // Added in index order, so that each picture's place in the list equals its VRN_DSP_ICON
    // constant.
    for (int i = 0; i < VRN_DSP_ICON_FIRST_FUNC; i++)
        Images->Add(wxBitmap(FixedIcon(i)));
    // SetImageList leaves the ownership with the caller, so the tree control does not delete the
    // list.
    SetImageList(Images);
}

/* Six images per function, from its first index: plain, faded, closed and */
/* open folder, faded closed and faded open folder.                          */
int VrnDspHierarchyWindowClass::FuncIcons(int FuncId)
{
    // The position in IconKeys gives the block of images: the third function, i = 2, starts at
    // VRN_DSP_ICON_FIRST_FUNC + 12.
    for (size_t i = 0; i < IconKeys.size(); i++)
        if (IconKeys[i] == FuncId)
            return VRN_DSP_ICON_FIRST_FUNC + static_cast<int>(i) * 6;
    VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncById(FuncId);
    // A function that is unknown or has no icon is not entered in IconKeys, so it uses no images
    // and is looked up again at the next call.
    if (F == nullptr || F->Icon == nullptr)
        return -1;
    wxImage Plain = Sized(wxBitmap(F->Icon).ConvertToImage());
    wxImage Closed = VrnDspEmblemIcon(Plain, FixedIcon(VRN_DSP_ICON_FOLDER_CLOSED));
    wxImage Open = VrnDspEmblemIcon(Plain, FixedIcon(VRN_DSP_ICON_FOLDER_OPEN));
    // IconOf computes its offsets from this order, so the two must change together.
    for (const wxImage &Img :
         {Plain, VrnDspFadeIcon(Plain), Closed, Open, VrnDspFadeIcon(Closed), VrnDspFadeIcon(Open)})
        Images->Add(wxBitmap(Img));
    // Entered after its six images, which keeps keys and blocks in step. Removing or reordering
    // keys later would make the indices already handed out point at other functions' icons.
    IconKeys.push_back(FuncId);
    return VRN_DSP_ICON_FIRST_FUNC + static_cast<int>(IconKeys.size() - 1) * 6;
}

// Goes from the specific to the general: fixed kinds, the geometry root, plain folders, then the
// icon of the modelling function that made the node, and the ball when there is none.
int VrnDspHierarchyWindowClass::IconOf(VrnDspDbObjectClass *Node, bool Expanded)
{
    switch (Node->Kind) {
    case VRN_DSP_KIND_SCENE: return VRN_DSP_ICON_SCENE;
    case VRN_DSP_KIND_GRID: return VRN_DSP_ICON_GRID;
    case VRN_DSP_KIND_AXES: return VRN_DSP_ICON_AXES;
    case VRN_DSP_KIND_CAMERAS: return VRN_DSP_ICON_CAMERA;
    case VRN_DSP_KIND_LIGHTS: return VRN_DSP_ICON_LIGHT;
    default: break;
    }
    const char *Name = Node->GetName();
    if (Node->Obj != nullptr && strcmp(Node->Obj->ObjName != nullptr ? Node->Obj->ObjName : "", "GeomRoot") == 0)
        return VRN_DSP_ICON_GEOM_ROOT;
    // IsFolder keeps the folder form for a folder that has no children at the moment.
    bool Folder = Node->NumChildren() > 0 || Node->IsFolder;
    if (Folder && strstr(Name, "Folder_") != nullptr)
        return Expanded ? VRN_DSP_ICON_FOLDER_OPEN : VRN_DSP_ICON_FOLDER_CLOSED;
    const char *Own = OwnParams(Node);
    int FuncId = FuncIdOfParams(Own);
    // A node without parameters of its own takes the function of the nearest ancestor that names a
    // known one. A string of its own ends the search even when its function is unknown, and the
    // node then gets the ball.
    for (VrnDspDbObjectClass *P = Node->Parent; Own == nullptr && FuncId < 0 && P != nullptr; P = P->Parent)
        FuncId = FuncIdOfParams(OwnParams(P));
    int First = FuncId >= 0 ? FuncIcons(FuncId) : -1;
    if (First < 0)
        return VRN_DSP_ICON_OBJECT;
    int Faded = Own != nullptr ? 0 : 1;
    // Faded marks a function taken from an ancestor. An open folder of that sort gets First + 2 +
    // 1 + 2 = First + 5, the last of the six; a childless node gets First or First + 1.
    return Folder ? First + 2 + (Expanded ? 1 : 0) + 2 * Faded : First + Faded;
}
