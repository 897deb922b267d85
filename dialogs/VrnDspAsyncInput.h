/*****************************************************************************
* The dialogs the host runs for plug-ins (callback slots 90 and 125 to 134)  *
* and for the interpreter's GETLINE: each builds its dialog, runs it        *
* modally, hands back the answer and destroys it. A refusal (Cancel) writes *
* no output; outputs are C heap strings that the caller frees. A missing   *
* output pointer is refused without asking. GUI thread only.              *
*****************************************************************************/
#ifndef VRN_DSP_ASYNC_INPUT_H
#define VRN_DSP_ASYNC_INPUT_H

#include <optional>
#include <string>

#include <wx/filedlg.h>

struct VrnDspColorMapStruct;

/* The name dialog with Title and Prompt (NULL: "Name: "): the typed text   */
/* when accepted.                                                            */
std::optional<std::string> VrnDspAskName(const char *Title, const char *Prompt);

/* Slot 90: the name dialog with Title and Prompt; the typed text, or an    */
/* empty string when cancelled (never NULL).                                */
char *VrnDspPopupGetString(const char *Title, const char *Prompt);
/* Slot 125: "Attention!" with the two lines (a NULL line is left out),     */
/* Yes and No.                                                               */
bool VrnDspAskConfirm(const char *Line1, const char *Line2);
/* Slot 126: the error box; always true.                                     */
bool VrnDspAskErrorMessage(const char *Message);
/* Slot 127: the string editor on *InOut; the edited text replaces it (the  */
/* old string is the caller's).                                              */
bool VrnDspAskString(const char *Title, char **InOut);
/* Slot 128: the directory chooser with Title and no default path.         */
bool VrnDspAskDirectory(const char *Title, char **Out);
/* Slot 129: the symbol picker "Symbols", starting at "*" in the font last  */
/* chosen here; the symbol's code and its font ("Times New Roman" when the  */
/* choice names none). OK without a symbol counts as a refusal.             */
bool VrnDspAskSymbol(int *Symbol, char **Font);
/* Slot 130: the file chooser with Title and Filter; the chosen path with   */
/* '/' separators. A filter may start with its access letters and ':' ("RE:" */
/* a file to read, "W:" one to write); a chooser to write is a save chooser */
/* that asks before overwriting, any other one opens an existing file.      */
bool VrnDspAskFileName(const char *Title, const char *Filter, char **Out);
/* The chooser style and the wildcard of a plug-in's filter text.           */
long VrnDspFileFilterStyle(const char *Filter, wxString *Wildcard);
/* Slot 131: the real-number dialog starting at *Value.                     */
bool VrnDspAskReal(const char *Title, const char *Prompt, double *Value);
/* The point dialog offering Centre (NULL: none) and starting at Start     */
/* (NULL: the centre, else the origin); the point accepted into Point.      */
bool VrnDspAskPointFrom(const char *Title, const char *Prompt, const double *Centre, const double *Start,
                        double *Point);
/* Slot 132: the point dialog starting at Point[0..2].                      */
bool VrnDspAskPoint(const char *Title, const char *Prompt, double *Point);
/* Slot 133: the colour chooser; the chosen colour's channels.              */
bool VrnDspAskColor(int *Red, int *Green, int *Blue);
/* Slot 134: the colour-map editor on Map, which it fills as the user     */
/* drags; whether it ended with Ok.                                         */
bool VrnDspAskColorMap(VrnDspColorMapStruct *Map);

#endif /* VRN_DSP_ASYNC_INPUT_H */
