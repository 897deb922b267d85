/* Object names as the system writes them. */
#include "VrnMdlr.h"
#include "VrnDspUniqueNames.h"

#include <cstring>

char *VrnMdlrClass::SanitizeName(const char *Name)
{
    return strdup(Name == nullptr || *Name == '\0' ? "???" : VrnDspSanitizedName(Name).c_str());
}
