/*****************************************************************************
* Which option record goes with a chosen file. The format follows the       *
* extension of the file name's last component, compared case-sensitively:  *
* "igs"/"iges" IGES (load only), "stl" STL, "obj" OBJ, "nc"/"cnc"/"gcode"    *
* G-code, "msh" mesh (save only), "eps"/"ps" EPS (save only). A save chooser *
* takes the save record when there is one, else an open chooser the load    *
* record; the pair always names a current copy.                            *
*                                                                            *
* The load records' current copies live here (the save records' in the      *
* scene layer, which exports with them); each record type has one defaults *
* copy that nothing writes. Both last until the program ends and are never  *
* saved. GUI thread only.                                                   *
*****************************************************************************/
#ifndef VRN_DSP_FILE_FORMATS_H
#define VRN_DSP_FILE_FORMATS_H

#include <string>

#include <wx/arrstr.h>

#include "VrnDspFileFormatParams.h"

struct VrnDspLoadParamsSetStruct {
    VrnDspLoadSTLFileParamsStruct STL;
    VrnDspLoadOBJFileParamsStruct OBJ;
    VrnDspLoadNCFileParamsStruct NC;
    VrnDspLoadIGESFileParamsStruct IGES;
};

VrnDspLoadParamsSetStruct &VrnDspLoadParamsCurrent();
const VrnDspLoadParamsSetStruct &VrnDspLoadParamsDefaults();
const VrnDspSaveParamsSetStruct &VrnDspSaveParamsDefaults();

/* The chooser style bits that decide the direction.                        */
enum { VRN_DSP_CHOOSER_OPEN = 1, VRN_DSP_CHOOSER_SAVE = 2 };

/* The part after the last '.' of the last path component (the whole       */
/* component when it has none).                                             */
std::string VrnDspFileExtension(const std::string &Path);
/* The format kind of an extension, 0 when none.                            */
int VrnDspFormatOfExtension(const std::string &Ext);
/* "STL", "IGES", "OBJ", "NC", "MSH" or "EPS"; "" for other kinds.           */
const char *VrnDspFormatName(int Kind);
/* The current copy of Kind's save (or load) record; NULL when the format   */
/* has none in that direction.                                              */
void *VrnDspFormatRecord(int Kind, bool Save);

/* GetFormatParams: Params takes the record of Path's format for the        */
/* chooser's Style unless it already has that kind; an unknown extension,   */
/* or a format without a record for the style, leaves it as it is.          */
void VrnDspUpdateFormatParams(VrnDspFileFormatParamsStruct &Params, const std::string &Path, long Style);

/* What "File Options" does for an extension in a chooser of Style.         */
struct VrnDspFileOptionsActionStruct {
    int Kind = 0; /* The format, 0 when unknown.                     */
    bool Save = false; /* The dialog to open: the save one, else the load. */
    bool Dialog = false; /* An option dialog opens.                          */
    std::string Message; /* Else the information box's text ("" none).      */
};
VrnDspFileOptionsActionStruct VrnDspFileOptionsFor(const std::string &Ext, long Style);
/* The file types "File Options" offers when no typed name has a dot: 13 in */
/* a save chooser, 11 in any other.                                          */
const wxArrayString &VrnDspFileOptionTypes(long Style);
/* "Load Options STL File Done.\n", "Save Options EPS File Canceled.\n", ...  */
std::string VrnDspFileOptionsReport(int Kind, bool Save, bool Done);

#endif /* VRN_DSP_FILE_FORMATS_H */
