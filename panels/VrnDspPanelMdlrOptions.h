/*****************************************************************************
* The option text after the last '|' of a parameter label ("R0.1W80C3"):   *
* each option is found at the first occurrence of its letter anywhere in   *
* the text, even inside another option's text; a letter followed by        *
* something that does not parse counts as absent.                          *
*****************************************************************************/
#ifndef VRN_DSP_PANEL_MDLR_OPTIONS_H
#define VRN_DSP_PANEL_MDLR_OPTIONS_H

#include <string>

/* The integer after Letter, else Default.                                  */
int VrnDspOptionInt(const char *Options, char Letter, int Default);
/* The real after Letter ("%lf"), else Default.                             */
double VrnDspOptionReal(const char *Options, char Letter, double Default);
/* Whether Word ("ST", "XF", "A") appears in the text.                      */
bool VrnDspOptionFlag(const char *Options, const char *Word);
/* The text after Letter up to the next ',' (at most 31 characters), else   */
/* Default.                                                                  */
std::string VrnDspOptionText(const char *Options, char Letter, const char *Default);

/* A label cut for the panel: its first line keeps at most 11 characters,  */
/* every later line at most 10; the whole label ends at the first          */
/* character beyond such a limit.                                           */
std::string VrnDspCutParamLabel(const std::string &Label);

/* A choice's entries from "a;b;c:2": the index after ':' is shown (the    */
/* first entry when it names none).                                          */
class wxChoice;
void VrnDspFillChoice(wxChoice *Choice, const char *Options);

#endif /* VRN_DSP_PANEL_MDLR_OPTIONS_H */
