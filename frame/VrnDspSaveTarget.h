/*****************************************************************************
* The file and the save type a geometry save chooser's answer stands for,    *
* so that a file's contents never contradict its name. The typed name's      *
* extension (of its last component, compared ignoring case) decides when the *
* chooser's filter list offers it: its first entry of that extension gives   *
* the type. Otherwise the chosen entry's first extension is appended to the  *
* name. Entry 0 (the product's text format) is type 2, entry 1 (the         *
* kernel's text format) type 1, any other type 3, an export by the name's    *
* extension.                                                                 *
*****************************************************************************/
#ifndef VRN_DSP_SAVE_TARGET_H
#define VRN_DSP_SAVE_TARGET_H

#include <string>

struct VrnDspSaveTargetStruct {
    std::string Path;
    int Type = 2;
    bool Appended = false; /* The chosen entry's extension was added. */
};

/* Filter: "text|*.ext|text|*.ext;*.ext2|...". */
VrnDspSaveTargetStruct VrnDspSaveTargetOf(const std::string &Typed, const std::string &Filter, int FilterIndex);

#endif /* VRN_DSP_SAVE_TARGET_H */
