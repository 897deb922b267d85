/*****************************************************************************
* The file chooser's format choice handed to the loader: the current copy of *
* the chosen format's option record and its format code (3 STL, 4 IGES, 5    *
* OBJ, 8 G-code; other codes carry no options). Every load record begins     *
* with its Rescale flag, so the refit is read without knowing the format.   *
*****************************************************************************/
#ifndef VRN_DSP_FILE_FORMAT_PARAMS_H
#define VRN_DSP_FILE_FORMAT_PARAMS_H

#include "vorn/ip_xfmt.h"

enum {
    VRN_DSP_FORMAT_STL = 3,
    VRN_DSP_FORMAT_IGES = 4,
    VRN_DSP_FORMAT_OBJ = 5,
    VRN_DSP_FORMAT_NC = 8
};

struct VrnDspFileFormatParamsStruct {
    const void *Params;
    int Kind;
};

#endif /* VRN_DSP_FILE_FORMAT_PARAMS_H */
