/* File extensions as every part of the program reads them: from the last */
/* path component only, so that a dot in a folder name ("data.obj_files/  */
/* run.vrn") never decides what a file is.                                 */
#ifndef VRN_DSP_PATHS_H
#define VRN_DSP_PATHS_H

#include <string>

/* The text after the last '.' of the last path component, "???" when it   */
/* has none. With Unwrap a compression suffix (".Z", ".gz", any case) is   */
/* looked through: "a.vtd.gz" gives "vtd". At most the first 1,019         */
/* characters of the path count.                                           */
std::string VrnDspFileExtension(const char *Path, bool Unwrap = true);

#endif
