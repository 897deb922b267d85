/*****************************************************************************
* The small OS layer of the program: modal boxes and "Press Enter" waits     *
* that honour TARVEX_NONINTERACTIVE, the program's own location, data paths  *
* and the temporary directory's book of files the program created.          *
*                                                                            *
* With TARVEX_NONINTERACTIVE=1 every box and wait prints its caption and     *
* text to stderr and takes its default answer at once. Boxes run on the GUI  *
* thread only.                                                               *
*****************************************************************************/
#ifndef VRN_DSP_PLATFORM_H
#define VRN_DSP_PLATFORM_H

#include <string>
#include <vector>

class wxWindow;

/* True when TARVEX_NONINTERACTIVE is "1" in the environment.               */
bool VrnDspNonInteractive();
/* What a box or dialog prints instead of waiting: "Caption: Text" on       */
/* stderr (NULL reads as empty).                                            */
void VrnDspNonInteractiveNote(const char *Caption, const char *Text);

/* A modal box; Style takes the toolkit's flags (wxOK, wxYES_NO, wxCANCEL,  */
/* wxNO_DEFAULT, wxICON_*). Returns the toolkit's answer (wxOK, wxYES, wxNO, */
/* wxCANCEL). Non-interactive: wxNO with wxNO_DEFAULT, wxYES for a yes/no    */
/* box, else wxOK. Needs a toolkit application to show a real box.          */
int VrnDspMessageBox(const char *Text, const char *Caption, long Style, wxWindow *Parent = nullptr);

/* Prints Prompt to stderr and waits for one character on stdin (not when   */
/* non-interactive; end of input also ends the wait).                       */
void VrnDspWaitEnter(const char *Prompt);

/* The executable's full path and directory ("" when unknown).              */
std::string VrnDspProgramPath();
std::string VrnDspProgramDir();

/* '\\' becomes '/'; a relative path is taken against the program's own     */
/* directory, never the current one. "" stays "".                          */
std::string VrnDspResolveDataPath(const char *Path);

bool VrnDspIsDirectory(const std::string &Path);
/* Creates one directory (0755); true when it exists afterwards.            */
bool VrnDspMakeDirectory(const std::string &Path);

/* The temporary directory holds only what the program put there itself:  */
/* whoever creates a file in it registers the file, and clean-up removes    */
/* exactly the registered regular files still directly inside that         */
/* directory. Files others placed there, and subdirectories, stay.         */
void VrnDspTempFileRegister(const std::string &Path);
std::vector<std::string> VrnDspTempFilesRegistered();
/* Removes the registered files inside Dir; returns how many were removed. */
int VrnDspTempFilesRemove(const std::string &Dir);

#endif /* VRN_DSP_PLATFORM_H */
