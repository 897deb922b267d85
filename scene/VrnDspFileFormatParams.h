/*****************************************************************************
* The file chooser's format choice handed to the loader and the exporter:   *
* the current copy of the chosen format's option record and its format code *
* (load: 3 STL, 4 IGES, 5 OBJ, 8 G-code; save: 3 STL, 5 OBJ, 8 G-code, 9    *
* mesh, 10 EPS; other codes carry no options). Every load record begins     *
* with its Rescale flag, so the refit is read without knowing the format.   *
* The save records live as one current copy each, which the option dialogs *
* edit and an export without a record of its format reads.                 *
*****************************************************************************/
#ifndef VRN_DSP_FILE_FORMAT_PARAMS_H
#define VRN_DSP_FILE_FORMAT_PARAMS_H

#include "vorn/ip_xfmt.h"

enum {
    VRN_DSP_FORMAT_STL = 3,
    VRN_DSP_FORMAT_IGES = 4,
    VRN_DSP_FORMAT_OBJ = 5,
    VRN_DSP_FORMAT_NC = 8,
    VRN_DSP_FORMAT_MSH = 9,
    VRN_DSP_FORMAT_EPS = 10
};

struct VrnDspFileFormatParamsStruct {
    const void *Params;
    int Kind;
};

struct VrnDspSaveParamsSetStruct {
    VrnDspSaveSTLFileParamsStruct STL;
    VrnDspSaveOBJFileParamsStruct OBJ;
    VrnDspSaveNCFileParamsStruct NC;
    VrnDspSaveMSHFileParamsStruct MSH;
    VrnDspSaveEPSFileParamsStruct EPS;
};

/* The current copies of the save records (the defaults at start). */
VrnDspSaveParamsSetStruct &VrnDspSaveParamsCurrent();

#endif /* VRN_DSP_FILE_FORMAT_PARAMS_H */
