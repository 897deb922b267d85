/* Saving the geometry folder or a named object to a test file under the
 * testing directory's "Tests", and loading a data file of its "Data" under
 * a known name. Names come from the testing configuration: a path that
 * leads out of its folder is refused. */
#include "TarvexDllTesting.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

/* "<testing directory>/<Folder>/<Name><Ext>" (a '\' of Name read as '/') */
/* into *Path, normalised; false, with *Path as composed, when it leads   */
/* out of that folder.                                                     */
bool TarvexTestingPathIn(VrnMdlrFuncInfoClass *FI, const char *Folder, const char *Name, const char *Ext,
                         std::string *Path)
{
    namespace fs = std::filesystem;
    const auto *Props = static_cast<const VrnMdlrSystemPropsStruct *>(TarvexMdlrDllGetTarvexSystemProps(FI));
    std::string Dir = Props != nullptr && Props->TestingDir != nullptr ? Props->TestingDir : "";
    std::string File = Name != nullptr ? Name : "";
    std::replace(File.begin(), File.end(), '\\', '/');
    *Path = (Dir.empty() ? std::string() : Dir + "/") + Folder + "/" + File + Ext;
    fs::path Base = fs::path(Dir.empty() ? std::string(Folder) : Dir + "/" + Folder).lexically_normal();
    fs::path Full = fs::path(*Path).lexically_normal();
    auto Rel = Full.lexically_relative(Base);
    if (Rel.empty() || *Rel.begin() == ".." || *Rel.begin() == "." || File.empty())
        return false;
    *Path = Full.string();
    return true;
}

} // namespace

VrnMdlrTestingSaveLclClass::VrnMdlrTestingSaveLclClass()
    : VrnMdlrLclDataClass(nullptr), FileName(VornStrdup("TarvexTestingPrim.vtd")), SaveGeomFolder(1)
{
    Params[0] = &FileName;
    Params[1] = &SaveGeomFolder;
}

VrnMdlrTestingSaveLclClass::~VrnMdlrTestingSaveLclClass()
{
    VornFree(FileName);
}

VrnMdlrTestingLoadLclClass::VrnMdlrTestingLoadLclClass()
    : VrnMdlrLclDataClass(nullptr), FileName(VornStrdup("Spout.vtd")), Name(VornStrdup("SpoutTest_000001"))
{
    Params[0] = &FileName;
    Params[1] = &Name;
}

VrnMdlrTestingLoadLclClass::~VrnMdlrTestingLoadLclClass()
{
    VornFree(FileName);
    VornFree(Name);
}

/* The test file always gets the extension ".vtd", so the default name    */
/* gives "TarvexTestingPrim.vtd.vtd".                                      */
void VrnMdlrTestingSave(VrnMdlrFuncInfoClass *FI)
{
    auto *L = TarvexTestingParams<VrnMdlrTestingSaveLclClass>(FI);
    if (L == nullptr)
        return;
    std::string FName;
    bool Inside = TarvexTestingPathIn(FI, "Tests", L->FileName, ".vtd", &FName);
    const char *Saved = L->SaveGeomFolder != 0 ? "Geometry" : L->FileName;
    if (!Inside || !TarvexMdlrDllSaveFile(FI, Saved, FName.c_str(), 2, true))
        /* The line is ended, so that the next log line starts a line of its own. */
        TarvexMdlrDllPrintf(FI, 2, "Error writing to \"%s\"\n", FName.c_str());
}

/* The loaded object takes the file's base name; it is renamed to Name.   */
/* A file that failed to load is reported and the rename still tried.     */
void VrnMdlrTestingLoad(VrnMdlrFuncInfoClass *FI)
{
    auto *L = TarvexTestingParams<VrnMdlrTestingLoadLclClass>(FI);
    if (L == nullptr)
        return;
    std::string FName;
    bool Inside = TarvexTestingPathIn(FI, "Data", L->FileName, "", &FName);
    if (!Inside || (TarvexMdlrDllLoadFile(FI, FName.c_str()) & 0xFF) == 0)
        TarvexMdlrDllPrintf(FI, 2, "Error Loading file: \"%s\"\n", FName.c_str());
    std::string BaseName = L->FileName != nullptr ? L->FileName : "";
    if (std::size_t Dot = BaseName.rfind('.'); Dot != std::string::npos)
        BaseName.erase(Dot);
    IPObjectStruct *Loaded = TarvexMdlrDllGetObjByName(FI, BaseName.c_str(), 2, false);
    if (Loaded != nullptr)
        TarvexMdlrDllRenameObject(FI, Loaded->ObjName != nullptr ? Loaded->ObjName : BaseName.c_str(),
                                  L->Name != nullptr ? L->Name : "");
}
