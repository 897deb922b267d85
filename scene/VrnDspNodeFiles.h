/*****************************************************************************
* Writing nodes into files: the saveable copy (the node's matrix applied to  *
* the geometry), file extensions, the export formats by extension, and the   *
* text of point types. Paths of any length are handled.                     *
*****************************************************************************/
#ifndef VRN_DSP_NODE_FILES_H
#define VRN_DSP_NODE_FILES_H

#include <string>

#include "VrnDspPaths.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_types.h"

enum VrnDspExportFormatType {
    VRN_DSP_EXPORT_VRML,
    VRN_DSP_EXPORT_IGES,
    VRN_DSP_EXPORT_STL,
    VRN_DSP_EXPORT_OBJ,
    VRN_DSP_EXPORT_MESH,
    VRN_DSP_EXPORT_EPS,
    VRN_DSP_EXPORT_GCODE,
    VRN_DSP_EXPORT_DATA, /* The kernel's data files. */
    VRN_DSP_EXPORT_DATA_APPEND /* Unknown extension: ".vtd" is appended. */
};

/* "E" (even codes) or "P" (odd codes, rational points) and the number of */
/* coordinates, ((code - 1100) >> 1) + 1: 1104 "E3", 1105 "P3", 1100 "E1".  */
/* A string of its own per call, not a buffer the next call overwrites.    */
std::string VrnDspPointTypeName(int PointType);
VrnDspExportFormatType VrnDspExportFormatOf(const char *Path);
/* The file an export to Path writes: Path, or with ".vtd" appended for an */
/* unknown extension.                                                      */
std::string VrnDspExportedPath(const char *Path);
/* Writes an object in one of the exchange formats with the option record  */
/* when its kind matches the format (3 STL, 5 OBJ, 8 G-code, 9 mesh, 10     */
/* EPS), else the format's current copy; false with a logged message on    */
/* failure.                                                                  */
bool VrnDspWriteExchangeFormat(VrnDspExportFormatType Format, const IPObjectStruct *PObj, const char *Path,
                               const void *Options, int OptionsKind);

/* A new object for writing: copies, lists rebuilt member by member, objects */
/* of nodes with a non-unit matrix transformed by it; attributes copied      */
/* under the kernel's valid-attribute list in force.                          */
IPObjectStruct *VrnDspMakeSaveableCopy(const IPObjectStruct *PObj);
bool VrnDspHasNonIdentityMatrix(const IPObjectStruct *PObj);

/* The information block of an object at an indentation: its name and     */
/* type, its parameter and dependents attributes, and with PrintObject the */
/* object itself through the kernel's printer, all in the general output. */
void VrnDspPrintObjInfo(const IPObjectStruct *PObj, int Indent, bool PrintObject);

/* The attribute ids a copy keeps while saving in mode 1, ended by 2. */
extern const int VrnDspSaveAttrIds[];

#endif /* VRN_DSP_NODE_FILES_H */
