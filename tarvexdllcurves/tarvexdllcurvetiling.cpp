/* The planar curve tiling function: the tile library read from the
 * auxiliary data into a hidden scene object at the panel's first call, the
 * chosen tile's curves listed and given the chosen editor's parameter
 * strings, the editor opened on a curve Alt-clicked in the list and the
 * chain kept connected while it edits, and the tile's copies placed as the
 * result, which records the edited curves. */
#include <cstdlib>
#include <cstring>
#include <set>
#include <strings.h>
#include <string>
#include <vector>

#include "TarvexDllCurveTiler.h"
#include "TarvexDllCurves.h"
#include "TarvexDllCurvesIcons.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

namespace {

constexpr const char *TilerSubDir = "/CurveTiler/Tiling";

class VrnMdlrCurveTilerLclClass : public VrnMdlrDllLclDataClass {
public:
    explicit VrnMdlrCurveTilerLclClass(const VrnMdlrFuncTableStruct *Rec);
    VrnMdlrChoiceParamStruct Tiles, EditType;
    TarvexMdlrDllListValsClass *EditCrvs = nullptr;
    VrnMdlrChoiceParamStruct TilesOptions;
    double Skew = 0.0;
    int NumDups = 10;
    double BoxMin[3] = {-5.0, -5.0, 0.0}, BoxMax[3] = {5.0, 5.0, 0.0};
    /* The ends of the tile's curves as last recorded. */
    VrnMdlrCrvTilerEndsStruct Ends;
};

/* What lives between the calls of the one tiling panel: the library in   */
/* the scene, the tile files, the tile list text (its selected index      */
/* decides the tile of the next first use), the host's pick masks, the    */
/* indices of the tile's curves that edits changed, and the curve that an */
/* edit panel has open (no name and index -1 when none).                   */
struct TilerStateStruct {
    IPObjectStruct *Library = nullptr;
    std::string Dir;
    std::vector<std::string> Files;
    std::string TileList;
    int SavedGeomMask = 0x3dfff, SavedObjMask = 0xc7ff;
    std::set<int> Edited;
    std::string EditName;
    int EditIndex = -1;
};
TilerStateStruct GlblTiler;

VrnMdlrCurveTilerLclClass::VrnMdlrCurveTilerLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrDllLclDataClass(Rec)
{
    BindChoice(1, Tiles, GlblTiler.TileList.c_str());
    BindChoice(2, EditType, "Edit Bspline;Edit Curve;MR Edit Curve:0");
    EditCrvs = BindList(3, 0x80040);
    BindChoice(4, TilesOptions, "Open Tile;Chain Curves;Merge Curves:2");
    Bind(5, Skew);
    Bind(6, NumDups);
    Bind(7, BoxMin);
    Bind(8, BoxMax);
}

/* The library leaves the scene and the host gets its pick masks back.    */
void EndTiling(VrnMdlrFuncInfoClass *FI)
{
    if (GlblTiler.Library != nullptr)
        TarvexMdlrDllDeleteModelingFuncObj(FI, GlblTiler.Library);
    GlblTiler.Library = nullptr;
    GlblTiler.Files.clear();
    TarvexMdlrDllPickGeomObjTypeMask(FI, GlblTiler.SavedGeomMask);
    TarvexMdlrDllPickTarvexObjTypeMask(FI, GlblTiler.SavedObjMask);
}

/* The index after the last ":" of a tile list text, -1 without one: the */
/* tile chosen last, or the one a script or a stored object chose (the    */
/* host writes the selection there).                                        */
int SelectedIndex(const char *Options)
{
    const char *Colon = Options != nullptr ? std::strrchr(Options, ':') : nullptr;
    return Colon != nullptr ? std::atoi(Colon + 1) : -1;
}

/* The tile name of a tile file: its path after the tile directory and    */
/* one separator, up to the first ".".                                     */
std::string TileName(const std::string &Path)
{
    const size_t At = Path.find(TilerSubDir) + std::strlen(TilerSubDir) + 1;
    return Path.substr(At, Path.find('.', At) - At);
}

/* The first call: the tile files listed into the tile list text, read    */
/* into the library object, which goes into the scene hidden; false when  */
/* there is no tile.                                                        */
bool OpenLibrary(VrnMdlrFuncInfoClass *FI, VrnMdlrCurveTilerLclClass *L)
{
    GlblTiler.Edited.clear();
    GlblTiler.EditName.clear();
    GlblTiler.EditIndex = -1;
    /* A tiling edited again brings back the curves its edits changed.   */
    const IPObjectStruct *Reopened =
        FI->CmdText != nullptr ? TarvexMdlrDllGetObjByName(FI, FI->CmdText, 2, true) : nullptr;
    TarvexMdlrDllSetIntInputDomain(FI, 0, 99, 6, 0);
    const auto *Props = static_cast<const VrnMdlrSystemPropsStruct *>(TarvexMdlrDllGetTarvexSystemProps(FI));
    const char *Aux = Props != nullptr && Props->AuxiliaryDir != nullptr ? searchpath(Props->AuxiliaryDir) : nullptr;
    GlblTiler.Dir = std::string(Aux != nullptr                                       ? Aux
                                : Props != nullptr && Props->AuxiliaryDir != nullptr ? Props->AuxiliaryDir
                                                                                     : "") +
                    TilerSubDir;
    GlblTiler.Files.clear();
    if (char **Names = TarvexMdlrDllGetAllFilesNamesInDirectory(FI, GlblTiler.Dir.c_str(), "*.vtd", 7)) {
        for (char **N = Names; *N != nullptr; N++) {
            GlblTiler.Files.emplace_back(*N);
            std::free(*N);
        }
        std::free(Names);
    }
    if (GlblTiler.Files.empty()) {
        TarvexMdlrDllPrintf(FI, 2, "Curve Tiler files were not found. Check directory: \"%s\"\n",
                            GlblTiler.Dir.c_str());
        return false;
    }
    int Selected = SelectedIndex(L->Tiles.Options);
    GlblTiler.TileList.clear();
    int i = 0;
    for (const std::string &F : GlblTiler.Files) {
        if (F.find(TilerSubDir) == std::string::npos)
            continue;
        const std::string Name = TileName(F);
        GlblTiler.TileList += Name + ";";
        if (Selected == -1 && Name.find("Tile_3_6_3_6") != std::string::npos)
            Selected = i;
        i++;
    }
    if (Selected < 0 || Selected >= i)
        Selected = 0;
    GlblTiler.TileList += ":" + std::to_string(Selected);

    VornFree(L->Tiles.Options);
    L->Tiles.Options = VornStrdup(GlblTiler.TileList.c_str());
    VornFree(L->Tiles.Extra);
    L->Tiles.Extra = VornStrdup(GlblTiler.Dir.c_str());
    L->Tiles.Index = Selected;
    L->Tiles.Rebuild = true;
    TarvexMdlrDllSetInputParameter(FI, 1, &L->Tiles);
    L->Tiles.Rebuild = false;

    GlblTiler.Library = IPGenListObject("Curve_Tiler", nullptr, nullptr);
    for (size_t f = 0; f < GlblTiler.Files.size(); f++)
        if (IPObjectStruct *Tile = VrnMdlrCrvTilerReadTile(GlblTiler.Files[f].c_str())) {
            if (Reopened != nullptr && static_cast<int>(f) == Selected)
                VrnMdlrCrvTilerRestoreEdits(Tile, Reopened, GlblTiler.Edited);
            IPListObjectAppend(GlblTiler.Library, Tile);
        }
    if (IPListObjectLength(GlblTiler.Library) == 0) {
        TarvexMdlrDllPrintf(FI, 2, "Tiler files are not found.\n");
        IPFreeObject(GlblTiler.Library);
        GlblTiler.Library = nullptr;
        return false;
    }
    TarvexMdlrDllInsertModelingNewObj(FI, GlblTiler.Library);
    TarvexMdlrDllSetObjectVisible(FI, GlblTiler.Library, false);
    const bool True = true, False = false;
    const int Colour[3] = {100, 50, 50};
    TarvexMdlrDllSetObjHierarchyProp(FI, GlblTiler.Library, 1, &True, true);
    TarvexMdlrDllSetObjHierarchyProp(FI, GlblTiler.Library, 2, Colour, true);
    TarvexMdlrDllSetObjHierarchyProp(FI, GlblTiler.Library, 3, &True, true);
    TarvexMdlrDllSetObjHierarchyProp(FI, GlblTiler.Library, 4, &True, true);
    TarvexMdlrDllSetObjHierarchyProp(FI, GlblTiler.Library, 6, &False, true);
    TarvexMdlrDllSetObjectSaveable(FI, GlblTiler.Library, false, true);
    TarvexMdlrDllSetObjectSelectable(FI, GlblTiler.Library, false, true);
    GlblTiler.SavedGeomMask = TarvexMdlrDllPickGeomObjTypeMask(FI, 0x20000000);
    GlblTiler.SavedObjMask = TarvexMdlrDllPickTarvexObjTypeMask(FI, 0x40000000);
    TarvexMdlrDllPickTarvexObjTypeMask(FI, GlblTiler.SavedObjMask | 0x800);
    return true;
}

/* Whether the scene's object Obj is named Name: the host may have given  */
/* it its unique suffix "_#n" and changed the letters' case.               */
bool NamedAs(const IPObjectStruct *Obj, const std::string &Name)
{
    const char *N = Obj->ObjName;
    return N != nullptr && !Name.empty() && strncasecmp(N, Name.c_str(), Name.size()) == 0 &&
           (N[Name.size()] == '\0' || std::strncmp(N + Name.size(), "_#", 2) == 0);
}

/* Entry Index of the tile list text: the tile chosen where no panel     */
/* names the selected entry.                                                */
std::string ListEntry(int Index)
{
    const std::string &List = GlblTiler.TileList;
    size_t At = 0;
    for (int i = 0; i < Index && At < List.size(); i++) {
        const size_t Semi = List.find(';', At);
        At = Semi == std::string::npos ? List.size() : Semi + 1;
    }
    const size_t End = List.find(';', At);
    return Index < 0 || End == std::string::npos ? "" : List.substr(At, End - At);
}

/* The entry of a choice of three; a stored index past them is the first. */
int ChoiceOf3(const VrnMdlrChoiceParamStruct &C)
{
    return C.Index >= 0 && C.Index < 3 ? C.Index : 0;
}

/* Lattice vector Id of the tile from the recorded ends; it keeps its     */
/* default when its text does not parse or names no curve end.             */
void LatticeVec(VrnMdlrFuncInfoClass *FI, const IPObjectStruct *Tile, const VrnMdlrCrvTilerEndsStruct &Ends, int Id,
                const char *Label, VrnVecType V)
{
    const char *Text = AttrIDGetStrAttrib(Tile->AttrList, Id);
    const int n = static_cast<int>(Ends.Start.size());
    VrnMdlrCrvTilerVecRefStruct R;
    const VrnMdlrCrvTilerVecParse P = VrnMdlrCrvTilerParseVec(Text, n, R);
    if (P == VrnMdlrCrvTilerVecParse::Unparsable)
        TarvexMdlrDllStatusPrintf(FI, 0, "%s Attribute (%s) - Failed to parse.", Label, Text ? Text : "");
    if (P != VrnMdlrCrvTilerVecParse::Ok) {
        TarvexMdlrDllStatusPrintf(FI, 0,
                                  "%s Attribute (%s) - Incorrect index of curve or point. Crv index expected "
                                  "between 0 to %d.",
                                  Label, Text ? Text : "", n - 1);
        return;
    }
    const auto &A = R.Pt1 == 1 ? Ends.Start[R.Crv1] : Ends.End[R.Crv1];
    const auto &B = R.Pt2 == 1 ? Ends.Start[R.Crv2] : Ends.End[R.Crv2];
    for (int i = 0; i < 3; i++)
        V[i] = B[i] - A[i];
}

/* Whether the edit under way still has its panel open. */
bool EditPanelOpen(VrnMdlrFuncInfoClass *FI)
{
    return !GlblTiler.EditName.empty() &&
           TarvexMdlrDllGetObjectPanelFuncInfo(FI, GlblTiler.EditName.c_str()) != nullptr;
}

/* The edit under way: while its panel is open, the tile's chain follows */
/* the edited curve; once the panel closed, the curve is hidden again and */
/* the edit ends. The indices of the curves moved.                         */
std::vector<int> FollowEdit(VrnMdlrFuncInfoClass *FI, const std::vector<IPObjectStruct *> &Members,
                            VrnMdlrCrvTilerEndsStruct &Ends)
{
    if (GlblTiler.EditName.empty())
        return {};
    if (!EditPanelOpen(FI)) {
        if (IPObjectStruct *Obj = TarvexMdlrDllGetObjByName(FI, GlblTiler.EditName.c_str(), 2, true))
            TarvexMdlrDllSetObjectVisible(FI, Obj, false);
        GlblTiler.EditIndex = -1;
        GlblTiler.EditName.clear();
        return {};
    }
    std::vector<CagdCrvStruct *> Crvs;
    for (IPObjectStruct *M : Members)
        Crvs.push_back(M->U.Crvs);
    return VrnMdlrCrvTilerFollowEdit(Crvs, GlblTiler.EditIndex, Ends, GlblTiler.Edited);
}

/* Opens the editing function of the curve's parameter string on tile   */
/* curve Row, a B-spline curve alone.                                      */
void StartEdit(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Tile, int Row)
{
    IPObjectStruct *M = Row >= 0 && Row < IPListObjectLength(Tile) ? IPListObjectGet(Tile, Row) : nullptr;
    if (M == nullptr)
        return;
    if (M->U.Crvs->GType != CAGD_CBSPLINE_TYPE) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Allow editing only B-spline curves.");
        return;
    }
    TarvexMdlrDllSetObjectVisible(FI, M, true);
    GlblTiler.EditIndex = Row;
    GlblTiler.EditName = M->ObjName != nullptr ? M->ObjName : "";
    TarvexMdlrDllEditObjectGeometry(FI, M, 0, true, true);
}

/* One call after event 1, Cancel aside. */
void RunTiler(VrnMdlrFuncInfoClass *FI)
{
    const bool First = VrnMdlrDllFirstCall(FI);
    if (First && !OpenLibrary(FI, VrnMdlrDllStoredLclData<VrnMdlrCurveTilerLclClass>(FI)))
        return;
    auto *L = VrnMdlrDllReadParams<VrnMdlrCurveTilerLclClass>(FI);
    if (L == nullptr || GlblTiler.Library == nullptr)
        return;

    const bool BoxOn = VrnMdlrCrvTilerBoxOn(L->BoxMin, L->BoxMax);
    TarvexMdlrDllEnableInputParameter(FI, !BoxOn, 6, -1);
    const std::string TileName =
        L->Tiles.Selected != nullptr ? L->Tiles.Selected : ListEntry(SelectedIndex(L->Tiles.Options));
    IPObjectStruct *Tile = nullptr;
    for (int i = 0; Tile == nullptr && i < IPListObjectLength(GlblTiler.Library); i++) {
        IPObjectStruct *T = IPListObjectGet(GlblTiler.Library, i);
        if (NamedAs(T, TileName))
            Tile = T;
    }
    if (Tile == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to fetch %s object - Verify that tile and object names are the same.",
                                  TileName.c_str());
        return;
    }

    /* The tile's curves, listed and linked into one chain for this call. */
    const int n = IPListObjectLength(Tile);
    L->EditCrvs->Reset(0);
    std::vector<IPObjectStruct *> Members;
    CagdCrvStruct *Chain = nullptr, **Link = &Chain;
    for (int i = 0; i < n; i++) {
        IPObjectStruct *M = IPListObjectGet(Tile, i);
        L->EditCrvs->Insert(i, M->ObjName != nullptr ? M->ObjName : "");
        if (!IP_IS_CRV_OBJ(M) || M->U.Crvs == nullptr) {
            /* The tile's vectors, closing order and edits count its      */
            /* members as the curves of one chain.                         */
            TarvexMdlrDllStatusPrintf(FI, 0, "Tile %s: member %d (%s) is not a curve.", TileName.c_str(), i,
                                      M->ObjName != nullptr ? M->ObjName : "");
            VrnMdlrDllWithdrawPreview(FI);
            return;
        }
        Members.push_back(M);
    }
    for (IPObjectStruct *M : Members) {
        *Link = M->U.Crvs;
        Link = &M->U.Crvs->Pnext;
    }
    auto Unlink = [&] {
        for (IPObjectStruct *M : Members)
            M->U.Crvs->Pnext = nullptr;
    };
    const std::vector<int> Order = VrnMdlrCrvTilerClosingOrder(
        AttrIDGetStrAttrib(Tile->AttrList, VrnMdlrCrvTilerOrderAttr), static_cast<int>(Members.size()));
    TarvexMdlrDllSetInputParameter(FI, 3, L->EditCrvs);
    TarvexMdlrDllGetInputParameter(FI, 3, L->EditCrvs, 0);

    const int SkewAxis = AttrIDGetIntAttrib(Tile->AttrList, VrnMdlrCrvTilerSkewAttr);
    const bool Skews = SkewAxis != -2147182588;
    if (First || FI->IntermediateWidgetMajor == 1) {
        if (!First)
            GlblTiler.Edited.clear();
        TarvexMdlrDllEnableInputParameter(FI, Skews, 5, -1);
        if (!Skews) {
            L->Skew = 0.0;
            VrnMdlrDllWriteParam(FI, 5, &L->Skew);
        }
    }
    /* The ends are recorded when a tile is taken up.                     */
    if (First || FI->IntermediateWidgetMajor == 1 || L->Ends.Start.size() != Members.size())
        L->Ends = VrnMdlrCrvTilerRecordEnds(Chain);
    const std::vector<int> Moved = FollowEdit(FI, Members, L->Ends);
    int Request = -1;
    if (FI->IntermediateWidgetMajor == 3 && FI->IntermediateWidgetAction == 15) {
        if (EditPanelOpen(FI))
            TarvexMdlrDllStatusPrintf(FI, 0, "Edit Geometry panel is already open - close current panel first.");
        else
            Request = FI->IntermediateWidgetMinor;
    }
    /* Each curve carries what the chosen editor would store on a curve it */
    /* made; a curve moved to follow an edit gets its string again, so    */
    /* that its own edit starts where it now lies.                         */
    auto WriteParamString = [&](IPObjectStruct *M) {
        AttrIDSetObjectStrAttrib(
            M, 350,
            VrnMdlrCrvTilerParamString(static_cast<VrnMdlrCrvTilerEditKind>(ChoiceOf3(L->EditType)), M->ObjName,
                                       M->U.Crvs)
                .c_str());
    };
    if (First || FI->IntermediateWidgetMajor == 2)
        for (IPObjectStruct *M : Members)
            WriteParamString(M);
    else
        for (int i : Moved)
            WriteParamString(Members[i]);

    VrnMdlrCrvTilerLatticeStruct Lat{
        {1, 0, 0}, {0, 1, 0}, Skews ? SkewAxis : 0, L->Skew, BoxOn ? 1000 : L->NumDups, BoxOn, {}, {}};
    std::copy(L->BoxMin, L->BoxMin + 3, Lat.BoxMin);
    std::copy(L->BoxMax, L->BoxMax + 3, Lat.BoxMax);
    LatticeVec(FI, Tile, L->Ends, VrnMdlrCrvTilerVec1Attr, "Vec1", Lat.V1);
    LatticeVec(FI, Tile, L->Ends, VrnMdlrCrvTilerVec2Attr, "Vec2", Lat.V2);
    if (!VrnMdlrCrvTilerBoxValid(L->BoxMin, L->BoxMax)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "BBox is not valid.");
        Unlink();
        VrnMdlrDllWithdrawPreview(FI);
        return;
    }
    IPObjectStruct *Result = nullptr;
    if (Chain != nullptr) {
        IPObjectStruct *Outline = IPGenCRVObject(VrnMdlrCrvTilerOutline(
            Chain, L->Ends, Order, static_cast<VrnMdlrCrvTilerOutlineKind>(ChoiceOf3(L->TilesOptions))));
        Result = VrnMdlrCrvTilerPlace(Outline, Lat);
        IPFreeObject(Outline);
    }
    Unlink();
    if (Result == nullptr) {
        VrnMdlrDllWithdrawPreview(FI);
        return;
    }
    if (FI->CBFunc == 6 || FI->CBFunc == 7)
        VrnMdlrCrvTilerStoreEdits(Result, Tile, GlblTiler.Edited);
    VrnMdlrDllInsertResult(FI, Result, L->ResultName());
    if (Request >= 0)
        StartEdit(FI, Tile, Request);
}

void VrnMdlrCurveTiler(VrnMdlrFuncInfoClass *FI)
{
    if (FI == nullptr)
        return;
    if (FI->CBFunc == 8) {
        EndTiling(FI);
        return;
    }
    if (!VrnMdlrDllBegin<VrnMdlrCurveTilerLclClass>(FI))
        return;
    RunTiler(FI);
    /* OK releases the library on every path, a call that made no tiling */
    /* included: nothing may stay hidden in the scene after the panel.    */
    if (FI->CBFunc == 6)
        EndTiling(FI);
}

VrnMdlrFuncTableStruct GlblCrvTiling[] = {VrnMdlrDllMakeRecord(
    VrnMdlrCrvIconGroupTiling, "VRN_MDLR_CURVE_TILER", "Planar Curve Tiling", "Planar Curve Tiling",
    "Creates a basic periodic tile, regular or semi-regular and bounded by curves, and tiles the plane with its "
    "copies: in rings around the origin (the number of duplications) or over the box, when a corner of the box is "
    "not zero. The tile's outline is its open chain of curves, the chain closed by its translated reversed curves, "
    "or that merged into one curve; the skew shears the lattice of tiles that allow it.",
    VrnMdlrCurveTiler, 0x20, "PlnrCTiles",
    {{VRN_MDLR_HIERARCHY_TOOLBAR, "Tiles", "The tile to use."},
     {VRN_MDLR_CHOICE, "Edit Type", "The function that edits a curve of the tile."},
     {0x80040, "Edit Curves|M", "The curves of the tile."},
     {VRN_MDLR_CHOICE, "Tiles\nOptions", "The open tile, its closed chain of curves, or those merged into one."},
     {VRN_MDLR_REAL, "Skew", "The skew of the lattice, for tiles that allow one."},
     {VRN_MDLR_INTEGER, "Number of\nDuplications", "The rings of copies around the origin, without a box."},
     {VRN_MDLR_PT_OR_VEC, "BBox Min\nDomain", "The lower corner of the XY region to fill; all zero: no region."},
     {VRN_MDLR_PT_OR_VEC, "BBox Max\nDomain", "The upper corner of the XY region to fill."}},
    VrnMdlrCrvResultKind)};

} // namespace

bool VrnMdlrCrvRegisterTiling()
{
    return TarvexMdlrDllRegister(GlblCrvTiling, 1, "Planar Curve Tiling", VrnMdlrCrvIconGroupTiling,
                                 VRN_MDLR_DLL_API_VERSION);
}
