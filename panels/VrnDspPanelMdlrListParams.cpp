/* What plug-ins do to the list grids of an open function panel, and the  */
/* previews of the lists' objects and points beside the function's result. */
#include <cmath>
#include <cstring>
#include <string>
#include <strings.h>

#include "TarvexMdlrDllListVals.h"
#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspNodeFiles.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspPanelsHost.h"
#include "VrnDspSettingsRecords.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"

namespace {

/* The real attribute that sizes a point when it is drawn. */
constexpr int AttrIdPointSize = 473;

// Lets callers change or read a function panel's list grids by parameter index, and builds preview
// geometry from what the grids hold. GridOf() is the common gate: it gives null for a bad
// parameter, one without widgets or one whose first widget is no list grid, and the index-based
// methods then do nothing or return 0. BuildListParamsDisplay() walks the parameters and sends
// each fitting list to ListedPoints() or ListedObjects(). These return the list's geometry and put
// the current row's part into *Current, which is shared across the parameters, so whoever fills it
// must first free what it held.
VrnDspPanelMdlrListClass *GridOf(const VrnDspPanelMdlrParamStruct *P)
{
    return P != nullptr && !P->Widgets.empty() ? dynamic_cast<VrnDspPanelMdlrListClass *>(P->Widgets[0]) : nullptr;
}

void Colour(IPObjectStruct *Obj, const VrnDspRGBAStruct &C)
{
    AttrIDSetObjectRGBColor(Obj, C.R, C.G, C.B);
}

IPObjectStruct *Point(const double *P, const VrnDspRGBAStruct &C, double Size)
{
    IPObjectStruct *Obj = IPGenPTObject(P[0], P[1], P[2]);
    Colour(Obj, C);
    AttrIDSetObjectRealAttrib(Obj, AttrIdPointSize, Size);
    return Obj;
}

/* The objects named by the rows, from the last row up: the current row's */
/* (unless the list is detached) into *Current, the others into a list.    */
IPObjectStruct *ListedObjects(VrnDspPanelMdlrListClass *Grid, bool Detached, const VrnDspConfigPropsStruct &Cfg,
                              IPObjectStruct **Current)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (DB == nullptr)
        return nullptr;
    TarvexMdlrDllListValsClass Rows(Grid->GetListType(), Grid->GetRows());
    Grid->GetValues(&Rows);
    IPObjectStruct *Listed = nullptr;
    for (int r = Rows.Length - 1; r >= 0; r--) {
        const char *Name = Rows.GetString(r);
        VrnDspDbObjectClass *Node =
            Name != nullptr && *Name != 0 ? DB->FindObjectByName(Name, false, true, false) : nullptr;
        // Empty names and names with no object in the scene are left out without stopping the
        // others.
        if (Node == nullptr || Node->Obj == nullptr)
            continue;
        IPObjectStruct *Copy = VrnDspMakeSaveableCopy(Node->Obj);
        if (Copy == nullptr)
            continue;
        // The copy's own attributes go first, so that a colour it brought along does not stand
        // against the preview colours.
        AttrFreeAttributes(&Copy->AttrList);
        // For a list that is not detached, the current row's object goes into *Current alone and
        // is not repeated in the returned list.
        if (!Detached && r == Grid->GetCurrentRow()) {
            if (*Current != nullptr)
                IPFreeObject(*Current);
            Colour(Copy, Cfg.High1);
            *Current = Copy;
            continue;
        }
        // The list is made only when there is something to put in it, so null means that no other
        // row named a usable object.
        if (Listed == nullptr) {
            Listed = IPGenLISTObject(nullptr);
            Colour(Listed, Cfg.High2);
        }
        IPListObjectAppend(Listed, Copy);
    }
    return Listed;
}

/* The rows' points, from the last row up, as a polyline and its points;  */
/* the current row's point (unless the list is detached) into *Current.   */
IPObjectStruct *ListedPoints(VrnDspPanelMdlrListClass *Grid, bool Detached, const VrnDspConfigPropsStruct &Cfg,
                             double PtSize, IPObjectStruct **Current)
{
    const bool CtlPts = VrnMdlrTypeWord(Grid->GetListType()) == VRN_MDLR_LIST_CTLPTS;
    TarvexMdlrDllListValsClass Rows(Grid->GetListType(), Grid->GetRows());
    Grid->GetValues(&Rows);
    IPVertexStruct *Vertices = nullptr;
    for (int r = Rows.Length - 1; r >= 0; r--) {
        double P[3];
        if (CtlPts) {
            const CagdCtlPtStruct *C = Rows.GetCtlPt(r);
            // A weight of almost zero cannot be divided by, so the coordinates are taken as they
            // stand. Otherwise a P3 point 2, 4, 6, 8 becomes 3-space 2, 3, 4.
            if (std::fabs(C->Coords[0]) < 1e-14)
                std::memcpy(P, C->Coords + 1, sizeof P);
            else
                CagdCoerceToE3(P, C->Coords, -1, C->PtType);
        } else
            std::memcpy(P, Rows.GetPtVec(r), sizeof P);
        // Unlike in ListedObjects(), the current point also stays in the polyline; the copy in
        // *Current is half as large again, so it stands out over the other one.
        if (!Detached && r == Grid->GetCurrentRow()) {
            if (*Current != nullptr)
                IPFreeObject(*Current);
            *Current = Point(P, Cfg.High1, 1.5 * PtSize);
        }
        // Each new vertex goes in front of the chain, so walking from the last row up leaves the
        // vertices in row order: rows 2, 1, 0 give the chain 0, 1, 2.
        Vertices = IPAllocVertex2(Vertices);
        std::memcpy(Vertices->Coord, P, sizeof P);
    }
    if (Vertices == nullptr)
        return nullptr;
    // The polyline gets its own copy of the chain, because each polygon owns its vertices and
    // freeing both would otherwise free one chain twice.
    IPObjectStruct *Line = IPGenPOLYLINEObject(IPAllocPolygon(0, IPCopyVertexList(Vertices), nullptr));
    Colour(Line, Cfg.High1);
    IPObjectStruct *Points = IPGenPOINTLISTObject(IPAllocPolygon(0, Vertices, nullptr));
    Colour(Points, Cfg.High2);
    AttrIDSetObjectRealAttrib(Points, AttrIdPointSize, PtSize);
    IPObjectStruct *Both = IPGenLISTObject(nullptr);
    IPListObjectAppend(Both, Line);
    IPListObjectAppend(Both, Points);
    return Both;
}

} // namespace

void VrnDspPanelMdlrFuncClass::SetListGridParams(int Index, int Type, const char *Text, int Width)
{
    // Type 1 passes the text as the second argument and type 2 as the first; other types change
    // nothing.
    if (VrnDspPanelMdlrListClass *Grid = GridOf(Param(Index))) {
        if (Type == 1)
            Grid->SetGridParams(nullptr, Text, true, Width);
        else if (Type == 2)
            Grid->SetGridParams(Text, nullptr, true, Width);
    }
}

void VrnDspPanelMdlrFuncClass::SetListEntryColor(int Index, int Row, int Red, int Green, int Blue)
{
    // Colour parts are expected in 0..255, as the conversion keeps only the low eight bits.
    if (VrnDspPanelMdlrListClass *Grid = GridOf(Param(Index)))
        Grid->SetEntryColor(Row, static_cast<unsigned char>(Red), static_cast<unsigned char>(Green),
                            static_cast<unsigned char>(Blue));
}

void VrnDspPanelMdlrFuncClass::SetListPrintfFormat(int Index, const char *Format)
{
    if (VrnDspPanelMdlrListClass *Grid = GridOf(Param(Index)))
        Grid->SetNumberFormat(Format);
}

// Kind 1 names a column and any other kind a row. Positions outside the grid are ignored, and a
// null title clears the label.
void VrnDspPanelMdlrFuncClass::SetListTitle(int Index, int Position, int Kind, const char *Title)
{
    VrnDspPanelMdlrListClass *Grid = GridOf(Param(Index));
    if (Grid == nullptr || Position < 0)
        return;
    const wxString Text = wxString::FromUTF8(Title != nullptr ? Title : "");
    if (Kind == 1 && Position < Grid->GetNumberCols())
        Grid->SetColLabelValue(Position, Text);
    else if (Kind != 1 && Position < Grid->GetNumberRows())
        Grid->SetRowLabelValue(Position, Text);
}

// What Out must point to depends on the grid: a double for lists of numbers, otherwise a character
// buffer. Returns 1 only when a value was written.
int VrnDspPanelMdlrFuncClass::GetListGridCellValue(int Index, int Row, int Column, void *Out)
{
    VrnDspPanelMdlrListClass *Grid = GridOf(Param(Index));
    if (Grid == nullptr || Out == nullptr)
        return 0;
    if (Grid->TakesNumbers())
        return Grid->GetCellValue(Row, Column, static_cast<double *>(Out)) ? 1 : 0;
    std::string Text;
    if (!Grid->GetCellValue(Row, Column, &Text))
        return 0;
    // The caller's buffer must have room for the text and its closing zero; "abc" takes 4 bytes.
    std::memcpy(Out, Text.c_str(), Text.size() + 1);
    return 1;
}

IPObjectStruct *VrnDspPanelMdlrFuncClass::BuildListParamsDisplay(IPObjectStruct **Current)
{
    *Current = nullptr;
    VrnDspConfigPropsStruct Defaults;
    VrnDspConfigPropsInit(&Defaults);
    const VrnDspConfigPropsStruct *Cfg =
        VrnDspGlblPanelsHost != nullptr ? VrnDspGlblPanelsHost->ConfigProps() : nullptr;
    // Without a host or its settings the default colours are used, so Cfg is never null below.
    if (Cfg == nullptr)
        Cfg = &Defaults;
    IPObjectStruct *Last = nullptr;
    for (const VrnDspPanelMdlrParamStruct &P : Params) {
        const unsigned int Kind = static_cast<unsigned int>(P.Kind);
        VrnDspPanelMdlrListClass *Grid = GridOf(&P);
        // Texts, numbers and tables have no geometry to show, and flag 0x10 keeps a parameter out
        // of the preview.
        if ((Kind & VRN_MDLR_LIST_BIT) == 0 || Kind == VRN_MDLR_LIST_TEXTS || Kind == VRN_MDLR_LIST_NUMBERS ||
            Kind == VRN_MDLR_TABLE || Grid == nullptr || (P.Flags & 0x10) != 0)
            continue;
        const bool Detached = (P.Flags & 0x8) != 0;
        IPObjectStruct *Made = nullptr;
        // Control points are shown even when the list is detached, vectors only when it is not.
        // Arrow lists match here too but yield nothing.
        if (Kind == VRN_MDLR_LIST_CTLPTS || (Kind == VRN_MDLR_LIST_VECTORS && !Detached)) {
            if (!Grid->IsArrowList())
                Made = ListedPoints(Grid, Detached, *Cfg, PtSizeFactor(), Current);
        } else if (VrnMdlrIsObjectType(Kind & ~VRN_MDLR_LIST_BIT)) {
            Made = ListedObjects(Grid, Detached, *Cfg, Current);
        }
        if (Made != nullptr) {
            // Only the last list that gave geometry is returned. If three lists give A, nothing
            // and C, then A is freed and C comes back; a list that gives nothing leaves the
            // earlier result alone.
            if (Last != nullptr)
                IPFreeObject(Last);
            Last = Made;
        }
    }
    return Last;
}

std::string VrnDspPanelMdlrFuncClass::NameParamText() const
{
    // A panel without a name field gives an empty string.
    return ResultNameField != nullptr ? std::string(ResultNameField->GetValue().utf8_str()) : std::string();
}
