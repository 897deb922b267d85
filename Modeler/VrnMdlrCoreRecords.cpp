/* Table operations on an object's matrix and display records, and the   */
/* host's records plug-ins read: system properties, default display      */
/* properties and the grid.                                              */
#include "VrnMdlrCoreOps.h"

#include <cstring>
#include <string>

#include "VrnDB.h"
#include "VrnDspConfig.h"
#include "VrnDspPlatform.h"
#include "VrnDspDbObject.h"
#include "vorn/mat_lib.h"

namespace {

/* A composed matrix within this of the identity reads back as none. */
constexpr double IdentityTol = 1e-5;

VrnMatType GlblObjectMatrix;
VrnMdlrSystemPropsStruct GlblSystemProps{0.1, "", ""};
std::string GlblAuxiliaryDir, GlblTestingDir;

} // namespace

namespace VrnMdlrCore {

void SyncOGLPropsVornObj(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj)
{
    if (VrnDspDbObjectClass *n = VrnDspNodeOfObject(Obj))
        n->SyncColorTranspWithKernel(false);
    else
        StatusPrintf(FI, 0, "VrnMdlrClass::SyncOGLPropsVornObj: Cannot find object.");
}

/* The wrapper's composed matrix in one host-wide record, overwritten by   */
/* the next call; NULL at the identity or without wrapper.                 */
VrnMatType *GetObjectMatrix(VrnMdlrFuncInfoClass *, IPObjectStruct *Obj)
{
    VrnDspDbObjectClass *n = VrnDspNodeOfObject(Obj);
    if (n == nullptr)
        return nullptr;
    n->GetObjectMatrix(GlblObjectMatrix);
    return MatIsUnitMatrix(GlblObjectMatrix, IdentityTol) ? nullptr : &GlblObjectMatrix;
}

/* Compose post-multiplies a current matrix other than the identity. */
bool SetObjectMatrix(VrnMdlrFuncInfoClass *, IPObjectStruct *Obj, const VrnMatType *Mat, bool Compose)
{
    VrnDspDbObjectClass *n = VrnDspNodeOfObject(Obj);
    if (n == nullptr || Mat == nullptr)
        return false;
    n->SetMatrix(*Mat, Compose && !MatIsUnitMatrix(n->Matrix, IdentityTol));
    return true;
}

void *GetTarvexSystemProps(VrnMdlrFuncInfoClass *FI)
{
    GlblSystemProps.RelPtSize = FI != nullptr && FI->Panel != nullptr ? FI->RelPtSize : 0.1;
    const VrnDspMainCfgStruct &Main =
        VrnDspGlblConfig != nullptr ? VrnDspGlblConfig->Settings.Main : VrnDspGlblSettings.Main;
    GlblAuxiliaryDir = VrnDspResolveDataPath(Main.AppAuxiliaryDir.c_str());
    GlblTestingDir = VrnDspResolveDataPath(Main.TarvexTestingPath.c_str());
    GlblSystemProps.AuxiliaryDir = GlblAuxiliaryDir.c_str();
    GlblSystemProps.TestingDir = GlblTestingDir.c_str();
    return &GlblSystemProps;
}

VrnDspOglObjPropsStruct *GetObjectOGLProps(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj)
{
    if (VrnDspDbObjectClass *n = VrnDspNodeOfObject(Obj))
        return &n->CurrentProps;
    StatusPrintf(FI, 0, "GetObjectOGLProps: Object wrapper not found.");
    return nullptr;
}

/* The active scene's display properties, which new nodes start from. */
VrnDspOglObjPropsStruct *GetDefaultOGLProps(VrnMdlrFuncInfoClass *)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    return DB != nullptr && DB->ActiveScene != nullptr ? &DB->ActiveScene->CurrentProps : nullptr;
}

/* The grid-and-shadow record lives in the scene database. */
void *GetGridShadowProps(VrnMdlrFuncInfoClass *)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    return DB != nullptr ? &DB->GridShadow : nullptr;
}

} // namespace VrnMdlrCore
