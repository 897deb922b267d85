/*****************************************************************************
* The functions of scripted regression runs, which the testing procedure    *
* calls by string id with parameters of the testing configuration: their    *
* local data, the callbacks of the files (save, load) and of the objects    *
* (transform, re-edit), and the paths under the testing directory.          *
*****************************************************************************/
#ifndef TARVEX_DLL_TESTING_H
#define TARVEX_DLL_TESTING_H

#include "TarvexMdlrDll.h"

class VrnMdlrTestingSaveLclClass : public VrnMdlrLclDataClass {
public:
    VrnMdlrTestingSaveLclClass();
    ~VrnMdlrTestingSaveLclClass() override;

    char *FileName;
    int SaveGeomFolder;
};

class VrnMdlrTestingLoadLclClass : public VrnMdlrLclDataClass {
public:
    VrnMdlrTestingLoadLclClass();
    ~VrnMdlrTestingLoadLclClass() override;

    char *FileName;
    char *Name;
};

class VrnMdlrTestingTransformLclClass : public VrnMdlrLclDataClass {
public:
    VrnMdlrTestingTransformLclClass();
    ~VrnMdlrTestingTransformLclClass() override;

    VrnMdlrObjNameStruct Object;
    VrnMdlrChoiceParamStruct TransformType;
    double X, Y, Z;
};

class VrnMdlrTestingEditGeometryLclClass : public VrnMdlrLclDataClass {
public:
    VrnMdlrTestingEditGeometryLclClass();
    ~VrnMdlrTestingEditGeometryLclClass() override;

    VrnMdlrObjNameStruct Object;
    int RecursionDepth;
    int UpdateDependents;
};

/* A callback's local data: made on event 1 (then NULL), none on event 8,  */
/* else the parameters read into it (NULL when they could not be read).    */
template <class LclClass> LclClass *TarvexTestingParams(VrnMdlrFuncInfoClass *FI)
{
    if (FI->CBFunc == 8)
        return nullptr;
    if (FI->CBFunc == 1) {
        FI->LclData(new LclClass());
        return nullptr;
    }
    return dynamic_cast<LclClass *>(TarvexMdlrDllGetInputParameters(FI));
}

void VrnMdlrTestingSave(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTestingLoad(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTestingTransform(VrnMdlrFuncInfoClass *FI);
void VrnMdlrTestingEditGeometry(VrnMdlrFuncInfoClass *FI);

#endif /* TARVEX_DLL_TESTING_H */
