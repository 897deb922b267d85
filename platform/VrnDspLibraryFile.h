/*****************************************************************************
* A shared library file checked before the dynamic loader maps it: the      *
* loader maps its segments straight from the file and takes a bus error    *
* on a page past the end of a truncated one.                                *
*****************************************************************************/
#ifndef VRN_DSP_LIBRARY_FILE_H
#define VRN_DSP_LIBRARY_FILE_H

#include <string>

/* True when the file is not a 64-bit ELF file (the loader refuses those   */
/* itself) or when its program headers and loadable segments lie within     */
/* the file. Otherwise false, with the reason in Why.                       */
bool VrnDspLibraryFileIsWhole(const char *Path, std::string &Why);

#endif /* VRN_DSP_LIBRARY_FILE_H */
