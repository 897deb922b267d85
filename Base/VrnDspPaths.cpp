/*
 * Finds a path's extension by cutting away the folders before it looks for the last dot.
 */
#include "VrnDspPaths.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr std::size_t MaxNameScan = 1019;

} // namespace

std::string VrnDspFileExtension(const char *Path, bool Unwrap)
{
    if (Path == nullptr)
        return "???";
    std::string Name(Path, strnlen(Path, MaxNameScan));
    std::size_t Slash = Name.rfind('/');
    if (Slash != std::string::npos)
        Name.erase(0, Slash + 1);
    std::size_t Dot = Name.rfind('.');
    if (Dot == std::string::npos)
        return "???";
    std::string Ext = Name.substr(Dot + 1);
    if (Unwrap && (strcasecmp(Ext.c_str(), "Z") == 0 || strcasecmp(Ext.c_str(), "gz") == 0)) {
        Name.resize(Dot);
        Dot = Name.rfind('.');
        if (Dot == std::string::npos)
            return "???";
        Ext = Name.substr(Dot + 1);
    }
    return Ext;
}
