/* Object names as the system writes them. */
#include "VrnMdlr.h"

#include <cctype>
#include <cstring>

char *VrnMdlrClass::SanitizeName(const char *Name)
{
    if (Name == nullptr || *Name == '\0')
        return strdup("???");
    char *Out = strdup(Name);
    for (char *c = Out; *c; c++)
        if (!std::isalnum((unsigned char) *c) && *c != '#' && *c != '_' && *c != '-')
            *c = '_';
    return Out;
}
