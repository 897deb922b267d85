/*
 * Builds the cursors of a spatial input record as scene objects. VrnDspSpatialMMouseEnsureLoaded
 * reads the shapes and subtitles once into statics shared by the whole run.
 * VrnDspSpatialMMouseUpdate then points each active cursor of the record at its entries in those
 * lists, and VrnDspSpatialMMouseOverlay makes a new list of transformed copies from these pointers
 * at each call. So the update has to follow a change of cursor kind or swapping before the overlay
 * can show it. Whatever is not loaded is looked up as null and left out.
 */
#include "VrnDspSpatialMMouse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "VrnDspBsLog.h"
#include "vorn/attribut.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"
#include "vorn/geom_lib.h"
#include "vorn/mat_lib.h"
#include "vorn/prim_lib.h"
#include "vorn/vrn_config.h"
#include "vrndspbasicdefs.h"

namespace {

constexpr int AttrTextureFile = 482, AttrNotSelectable = 25;

/* Kept for the whole run once loaded.                                      */
bool NeedsLoading = true;
// These lists are owned here; the loaders free the old list when they store a new one.
IPObjectStruct *Shapes = nullptr, *Subtitles = nullptr, *CursorBox = nullptr;

/* The path of Name under the auxiliary data, "" when there is no file.    */
std::string FindData(const std::string &AuxDir, const std::string &Name)
{
    const std::string Path = AuxDir + "/" + Name;
    const char *Found = searchpath(Path.c_str());
    // The result of searchpath is preferred and the joined path is the fallback; either one has to
    // be readable to be returned.
    std::string At = Found != nullptr ? Found : Path;
    return access(At.c_str(), R_OK) == 0 ? At : "";
}

IPObjectStruct *ReadData(const std::string &Path)
{
    const char *Names[1] = {Path.c_str()};
    return IPGetDataFiles(Names, 1, 1, 0);
}

/* Texture file names of the shapes become the paths found for them.       */
void ResolveTextures(IPObjectStruct *PObj, const std::string &AuxDir)
{
    if (PObj == nullptr)
        return;
    // Lists are walked to any depth, and only their leaves are asked for a texture. A texture that
    // is not found keeps the name it had.
    if (IP_IS_OLST_OBJ(PObj)) {
        for (int i = 0; i < IPListObjectLength(PObj); i++)
            ResolveTextures(IPListObjectGet(PObj, i), AuxDir);
        return;
    }
    if (const char *Tex = AttrIDGetObjectStrAttrib(PObj, AttrTextureFile)) {
        const std::string Found = FindData(AuxDir, Tex);
        if (!Found.empty())
            AttrIDSetObjectStrAttrib(PObj, AttrTextureFile, Found.c_str());
    }
}

bool LoadCursors(const std::string &AuxDir)
{
    const std::string Path = FindData(AuxDir, "SpatialMMouse/CursorListRunTime.vtd");
    IPObjectStruct *List = Path.empty() ? nullptr : ReadData(Path);
    if (List == nullptr) {
        TarvexLogPutStr("Cursors file not found.\n", VRN_DSP_LOG_ERR);
        return false;
    }
    ResolveTextures(List, AuxDir);
    // The old list goes only after the new one has been read, so a failed load leaves Shapes as it
    // was.
    IPFreeObject(Shapes);
    Shapes = List;
    return true;
}

/* The BEGIN (name, offset) ... END groups of the subtitle configuration.  */
bool ParseSubtitles(char **Tokens, std::vector<std::pair<std::string, double>> &Entries)
{
    // The tokens BEGIN a 0.5 b 1.2 END give the entries (a, 0.5) and (b, 1.2), and further groups
    // add to the same list. A null token list gives no entries and still succeeds.
    for (int i = 0; Tokens != nullptr && Tokens[i] != nullptr;) {
        if (std::string(Tokens[i++]) != "BEGIN")
            return false;
        while (Tokens[i] != nullptr && std::string(Tokens[i]) != "END") {
            if (Tokens[i + 1] == nullptr)
                return false;
            // strtod gives 0 for text that is not a number, so refusing 0 also catches a missing
            // or misplaced offset. The price is that a real offset of 0 cannot be given.
            const double Offset = std::strtod(Tokens[i + 1], nullptr);
            if (Offset == 0)
                return false;
            Entries.emplace_back(Tokens[i], Offset);
            i += 2;
        }
        if (Tokens[i] == nullptr)
            return false;
        i++;
    }
    return true;
}

bool LoadSubtitles(const std::string &AuxDir)
{
    const std::string RectPath = FindData(AuxDir, "SpatialMMouse/SubtitleRectangle.vtd");
    IPObjectStruct *Rect = RectPath.empty() ? nullptr : ReadData(RectPath);
    if (Rect == nullptr) {
        TarvexLogPutStr("Subtitles file not found.\n", VRN_DSP_LOG_ERR);
        return false;
    }
    char **Tokens = nullptr;
    VornConfigStruct Keys[] = {{"Subtitles", "", &Tokens, VORN_CFG_STR_LIST}};
    const std::string CfgPath = FindData(AuxDir, "SpatialMMouse/SpatialMMouseConfig.cfg");
    std::vector<std::pair<std::string, double>> Entries;
    bool Ok = !CfgPath.empty() && VornConfig(CfgPath.c_str(), Keys, 1) != nullptr && ParseSubtitles(Tokens, Entries);
    // The entries hold their own copies of the names, so the tokens can go here, on success and
    // failure alike.
    VornConfigFreeStrList(Tokens);
    if (!Ok) {
        IPFreeObject(Rect);
        return false;
    }
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (const auto &[Name, Offset] : Entries) {
        // Each subtitle is the shared rectangle moved down by its offset: 0.5 moves it to y -0.5.
        // The update picks entries by cursor kind, so the order in the configuration matters: the
        // first name serves kind 0, the next kind 1.
        VrnMatType Down;
        MatGenMatTrans(0, -Offset, 0, Down);
        IPObjectStruct *Sub = GMTransformObject(Rect, Down);
        const std::string Image = FindData(AuxDir, "SpatialMMouse/Subtitles/" + Name + ".ppm");
        AttrIDSetObjectStrAttrib(Sub, AttrTextureFile, Image.c_str());
        IPSetObjectName(Sub, Name.c_str());
        IPListObjectAppend(List, Sub);
    }
    IPFreeObject(Rect);
    IPFreeObject(Subtitles);
    Subtitles = List;
    return true;
}

/* The shape of cursor i of kind c: kinds 2, 4, 5, 6, 8 and 9 use 2 and 3, */
/* kind 3 uses 4 and 5, every other kind 0 and 1; right for even i, left  */
/* for odd, the other way for a swapped first pair.                         */
int ShapeIndex(int Kind, int i, bool Swapped)
{
    // Cursor 1 of kind 3 has p = 1 and gets shape 4 + 1 = 5; swapped, its side is 0 and it gets
    // shape 4.
    const int p = i % 2, Side = Swapped ? 1 - p : p;
    switch (Kind) {
    case 2:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9: return 2 + Side;
    case 3: return 4 + Side;
    default: return Side;
    }
}

IPObjectStruct *Entry(IPObjectStruct *List, int i)
{
    // A list not loaded, or an index beyond its end, gives null, which AddPart later skips.
    return List != nullptr && i >= 0 && i < IPListObjectLength(List) ? IPListObjectGet(List, i) : nullptr;
}

int CursorCount(const VrnMdlrSpatialInputStruct *Rec)
{
    // The count is held between 0 and the maximum: -1 gives 0, so the loops over cursors do
    // nothing.
    return std::min(std::max(Rec->NumCursors, 0), VRN_MDLR_SPATIAL_MAX_CURSORS);
}

/* A white stick from the cursor along its z axis: where the cursor lies  */
/* in depth when the view has no perspective to show it.                  */
void MakeBox()
{
    // Half the width of 0.015 on either side centres the stick on the z axis; it runs from z = 0
    // to z = 5.
    const VrnVecType Corner = {-0.0075, -0.0075, 0};
    CursorBox = PrimGenBOXObject(Corner, 0.015, 0.015, 5.0);
    AttrIDSetObjectRGBColor(CursorBox, 255, 255, 255);
}

/* Cursor i's map: a pointing cursor turned by its angle (0 pointing up),  */
/* every cursor facing the screen, sized to the view and moved to its place. */
void CursorMatrix(const VrnMdlrSpatialInputStruct *Rec, int i, const VrnMatType Facing, double Size, VrnMatType M)
{
    VrnMatType Turn, Scale, Move, Turned, Sized;
    // The factors apply from left to right: turn, face the screen, scale, move. The move comes
    // last so that the position is neither turned nor scaled. For kind 3 an angle of 90 gives no
    // turn and 180 gives a quarter turn; the other kinds ignore the angle.
    MatGenMatRotZ1(Rec->Kind[i] == 3 ? (Rec->Angle[i] - 90) * M_PI / 180 : 0, Turn);
    MatMultTwo4by4(Turned, Turn, Facing);
    MatGenMatUnifScale(Size, Scale);
    MatMultTwo4by4(Sized, Turned, Scale);
    MatGenMatTrans(Rec->Position[i][0], Rec->Position[i][1], Rec->Position[i][2], Move);
    MatMultTwo4by4(M, Sized, Move);
}

/* A copy of Obj under M, not selectable, named for the cursor's side and  */
/* pair (right for even cursors, left for odd, the other way when swapped). */
void AddPart(IPObjectStruct *List, const IPObjectStruct *Obj, const char *Prefix, int i, bool Swapped,
             const VrnMatType M)
{
    if (Obj == nullptr)
        return;
    IPObjectStruct *Copy = GMTransformObject(Obj, M);
    AttrIDSetObjectIntAttrib(Copy, AttrNotSelectable, 1);
    // Cursor 2 becomes "_RIGHT_2", as 2 / 2 + 1 is 2. Cursor 1 is "_LEFT_1", or "_RIGHT_1" when
    // the first pair is swapped.
    const bool Right = (i % 2 == 0) != Swapped;
    const std::string Name = std::string(Prefix) + (Right ? "_RIGHT_" : "_LEFT_") + std::to_string(i / 2 + 1);
    IPSetObjectName(Copy, Name.c_str());
    IPListObjectAppend(List, Copy);
}

} // namespace

bool VrnDspSpatialMMouseEnsureLoaded(const std::string &AuxDir)
{
    if (!NeedsLoading)
        return true;
    // The flag is cleared only after both loads succeed, so a failed call is tried again in full
    // the next time. After a success AuxDir is no longer looked at.
    if (!LoadCursors(AuxDir) || !LoadSubtitles(AuxDir))
        return false;
    MakeBox();
    NeedsLoading = false;
    return true;
}

void VrnDspSpatialMMouseUpdate(VrnMdlrSpatialInputStruct *Rec)
{
    const int n = CursorCount(Rec);
    for (int i = 0; i < n; i++) {
        const int c = Rec->Kind[i];
        if (c == VRN_MDLR_SPATIAL_NO_CURSOR)
            continue;
        // The subtitle follows the kind alone, while the shape also depends on the side; swapping
        // concerns just cursors 0 and 1.
        Rec->Subtitle[i] = Entry(Subtitles, c);
        Rec->Shape[i] = Entry(Shapes, ShapeIndex(c, i, Rec->Swapped != 0 && i < 2));
    }
}

IPObjectStruct *VrnDspSpatialMMouseOverlay(const VrnMdlrSpatialInputStruct *Rec, int Mode, double Scale,
                                           const VrnMatType ViewMat, double EyeDistance, bool Perspective)
{
    if (Mode < 1 || Mode > 4)
        return nullptr;
    VrnMatType Facing;
    // The inverse undoes the view's rotation, so that the parts face the screen. Only its upper 3
    // by 3 part is kept, since the place comes from each cursor's own position. A view matrix
    // without an inverse falls back to the unit matrix.
    if (!MatInverseMatrix(ViewMat, Facing))
        MatGenUnitMat(Facing);
    for (int j = 0; j < 3; j++)
        Facing[3][j] = Facing[j][3] = 0;
    Facing[3][3] = 1;
    // The size grows with the eye distance, which offsets the shrinking by perspective: a distance
    // of 3.4641016 at Scale 0.5 gives 1.
    const double Size = EyeDistance * Scale / 1.7320508;
    // Mode 1 shows the shapes alone, 2 adds the depth stick, 3 the subtitles and 4 both. Under
    // perspective the stick is left out in either mode.
    const bool Box = (Mode == 2 || Mode == 4) && !Perspective, Subtitle = Mode == 3 || Mode == 4;
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    IPSetObjectName(List, "SPATIAL_MMOUSE_CURSOR_LIST");
    const int n = CursorCount(Rec);
    for (int i = 0; i < n; i++) {
        if (Rec->Kind[i] == VRN_MDLR_SPATIAL_NO_CURSOR)
            continue;
        const bool Swapped = Rec->Swapped != 0 && i < 2;
        VrnMatType M;
        CursorMatrix(Rec, i, Facing, Size, M);
        AddPart(List, Rec->Shape[i], "SPATIAL_MMOUSE_CURSOR", i, Swapped, M);
        if (Box)
            AddPart(List, CursorBox, "SPATIAL_MMOUSE_CURSOR_BOX", i, Swapped, M);
        if (Subtitle)
            AddPart(List, Rec->Subtitle[i], "SPATIAL_MMOUSE_SUBTITLE", i, Swapped, M);
    }
    // With no active cursor the list is empty but not null; null is returned only for a mode
    // outside 1 to 4.
    return List;
}
