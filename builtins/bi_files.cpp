/* LOAD and SAVE: the file's extension chooses the kernel reader or writer. */
#include <cstring>
#include <strings.h>
#include <string>

#include "vorn/attribut.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/mat_lib.h"

#include "TarvexBuiltins.h"
#include "VrnDspPaths.h"
#include "bi_common.h"

namespace {

// Compares without regard to letter case, so "STL" and "stl" are equal. The names carry no leading
// dot and must match the whole extension.
bool ExtIs(const std::string &Ext, std::initializer_list<const char *> Names)
{
    for (const char *n : Names)
        if (strcasecmp(Ext.c_str(), n) == 0)
            return true;
    return false;
}

// LOAD and SAVE share this set. LOAD also takes "ttd" as it stands, but SAVE does not and appends
// its default extension to such a name.
bool IsDataFileExt(const std::string &Ext)
{
    return ExtIs(Ext, {"vtd", "vbd", "vcd", "vmd"});
}

/* Every named object inside PObj (PObj itself excluded) becomes a variable. */
void DefineNamedMembers(IPObjectStruct *PObj)
{
    // Objects that are not lists end the recursion. Nested lists are searched whether or not they
    // have a name themselves.
    if (!IP_IS_OLST_OBJ(PObj))
        return;
    for (int i = 0; i < IPListObjectLength(PObj); i++) {
        IPObjectStruct *m = IPListObjectGet(PObj, i);
        if (m->ObjName != nullptr && m->ObjName[0] != 0) {
            // An older variable of the same name is removed first, unless it is this very object.
            // When two members share a name, the later one in the walk replaces the earlier.
            if (IPObjectStruct *Old = VornDBGetObjByName(m->ObjName); Old != nullptr && Old != m)
                VornDBRemoveObject(Old, true);
            // The second lookup avoids inserting an object that the database already holds under
            // this name.
            if (VornDBGetObjByName(m->ObjName) != m)
                VornDBInsertObject(m);
        }
        DefineNamedMembers(m);
    }
}

IPObjectStruct *LoadDataFile(const std::string &Name)
{
    bool Flat = GlblState.FlatLoad != 0;
    IPObjectStruct *PObj = nullptr;
    int h = IPOpenDataFile(Name.c_str(), true, false);
    if (h < 0)
        return nullptr;
    // The stream is closed before the result is tested, so a failed read does not leave it open.
    PObj = IPGetObjects(h);
    IPCloseStream(h, true);
    if (PObj == nullptr) {
        /* Only a read can fail with a parsing error; the open failure is */
        /* reported by LOAD alone.                                        */
        const char *Err = nullptr;
        if (IPHasError(&Err))
            TarvexInterpPrintf("Data file parsing error:%s", Err != nullptr ? Err : "");
        return nullptr;
    }
    /* The stream reader leaves lists as they are: flatten them here. */
    if (Flat)
        PObj = IPObjLnkListToListObject(IPFlattenForrest(PObj, true));
    else if (PObj->Pnext != nullptr)
        PObj = IPObjLnkListToListObject(PObj);
    // Keep the hold ahead of the definitions: defining a repeated name removes an earlier member
    // from the database while this list still refers to it.
    InptHoldListMembers(PObj);
    // A flat load creates no variables, even for named objects.
    if (!Flat)
        DefineNamedMembers(PObj);
    PObj->RefCount = 0;
    return PObj;
}

IPObjectStruct *LoadByExtension(const char *FileName)
{
    std::string Ext = InptFileExtension(FileName);
    if (ExtIs(Ext, {"stl"})) {
        // The defaults are copied, here and in the branches below, so that settings changed for
        // one load do not reach the shared default record.
        IPSTLLoadParamsStruct p = IPSTLLoadDfltParams;
        return IPSTLLoadFile(FileName, &p);
    }
    if (ExtIs(Ext, {"obj"})) {
        IPOBJLoadParamsStruct p = IPOBJLoadDfltParams;
        p.Messages = p.WhiteDiffuseTexture = p.IgnoreFullTransparency = p.ForceSmoothing = 1;
        return IPOBJLoadFile(FileName, &p);
    }
    if (ExtIs(Ext, {"igs", "iges"})) {
        IPIgesLoadParamsStruct p = IPIgesLoadDfltParams;
        p.DumpAll = p.ApplyTransforms = p.Messages = 1;
        return IPIgesLoadFile(FileName, &p);
    }
    if (ExtIs(Ext, {"nc", "cnc", "gcode"})) {
        IPGcodeLoadParamsStruct p = IPGcodeLoadDfltParams;
        return IPNCGCodeLoadFile(FileName, &p);
    }
    /* The system's own text data files share the kernel's syntax. */
    bool AsNamed = IsDataFileExt(Ext) || ExtIs(Ext, {"ttd"});
    // An unknown or missing extension gets the text format's one appended: "part" opens "part.vtd"
    // and "part.dat" opens "part.dat.vtd".
    return LoadDataFile(AsNamed ? std::string(FileName) : std::string(FileName) + ".vtd");
}

/* Puts PObj on the stream h and closes it; an unopened stream (h < 0) is */
/* reported with the name as the script gave it.                           */
void WriteToStream(int h, const IPObjectStruct *PObj, const char *Name)
{
    if (h < 0) {
        TarvexInterpPrintf("Failed to open file \"%s\" for write.", Name);
        return;
    }
    // The handle is closed here, so a caller must not use it after this function.
    IPPutObjectToHandler(h, PObj);
    IPCloseStream(h, true);
}

// Saves the conversion state when constructed and restores it when destroyed, which covers each
// return of SAVE without code at the exits. An instance has to exist before the first change to
// IPFFCState.
struct FFCStateScope {
    IPFFCStateStruct Saved = IPFFCState;
    // The current flag is learned by setting it: the call returns the old value but leaves 0
    // behind. The constructor body puts the old value back at once, so creating the scope changes
    // nothing.
    int SavedTriOnly = IPSurface2PolygonsGenTriOnly(0);
    FFCStateScope() { IPSurface2PolygonsGenTriOnly(SavedTriOnly); }
    ~FFCStateScope()
    {
        IPFFCState = Saved;
        IPSurface2PolygonsGenTriOnly(SavedTriOnly);
    }
};

/* G-code settings the object carries: 427 metric units, 422 output type. */
enum { VRN_ATTR_NC_OUTPUT_TYPE = 422, VRN_ATTR_NC_METRIC = 427 };

// A null object and an absent attribute both give Missing. An attribute that really holds
// VORN_ATTR_BAD_INT cannot be told from an absent one.
int IntAttrOr(const IPObjectStruct *PObj, int Id, int Missing)
{
    int v = PObj != nullptr ? AttrIDGetObjectIntAttrib(PObj, Id) : VORN_ATTR_BAD_INT;
    return v == VORN_ATTR_BAD_INT ? Missing : v;
}

void PrintToOutput(const IPObjectStruct *PObj)
{
    // The kernel's print function is pointed at the interpreter's output for one call and then put
    // back, so later kernel output goes where it went before.
    IPPrintFuncType Old = IPSetPrintFunc(TarvexInterpPutStr);
    IPPutObjectToFile2(nullptr, PObj, 0);
    IPSetPrintFunc(Old);
}

} // namespace

std::string InptFileExtension(const char *FileName)
{
    return VrnDspFileExtension(FileName);
}

IPObjectStruct *BiLoadObjectFromFile(void **Args)
{
    const char *Name = BiStr(Args, 0);
    // The individual readers may return null for different reasons; they all end in the one report
    // below, after any message of their own.
    IPObjectStruct *PObj = Name != nullptr ? LoadByExtension(Name) : nullptr;
    if (PObj == nullptr)
        VornNonFatalError("LOAD: Failed to load file \"%s\".\n", Name != nullptr ? Name : "");
    return PObj;
}

void BiSaveObjectInFile(void **Args)
{
    const char *Name = BiStr(Args, 0);
    const IPObjectStruct *PObj = BiObj(Args, 1);
    // SAVE with an empty name prints the object instead of writing a file, and returns before any
    // conversion state is touched.
    if (Name == nullptr || Name[0] == 0) {
        PrintToOutput(PObj);
        return;
    }
    std::string Ext = InptFileExtension(Name);
    /* Writers of exchange formats tessellate by the kernel's conversion    */
    /* state; whatever SAVE sets there is undone afterwards.               */
    FFCStateScope Remembered;
    VrnMatType Unit;
    // The writers that take a matrix get the identity, so objects are written in their own
    // coordinates.
    MatGenUnitMat(Unit);
    if (ExtIs(Ext, {"wrl"})) {
        InitFFCStateFromGlobals(&IPFFCState, 1, 1.0);
        int h = IPOpenVrmlFile(Name, true, BiPrimitiveResolution(GetGlobalResolution()));
        WriteToStream(h, PObj, Name);
        return;
    }
    if (ExtIs(Ext, {"igs", "iges"})) {
        InitFFCStateFromGlobals(&IPFFCState, 1, 1.0);
        IPIgesSaveFile(PObj, Unit, Name, 1);
        return;
    }
    if (ExtIs(Ext, {"stl"})) {
        InitFFCStateFromGlobals(&IPFFCState, 1, 1.0);
        IPSTLSaveFile(PObj, Unit, 1, 0, 1, Name, 1);
        return;
    }
    if (ExtIs(Ext, {"obj"})) {
        InitFFCStateFromGlobals(&IPFFCState, 1, 1.0);
        IPOBJSaveFile(PObj, Name, 1, 0);
        return;
    }
    if (ExtIs(Ext, {"msh"})) {
        // This writer is given its sampling directly, so the branch does not load the conversion
        // state from the globals as its neighbours do.
        const int Samples[4] = {4, 4, 4, 0};
        IPMshSaveFile(PObj, Name, 1, Samples, 1e-5, 1, 1);
        return;
    }
    if (ExtIs(Ext, {"nc", "cnc", "gcode"})) {
        InitFFCStateFromGlobals(&IPFFCState, 0, 1.0);
        // An object without these attributes is written with 1 for the metric setting and 0 for
        // the output type.
        IPNCGCodeSaveFile(PObj, Unit, Name, 1, IntAttrOr(PObj, VRN_ATTR_NC_METRIC, 1),
                          IntAttrOr(PObj, VRN_ATTR_NC_OUTPUT_TYPE, 0));
        return;
    }
    // Any extension not handled above is kept and extended: "a.vtd" is used as it is, "a.txt"
    // becomes "a.txt.vtd". A failure message still shows the name from the script, without the
    // addition.
    std::string Path = IsDataFileExt(Ext) ? std::string(Name) : std::string(Name) + ".vtd";
    int h = IPOpenDataFile(Path.c_str(), false, false);
    WriteToStream(h, PObj, Name);
}
