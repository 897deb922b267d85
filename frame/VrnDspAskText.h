/* One line of text asked of the user in a toolkit dialog. */
#ifndef VRN_DSP_ASK_TEXT_H
#define VRN_DSP_ASK_TEXT_H

#include <string>

/* Shows Prompt under Caption with Text as the starting answer; true, with */
/* Text replaced, on OK. A non-interactive run prints the prompt (the      */
/* platform's boxes do) and answers Cancel.                                */
bool VrnDspAskText(const char *Caption, const char *Prompt, std::string &Text);

#endif /* VRN_DSP_ASK_TEXT_H */
