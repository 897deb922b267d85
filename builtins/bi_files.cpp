/* LOAD and SAVE: the file's extension chooses the kernel reader or writer. */
#include <cstring>
#include <strings.h>
#include <string>

#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/mat_lib.h"

#include "TarvexBuiltins.h"
#include "bi_common.h"

namespace {

constexpr std::size_t MaxNameScan = 1019;

bool ExtIs(const std::string &Ext, std::initializer_list<const char *> Names)
{
    for (const char *n : Names)
        if (strcasecmp(Ext.c_str(), n) == 0)
            return true;
    return false;
}

bool IsDataFileExt(const std::string &Ext) { return ExtIs(Ext, {"vtd", "vbd", "vcd", "vmd"}); }

/* Every named object inside PObj (PObj itself excluded) becomes a variable. */
void DefineNamedMembers(IPObjectStruct *PObj)
{
    if (!IP_IS_OLST_OBJ(PObj))
        return;
    for (int i = 0; i < IPListObjectLength(PObj); i++) {
        IPObjectStruct *m = IPListObjectGet(PObj, i);
        if (m->ObjName != nullptr && m->ObjName[0] != 0) {
            if (IPObjectStruct *Old = VornDBGetObjByName(m->ObjName); Old != nullptr && Old != m)
                VornDBRemoveObject(Old, true);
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
    if (h >= 0) {
        PObj = IPGetObjects(h);
        IPCloseStream(h, true);
    }
    if (PObj == nullptr) {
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
    BiCountListHolds(PObj);
    if (!Flat)
        DefineNamedMembers(PObj);
    PObj->RefCount = 0;
    return PObj;
}

IPObjectStruct *LoadByExtension(const char *FileName)
{
    std::string Ext = InptFileExtension(FileName);
    if (ExtIs(Ext, {"stl"})) {
        IPSTLLoadParamsStruct p = IPSTLLoadDfltParams;
        return IPSTLLoadFile(FileName, &p);
    }
    if (ExtIs(Ext, {"obj"})) {
        IPOBJLoadParamsStruct p = IPOBJLoadDfltParams;
        p.Messages = p.WhiteDiffuseTexture = p.IgnoreFullTransparency = p.ForceSmoothing = 1;
        return IPOBJLoadFile(FileName, &p);
    }
    if (ExtIs(Ext, {"igs", "iges", "nc", "cnc", "gcode"})) {
        TarvexInterpPrintf("LOAD: Files of type \"%s\" cannot be read here.", Ext.c_str());
        return nullptr;
    }
    return LoadDataFile(IsDataFileExt(Ext) ? std::string(FileName) : std::string(FileName) + ".vtd");
}

void PrintToOutput(const IPObjectStruct *PObj)
{
    IPPrintFuncType Old = IPSetPrintFunc(TarvexInterpPutStr);
    IPPutObjectToFile2(nullptr, PObj, 0);
    IPSetPrintFunc(Old);
}

} // namespace

std::string InptFileExtension(const char *FileName)
{
    std::string Name(FileName, strnlen(FileName, MaxNameScan));
    std::size_t Dot = Name.rfind('.');
    if (Dot != std::string::npos) {
        std::string Last = Name.substr(Dot);
        if (strcasecmp(Last.c_str(), ".Z") == 0 || strcasecmp(Last.c_str(), ".gz") == 0)
            Dot = Dot == 0 ? std::string::npos : Name.rfind('.', Dot - 1);
    }
    if (Dot == std::string::npos)
        return "???";
    std::size_t End = Name.find('.', Dot + 1);
    return Name.substr(Dot + 1, End == std::string::npos ? std::string::npos : End - Dot - 1);
}

IPObjectStruct *BiLoadObjectFromFile(void **Args)
{
    const char *Name = BiStr(Args, 0);
    IPObjectStruct *PObj = Name != nullptr ? LoadByExtension(Name) : nullptr;
    if (PObj == nullptr)
        VornNonFatalError("LOAD: Failed to load file \"%s\".\n", Name != nullptr ? Name : "");
    return PObj;
}

void BiSaveObjectInFile(void **Args)
{
    const char *Name = BiStr(Args, 0);
    const IPObjectStruct *PObj = BiObj(Args, 1);
    if (Name == nullptr || Name[0] == 0) {
        PrintToOutput(PObj);
        return;
    }
    std::string Ext = InptFileExtension(Name);
    VrnMatType Unit;
    MatGenUnitMat(Unit);
    if (ExtIs(Ext, {"stl"})) {
        IPSTLSaveFile(PObj, Unit, 1, 0, 1, Name, 1);
        return;
    }
    if (ExtIs(Ext, {"obj"})) {
        IPOBJSaveFile(PObj, Name, 1, 0);
        return;
    }
    if (ExtIs(Ext, {"wrl", "igs", "iges", "msh", "nc", "cnc", "gcode"})) {
        TarvexInterpPrintf("SAVE: Files of type \"%s\" cannot be written here.", Ext.c_str());
        return;
    }
    std::string Path = IsDataFileExt(Ext) ? std::string(Name) : std::string(Name) + ".vtd";
    int h = IPOpenDataFile(Path.c_str(), false, false);
    if (h < 0) {
        TarvexInterpPrintf("Failed to open file \"%s\" for write.", Name);
        return;
    }
    IPPutObjectToHandler(h, PObj);
    IPCloseStream(h, true);
}
