/* Node description, printing, saving and export. */
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <strings.h>

#include "VrnDspAttrIds.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspDependencies.h"
#include "VrnDspFileFormatParams.h"
#include "VrnDspListMembers.h"
#include "VrnDspNodeFiles.h"
#include "VrnDspSceneHost.h"
#include "VrnDspSettingsRecords.h"
#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/mat_lib.h"

// The attribute ids put in force while Save makes its copy. No length is passed along with the
// array, so the end mark must stay the last entry.
const int VrnDspSaveAttrIds[] = {183, 224, 336, 482, 470, 501, 573, 600, 443, ATTRIB_ID_LIST_END};

namespace {

std::wstring WFormat(const wchar_t *Fmt, ...)
{
    // Unlike vsnprintf, vswprintf does not tell the size it would need, only that the text did not
    // fit. The buffer therefore starts at 256 characters and doubles to 512, 1024 and so on until
    // it does.
    std::wstring Out(256, L'\0');
    for (;;) {
        va_list Args;
        // The argument list is used up by each attempt, so it has to be started again on every
        // pass.
        va_start(Args, Fmt);
        int n = std::vswprintf(&Out[0], Out.size(), Fmt, Args);
        va_end(Args);
        if (n >= 0 && static_cast<std::size_t>(n) < Out.size()) {
            Out.resize(n);
            return Out;
        }
        Out.resize(Out.size() * 2);
    }
}

std::wstring Widen(const char *s)
{
    std::wstring w;
    // Each byte becomes one wide character. The cast through unsigned char keeps bytes above 127
    // positive, so 0xE9 gives 0x00E9 and not a sign-extended value. A null pointer gives an empty
    // string.
    for (; s != nullptr && *s; s++)
        w += static_cast<wchar_t>(static_cast<unsigned char>(*s));
    return w;
}

std::wstring WPtType(int PType)
{
    return Widen(VrnDspPointTypeName(PType).c_str());
}

/* Element count of an object: list members, polygons, or chained records. */
int ObjLength(const IPObjectStruct *PObj)
{
    switch (PObj->ObjType) {
    case IP_OBJ_LIST_OBJ: return IPListObjectLength(PObj);
    case IP_OBJ_POLY: return IPPolyListLen(PObj->U.Pl);
    case IP_OBJ_CURVE: return CagdListLength(PObj->U.Crvs);
    case IP_OBJ_SURFACE: return CagdListLength(PObj->U.Srfs);
    case IP_OBJ_TRIMSRF: return CagdListLength(PObj->U.TrimSrfs);
    case IP_OBJ_TRIVAR: return CagdListLength(PObj->U.Trivars);
    case IP_OBJ_TRISRF: return CagdListLength(PObj->U.TriSrfs);
    case IP_OBJ_MODEL: return CagdListLength(PObj->U.Mdls);
    case IP_OBJ_MULTIVAR: return CagdListLength(PObj->U.MultiVars);
    case IP_OBJ_VMODEL: return CagdListLength(PObj->U.VMdls);
    // Objects that hold a single value, such as a number, a point or a matrix, count as one.
    default: return 1;
    }
}

std::string Blanks(int n)
{
    return std::string(n > 0 ? n : 0, ' ');
}

/* The restricted attribute set in force for one scope. */
class ValidAttrScope {
public:
    // The kernel call returns the list that was in force before, and the destructor puts it back
    // on every way out of the scope. Scopes can therefore be nested as long as they end in reverse
    // order.
    explicit ValidAttrScope(const int *Ids) : Old(AttrSetValidAttrList(Ids)) {}
    ~ValidAttrScope() { AttrSetValidAttrList(Old); }

private:
    const IPAttrNumType *Old;
};

} // namespace

std::string VrnDspPointTypeName(int PointType)
{
    char Buf[32];
    // Odd types are written with P and even ones with E, followed by the dimension. For example,
    // 1100 gives E1, 1101 gives P1, and 1105 gives P3 because (1105 - 1100) >> 1 is 2.
    std::snprintf(Buf, sizeof(Buf), "%c%d", (PointType & 1) ? 'P' : 'E', ((PointType - 1100) >> 1) + 1);
    return Buf;
}

VrnDspExportFormatType VrnDspExportFormatOf(const char *Path)
{
    static const struct {
        const char *Ext;
        VrnDspExportFormatType Format;
    } Table[] = {{"wrl", VRN_DSP_EXPORT_VRML},  {"igs", VRN_DSP_EXPORT_IGES},    {"iges", VRN_DSP_EXPORT_IGES},
                 {"stl", VRN_DSP_EXPORT_STL},   {"obj", VRN_DSP_EXPORT_OBJ},     {"msh", VRN_DSP_EXPORT_MESH},
                 {"ps", VRN_DSP_EXPORT_EPS},    {"eps", VRN_DSP_EXPORT_EPS},     {"nc", VRN_DSP_EXPORT_GCODE},
                 {"cnc", VRN_DSP_EXPORT_GCODE}, {"gcode", VRN_DSP_EXPORT_GCODE}, {"vcd", VRN_DSP_EXPORT_DATA},
                 {"vbd", VRN_DSP_EXPORT_DATA},  {"vtd", VRN_DSP_EXPORT_DATA},    {"vmd", VRN_DSP_EXPORT_DATA}};
    std::string Ext = VrnDspFileExtension(Path);
    // Upper and lower case are treated alike, so "part.STL" is STL. An unknown or missing
    // extension does not fail but selects the data format with an extension to be appended.
    for (const auto &e : Table)
        if (strcasecmp(Ext.c_str(), e.Ext) == 0)
            return e.Format;
    return VRN_DSP_EXPORT_DATA_APPEND;
}

// Follows the choice of VrnDspExportFormatOf: "part.foo" becomes "part.foo.vtd", while "part.stl"
// stays as it is. The result has a known extension, so asking for its format again gives plain
// DATA instead of DATA_APPEND.
std::string VrnDspExportedPath(const char *Path)
{
    return std::string(Path) + (VrnDspExportFormatOf(Path) == VRN_DSP_EXPORT_DATA_APPEND ? ".vtd" : "");
}

/* The option record of the format when the caller passed one of its kind, */
/* else the format's current copy.                                          */
template <typename RecordT>
static const RecordT &ExportOptions(const void *Options, int OptionsKind, int Kind, const RecordT &Current)
{
    // The untyped pointer is cast to RecordT only when OptionsKind matches, so the two must be
    // passed as a true pair. A record of another kind is ignored without a report. The result
    // refers to the chosen record and does not copy it.
    return Options != nullptr && OptionsKind == Kind ? *static_cast<const RecordT *>(Options) : Current;
}

bool VrnDspWriteExchangeFormat(VrnDspExportFormatType Format, const IPObjectStruct *PObj, const char *Path,
                               const void *Options, int OptionsKind)
{
    // The writers that want a view matrix get the identity, so the geometry is written in the
    // coordinates it arrives in. ExportToFile has already applied the node matrices to its copy.
    VrnMatType Unit;
    MatGenUnitMat(Unit);
    switch (Format) {
    case VRN_DSP_EXPORT_STL: {
        const auto &O = ExportOptions(Options, OptionsKind, VRN_DSP_FORMAT_STL, VrnDspSaveParamsCurrent().STL);
        return IPSTLSaveFile(PObj, Unit, O.RegularTriangles, O.ReverseOrientation, O.MultipleObjects, Path, 1) != 0;
    }
    case VRN_DSP_EXPORT_OBJ: {
        /* The kernel's writer turns free forms into polygons by the     */
        /* current conversion settings whatever SaveAsPolygons says: OBJ */
        /* free-form records are read by too few programs to write them. */
        const auto &O = ExportOptions(Options, OptionsKind, VRN_DSP_FORMAT_OBJ, VrnDspSaveParamsCurrent().OBJ);
        return IPOBJSaveFile(PObj, Path, 1, O.UniqueVertices) != 0;
    }
    case VRN_DSP_EXPORT_MESH: {
        const auto &O = ExportOptions(Options, OptionsKind, VRN_DSP_FORMAT_MSH, VrnDspSaveParamsCurrent().MSH);
        // One option sets the sampling for all three directions: with UVWSamples 10 the array is
        // {10, 10, 10, 0}.
        const int Samples[4] = {O.UVWSamples, O.UVWSamples, O.UVWSamples, 0};
        return IPMshSaveFile(PObj, Path, 1, Samples, O.Tolerance, O.MixedElements, O.Quads) != 0;
    }
    case VRN_DSP_EXPORT_EPS: {
        const auto &O = ExportOptions(Options, OptionsKind, VRN_DSP_FORMAT_EPS, VrnDspSaveParamsCurrent().EPS);
        IPEPSSettingsStruct S;
        S.FileName = Path;
        // The settings only point into the option record's string, so that record has to stay
        // unchanged until the writer returns. An empty name is passed as null.
        S.FontName = O.FontName.empty() ? nullptr : O.FontName.c_str();
        S.Title = nullptr;
        S.BackGround = O.BackGround;
        S.ColorPS = O.ColorPS;
        S.BBoxClip = O.BBoxClip;
        S.WidenEnds = O.WidenEnds;
        S.WidenLength = O.WidenLength;
        S.WidenWidthScale = O.WidenWidthScale;
        // The sizes are those of the destination arrays, so the arrays in the option record must
        // be at least as large and hold the same element type.
        std::memcpy(S.BgColor, O.BgColor, sizeof(S.BgColor));
        std::memcpy(S.BBoxXYMin, O.BBoxXYMin, sizeof(S.BBoxXYMin));
        std::memcpy(S.BBoxXYMax, O.BBoxXYMax, sizeof(S.BBoxXYMax));
        S.LineWidth = O.LineWidth;
        S.PointScale = O.PointScale;
        S.DepthCue = O.DepthCue;
        S.DepthCueGray = O.DepthCueGray;
        S.ZMin = O.ZMin;
        S.ZMax = O.ZMax;
        S.PrintSize = O.PrintSize;
        S.PointType = O.PointType;
        return IPEPSSaveFile(PObj, Unit, &S) != 0;
    }
    case VRN_DSP_EXPORT_GCODE: {
        const auto &O = ExportOptions(Options, OptionsKind, VRN_DSP_FORMAT_NC, VrnDspSaveParamsCurrent().NC);
        /* The writer reads its settings from the object's attributes: */
        /* reverse Z, XY and Z bridge gaps, feed rate, relative bridge  */
        /* feed rate, retract level and the configuration's subdivision */
        /* tolerance.                                                    */
        const double SubdivTolerance = VrnDspGetSceneHost()->ConfigProps()->TolSubdiv;
        // The settings are attached to a copy because PObj is const here and must not keep them
        // after the export. The copy is freed whether or not the writer succeeds.
        IPObjectStruct *Tagged = IPCopyObject(nullptr, PObj, true);
        AttrIDSetObjectIntAttrib(Tagged, 425, O.ReverseZ);
        AttrIDSetObjectRealAttrib(Tagged, 419, O.XYBridgeGap);
        AttrIDSetObjectRealAttrib(Tagged, 418, O.FeedRate);
        AttrIDSetObjectRealAttrib(Tagged, 420, O.ZBridgeGap);
        AttrIDSetObjectRealAttrib(Tagged, 408, O.BridgeRelFeedRate);
        AttrIDSetObjectRealAttrib(Tagged, 424, O.RetractZLevel);
        AttrIDSetObjectRealAttrib(Tagged, 426, SubdivTolerance);
        bool Ok = IPNCGCodeSaveFile(Tagged, Unit, Path, 1, O.Units == 0, O.OutputType) != 0;
        IPFreeObject(Tagged);
        return Ok;
    }
    case VRN_DSP_EXPORT_IGES: return IPIgesSaveFile(PObj, Unit, Path, 1) != 0;
    case VRN_DSP_EXPORT_VRML: {
        int Handler = IPOpenVrmlFile(Path, true, 0);
        if (Handler < 0)
            return false;
        IPPutObjectToHandler(Handler, PObj);
        return IPCloseStream(Handler, true);
    }
    // The two data formats also end up here and fail, because ExportToFile writes them itself and
    // does not pass them on.
    default: break;
    }
    TarvexLogErrPrintf("Export to this format is not available (\"%s\").\n", Path);
    return false;
}

IPObjectStruct *VrnDspMakeSaveableCopy(const IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return nullptr;
    VrnDspDbObjectClass *Node = VrnDspNodeOfObject(PObj);
    IPObjectStruct *Copy;
    // An object without a node has no matrix to apply, so it is copied as it is, attributes
    // included.
    if (Node == nullptr) {
        return IPCopyObject(nullptr, PObj, true);
    } else if (PObj->ObjType == IP_OBJ_LIST_OBJ) {
        // A list is rebuilt member by member, because each member may have a node with its own
        // matrix. The list node's own matrix is not applied here. Members that give no copy are
        // left out, so the new list can be shorter.
        Copy = IPGenListObject(PObj->ObjName, nullptr, nullptr);
        for (const IPObjectStruct *Member : VrnDspListMembers(PObj))
            if (IPObjectStruct *m = VrnDspMakeSaveableCopy(Member))
                IPListObjectAppend(Copy, m);
    } else if (MatIsUnitMatrix(Node->Matrix, 0.00001)) {
        // A matrix within 0.00001 of the identity counts as none, which leaves the coordinates
        // exactly as they were. Otherwise the matrix is worked into the geometry and the name is
        // set again on the result.
        Copy = IPCopyObject(nullptr, PObj, true);
    } else {
        Copy = GMTransformObject(PObj, Node->Matrix);
        if (Copy != nullptr)
            IPSetObjectName(Copy, PObj->ObjName);
    }
    // Whichever way the copy was made, its attributes are replaced by a fresh copy of the
    // original's, so transformed, copied and rebuilt objects end up alike. The caller frees the
    // result with IPFreeObject.
    if (Copy != nullptr) {
        AttrFreeAttributes(&Copy->AttrList);
        Copy->AttrList = AttrCopyAttributes(PObj->AttrList);
    }
    return Copy;
}

// Tells whether VrnDspMakeSaveableCopy would transform anything: it uses the same tolerance, looks
// at the members of a list instead of the list's own matrix, and takes an object without a node as
// untransformed.
bool VrnDspHasNonIdentityMatrix(const IPObjectStruct *PObj)
{
    VrnDspDbObjectClass *Node = VrnDspNodeOfObject(PObj);
    if (Node == nullptr)
        return false;
    if (PObj->ObjType == IP_OBJ_LIST_OBJ) {
        for (const IPObjectStruct *Member : VrnDspListMembers(PObj))
            if (VrnDspHasNonIdentityMatrix(Member))
                return true;
        return false;
    }
    return !MatIsUnitMatrix(Node->Matrix, 0.00001);
}

/* ---- Node operations --------------------------------------------------- */

std::wstring VrnDspDbObjectClass::Describe() const
{
    // Folders, cameras, lights and other kinds give an empty text; so does a geometry node that
    // has no kernel object.
    if (Kind != VRN_DSP_KIND_GEOMETRY || Obj == nullptr)
        return std::wstring();
    std::wstring Text =
        WFormat(L"Name: \"%ls\", Type: \"%ls\"\n", Widen(Obj->ObjName != nullptr ? Obj->ObjName : "None").c_str(),
                Widen(IPObjTypeAsString(Obj)).c_str());
    std::string Tooltip;
    if (VrnDspGetCreatorTooltip(Obj, &Tooltip))
        Text += WFormat(L"Constructor: \"%ls\"\n", Widen(Tooltip.c_str()).c_str());
    // The count covers the whole chain of records, while the orders, lengths and point type below
    // are those of the first record only. When the record pointer is null, just the name and
    // constructor lines remain.
    int n = ObjLength(Obj);
    const IPObjectStruct *O = Obj;
    switch (O->ObjType) {
    case IP_OBJ_POLY: Text += WFormat(L"%d polygon(s)", n); break;
    case IP_OBJ_NUMERIC: Text += WFormat(L"Number %f", O->U.R); break;
    case IP_OBJ_POINT: Text += WFormat(L"Point (%f %f %f)", O->U.Pt[0], O->U.Pt[1], O->U.Pt[2]); break;
    case IP_OBJ_VECTOR: Text += WFormat(L"Vector (%f %f %f)", O->U.Vec[0], O->U.Vec[1], O->U.Vec[2]); break;
    case IP_OBJ_PLANE:
        Text += WFormat(L"Plane (%f %f %f %f)", O->U.Plane[0], O->U.Plane[1], O->U.Plane[2], O->U.Plane[3]);
        break;
    case IP_OBJ_MATRIX: Text += L"Homogeneous Matrix"; break;
    case IP_OBJ_CURVE:
        if (const CagdCrvStruct *c = O->U.Crvs)
            Text += WFormat(L"%d curve(s).  First curve:\nOrder %d, Length %d, %ls", n, c->Order, c->Length,
                            WPtType(c->PType).c_str());
        break;
    case IP_OBJ_SURFACE:
        if (const CagdSrfStruct *s = O->U.Srfs)
            Text += WFormat(L"%d surface(s).  First surface:\nOrders (%d, %d), Lengths (%d, %d), %ls", n, s->UOrder,
                            s->VOrder, s->ULength, s->VLength, WPtType(s->PType).c_str());
        break;
    case IP_OBJ_LIST_OBJ: Text += WFormat(L"%d element(s) in list", n); break;
    case IP_OBJ_CTLPT: Text += L"Control Point"; break;
    case IP_OBJ_TRIMSRF:
        if (O->U.TrimSrfs != nullptr && O->U.TrimSrfs->Srf != nullptr) {
            const CagdSrfStruct *s = O->U.TrimSrfs->Srf;
            Text += WFormat(L"%d trimmed surface(s).  First trimmed surface:\nOrders (%d, %d), Lengths (%d, %d), %ls",
                            n, s->UOrder, s->VOrder, s->ULength, s->VLength, WPtType(s->PType).c_str());
        }
        break;
    case IP_OBJ_TRIVAR:
        if (const TrivTVStruct *t = O->U.Trivars)
            Text +=
                WFormat(L"%d trivariate(s).  First Trivariate:\nOrders (%d, %d, %d), Lengths (%d, %d, %d), %ls", n,
                        t->UOrder, t->VOrder, t->WOrder, t->ULength, t->VLength, t->WLength, WPtType(t->PType).c_str());
        break;
    case IP_OBJ_TRISRF:
        if (const TrngTriangSrfStruct *t = O->U.TriSrfs)
            Text += WFormat(L"%d triangular surface(s).  First triangular surface:\nOrder %d, Length %d, %ls", n,
                            t->Order, t->Length, WPtType(t->PType).c_str());
        break;
    case IP_OBJ_MODEL:
        if (const MdlModelStruct *m = O->U.Mdls)
            Text += WFormat(L"%d Model(s).  First model:\n%d surface(s), %d trimming curve(s)", n,
                            CagdListLength(m->TrimSrfList), CagdListLength(m->TrimSegList));
        break;
    case IP_OBJ_MULTIVAR:
        if (const MvarMVStruct *m = O->U.MultiVars)
            Text += WFormat(L"Dimension %d", m->Dim);
        break;
    case IP_OBJ_VMODEL:
        if (const VMdlVModelStruct *v = O->U.VMdls) {
            // The trivariates are added up over all cells of the first model. Two cells holding
            // three and one give "2 vcell(s), 4 trivariate(s)".
            int Cells = CagdListLength(v->Volumes), Trivs = 0;
            for (const VMdlVolumeStruct *c = v->Volumes; c != nullptr; c = c->Pnext)
                Trivs += CagdListLength(c->TV);
            Text += WFormat(L"%d volumetric model(s).  First volumetric model:\n%d vcell(s), %d trivariate(s)", n,
                            Cells, Trivs);
        }
        break;
    default: break;
    }
    return Text;
}

void VrnDspDbObjectClass::Print(int Indent, bool PrintMatrix)
{
    std::string In = Blanks(Indent), In4 = Blanks(Indent + 4);
    // A folder prints its heading and parameters and then lets its children print themselves four
    // columns further in. Other nodes build one line and leave the details to VrnDspPrintObjInfo.
    if (IsFolder) {
        if (Obj != nullptr)
            TarvexLogInfoPrintf("%sGENERAL FOLDER: \"%s\" (%d items)\n", In.c_str(), GetName(), ObjLength(Obj));
        else
            TarvexLogInfoPrintf("%sGENERAL FOLDER: \"%s\"\n", In.c_str(), GetName());
        const char *Params = Obj != nullptr ? AttrIDGetObjectStrAttrib(Obj, VRN_DSP_ATTR_PARAM_STRING) : nullptr;
        const char *Aux = Obj != nullptr ? AttrIDGetObjectStrAttrib(Obj, VRN_DSP_ATTR_AUX_PARAMS) : nullptr;
        const char *Deps = Obj != nullptr ? AttrIDGetObjectStrAttrib(Obj, VRN_DSP_ATTR_DEPENDENTS) : nullptr;
        // The auxiliary parameters are shown only together with the main ones; on their own they
        // are not printed.
        if (Params != nullptr && Aux != nullptr)
            TarvexLogInfoPrintf("%sParameters: \"%s\" (Aux Params: \"%s\")\n", In4.c_str(), Params, Aux);
        else if (Params != nullptr)
            TarvexLogInfoPrintf("%sParameters: \"%s\"\n", In4.c_str(), Params);
        if (Deps != nullptr)
            TarvexLogInfoPrintf("%sDependents: \"%s\"\n", In4.c_str(), Deps);
        for (int i = 0; i < Children.GetNumItems(); i++)
            Children[i]->Print(Indent + 4, PrintMatrix);
        return;
    }
    std::string Line = In;
    char Buf[64];
    Line += "GENERAL OBJECT \"";
    Line += GetName();
    Line += "\"";
    if (Obj != nullptr) {
        std::snprintf(Buf, sizeof(Buf), " (%d items)", ObjLength(Obj));
        Line += Buf;
    }
    VrnMatType Full;
    if (GetObjectMatrix(Full)) {
        if (PrintMatrix) {
            Line += "\tObject Matrix:\n\t\t";
            for (int i = 0; i < 4; i++) {
                for (int j = 0; j < 4; j++) {
                    // Each number is formatted into the small buffer and then appended, so the
                    // buffer has to hold one entry at a time and not a whole row.
                    std::snprintf(Buf, sizeof(Buf), "  %12.8lf", Full[i][j]);
                    Line += Buf;
                }
                Line += i < 3 ? "\n\t\t" : "\n";
            }
        } else {
            Line += "\t(Contains non-unit object matrix):\n";
        }
    } else {
        Line += ":\n";
    }
    // The line contains the node's name, so it is passed as an argument and not as the format. A
    // name with a percent sign would otherwise be read as a conversion.
    TarvexLogInfoPrintf("%s", Line.c_str());
    if (Obj != nullptr)
        VrnDspPrintObjInfo(Obj, Indent + 4, PrintMatrix);
}

void VrnDspDbObjectClass::Save(FILE *f, int Indent, int Mode)
{
    // Recorded before the checks, so the mode is remembered even for a node that is not saved.
    LastSaveMode = Mode;
    if (!Saveable)
        return;
    // A folder without an object of its own leaves no trace in the file: its children are written
    // at the same indent. A folder that has an object is written through that object below.
    if (IsFolder && Obj == nullptr) {
        for (int i = 0; i < Children.GetNumItems(); i++)
            Children[i]->Save(f, Indent, Mode);
        return;
    }
    if (Obj == nullptr) {
        TarvexLogErrPrintf("Nothing to save, ignored.\n");
        return;
    }
    // Brings the visibility, matrix and display property attributes up to date before writing,
    // since both branches below take the attributes from the kernel object.
    SyncInvisibleAttribute(Obj, true);
    // Mode 2 writes the object itself, with untransformed geometry and the node matrix as an
    // attribute. The other modes write a copy with the matrices already worked into the geometry.
    if (Mode == 2) {
        IPPutObjectToFile2(f, Obj, Indent);
        return;
    }
    IPObjectStruct *Copy;
    {
        // The inner block ends before the file is written, so the restricted attribute set governs
        // the copying only.
        ValidAttrScope Restricted(VrnDspSaveAttrIds);
        Copy = VrnDspMakeSaveableCopy(Obj);
    }
    if (Copy != nullptr) {
        IPPutObjectToFile2(f, Copy, Indent);
        IPFreeObject(Copy);
    }
}

void VrnDspDbObjectClass::StoreMatrixAttr()
{
    if (Obj == nullptr)
        return;
    // An identity matrix is stored as no attribute at all, which also removes one left from an
    // earlier position of the node.
    if (MatIsUnitMatrix(Matrix, 0.00001))
        AttrIDFreeObjectAttribute(Obj, VRN_DSP_ATTR_OBJECT_MATRIX);
    else
        AttrIDSetObjectObjAttrib(Obj, VRN_DSP_ATTR_OBJECT_MATRIX, IPGenMatObject("ObjectMatrix", Matrix, nullptr),
                                 false);
}

// Sets just these two fields and leaves the rest, so the caller must pass a state that is already
// filled in.
void VrnDspDbObjectClass::ApplyExportTessellation(IPFFCStateStruct *State) const
{
    State->OptimalPolygons = CurrentProps.PgnOAprx.GetValue();
    State->FineNess = CurrentProps.RelPgnFnns.GetValue();
}

bool VrnDspDbObjectClass::ExportToFile(const char *Path, const void *Options, int OptionsKind)
{
    // An object marked as not saveable is skipped and reported as success, so it does not make a
    // larger export fail. This is tested before the path, so it holds for a null path too.
    if (Obj != nullptr && AttrIDGetObjectIntAttrib(Obj, VRN_DSP_ATTR_SAVEABLE) == 0)
        return true;
    if (Path == nullptr)
        return false;
    if (Obj == nullptr) {
        TarvexLogErrPrintf("Cannot export a hierarchy or a folder to \"%s\"\n.", Path);
        return false;
    }
    VrnDspExportFormatType Format = VrnDspExportFormatOf(Path);
    const std::string FullPath = VrnDspExportedPath(Path);
    // The order matters: the display properties are put on the live objects, the copy takes them
    // along, and they are then removed from the live objects. The removal stands before the null
    // check so that a failed copy does not leave them behind.
    StoreDisplayPropsAttrs();
    IPObjectStruct *Copy = VrnDspMakeSaveableCopy(Obj);
    ClearStoredProps();
    if (Copy == nullptr)
        return false;
    bool Ok = true;
    if (Format == VRN_DSP_EXPORT_DATA || Format == VRN_DSP_EXPORT_DATA_APPEND) {
        // The conversion state is global to the kernel. It is replaced for the time of this write
        // and restored after both the failed and the successful opening, so an early return inside
        // this block would leave this node's settings in force for others.
        IPFFCStateStruct Old = IPFFCState;
        IPFFCStateStruct State = Old;
        ApplyExportTessellation(&State);
        IPFFCState = State;
        int Handler = IPOpenDataFile(FullPath.c_str(), false, false);
        if (Handler < 0) {
            TarvexLogErrPrintf("Failed to open file \"%s\" for write\n.", FullPath.c_str());
            Ok = false;
        } else {
            IPPutObjectToHandler(Handler, Copy);
            // Success is decided when the stream is closed, not when the object is put to it.
            Ok = IPCloseStream(Handler, true);
        }
        IPFFCState = Old;
    } else {
        Ok = VrnDspWriteExchangeFormat(Format, Copy, FullPath.c_str(), Options, OptionsKind);
    }
    IPFreeObject(Copy);
    return Ok;
}
